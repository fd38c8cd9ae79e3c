#include "platform/mss/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace mss {

namespace {

constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t FmtMinSize = 16;
constexpr int PcmTag = 1;
// Far beyond any real recording; keeps the converter's arithmetic sane.
constexpr std::uint32_t MaxRate = 1'000'000;

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Read16(bytes, at)) | static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16;
}

bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, id, 4) == 0;
}

std::optional<WaveFormat> ReadFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < FmtMinSize || Read16(chunk, 0) != PcmTag) return std::nullopt;
  WaveFormat format{static_cast<int>(std::min(Read32(chunk, 4), MaxRate + 1)), Read16(chunk, 2), Read16(chunk, 14)};
  const bool taken = format.Rate > 0 && static_cast<std::uint32_t>(format.Rate) <= MaxRate &&
                     (format.Channels == 1 || format.Channels == 2) && (format.Bits == 8 || format.Bits == 16);
  if (!taken) return std::nullopt;
  return format;
}

}  // namespace

std::optional<WaveImage> ReadWaveImage(std::span<const std::uint8_t> image) {
  if (!HasId(image, 0, "RIFF") || !HasId(image, 8, "WAVE")) return std::nullopt;
  const std::size_t end = std::min<std::size_t>(image.size(), std::size_t{Read32(image, 4)} + 8);
  const auto riff = image.first(end);
  std::optional<WaveFormat> format;
  for (std::size_t at = 12; at + ChunkHeaderSize <= riff.size();) {
    const std::size_t length = std::min<std::size_t>(Read32(riff, at + 4), riff.size() - at - ChunkHeaderSize);
    const auto chunk = riff.subspan(at + ChunkHeaderSize, length);
    if (HasId(riff, at, "fmt ")) {
      format = ReadFormat(chunk);
      if (!format) return std::nullopt;
    } else if (HasId(riff, at, "data")) {
      if (!format) return std::nullopt;
      const std::size_t frameSize = static_cast<std::size_t>(format->Channels * format->Bits / 8);
      return WaveImage{*format, chunk.first(chunk.size() / frameSize * frameSize)};
    }
    at += ChunkHeaderSize + length + (length & 1);
  }
  return std::nullopt;
}

}  // namespace mss
