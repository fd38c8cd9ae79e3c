#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <fstream>
#include <thread>

#include "TestMovies.h"
#include "platform/gdi/Canvas.h"
#include "platform/mss/Mss.h"
#include "platform/smacker/Smacker.h"
#include "tests/soundsupport/SoundTest.h"

using namespace smacker;
using std::chrono::microseconds;

namespace {

constexpr std::uint32_t kPartFlags = 0xFE100;

class SmackerLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    SmackUseClock([this] { return now; });
  }
  void TearDown() override {
    Close();
    SmackUseClock(nullptr);
    SmackSoundUseMSS(0);
    mss::AIL_quick_shutdown();
  }
  void Close() {
    if (buffer) SmackBufferClose(buffer);
    if (smk) SmackClose(smk);
    buffer = nullptr;
    smk = nullptr;
  }

  // Opens the movie as the video window does, with a buffer of the frame's size.
  void Open(const std::string& name, const smkwriter::Movie& movie,
            std::uint32_t flags = kPartFlags) {
    smk = SmackOpen(WriteTestMovie(name, movie).string(), flags, -1);
    ASSERT_NE(smk, nullptr);
    buffer = SmackBufferOpen(nullptr, 0, smk->Width, smk->Height, 0, 0);
    ASSERT_NE(buffer, nullptr);
    SmackToBuffer(smk, 0, 0, buffer->Pitch, buffer->Height, buffer->Buffer, buffer->Reversed);
  }

  std::vector<SmackRect> Rects() {
    std::vector<SmackRect> rects;
    while (SmackToBufferRect(smk, buffer->SurfaceType)) rects.push_back(smk->LastRect);
    return rects;
  }

  std::vector<std::uint8_t> BufferPixels() const {
    std::vector<std::uint8_t> pixels;
    for (std::uint32_t y = 0; y < smk->Height; ++y)
      pixels.insert(pixels.end(), buffer->Buffer + y * buffer->Pitch,
                    buffer->Buffer + y * buffer->Pitch + smk->Width);
    return pixels;
  }

  microseconds now{1000000};
  Smack* smk = nullptr;
  SmackBuf* buffer = nullptr;
};

