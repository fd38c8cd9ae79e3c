#include "tools/makedisc/WaveFile.h"

#include <QtEndian>

#include "platform/mss/WaveFile.h"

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
  const auto wave = mss::ReadWaveImage(
      {reinterpret_cast<const std::uint8_t*>(image.constData()), static_cast<std::size_t>(image.size())});
  if (!wave || wave->Format.Channels != 1 || wave->Format.Bits != 16 || wave->Format.Rate <= 0)
    return std::nullopt;
  PcmSound sound{wave->Format.Rate, std::vector<std::int16_t>(wave->Samples.size() / 2)};
  for (std::size_t i = 0; i < sound.samples.size(); ++i)
    sound.samples[i] = qFromLittleEndian<std::int16_t>(wave->Samples.data() + 2 * i);
  return sound;
}

}  // namespace makedisc
