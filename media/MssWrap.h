#pragma once
// The program's thin layer over the sound library: the wrapper that starts, restarts
// and shuts down the digital driver, and the samples that each own one sample handle
// and play one WAV image held in memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/mss/Mss.h"
#include "platform/vcl/MemoryStream.h"

class TMssWrapper {
 public:
  // Starts the library and the driver; on failure shows "Unable to Initialize Sound
  // System" with the library's text and tells the application to terminate.
  TMssWrapper();
  ~TMssWrapper();
  TMssWrapper(const TMssWrapper&) = delete;
  TMssWrapper& operator=(const TMssWrapper&) = delete;

  bool Started() const { return started_; }
  // 0 before the first start, while restarting, after a failed restart and once
  // destruction began; 1 after the first start (one restart allowed); 2 after it.
  std::uint8_t RestartState() const { return restartState_; }
  // The digital driver's handle, 0 when the driver does not run.
  mss::HDIGDRIVER DriverHandle() const;
#ifndef SCOLAR16
  // Shuts the driver down, waits 990 ms and starts it again: once per run.
  void Restart();
#endif

 private:
  bool Start();
#ifndef SCOLAR16
  void ShowRestartError();
#endif

  bool started_ = false;
  std::uint8_t restartState_ = 0;
};

// Reports that a sample object is going away, with its id.
using TSampleDoneEvent = std::function<void(std::uint8_t id)>;

class TSoundSample {
 public:
  TSoundSample(std::uint8_t id, TMssWrapper* wrapper, TSampleDoneEvent onDone);
  virtual ~TSoundSample();
  TSoundSample(const TSoundSample&) = delete;
  TSoundSample& operator=(const TSoundSample&) = delete;

  // Hands the sample's data to the library.
  virtual void Load() = 0;

  void AllocateHandle();
  void ReleaseHandle();
  void Start();
  void Stop();
  int GetVolume() const;
  void SetVolume(int volume);
  void SetLoopCount(int count);

  bool Loaded() const { return loaded_; }
  mss::HSAMPLE Handle() const { return handle_; }

 protected:
  void MarkLoaded();

 private:
  bool loaded_ = false;
  mss::HSAMPLE handle_ = 0;
  std::uint8_t id_;
  TSampleDoneEvent onDone_;
  TMssWrapper* wrapper_;
};

// A sample on a WAV image that it does not own; the image outlives the sample.
class TMemorySample : public TSoundSample {
 public:
  using TSoundSample::TSoundSample;
  ~TMemorySample() override;

  void SetImage(std::span<const std::uint8_t> image);
  void Load() override;

 private:
  std::span<const std::uint8_t> image_;
};

// A sample on a WAV image in its own stream; whoever fills the stream calls Load.
class TMemStreamSample : public TSoundSample {
 public:
  TMemStreamSample(std::uint8_t id, TMssWrapper* wrapper, TSampleDoneEvent onDone);
  ~TMemStreamSample() override;

  void Load() override;
  void Rewind();
  vcl::TMemoryStream& Stream() { return *stream_; }

 private:
  std::unique_ptr<vcl::TMemoryStream> stream_;
};

#ifdef SCOLAR16
// The no-sound switch of the 16-bit build: key QuellarNoSound of section Quellar132
// in "KvrFixer.INI" of the Windows folder. While it is set nothing makes a sound.
extern bool NoSound;
void ReadNoSoundSwitch();
#endif
