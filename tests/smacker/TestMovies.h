#pragma once
// Small movies with every kind of block: a filled background, a two-colour stripe,
// a noisy patch that stays still, and a square that moves from frame to frame.
#include <cstdint>
#include <filesystem>

#include "tools/smkwriter/SmackerWriter.h"

smkwriter::Movie PatternMovie(int width, int height, int frames, std::int32_t frameRate);

// Mono PCM of the given length: a sweep for 16 bits, a ramp for 8 bits.
smkwriter::Sound TestSound(int samples, int bitsPerSample);

// The colour `index` of a frame's palette as FFmpeg gives it (0xFFRRGGBB).
std::uint32_t Argb(const smkwriter::Frame& frame, int index);

// A temporary folder of this process's own: suites run side by side (other builds,
// other checkouts) share the system's.
const std::filesystem::path& TestFolder();

// Writes the movie to a file of that name in TestFolder().
std::filesystem::path WriteTestMovie(const std::string& name, const smkwriter::Movie& movie);