bool Same(const SmackRect& a, const SmackRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST_F(SmackerLayer, PlaysEveryFrameWithItsPaletteAndChangedRectangles) {
  const smkwriter::Movie movie = PatternMovie(48, 32, 5, 50);
  // Read whole at open, as the video window asks, or from the file as it plays.
  for (std::uint32_t flags : {kPartFlags, SmackTrack(0)}) {
    SCOPED_TRACE(flags);
    Open("play.smk", movie, flags);
    EXPECT_EQ(smk->Width, 48u);
    EXPECT_EQ(smk->Height, 32u);
    EXPECT_EQ(smk->Frames, 5u);
    EXPECT_EQ(smk->FrameRate, 50);

    const SmackRect whole{0, 0, 48, 32};
    // The 8-pixel square moves 4 pixels right per frame: the block it leaves and the
    // block it enters change, each over its two rows of blocks.
    const std::vector<std::vector<SmackRect>> expectedRects = {
        {whole}, {{0, 24, 4, 8}, {8, 24, 4, 8}}, {whole}, {{8, 24, 4, 8}, {16, 24, 4, 8}},
        {{12, 24, 4, 8}, {20, 24, 4, 8}}};
    const std::vector<bool> newPalette = {true, false, true, false, false};
    for (std::uint32_t f = 0; f < 5; ++f) {
      ASSERT_EQ(smk->FrameNum, f);
      EXPECT_EQ(smk->NewPalette != 0, newPalette[f]) << "frame " << f;
      for (int i = 0; i < 256; ++i) {
        const std::uint32_t argb = Argb(movie.frames[f], i);
        ASSERT_EQ(smk->Palette[std::size_t(3 * i)], std::uint8_t(argb >> 16));
        ASSERT_EQ(smk->Palette[std::size_t(3 * i + 1)], std::uint8_t(argb >> 8));
        ASSERT_EQ(smk->Palette[std::size_t(3 * i + 2)], std::uint8_t(argb));
      }
      EXPECT_EQ(SmackDoFrame(smk), 0u);
      EXPECT_EQ(BufferPixels(), movie.frames[f].pixels) << "frame " << f;
      const auto rects = Rects();
      ASSERT_EQ(rects.size(), expectedRects[f].size()) << "frame " << f;
      for (std::size_t r = 0; r < rects.size(); ++r)
        EXPECT_TRUE(Same(rects[r], expectedRects[f][r])) << "frame " << f;
      SmackNextFrame(smk);
    }
    EXPECT_EQ(smk->FrameNum, 4u);  // stays on the last frame
    Close();
  }
}

TEST_F(SmackerLayer, WaitsUntilEachFrameIsDueByTheFrameRate) {
  struct Case {
    std::int32_t field;
    std::int64_t periodMicroseconds;
  };
  for (const Case& c : {Case{50, 50000}, Case{-6667, 66670}, Case{0, 100000}}) {
    SCOPED_TRACE(c.field);
    Open("rate.smk", PatternMovie(16, 16, 4, c.field));
    const microseconds start = now;
    EXPECT_EQ(SmackWait(smk), 0u);
    SmackDoFrame(smk);
    SmackNextFrame(smk);
    now = start + microseconds(c.periodMicroseconds - 1);
    EXPECT_NE(SmackWait(smk), 0u);
    now = start + microseconds(c.periodMicroseconds);
    EXPECT_EQ(SmackWait(smk), 0u);
    SmackDoFrame(smk);
    SmackNextFrame(smk);
    now = start + microseconds(2 * c.periodMicroseconds - 1);
    EXPECT_NE(SmackWait(smk), 0u);
    // After a long pause the next frame comes a period after it is shown, not at once.
    now += microseconds(10000000);
    EXPECT_EQ(SmackWait(smk), 0u);
    SmackDoFrame(smk);
    SmackNextFrame(smk);
    EXPECT_NE(SmackWait(smk), 0u);
    now += microseconds(c.periodMicroseconds);
    EXPECT_EQ(SmackWait(smk), 0u);
    Close();
  }
}

TEST_F(SmackerLayer, RingFrameIsNotShownAndDoubledRowsShowTwice) {
  smkwriter::Movie ring = PatternMovie(32, 16, 4, 50);
  ring.ringFrame = true;
  Open("ring.smk", ring);
  EXPECT_EQ(smk->Frames, 4u);
  for (std::uint32_t f = 0; f < 4; ++f) {
    SmackDoFrame(smk);
    SmackNextFrame(smk);
  }
  EXPECT_EQ(smk->FrameNum, 3u);
  EXPECT_EQ(BufferPixels(), ring.frames[3].pixels) << "the last frame is the last picture";
  Close();

  for (const bool interlaced : {true, false}) {
    SCOPED_TRACE(interlaced ? "Y-interlaced" : "Y-doubled");
    smkwriter::Movie rows = PatternMovie(32, 16, 3, 50);
    (interlaced ? rows.yInterlaced : rows.yDoubled) = true;
    Open("rows.smk", rows);
    EXPECT_EQ(smk->Width, 32u);
    ASSERT_EQ(smk->Height, 32u);
    for (std::uint32_t f = 0; f < 3; ++f) {
      SmackDoFrame(smk);
      std::vector<std::uint8_t> expected;
      for (int y = 0; y < 32; ++y) {
        const auto row = rows.frames[f].pixels.begin() + (y / 2) * 32;
        expected.insert(expected.end(), row, row + 32);
      }
      ASSERT_EQ(BufferPixels(), expected) << "frame " << f;
      SmackNextFrame(smk);
    }
    Close();
  }
}

TEST_F(SmackerLayer, GotoReturnsToTheFirstFrameOrAnyOther) {
  const smkwriter::Movie movie = PatternMovie(48, 32, 6, 50);
  Open("goto.smk", movie);
  for (int f = 0; f < 4; ++f) {
    SmackDoFrame(smk);
    SmackNextFrame(smk);
  }
  SmackGoto(smk, 0);
  EXPECT_EQ(smk->FrameNum, 0u);
  EXPECT_NE(smk->NewPalette, 0u);
  EXPECT_EQ(SmackWait(smk), 0u);
  SmackDoFrame(smk);
  EXPECT_EQ(BufferPixels(), movie.frames[0].pixels);
  const auto rects = Rects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(Same(rects[0], {0, 0, 48, 32}));
  SmackNextFrame(smk);
  SmackDoFrame(smk);
  EXPECT_EQ(BufferPixels(), movie.frames[1].pixels);

  SmackGoto(smk, 3);
  EXPECT_EQ(smk->FrameNum, 3u);
  SmackDoFrame(smk);
  EXPECT_EQ(BufferPixels(), movie.frames[3].pixels);
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(smk->Palette[std::size_t(3 * i)], std::uint8_t(Argb(movie.frames[3], i) >> 16));
}

TEST_F(SmackerLayer, BlitsThePictureThroughTheBufferPalette) {
  const smkwriter::Movie movie = PatternMovie(16, 16, 1, 100);
  Open("blit.smk", movie);
  EXPECT_EQ(buffer->PalHandle, nullptr);
  SmackBufferNewPalette(buffer, smk->Palette, smk->PalType);
  EXPECT_EQ(buffer->PalColorsInUse, 256u);
  ASSERT_NE(buffer->PalHandle, nullptr);
  ASSERT_EQ(buffer->PalHandle->Size(), 256);
  for (int i = 0; i < 256; ++i) {
    const gdi::TPaletteEntry& entry = buffer->PalHandle->Entry(i);
    ASSERT_EQ(qRgb(entry.peRed, entry.peGreen, entry.peBlue), Argb(movie.frames[0], i)) << i;
  }
  SmackDoFrame(smk);
  QImage screen(40, 30, QImage::Format_RGB32);
  screen.fill(Qt::black);
  gdi::TCanvas canvas(&screen);
  ASSERT_EQ(SmackBufferBlit(buffer, &canvas, 10, 5, 0, 0, 16, 16), 0u);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 10 && x < 26 && y >= 5 && y < 21;
      const QRgb expected =
          inside ? Argb(movie.frames[0], movie.frames[0].pixels[std::size_t((y - 5) * 16 + x - 10)])
                 : qRgb(0, 0, 0);
      ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
    }
  // A part of the buffer goes to the same place it has in the frame.
  screen.fill(Qt::black);
  ASSERT_EQ(SmackBufferBlit(buffer, &canvas, 0, 0, 4, 8, 4, 4), 0u);
  EXPECT_EQ(screen.pixel(4, 8), Argb(movie.frames[0], movie.frames[0].pixels[8 * 16 + 4]));
  EXPECT_EQ(screen.pixel(3, 8), qRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(8, 8), qRgb(0, 0, 0));
  gdi::TCanvas nowhere;
  EXPECT_NE(SmackBufferBlit(buffer, &nowhere, 0, 0, 0, 0, 16, 16), 0u);
}

