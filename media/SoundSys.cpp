#include "media/SoundSys.h"

#include <utility>

#include "platform/vcl/Application.h"
#include "platform/vcl/ExitProcs.h"
#include "platform/vcl/MMSystem.h"
#include "platform/vcl/Screen.h"

namespace {

constexpr std::uint8_t ClickAndAlertId = 1;
constexpr std::uint8_t RightAnswerId = 3;
constexpr std::uint8_t WrongAnswerId = 4;
constexpr std::uint8_t InstructionId = 5;
[[maybe_unused]] constexpr std::uint8_t ThemeId = 6;

// From memory, without waiting, no default sound, not over another such sound.
constexpr unsigned SystemSoundFlags = vcl::SND_ASYNC | vcl::SND_NODEFAULT | vcl::SND_MEMORY | vcl::SND_NOSTOP;
static_assert(SystemSoundFlags == 23);

// A WAV file image of 16-bit mono samples at 11025 Hz: a 44-byte header of a RIFF
// chunk, a 16-byte PCM "fmt " chunk and the "data" chunk.
template <std::size_t SampleCount, class SampleAt>
constexpr std::array<std::uint8_t, 44 + 2 * SampleCount> MakeWave(SampleAt sampleAt) {
  std::array<std::uint8_t, 44 + 2 * SampleCount> image{};
  std::size_t at = 0;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) image[at++] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  auto putId = [&](const char* id) {
    for (int i = 0; i < 4; ++i) image[at++] = static_cast<std::uint8_t>(id[i]);
  };
  putId("RIFF");
  put(static_cast<std::uint32_t>(image.size() - 8), 4);
  putId("WAVE");
  putId("fmt ");
  put(16, 4);
  put(1, 2);          // PCM
  put(1, 2);          // mono
  put(11025, 4);      // samples per second
  put(22050, 4);      // bytes per second
  put(2, 2);          // block alignment
  put(16, 2);         // bits per sample
  putId("data");
  put(2 * SampleCount, 4);
  for (std::size_t i = 0; i < SampleCount; ++i) put(static_cast<std::uint16_t>(sampleAt(static_cast<int>(i))), 2);
  return image;
}

// A short tick: a 2.8 kHz ring dying away over 4.4 ms.
constexpr std::int16_t ClickSampleAt(int i) {
  constexpr int ring[4] = {0, 1, 0, -1};
  return static_cast<std::int16_t>(ring[i % 4] * 14000 * (49 - i) / 49);
}

// A 788 Hz triangle tone of 128 ms that swells in and dies away.
constexpr std::int16_t AlertSampleAt(int i) {
  const int phase = i % 14;
  const int triangle = phase < 7 ? 2 * phase - 7 : 21 - 2 * phase;  // -7..7
  const int envelope = i < 96 ? i * 100 / 96 : i > 1152 ? (1408 - i) * 100 / 256 : 100;
  return static_cast<std::int16_t>(triangle * 1600 * envelope / 100);
}

// Before the course tables fill the routines in, and after the main window that owns
// the tables is gone, no wave is there to read.
bool AudioTableThere() {
  return AudioWaveRoutines.AudioCurrentWaveNum && AudioWaveRoutines.AudioSeekWave && AudioWaveRoutines.AudioReadWave;
}

class HourGlass {
 public:
  HourGlass() { vcl::Screen().SetCursor(vcl::crHourGlass); }
  ~HourGlass() { vcl::Screen().SetCursor(vcl::crDefault); }
  HourGlass(const HourGlass&) = delete;
  HourGlass& operator=(const HourGlass&) = delete;
};

}  // namespace

constexpr std::array<std::uint8_t, 142> ClickWave = MakeWave<49>(ClickSampleAt);
constexpr std::array<std::uint8_t, 2860> AlertWave = MakeWave<1408>(AlertSampleAt);

TAudioWaveRoutines AudioWaveRoutines;
TSoundSystem* SoundSystem = nullptr;

void TInstructionSample::PlayWave(std::int32_t wave) {
  if (wave == 0) {
    requestedWave_ = 0;
    return;
  }
  if (!AudioTableThere()) return;
  if (wave == -1) wave = AudioWaveRoutines.AudioCurrentWaveNum();
  requestedWave_ = wave;
  if (wave != loadedWave_) {
    ReleaseHandle();
    Stream().Clear();
    AudioWaveRoutines.AudioSeekWave(wave);
    AudioWaveRoutines.AudioReadWave(Stream());
    loadedWave_ = wave;
    AllocateHandle();
    Load();
  }
  Start();
}

