#pragma once
// The Smacker file format, for the reader here and the project's writer.
//
// File layout (all numbers little-endian):
//
//   offset size  field
//   0      4     signature "SMK2" (or "SMK4", whose FULL blocks have three modes)
//   4      4     width, 8      4  height (pixels; the codec works in 4x4 blocks)
//   12     4     frame count; a ring frame (flags bit 0) follows the last frame
//                uncounted: the change from the last picture back to the first, for
//                players that loop
//   16     4     frame rate: > 0 milliseconds per frame, < 0 units of 10 us per
//                frame (-6667 is 15 frames a second, the encoder's way); 0 means
//                10 frames a second
//   20     4     flags: bit 0 ring frame, bit 1 Y-interlaced, bit 2 Y-doubled; either
//                of the last two shows every stored row twice (the picture is twice
//                the height field)
//   24     7x4   largest sound chunk of each of the seven tracks
//   52     4     size of the Huffman trees below
//   56     4x4   table sizes of the MMAP, MCLR, FULL and TYPE trees
//   72     7x4   sound tracks: rate in the low 24 bits, flags in the top byte
//                (0x40 present, 0x20 16-bit, 0x10 stereo, 0x80 compressed)
//   100    4     reserved
//   104    4xN   size of each frame (N counts the ring frame); bit 0 marks a key
//                frame, bit 1 is reserved
//   ...    N     flags of each frame: bit 0 palette chunk, bit 1+k sound of track k
//   ...    trees four bit-packed Huffman trees (MMAP, MCLR, FULL, TYPE)
//   ...    frames, each: [palette chunk] [sound chunk per track] video data, padded
//          to a multiple of four bytes.
//
// A palette chunk starts with its length in units of four bytes; then, until 256
// entries are set: 0x80|n-1 keeps n entries, 0x40|n-1 and an offset copies n entries
// of the previous palette from there, anything else is a new entry of three 6-bit
// components (0-63). Sound chunks start with their own length (4 bytes, included).
//
// Bits are read least significant first. A Huffman tree is a bit per node, 1 for a
// node (left subtree first, then right) and 0 for a leaf; a code is the path, 0 for
// left. Each of the four trees: a presence bit; a tree of low bytes and one of high
// bytes (each a presence bit, the tree with 8-bit leaves, a 0 bit); three 16-bit
// escape values; the tree of 16-bit leaves, each coded by the two byte trees; a 0 bit.
// Leaves equal to an escape value are the decoder's cache of the last three values.
// The video data codes the 4x4 blocks in rows through the TYPE tree, as runs of
// MONO (MCLR colours hi<<8|lo and an MMAP bitmap, bit set for hi), FULL (per row two
// FULL values, the right pair first, low byte the left pixel), SKIP (as the previous
// frame) and FILL (one colour, in the TYPE value's high byte) blocks.
#include <array>
#include <cstddef>
#include <cstdint>

namespace smacker::format {

constexpr std::size_t HeaderSize = 104;
constexpr std::size_t WidthOffset = 4, HeightOffset = 8, FramesOffset = 12;
constexpr std::size_t FrameRateOffset = 16, FlagsOffset = 20, TracksOffset = 72;
constexpr int TrackCount = 7;

constexpr std::uint32_t RingFrame = 0x01, YInterlaced = 0x02, YDoubled = 0x04;
constexpr std::uint32_t TrackPresent = 0x40, Track16Bit = 0x20;  // top byte of a track
constexpr std::uint32_t TrackRateMask = 0xFFFFFF;
constexpr std::uint32_t KeyFrame = 0x01;  // in a frame's size
constexpr std::uint8_t FramePalette = 0x01;
constexpr std::uint8_t FrameSound(int track) { return std::uint8_t(0x02 << track); }

enum BlockKind : std::uint16_t { Mono = 0, Full = 1, Skip = 2, Fill = 3 };
constexpr int BlockSide = 4;

// Block run lengths that a TYPE value carries in its bits 2-7.
constexpr std::array<int, 64> BlockRuns = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,   16,
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,  29,  30,  31,   32,
    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,  45,  46,  47,   48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 128, 256, 512, 1024, 2048};

// Players widen a 6-bit palette component by repeating its top bits.
constexpr int WidenComponent(int sixBits) { return sixBits << 2 | sixBits >> 4; }

}  // namespace smacker::format