TEST_F(SmackerLayer, ReversedBufferAndColourRemap) {
  const smkwriter::Movie movie = PatternMovie(16, 16, 2, 100);
  Open("remap.smk", movie);
  std::vector<std::uint8_t> rows(16 * 16);
  SmackToBuffer(smk, 0, 0, 16, 16, rows.data(), 1);
  // Black and white only: every colour becomes the nearer of the two.
  const std::uint8_t blackWhite[] = {0, 0, 0, 255, 255, 255};
  SmackColorRemap(smk, blackWhite, 2, SmackPalRGB);
  SmackDoFrame(smk);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint8_t index = movie.frames[0].pixels[std::size_t(y * 16 + x)];
      const std::uint32_t argb = Argb(movie.frames[0], index);
      const int toBlack = int(argb >> 16 & 255) * int(argb >> 16 & 255) +
                          int(argb >> 8 & 255) * int(argb >> 8 & 255) +
                          int(argb & 255) * int(argb & 255);
      const int r = 255 - int(argb >> 16 & 255), g = 255 - int(argb >> 8 & 255),
                b = 255 - int(argb & 255);
      const std::uint8_t expected = r * r + g * g + b * b < toBlack ? 1 : 0;
      ASSERT_EQ(rows[std::size_t((15 - y) * 16 + x)], expected) << x << "," << y;
    }
}

TEST_F(SmackerLayer, PlacesFramesInABiggerBufferAndClipsThemToASmallerOne) {
  const smkwriter::Movie movie = PatternMovie(16, 16, 1, 100);
  Open("place.smk", movie);
  std::vector<std::uint8_t> big(32 * 24, 0xEE);
  SmackToBuffer(smk, 4, 8, 32, 24, big.data(), 0);
  SmackDoFrame(smk);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= 4 && x < 20 && y >= 8 && y < 24;
      ASSERT_EQ(big[std::size_t(y * 32 + x)],
                inside ? movie.frames[0].pixels[std::size_t((y - 8) * 16 + x - 4)] : 0xEE)
          << x << "," << y;
    }
  const auto rects = Rects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(Same(rects[0], {4, 8, 16, 16}));

  std::vector<std::uint8_t> small(10 * 6, 0xEE);
  SmackToBuffer(smk, 0, 0, 10, 6, small.data(), 0);
  SmackDoFrame(smk);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(small[std::size_t(y * 10 + x)], movie.frames[0].pixels[std::size_t(y * 16 + x)]);
}

