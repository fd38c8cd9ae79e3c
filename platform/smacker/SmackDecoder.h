#pragma once
// Reads a Smacker file frame by frame through FFmpeg: the pictures as 8-bit pixels
// with their palette, and the sound of one track as 16-bit samples.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/smacker/SmackFormat.h"

namespace smacker {

// The largest frame side opened: beyond the largest window (1024 x 768) no frame
// could be shown whole.
constexpr std::uint32_t SmackLargestSide = 1024;

struct SmackFrameData {
  std::vector<std::uint8_t> pixels;  // width x height, top row first
  std::array<std::uint8_t, 768> palette{};
  std::vector<std::int16_t> sound;   // the track's samples carried by this frame,
                                     // interleaved when stereo
};

// What the reader takes from the file's header (see SmackFormat.h).
struct SmackFileHeader {
  // The picture as shown: height is twice the stored rows when they are doubled.
  std::uint32_t width = 0, height = 0, frames = 0;
  bool rowsDoubled = false;
  std::int32_t frameRate = 0;
  std::array<std::uint32_t, format::TrackCount> trackRates{};
};

class SmackDecoder {
 public:
  // nullptr when the file cannot be opened as a Smacker file, has no frames, or its
  // frames are empty or larger than SmackLargestSide. `tracks` is a bit set
  // of the sound tracks wanted (bit k, track k); the first one present is decoded.
  static std::unique_ptr<SmackDecoder> Open(const std::string& fileName, unsigned tracks,
                                            bool inMemory);
  ~SmackDecoder();

  const SmackFileHeader& Header() const { return header_; }
  // Rate and channels of the decoded track; rate 0 when no track is decoded.
  int SoundRate() const;
  int SoundChannels() const;

  // The next frame; false at the end of the file or when it is damaged.
  bool ReadFrame(SmackFrameData& frame);
  // Back to frame 0; false when the file cannot be read from the start again.
  bool Rewind();

 private:
  struct Streams;
  SmackDecoder(SmackFileHeader header, std::unique_ptr<Streams> streams);

  SmackFileHeader header_;
  std::unique_ptr<Streams> streams_;
};

}  // namespace smacker
