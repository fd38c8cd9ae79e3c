// The course's sounds are 11025 Hz mono WAV images the sound layer can play.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CourseSounds.h"
#include "tools/makedisc/WaveFile.h"

using namespace makedisc;

TEST(WaveFile, WrittenSamplesReadBack) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
  const QByteArray image = WaveImage(samples);
  EXPECT_EQ(image.size(), 44 + 12);
  const auto sound = ReadMonoPcm(image);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->sampleRate, 11025);
  EXPECT_EQ(sound->samples, samples);
}

TEST(WaveFile, DamagedOrForeignImagesAreRefused) {
  const QByteArray good = WaveImage(std::vector<std::int16_t>(10, 5));
  QByteArray stereo = good;
  stereo[22] = 2;
  QByteArray eightBit = good;
  eightBit[34] = 8;
  QByteArray noFormat = good;
  noFormat.replace(12, 4, "junk");
  for (const QByteArray& bad : {QByteArray(), good.left(11), QByteArray("RIFF\0\0\0\0AVI ", 12),
                                stereo, eightBit, noFormat})
    EXPECT_FALSE(ReadMonoPcm(bad));
  // A pipe's writer leaves the data size open: the samples run to the end.
  QByteArray open = good;
  open.replace(40, 4, QByteArray("\xff\xff\xff\x7f", 4));
  ASSERT_TRUE(ReadMonoPcm(open));
  EXPECT_EQ(ReadMonoPcm(open)->samples.size(), 10u);
}

TEST(CourseSounds, AnswerSoundsAndSpokenInstructionsAreInTheAudioTable) {
  const auto records = CourseWaveRecords();
  std::vector<int> numbers;
  for (const WaveRecord& r : records) {
    numbers.push_back(r.number);
    const auto sound = ReadMonoPcm(r.wav);
    ASSERT_TRUE(sound) << r.number;
    EXPECT_EQ(sound->sampleRate, 11025);
    EXPECT_GT(sound->samples.size(), 11025u / 4) << r.number;
  }
  std::vector<int> expected = {RightAnswerWave, WrongAnswerWave};
  for (const Instruction& i : CourseInstructions())
    if (i.wave != 0) expected.push_back(i.wave);
  EXPECT_EQ(numbers, expected);
  EXPECT_NE(records[0].wav, records[1].wav);
}

TEST(CourseSounds, SpokenWordsLeaveTheMarksOut) {
  EXPECT_EQ(SpokenWords("Click *True* or _False_."), "Click True or False.");
}

TEST(CourseSounds, TheSameBytesOnEveryRun) {
  const auto first = CourseWaveRecords();
  const auto second = CourseWaveRecords();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].wav, second[i].wav);
  EXPECT_EQ(ThemeTune(), ThemeTune());
  EXPECT_GT(ReadMonoPcm(ThemeTune())->samples.size(), 11025u * 3);
}

TEST(CourseSounds, WithoutTheSpeechSynthesiserEachWordIsATone) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  QTemporaryDir nothing;
  setenv("PATH", nothing.path().toLocal8Bit().constData(), 1);
  const auto three = SpokenSamples("one two three");
  const auto four = SpokenSamples("one two three four");
  setenv("PATH", path.c_str(), 1);
  EXPECT_GT(three.size(), 11025u / 2);
  EXPECT_GT(four.size(), three.size());
  EXPECT_TRUE(std::any_of(three.begin(), three.end(), [](std::int16_t s) { return s > 8000; }));
  if (!QStandardPaths::findExecutable("espeak-ng").isEmpty()) {
    EXPECT_NE(SpokenSamples("one two three"), three);
  }
}
