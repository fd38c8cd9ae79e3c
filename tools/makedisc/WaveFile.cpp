#include "tools/makedisc/WaveFile.h"

#include <QtEndian>

namespace makedisc {

namespace {

void Append32(QByteArray& out, std::uint32_t value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void Append16(QByteArray& out, std::uint16_t value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

std::uint32_t Read32(const QByteArray& in, qsizetype at) {
  return qFromLittleEndian<std::uint32_t>(in.constData() + at);
}

std::uint16_t Read16(const QByteArray& in, qsizetype at) {
  return qFromLittleEndian<std::uint16_t>(in.constData() + at);
}

}  // namespace

QByteArray WaveImage(std::span<const std::int16_t> samples, int sampleRate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  QByteArray out;
  out.reserve(44 + dataSize);
  out.append("RIFF", 4);
  Append32(out, 36 + dataSize);
  out.append("WAVEfmt ", 8);
  Append32(out, 16);
  Append16(out, 1);
  Append16(out, 1);
  Append32(out, static_cast<std::uint32_t>(sampleRate));
  Append32(out, static_cast<std::uint32_t>(sampleRate * 2));
  Append16(out, 2);
  Append16(out, 16);
  out.append("data", 4);
  Append32(out, dataSize);
  for (const std::int16_t sample : samples) Append16(out, static_cast<std::uint16_t>(sample));
  return out;
}

std::optional<PcmSound> ReadMonoPcm(const QByteArray& image) {
  if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE")
    return std::nullopt;
  std::optional<int> sampleRate;
  for (qsizetype at = 12; at + 8 <= image.size();) {
    const QByteArray id = image.mid(at, 4);
    const qsizetype size = qMin<qsizetype>(Read32(image, at + 4), image.size() - at - 8);
    const qsizetype body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || Read16(image, body) != 1 || Read16(image, body + 2) != 1 ||
          Read16(image, body + 14) != 16)
        return std::nullopt;
      sampleRate = static_cast<int>(Read32(image, body + 4));
    } else if (id == "data") {
      if (!sampleRate || *sampleRate <= 0) return std::nullopt;
      PcmSound sound{*sampleRate, std::vector<std::int16_t>(static_cast<std::size_t>(size / 2))};
      for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<std::int16_t>(Read16(image, body + 2 * qsizetype(i)));
      return sound;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace makedisc
