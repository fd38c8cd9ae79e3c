#pragma once
// The one object through which the program makes sound: the button click, the alert,
// the right-answer and wrong-answer sounds, the spoken instruction of the current
// question and the theme music. Without a running driver the click (while its option
// is on) and the alert fall back to the system's sndPlaySound; the rest is silent.
//
// SoundSystem exists from SoundSystemInit to SoundSystemDone only (in the 16-bit
// build, not at all while the no-sound switch is set): callers test it first.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/MssWrap.h"
#include "media/ThemeMus.h"
#include "platform/vcl/MemoryStream.h"

// The course tables' routines through which spoken instructions are read from the
// audio table; the tables unit fills them in. While one is missing, instructions
// stay silent.
struct TAudioWaveRoutines {
  std::function<std::int32_t()> AudioCurrentWaveNum;
  std::function<void(std::int32_t number)> AudioSeekWave;
  std::function<void(vcl::TMemoryStream& stream)> AudioReadWave;
};
extern TAudioWaveRoutines AudioWaveRoutines;

// The spoken instruction: keeps the last wave read, so that a repeated request for
// the same wave plays again without reading the table.
class TInstructionSample : public TMemStreamSample {
 public:
  using TMemStreamSample::TMemStreamSample;

  // 0: nothing (a playing instruction goes on); -1: the audio table's current wave.
  void PlayWave(std::int32_t wave);

  std::int32_t LoadedWave() const { return loadedWave_; }
  std::int32_t RequestedWave() const { return requestedWave_; }

 private:
  std::int32_t loadedWave_ = 0;
  std::int32_t requestedWave_ = 0;
};

class TSoundSystem {
 public:
  TSoundSystem();
  ~TSoundSystem();
  TSoundSystem(const TSoundSystem&) = delete;
  TSoundSystem& operator=(const TSoundSystem&) = delete;

  void PlayClick();
  void PlayAlert();
  void PlayRightAnswer();
  void PlayWrongAnswer();
  void PlayInstruction(std::int32_t wave);
  // Raises vcl::EFOpenError when the theme's file cannot be opened.
  void PlayTheme(const std::string& fileName);
  void FadeTheme();
  void StopTheme();
  bool SoundReady() const;
  mss::HDIGDRIVER DriverHandle() const;

  // The option flags of the Options menu: all on at creation, not saved.
  bool ClickSoundOn = true;
  bool RightAnswerSoundOn = true;
  bool WrongAnswerSoundOn = true;

  TMssWrapper* Wrapper() const { return wrapper_.get(); }
  TMemorySample* AlertSample() const { return alertSample_.get(); }
  TMemorySample* ClickSample() const { return clickSample_.get(); }
  // The course tables fill these two streams from AUDIO.DBF waves 2 and 3.
  TMemStreamSample* RightAnswerSample() const { return rightAnswerSample_.get(); }
  TMemStreamSample* WrongAnswerSample() const { return wrongAnswerSample_.get(); }
  TInstructionSample* InstructionSample() const { return instructionSample_.get(); }
  // The theme music while it exists (it frees itself), else none.
  TThemeMusic* ThemeMusic() const { return ThemeAlive() ? themeMusic_ : nullptr; }
  bool ThemeAlive() const { return themeAlive_; }

 private:
  void SampleDone(std::uint8_t id);

  std::unique_ptr<TMssWrapper> wrapper_;
  std::unique_ptr<TMemorySample> alertSample_;
  std::unique_ptr<TMemorySample> clickSample_;
  std::unique_ptr<TMemStreamSample> rightAnswerSample_;
  std::unique_ptr<TMemStreamSample> wrongAnswerSample_;
  std::unique_ptr<TInstructionSample> instructionSample_;
  TThemeMusic* themeMusic_ = nullptr;
  bool themeAlive_ = false;
};

// The built-in sounds: complete WAV file images, 11025 Hz, 16 bits, mono.
extern const std::array<std::uint8_t, 142> ClickWave;
extern const std::array<std::uint8_t, 2860> AlertWave;

// The one sound system of the run.
extern TSoundSystem* SoundSystem;

// The alert sound, also before the sound system exists and after it is gone.
void PlayAlertSound();

// Start-up step of the unit: registers the exit routine, then creates SoundSystem
// unless the application is terminating.
void SoundSystemInit();
// The exit routine: frees SoundSystem and clears it.
void SoundSystemDone();
