#pragma once
// Reader of RIFF/WAVE file images. Layout (all numbers little-endian):
//
//   offset  size  field
//   0       4     "RIFF"
//   4       4     length of what follows (the image is 8 bytes longer)
//   8       4     "WAVE"
//   12      ...   chunks: 4-byte id, 4-byte length, the data, a pad byte when odd
//
//   "fmt " chunk, at least 16 bytes:
//   0  2  format tag (1 = PCM)      8   4  bytes per second
//   2  2  channels                  12  2  block alignment
//   4  4  samples per second        14  2  bits per sample
//
//   "data" chunk: the samples, 8-bit unsigned or 16-bit signed, channels interleaved.
//
// Only PCM of 8 or 16 bits, one or two channels, is taken. A chunk that runs past the
// RIFF length or the image is cut to what is there; "fmt " must come before "data".
#include <cstdint>
#include <optional>
#include <span>

namespace mss {

struct WaveFormat {
  int Rate = 0;
  int Channels = 0;
  int Bits = 0;
};

struct WaveImage {
  WaveFormat Format;
  // Whole frames of the data chunk, inside the image that was read.
  std::span<const std::uint8_t> Samples;
};

// Nothing when the image is not a WAV image of the kind taken.
std::optional<WaveImage> ReadWaveImage(std::span<const std::uint8_t> image);

}  // namespace mss