TSoundSystem::TSoundSystem() : wrapper_(std::make_unique<TMssWrapper>()) {
  if (wrapper_->Started()) {
    themeMusic_ = new TThemeMusic(wrapper_.get(), [this](std::uint8_t id) { SampleDone(id); });
    themeAlive_ = true;
  }
  ClickSoundOn = RightAnswerSoundOn = WrongAnswerSoundOn = true;
  alertSample_ = std::make_unique<TMemorySample>(ClickAndAlertId, wrapper_.get(), nullptr);
  alertSample_->SetImage(AlertWave);
  clickSample_ = std::make_unique<TMemorySample>(ClickAndAlertId, wrapper_.get(), nullptr);
  clickSample_->SetImage(ClickWave);
  rightAnswerSample_ = std::make_unique<TMemStreamSample>(RightAnswerId, wrapper_.get(), nullptr);
  wrongAnswerSample_ = std::make_unique<TMemStreamSample>(WrongAnswerId, wrapper_.get(), nullptr);
  instructionSample_ = std::make_unique<TInstructionSample>(InstructionId, wrapper_.get(), nullptr);
}

TSoundSystem::~TSoundSystem() {
  if (themeAlive_) StopTheme();
  alertSample_.reset();
  clickSample_.reset();
  rightAnswerSample_.reset();
  wrongAnswerSample_.reset();
  instructionSample_.reset();
  wrapper_.reset();
}

void TSoundSystem::PlayClick() {
  if (!ClickSoundOn) return;
  if (SoundReady()) clickSample_->Start();
  else vcl::sndPlaySound(ClickWave, SystemSoundFlags);
}

void TSoundSystem::PlayAlert() {
  if (SoundReady()) alertSample_->Start();
  else vcl::sndPlaySound(AlertWave, SystemSoundFlags);
}

void TSoundSystem::PlayRightAnswer() {
  if (RightAnswerSoundOn) rightAnswerSample_->Start();
}

void TSoundSystem::PlayWrongAnswer() {
  if (WrongAnswerSoundOn) wrongAnswerSample_->Start();
}

void TSoundSystem::PlayInstruction(std::int32_t wave) {
  if (instructionSample_) instructionSample_->PlayWave(wave);
}

void TSoundSystem::PlayTheme(const std::string& fileName) {
  if (SoundReady() && themeAlive_) themeMusic_->Play(fileName);
}

void TSoundSystem::FadeTheme() {
  if (SoundReady() && themeAlive_) themeMusic_->BeginFadeOut();
}

void TSoundSystem::StopTheme() {
  if (SoundReady() && themeAlive_) themeMusic_->StopNow();
}

bool TSoundSystem::SoundReady() const { return wrapper_ && wrapper_->Started(); }

mss::HDIGDRIVER TSoundSystem::DriverHandle() const { return wrapper_ ? wrapper_->DriverHandle() : 0; }

void TSoundSystem::SampleDone([[maybe_unused]] std::uint8_t id) {
  themeAlive_ = false;
  themeMusic_ = nullptr;
#ifndef SCOLAR16
  if (id != ThemeId) return;
  const HourGlass hourGlass;
  TSoundSample* const samples[] = {alertSample_.get(), clickSample_.get(), rightAnswerSample_.get(),
                                   wrongAnswerSample_.get(), instructionSample_.get()};
  for (TSoundSample* sample : samples)
    if (sample) sample->ReleaseHandle();
  wrapper_->Restart();
  for (TSoundSample* sample : samples) {
    if (!sample) continue;
    sample->AllocateHandle();
    sample->Load();
  }
#endif
}

void PlayAlertSound() {
#ifdef SCOLAR16
  if (NoSound) return;
#endif
  if (SoundSystem) SoundSystem->PlayAlert();
  else vcl::sndPlaySound(AlertWave, SystemSoundFlags);
}

void SoundSystemInit() {
  const bool terminating = vcl::Application && vcl::Application->Terminated();
#ifdef SCOLAR16
  if (NoSound || terminating) return;
  SoundSystem = new TSoundSystem;
  vcl::AddExitProc(SoundSystemDone);
#else
  vcl::AddExitProc(SoundSystemDone);
  if (!terminating) SoundSystem = new TSoundSystem;
#endif
}

void SoundSystemDone() {
  // Cleared first: messages handled while the driver restarts must not reach it.
  delete std::exchange(SoundSystem, nullptr);
}
