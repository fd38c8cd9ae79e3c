#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "FfmpegReader.h"
#include "TestMovies.h"

namespace {

void ExpectSamePictures(const smkwriter::Movie& movie, const DecodedMovie& decoded) {
  ASSERT_EQ(decoded.width, movie.width);
  ASSERT_EQ(decoded.height, movie.height);
  ASSERT_EQ(decoded.frames.size(), movie.frames.size());
  for (std::size_t f = 0; f < movie.frames.size(); ++f) {
    EXPECT_EQ(decoded.frames[f].pixels, movie.frames[f].pixels) << "frame " << f;
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(decoded.frames[f].palette[std::size_t(i)], Argb(movie.frames[f], i))
          << "frame " << f << " colour " << i;
  }
}

TEST(SmackerWriter, FfmpegDecodesEveryFrameAndTheSound) {
  struct Case {
    const char* what;
    int width, height, frames;
    std::int32_t frameRate;
    double framesPerSecond;
    int samples, bits;
  };
  const Case cases[] = {
      {"15 frames a second, 16-bit sound", 48, 32, 12, -6667, 15.0, 11025, 16},
      {"10 frames a second, 8-bit sound", 32, 16, 8, 100, 10.0, 11025, 8},
      // Frames of 0.2 ms hold two or three samples each: chunks join up.
      {"8-bit sound over short frames", 16, 16, 1500, -20, 5000.0, 5000, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    smkwriter::Movie movie = PatternMovie(c.width, c.height, c.frames, c.frameRate);
    movie.sound = TestSound(c.samples, c.bits);
    const DecodedMovie decoded = DecodeWithFfmpeg(WriteTestMovie("pattern.smk", movie));
    ExpectSamePictures(movie, decoded);
    EXPECT_NEAR(decoded.framesPerSecond, c.framesPerSecond, 0.01);
    EXPECT_EQ(decoded.sampleRate, 11025);
    ASSERT_EQ(decoded.bytesPerSample, c.bits / 8);
    EXPECT_EQ(decoded.sound, movie.sound->data);
  }
}

TEST(SmackerWriter, NoisyFramesAndOneFrameMoviesDecode) {
  // Every block different in every frame: deep FULL and TYPE trees, no skips.
  smkwriter::Movie noisy = PatternMovie(64, 64, 3, 50);
  std::uint32_t seed = 7;
  for (auto& frame : noisy.frames)
    for (auto& p : frame.pixels) {
      seed = seed * 1664525u + 1013904223u;
      p = std::uint8_t(seed >> 24);
    }
  ExpectSamePictures(noisy, DecodeWithFfmpeg(WriteTestMovie("noisy.smk", noisy)));

  // A single flat frame: one FILL run, the other trees left out.
  smkwriter::Movie flat = PatternMovie(8, 8, 1, 100);
  flat.frames[0].pixels.assign(64, 3);
  ExpectSamePictures(flat, DecodeWithFfmpeg(WriteTestMovie("flat.smk", flat)));
}

TEST(SmackerWriter, WritesTheRateAsTheEncoderDoesAndARingFrameBackToTheStart) {
  EXPECT_EQ(smkwriter::FrameRateField(15), -6667);
  EXPECT_EQ(smkwriter::FrameRateField(10), -10000);
  EXPECT_EQ(smkwriter::FrameRateField(30), -3333);

  smkwriter::Movie movie = PatternMovie(32, 16, 4, smkwriter::FrameRateField(15));
  movie.sound = TestSound(4000, 16);
  movie.ringFrame = true;
  const DecodedMovie decoded = DecodeWithFfmpeg(WriteTestMovie("ring.smk", movie));
  // FFmpeg shows the ring frame as one frame more: the first picture again.
  ASSERT_EQ(decoded.frames.size(), 5u);
  for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(decoded.frames[f].pixels, movie.frames[f].pixels);
  EXPECT_EQ(decoded.frames[4].pixels, movie.frames[0].pixels);
  EXPECT_EQ(decoded.frames[4].palette, decoded.frames[0].palette);
  EXPECT_EQ(decoded.sound, movie.sound->data);
}

TEST(SmackerWriter, PaletteKeepsSixBitsPerComponent) {
  for (int level = 0; level < 256; ++level) {
    const int stored = smkwriter::StoredLevel(std::uint8_t(level));
    EXPECT_LE(std::abs(stored - level), 2) << level;
    EXPECT_EQ(smkwriter::StoredLevel(std::uint8_t(stored)), stored) << level;
  }
  EXPECT_EQ(smkwriter::StoredLevel(0), 0);
  EXPECT_EQ(smkwriter::StoredLevel(255), 255);
}

TEST(SmackerWriter, RefusesMoviesItCannotWrite) {
  struct Case {
    const char* what;
    void (*spoil)(smkwriter::Movie&);
  };
  const Case cases[] = {
      {"width not a multiple of 4", [](smkwriter::Movie& m) { m.width = 18; }},
      {"no frames", [](smkwriter::Movie& m) { m.frames.clear(); }},
      {"short pixels", [](smkwriter::Movie& m) { m.frames[1].pixels.pop_back(); }},
      {"12-bit sound", [](smkwriter::Movie& m) { m.sound = TestSound(100, 16); m.sound->bitsPerSample = 12; }},
      {"odd 16-bit data", [](smkwriter::Movie& m) { m.sound = TestSound(100, 16); m.sound->data.pop_back(); }},
      {"rate too high", [](smkwriter::Movie& m) { m.sound = TestSound(100, 16); m.sound->rate = 1 << 24; }},
      {"3 samples of 8 bits", [](smkwriter::Movie& m) { m.sound = TestSound(3, 8); }},
  };
  for (const Case& c : cases) {
    smkwriter::Movie movie = PatternMovie(16, 16, 2, 100);
    c.spoil(movie);
    EXPECT_THROW(smkwriter::EncodeSmacker(movie), std::invalid_argument) << c.what;
  }
}

}  // namespace
