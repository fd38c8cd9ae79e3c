#pragma once
// The course's sounds, all 11025 Hz 16-bit mono WAV images: the right-answer and
// wrong-answer sounds and the spoken instructions of the audio table, and the theme
// tune that plays under the splash picture.

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

namespace makedisc {

struct WaveRecord {
  int number;      // IX_WAVENUM
  QByteArray wav;  // a complete WAV file image
};

// Waves 2 and 3, then every spoken instruction, in number order.
std::vector<WaveRecord> CourseWaveRecords();

QByteArray ThemeTune();

// The words spoken for an instruction: its text without the author's marks.
std::string SpokenWords(const std::string& markedText);

// The words spoken by espeak-ng, or when it is missing or fails, a tone for each word:
// 11025 Hz samples, and the same as a WAV image.
std::vector<std::int16_t> SpokenSamples(const std::string& words);
QByteArray SpokenWave(const std::string& words);

}  // namespace makedisc
