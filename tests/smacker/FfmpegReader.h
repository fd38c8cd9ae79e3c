#pragma once
// Decodes a Smacker file with FFmpeg alone, as an independent check of what the
// writer and the layer produce.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

struct DecodedFrame {
  std::vector<std::uint8_t> pixels;             // width x height, top row first
  std::array<std::uint32_t, 256> palette{};     // 0xAARRGGBB
};

struct DecodedMovie {
  int width = 0, height = 0;
  double framesPerSecond = 0;
  std::vector<DecodedFrame> frames;
  int sampleRate = 0;
  int bytesPerSample = 0;
  std::vector<std::uint8_t> sound;  // as decoded: s16 native or u8
};

// Throws std::runtime_error when FFmpeg cannot open the file.
DecodedMovie DecodeWithFfmpeg(const std::filesystem::path& file);
