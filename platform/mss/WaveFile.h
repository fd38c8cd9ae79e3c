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
//   0  2  format tag                8   4  bytes per second
//   2  2  channels                  12  2  block alignment
//   4  4  samples per second        14  2  bits per sample
//   16 2  length of the codec's own settings that follow (compressed formats)
//
//   "fact" chunk of a compressed format: 4 bytes, the number of frames (the last
//   block is padded past them).
//
//   "data" chunk: the samples, channels interleaved; PCM (tag 1) is 8-bit unsigned
//   or 16-bit signed.
//
// PCM of 8 or 16 bits is taken as it is; the compressed formats of the period, IMA
// ADPCM (tag 0x11), Microsoft ADPCM (2), A-law (6) and mu-law (7), are decoded to
// 16-bit PCM. One or two channels. A chunk that runs past the RIFF length or the image
// is cut to what is there; "fmt " must come before "data".
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mss {

struct WaveFormat {
  int Rate = 0;
  int Channels = 0;
  int Bits = 0;
};

struct WaveImage {
  // The format of Samples, which is always PCM.
  WaveFormat Format;
  // Whole frames, 16-bit samples little-endian as in a file.
  std::vector<std::uint8_t> Samples;
};

// Nothing when the image is not a WAV image of the kind taken, or when its
// compressed data gives no sound at all.
std::optional<WaveImage> ReadWaveImage(std::span<const std::uint8_t> image);

}  // namespace mss
