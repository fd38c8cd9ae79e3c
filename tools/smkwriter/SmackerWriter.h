#pragma once
// Writes Smacker (SMK2) video files from 8-bit indexed pictures and PCM sound, for the
// sample-course maker and the tests. No encoder for the format exists elsewhere. The
// format is laid out in platform/smacker/SmackFormat.h.
//
// Every frame is coded without loss: unchanged blocks are skipped, one- and
// two-colour blocks are FILL and MONO blocks, the rest FULL blocks; a palette chunk
// comes with the first frame and with every frame whose palette differs.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace smkwriter {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

using Palette = std::array<Colour, 256>;

// One picture of the video: width x height palette indices, top row first.
struct Frame {
  std::vector<std::uint8_t> pixels;
  Palette palette{};
};

// Uncompressed mono PCM, as the data chunk of a WAV file holds it: 16-bit signed
// little-endian samples, or 8-bit unsigned ones.
struct Sound {
  int rate = 11025;
  int bitsPerSample = 16;
  std::vector<std::uint8_t> data;
};

// The header's frame-rate field for a rate, as the format's own encoder writes it:
// negative, in units of 10 us per frame (15 frames a second is -6667).
constexpr std::int32_t FrameRateField(int framesPerSecond) {
  return -((100000 + framesPerSecond / 2) / framesPerSecond);
}

struct Movie {
  int width = 0;   // a positive multiple of 4
  int height = 0;  // a positive multiple of 4; the stored rows
  // The header's field: > 0 ms, < 0 units of 10 us per frame, 0 for 10 a second.
  std::int32_t frameRate = FrameRateField(10);
  std::vector<Frame> frames;     // at least one
  std::optional<Sound> sound;    // track 0, spread over the frames by their times
  // A ring frame after the last one, back to the first picture, for looping players.
  bool ringFrame = false;
  // Header flags: players show every stored row twice.
  bool yInterlaced = false, yDoubled = false;
};

// The bytes of the file. Throws std::invalid_argument when the movie cannot be
// written (sizes, pixel counts, sound format, or frames that use every one of the
// 65536 pairs of neighbouring colours, which leaves the trees no escape value).
std::vector<std::uint8_t> EncodeSmacker(const Movie& movie);

// Writes EncodeSmacker(movie) to a file; throws std::runtime_error when it cannot.
void WriteSmacker(const std::filesystem::path& file, const Movie& movie);

// The palette keeps six bits per component: the 8-bit level that `level` reads back as.
std::uint8_t StoredLevel(std::uint8_t level);

}  // namespace smkwriter
