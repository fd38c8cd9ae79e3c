#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/mss/WaveFile.h"
#include "tests/soundsupport/SoundTest.h"

using mss::ReadWaveImage;
using soundtest::WaveImage;

namespace {

std::vector<std::uint8_t> Image8BitStereo() {
  std::vector<std::int16_t> none;
  auto image = WaveImage(none, 22050, 2);
  image[32] = 2;   // block alignment
  image[34] = 8;   // bits
  for (std::uint8_t s : {10, 20, 30, 40, 50}) image.push_back(s);
  image[40] = 5;   // data length: two frames and a half
  image[4] = static_cast<std::uint8_t>(image.size() - 8);
  return image;
}

}  // namespace

TEST(WaveFile, ReadsThePcmFormatAndItsWholeFrames) {
  const auto samples = soundtest::Ramp(5, 100, 1);
  const auto monoImage = WaveImage(samples, 11025, 1);
  const auto mono = ReadWaveImage(monoImage);
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->Format.Rate, 11025);
  EXPECT_EQ(mono->Format.Channels, 1);
  EXPECT_EQ(mono->Format.Bits, 16);
  EXPECT_EQ(mono->Samples.size(), 10u);
  EXPECT_EQ(mono->Samples[0], 100);

  const auto stereoImage = Image8BitStereo();
  const auto stereo = ReadWaveImage(stereoImage);
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->Format.Bits, 8);
  EXPECT_EQ(stereo->Format.Channels, 2);
  EXPECT_EQ(stereo->Format.Rate, 22050);
  EXPECT_EQ(stereo->Samples.size(), 4u);
}

TEST(WaveFile, SkipsOtherChunksWithTheirPadByte) {
  const auto samples = soundtest::Ramp(3, 7, 1);
  auto image = WaveImage(samples);
  const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  image.insert(image.begin() + 36, list.begin(), list.end());
  image[4] = static_cast<std::uint8_t>(image.size() - 8);
  const auto wave = ReadWaveImage(image);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->Samples.size(), 6u);
  EXPECT_EQ(wave->Samples[0], 7);
}

TEST(WaveFile, CutsChunksToTheImageAndTheRiffLength) {
  const auto samples = soundtest::Ramp(100, 1, 1);
  auto image = WaveImage(samples);
  auto cutImage = image;
  cutImage.resize(44 + 51);  // the data chunk claims more than there is
  const auto cut = ReadWaveImage(cutImage);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->Samples.size(), 50u);

  image[4] = 36 + 20;  // the RIFF chunk ends after ten samples; the rest is not its
  const auto shortRiff = ReadWaveImage(image);
  ASSERT_TRUE(shortRiff);
  EXPECT_EQ(shortRiff->Samples.size(), 20u);
}

TEST(WaveFile, RefusesWhatIsNeitherPcmNorAKnownCodec) {
  const auto samples = soundtest::Ramp(4, 1, 1);
  const auto good = WaveImage(samples);
  struct Case { const char* what; std::size_t at; std::uint8_t value; };
  for (const Case& c : {Case{"not RIFF", 0, 'X'}, Case{"not WAVE", 8, 'X'}, Case{"float format", 20, 3}, Case{"MPEG layer 3", 20, 0x55},
                        Case{"no channels", 22, 0}, Case{"three channels", 22, 3}, Case{"rate 0", 24, 0},
                        Case{"24 bits", 34, 24}, Case{"no fmt chunk", 12, 'x'}}) {
    auto image = good;
    image[c.at] = c.value;
    if (c.at == 24) image[25] = image[26] = image[27] = 0;
    EXPECT_FALSE(ReadWaveImage(image)) << c.what;
  }
  EXPECT_FALSE(ReadWaveImage(std::span(good).first(20))) << "header cut short";
  EXPECT_FALSE(ReadWaveImage({})) << "empty";

  auto adpcmWithoutBlocks = good;  // IMA ADPCM needs its block size
  adpcmWithoutBlocks[20] = 0x11;
  adpcmWithoutBlocks[32] = 0;
  EXPECT_FALSE(ReadWaveImage(adpcmWithoutBlocks)) << "ADPCM without blocks";

  auto dataFirst = good;  // "data" before "fmt "
  std::rotate(dataFirst.begin() + 12, dataFirst.begin() + 36, dataFirst.end());
  EXPECT_FALSE(ReadWaveImage(dataFirst)) << "data before fmt";
}

TEST(WaveFile, DamagedCompressedDataKeepsWhatDecodes) {
  std::ifstream in(SCOLAR_TEST_FIXTURES "/wav/tone-ima-adpcm.wav", std::ios::binary);
  const std::vector<std::uint8_t> good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto whole = ReadWaveImage(good);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Format.Bits, 16);
  EXPECT_EQ(whole->Format.Rate, 11025);
  EXPECT_EQ(whole->Samples.size(), 2u * 3307) << "the frames its fact chunk gives";

  auto cut = good;  // the last block and a half gone
  cut.resize(cut.size() - 384);
  const auto part = ReadWaveImage(cut);
  ASSERT_TRUE(part);
  EXPECT_GT(part->Samples.size(), 2u * 2000);
  EXPECT_LT(part->Samples.size(), whole->Samples.size());

  auto noData = good;  // a data chunk of nothing but a block header's worth
  const std::size_t data = std::search(good.begin(), good.end(), std::begin("data"), std::end("data") - 1) - good.begin();
  noData.resize(data + 8 + 2);
  EXPECT_FALSE(ReadWaveImage(noData)) << "no sound at all";
}
