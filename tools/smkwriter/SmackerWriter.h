#pragma once
// Writes Smacker (SMK2) video files from 8-bit indexed pictures and PCM sound, for the
// sample-course maker and the tests. No encoder for the format exists elsewhere.
//
// File layout (all numbers little-endian):
//
//   offset size  field
//   0      4     signature "SMK2"
//   4      4     width, 8      4  height (pixels; the codec works in 4x4 blocks)
//   12     4     frame count
//   16     4     frame rate: > 0 milliseconds per frame, < 0 units of 10 us per
//                frame (-6667 is 15 frames a second); 0 leaves the pace to the player
//   20     4     flags (0: no ring frame, no interlacing, no doubling)
//   24     7x4   largest sound chunk of each of the seven tracks
//   52     4     size of the Huffman trees below
//   56     4x4   table sizes of the MMAP, MCLR, FULL and TYPE trees
//   72     7x4   sound tracks: rate in the low 24 bits, flags in the top byte
//                (0x40 present, 0x20 16-bit, 0x10 stereo, 0x80 compressed)
//   100    4     reserved
//   104    4xN   size of each frame; bit 0 marks a key frame, bits 1-2 are unused
//   ...    N     flags of each frame: bit 0 palette chunk, bit 1+k sound of track k
//   ...    trees four bit-packed Huffman trees (MMAP, MCLR, FULL, TYPE)
//   ...    frames, each: [palette chunk] [sound chunk per track] video data, padded
//          to a multiple of four bytes.
//
// A palette chunk starts with its length in units of four bytes; each entry is
// three 6-bit components (0-63). Sound chunks start with their own length (4 bytes,
// included). The video data codes the 4x4 blocks in rows, as runs of MONO (two
// colours and a bitmap), FULL (sixteen pixels), SKIP (as the previous frame) and
// FILL (one colour) blocks, through the four trees.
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

struct Movie {
  int width = 0;   // a positive multiple of 4
  int height = 0;  // a positive multiple of 4
  std::int32_t frameRate = 100;  // the header's field, see above
  std::vector<Frame> frames;     // at least one
  std::optional<Sound> sound;    // track 0, spread over the frames by their times
};

// The bytes of the file. Throws std::invalid_argument when the movie cannot be
// written (sizes, pixel counts, sound format).
std::vector<std::uint8_t> EncodeSmacker(const Movie& movie);

// Writes EncodeSmacker(movie) to a file; throws std::runtime_error when it cannot.
void WriteSmacker(const std::filesystem::path& file, const Movie& movie);

// The palette keeps six bits per component: the 8-bit level that `level` reads back as.
std::uint8_t StoredLevel(std::uint8_t level);

}  // namespace smkwriter
