#pragma once
// WAV file images of 16-bit mono PCM, as the sound tables and the theme music hold them.
//
//   offset size  field
//   0      4     "RIFF"
//   4      4     file size - 8 (little-endian, as every number here)
//   8      4     "WAVE"
//   12     4     "fmt "
//   16     4     16, the size of the format chunk
//   20     2     1, PCM
//   22     2     channels
//   24     4     samples per second
//   28     4     bytes per second
//   32     2     bytes per sample frame
//   34     2     bits per sample
//   36     4     "data"
//   40     4     size of the samples in bytes
//   44     ...   the samples
//
// Reading goes through the sound layer's reader, which walks the chunks by their sizes
// and cuts a data size beyond the end (as a program writing to a pipe leaves it).

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace makedisc {

inline constexpr int CourseSampleRate = 11025;

QByteArray WaveImage(std::span<const std::int16_t> samples, int sampleRate = CourseSampleRate);

struct PcmSound {
  int sampleRate;
  std::vector<std::int16_t> samples;
};

// 16-bit mono PCM from a WAV image; nothing for any other kind or a damaged image.
std::optional<PcmSound> ReadMonoPcm(const QByteArray& image);

}  // namespace makedisc
