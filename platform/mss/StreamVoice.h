#pragma once
// A voice of the running driver that plays sound handed to it while it plays: the
// video's decoded sound track. Samples are signed 16-bit, interleaved when stereo,
// at any rate; they are converted to the driver's format as they arrive and mixed
// with the driver's other samples at full volume.
//
// Without a running driver, or when no handle is free, the voice is not Opened()
// and every call does nothing. When the driver is shut down the voice falls silent.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/mss/Mss.h"

struct _SDL_AudioStream;

namespace mss {

class TStreamVoice {
 public:
  TStreamVoice(HDIGDRIVER driver, int rate, int channels);
  ~TStreamVoice();
  TStreamVoice(const TStreamVoice&) = delete;
  TStreamVoice& operator=(const TStreamVoice&) = delete;

  bool Opened() const;
  // Queues the samples behind what is still waiting to be played.
  void Push(std::span<const std::int16_t> samples);
  // The last samples have been pushed: what the rate converter still holds back is
  // queued too.
  void Flush();
  // A voice is created playing; switched off it keeps what is queued.
  void SetPlaying(bool playing);
  // Drops everything queued (a jump to another place of the video).
  void Clear();
  // What still waits to be played, in milliseconds.
  int QueuedMilliseconds() const;
  // How much of the sound pushed since the voice was made or cleared has been heard
  // by now: what the device took before its last call, and the part of that call's
  // samples that the time since then has played. Nothing while the voice is not
  // sounding: switched off, run out of sound, or its driver gone.
  std::optional<std::chrono::microseconds> PlayedTime() const;

 private:
  void Queue(const std::vector<std::int16_t>& converted);

  HSAMPLE handle_ = 0;
  int rate_ = 0;
  int channels_ = 1;
  // Frames given to the converter and queued from it since the last flush or clear.
  std::size_t framesIn_ = 0, framesOut_ = 0;
  _SDL_AudioStream* converter_ = nullptr;
};

}  // namespace mss
