#pragma once
// A voice of the running driver that plays sound handed to it while it plays: the
// video's decoded sound track. Samples are signed 16-bit, interleaved when stereo,
// at any rate; they are converted to the driver's format as they arrive and mixed
// with the driver's other samples at full volume.
//
// Without a running driver, or when no handle is free, the voice is not Opened()
// and every call does nothing. When the driver is shut down the voice falls silent.
#include <cstdint>
#include <memory>
#include <span>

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
  // A voice is created playing; switched off it keeps what is queued.
  void SetPlaying(bool playing);
  // Drops everything queued (a jump to another place of the video).
  void Clear();
  // What still waits to be played, in milliseconds.
  int QueuedMilliseconds() const;

 private:
  HSAMPLE handle_ = 0;
  int channels_ = 1;
  _SDL_AudioStream* converter_ = nullptr;
};

}  // namespace mss
