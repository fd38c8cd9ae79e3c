#pragma once
// Where a video's sound goes: one stream that takes the decoded samples frame by
// frame, as the sound library's streaming voice does.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace smacker {

class SmackSoundStream {
 public:
  virtual ~SmackSoundStream() = default;
  // Signed 16-bit samples, interleaved when stereo, queued behind the rest.
  virtual void Push(std::span<const std::int16_t> samples) = 0;
  // Off keeps what is queued.
  virtual void SetPlaying(bool playing) = 0;
  // Drops what is queued (a jump to another frame).
  virtual void Clear() = 0;
};

// Makes the stream of a video's track, or nullptr for none.
using SmackSoundOpener =
    std::function<std::unique_ptr<SmackSoundStream>(int rate, int channels)>;

// The opener that videos opened from now on use; an empty one means no sound.
// SmackSoundUseMSS installs the sound library's.
void SmackSoundUse(SmackSoundOpener opener);

}  // namespace smacker