// Shows every frame, each twice as after a pause and resume.
void ShowAllFrames(Smack* smk) {
  for (std::uint32_t f = 0; f < smk->Frames; ++f) {
    SmackDoFrame(smk);
    SmackDoFrame(smk);
    SmackNextFrame(smk);
  }
}

TEST_F(SmackerLayer, TheSoundTrackReachesTheDeviceOnceThroughTheDriver) {
  soundtest::DiskCapture capture;
  for (int bits : {16, 8}) {
    SCOPED_TRACE(bits);
    ASSERT_NE(mss::AIL_quick_startup(1, 0, 11025, 16, 1), 0) << mss::AIL_last_error();
    mss::HDIGDRIVER driver = 0;
    mss::AIL_quick_handles(&driver, nullptr);
    SmackSoundUseMSS(driver);
    smkwriter::Movie movie = PatternMovie(16, 16, 10, 50);
    movie.sound = TestSound(6000, bits);
    Open("sound.smk", movie);

    // Switched off, nothing plays; rewinding drops what was queued meanwhile.
    SmackSoundOnOff(smk, 0);
    ShowAllFrames(smk);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    SmackGoto(smk, 0);
    SmackSoundOnOff(smk, 1);
    ShowAllFrames(smk);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Close();
    mss::AIL_quick_shutdown();

    std::vector<std::int16_t> expected;
    const auto& data = movie.sound->data;
    for (std::size_t i = 0; i < data.size(); i += std::size_t(bits / 8))
      expected.push_back(bits == 16 ? std::int16_t(data[i] | data[i + 1] << 8)
                                    : std::int16_t((data[i] - 128) * 256));
    const auto bursts = soundtest::Bursts(capture.Samples());
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0], expected);
    capture.Reset();
  }
}

