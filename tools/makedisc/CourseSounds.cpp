#include "tools/makedisc/CourseSounds.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/WaveFile.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace makedisc {

namespace {

using Samples = std::vector<std::int16_t>;

// One note with a few harmonics, a quick attack and an exponential decay.
void AppendNote(Samples& out, double frequency, double seconds, double volume) {
  const int count = static_cast<int>(seconds * CourseSampleRate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / CourseSampleRate;
    const double envelope = std::min(1.0, t / 0.01) * std::exp(-3.0 * t / seconds);
    const double phase = 2 * std::numbers::pi * frequency * t;
    const double wave = std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
    out.push_back(static_cast<std::int16_t>(std::lround(volume * envelope * wave / 1.55 * 32767)));
  }
}

void AppendSilence(Samples& out, double seconds) {
  out.insert(out.end(), static_cast<std::size_t>(seconds * CourseSampleRate), 0);
}

QByteArray RightAnswerSound() {
  Samples s;
  AppendNote(s, 784.0, 0.12, 0.7);   // G5
  AppendNote(s, 1046.5, 0.35, 0.7);  // C6
  return WaveImage(s);
}

QByteArray WrongAnswerSound() {
  Samples s;
  AppendNote(s, 220.0, 0.18, 0.8);
  AppendNote(s, 174.6, 0.40, 0.8);
  return WaveImage(s);
}

Samples Resampled(const PcmSound& sound) {
  if (sound.sampleRate == CourseSampleRate) return sound.samples;
  SwrContext* raw = nullptr;
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  if (swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_S16, CourseSampleRate, &mono,
                          AV_SAMPLE_FMT_S16, sound.sampleRate, 0, nullptr) < 0)
    return {};
  const std::unique_ptr<SwrContext, void (*)(SwrContext*)> context(
      raw, [](SwrContext* c) { swr_free(&c); });
  if (swr_init(context.get()) < 0) return {};
  const int inCount = static_cast<int>(sound.samples.size());
  Samples out(static_cast<std::size_t>(swr_get_out_samples(context.get(), inCount)) + 256);
  const auto* in = reinterpret_cast<const uint8_t*>(sound.samples.data());
  auto* to = reinterpret_cast<uint8_t*>(out.data());
  const int converted = swr_convert(context.get(), &to, static_cast<int>(out.size()), &in, inCount);
  if (converted < 0) return {};
  auto* rest = reinterpret_cast<uint8_t*>(out.data() + converted);
  const int flushed =
      swr_convert(context.get(), &rest, static_cast<int>(out.size()) - converted, nullptr, 0);
  out.resize(static_cast<std::size_t>(converted + std::max(flushed, 0)));
  return out;
}

Samples Espoken(const std::string& words) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  if (program.isEmpty()) return {};
  QProcess espeak;
  espeak.start(program,
               {QStringLiteral("--stdout"), QStringLiteral("-v"), QStringLiteral("en-us"),
                QStringLiteral("-s"), QStringLiteral("150"), QString::fromStdString(words)});
  if (!espeak.waitForFinished(30000) || espeak.exitStatus() != QProcess::NormalExit ||
      espeak.exitCode() != 0)
    return {};
  const auto sound = ReadMonoPcm(espeak.readAllStandardOutput());
  return sound ? Resampled(*sound) : Samples{};
}

Samples ToneWords(const std::string& words) {
  Samples s;
  std::istringstream in(words);
  std::string word;
  for (int i = 0; in >> word; ++i) {
    AppendNote(s, 330.0 + 40.0 * (i % 4), 0.06 + 0.03 * static_cast<double>(word.size()), 0.5);
    AppendSilence(s, 0.05);
  }
  return s;
}

}  // namespace

std::string SpokenWords(const std::string& markedText) {
  std::string words = markedText;
  std::erase_if(words, [](char c) { return c == '*' || c == '_'; });
  return words;
}

std::vector<std::int16_t> SpokenSamples(const std::string& words) {
  Samples spoken = Espoken(words);
  return spoken.empty() ? ToneWords(words) : spoken;
}

QByteArray SpokenWave(const std::string& words) { return WaveImage(SpokenSamples(words)); }

std::vector<WaveRecord> CourseWaveRecords() {
  std::vector<WaveRecord> records = {{RightAnswerWave, RightAnswerSound()},
                                     {WrongAnswerWave, WrongAnswerSound()}};
  for (const Instruction& instruction : CourseInstructions())
    if (instruction.wave != 0)
      records.push_back({instruction.wave, SpokenWave(SpokenWords(instruction.text))});
  return records;
}

QByteArray ThemeTune() {
  // A rising figure in C major, answered and closed on the tonic.
  static constexpr double C4 = 261.63, E4 = 329.63, G4 = 392.0, A4 = 440.0, C5 = 523.25,
                          D5 = 587.33, E5 = 659.26, G5 = 783.99;
  static constexpr std::pair<double, double> Notes[] = {
      {C4, 0.3}, {E4, 0.3}, {G4, 0.3}, {C5, 0.6}, {A4, 0.3}, {C5, 0.3}, {E5, 0.6},
      {D5, 0.3}, {C5, 0.3}, {G4, 0.3}, {E5, 0.3}, {G5, 0.6}, {E5, 0.3}, {C5, 1.2}};
  Samples s;
  for (const auto& [frequency, seconds] : Notes) AppendNote(s, frequency, seconds, 0.6);
  AppendSilence(s, 0.3);
  return WaveImage(s);
}

}  // namespace makedisc