TEST_F(SmackerLayer, AResampledTrackReachesTheDeviceToItsLastSample) {
  soundtest::DiskCapture capture;
  ASSERT_NE(mss::AIL_quick_startup(1, 0, 11025, 16, 1), 0) << mss::AIL_last_error();
  mss::HDIGDRIVER driver = 0;
  mss::AIL_quick_handles(&driver, nullptr);
  SmackSoundUseMSS(driver);
  smkwriter::Movie movie = PatternMovie(16, 16, 10, 50);
  movie.sound = TestSound(22050, 16);
  movie.sound->rate = 22050;
  Open("resampled.smk", movie);
  ShowAllFrames(smk);
  // A loaded machine may let the device run dry for a moment between two frames' sound:
  // what counts is that every sample reaches it.
  const auto heard = [&] {
    std::size_t samples = 0;
    for (const auto& burst : soundtest::Bursts(capture.Samples())) samples += burst.size();
    return samples;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (heard() < 11025 - 8 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Close();
  mss::AIL_quick_shutdown();
  // One second at half the rate; the converter's last few samples included.
  EXPECT_NEAR(double(heard()), 11025.0, 8.0);
}

// Plays in real time, as the video window does, and gives when each frame was due.
std::vector<std::chrono::steady_clock::time_point> DueTimes(Smack* smk, std::uint32_t stallAt,
                                                            std::chrono::milliseconds stall) {
  std::vector<std::chrono::steady_clock::time_point> due;
  while (due.size() < smk->Frames) {
    if (SmackWait(smk)) continue;
    due.push_back(std::chrono::steady_clock::now());
    if (smk->FrameNum == stallAt) std::this_thread::sleep_for(stall);
    SmackDoFrame(smk);
    SmackNextFrame(smk);
  }
  return due;
}

TEST_F(SmackerLayer, WaitingGivesTheProcessorBackAndReturnsOften) {
  // Time passes only while the wait sleeps, so every sleep it asks for is seen, however
  // late a loaded machine wakes it.
  std::vector<microseconds> sleeps;
  SmackUseClock([this] { return now; }, [&](microseconds time) {
    sleeps.push_back(time);
    now += time;
  });
  Open("wait.smk", PatternMovie(16, 16, 2, 200));
  SmackDoFrame(smk);
  SmackNextFrame(smk);
  const microseconds start = now;
  int waits = 0;
  while (SmackWait(smk) != 0 && waits < 100000) ++waits;
  EXPECT_GE(now - start, std::chrono::milliseconds(190));
  // A loop that spins passes here hundreds of thousands of times in 200 ms.
  EXPECT_LT(waits, 400);
  ASSERT_FALSE(sleeps.empty());
  // The caller gets its window messages handled while it waits.
  EXPECT_LT(*std::max_element(sleeps.begin(), sleeps.end()), std::chrono::milliseconds(50));
}

TEST_F(SmackerLayer, FramesKeepToTheSoundAfterAStall) {
  SmackUseClock(nullptr);
  ASSERT_NE(mss::AIL_quick_startup(1, 0, 11025, 16, 1), 0) << mss::AIL_last_error();
  mss::HDIGDRIVER driver = 0;
  mss::AIL_quick_handles(&driver, nullptr);
  SmackSoundUseMSS(driver);
  smkwriter::Movie movie = PatternMovie(16, 16, 30, 50);
  movie.sound = TestSound(11025 * 3 / 2, 16);
  Open("stall.smk", movie);
  // Held up for four frame times at frame 10: the frames after it come when the sound
  // reaches them, as they would have without the stall.
  const auto due = DueTimes(smk, 10, std::chrono::milliseconds(200));
  const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(due[25] - due[5]);
  EXPECT_NEAR(double(span.count()), 1000.0, 100.0);
}

TEST_F(SmackerLayer, OpensNoFileThatIsNotASmackerVideo) {
  const std::filesystem::path dir = TestFolder();
  const std::vector<std::pair<std::string, std::string>> files = {
      {"empty.smk", ""},
      {"text.smk", "This is not a video, only some text that is long enough to look at."},
      {"wave.smk", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(200, '\x11')},
      {"header.smk", "SMK2" + std::string(100, '\0')},
  };
  for (const auto& [name, bytes] : files) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    EXPECT_EQ(SmackOpen((dir / name).string(), kPartFlags, -1), nullptr) << name;
  }
  EXPECT_EQ(SmackOpen((dir / "missing.smk").string(), kPartFlags, -1), nullptr);
  // Frames wider than the largest window are refused; up to it they open.
  EXPECT_EQ(SmackOpen(WriteTestMovie("wide.smk", PatternMovie(1028, 16, 1, 100)).string(),
                      kPartFlags, -1),
            nullptr);
  Smack* widest = SmackOpen(WriteTestMovie("widest.smk", PatternMovie(1024, 16, 1, 100)).string(),
                            kPartFlags, -1);
  EXPECT_NE(widest, nullptr);
  SmackClose(widest);
  EXPECT_EQ(SmackBufferOpen(nullptr, 1, 16, 16, 0, 0), nullptr);
  EXPECT_EQ(SmackBufferOpen(nullptr, 0, 0, 16, 0, 0), nullptr);
}

// Plays as the video window does; returns how many frames were shown.
int PlayToTheEnd(Smack* smk, microseconds& now) {
  int shown = 0;
  for (int pass = 0; pass < 10000; ++pass) {
    if (SmackWait(smk)) {
      now += microseconds(1000);
      continue;
    }
    if (SmackDoFrame(smk) == 0) ++shown;
    while (SmackToBufferRect(smk, 0)) {
    }
    if (smk->FrameNum + 1 >= smk->Frames) return shown;
    SmackNextFrame(smk);
  }
  ADD_FAILURE() << "the video did not reach its last frame";
  return shown;
}

TEST_F(SmackerLayer, CutShortOrDamagedFilesStopEarlyOrFailToOpen) {
  smkwriter::Movie movie = PatternMovie(48, 32, 30, 50);
  movie.sound = TestSound(20000, 16);
  const std::vector<std::uint8_t> whole = smkwriter::EncodeSmacker(movie);
  const std::filesystem::path file = TestFolder() / "cut.smk";
  auto play = [&](const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Smack* video = SmackOpen(file.string(), kPartFlags, -1);
    if (!video) return -1;
    std::vector<std::uint8_t> memory(48 * 32);
    SmackToBuffer(video, 0, 0, 48, 32, memory.data(), 0);
    const int shown = PlayToTheEnd(video, now);
    SmackClose(video);
    return shown;
  };
  EXPECT_EQ(play(whole), 30);
  int partlyPlayed = 0;
  for (std::size_t cut = 0; cut < whole.size(); cut += whole.size() / 23 + 1) {
    const int shown = play({whole.begin(), whole.begin() + std::ptrdiff_t(cut)});
    EXPECT_LT(shown, 30) << "cut at " << cut;
    if (shown > 0) ++partlyPlayed;
  }
  EXPECT_GE(partlyPlayed, 15);  // most cuts open and play up to the cut
  // Flipped bytes anywhere: whatever plays, it ends.
  for (std::size_t at = 20; at < whole.size(); at += 97) {
    std::vector<std::uint8_t> damaged = whole;
    damaged[at] ^= 0x5A;
    play(damaged);
  }
}

}  // namespace
