#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "course/cwMainLayoutTables.h"
#include "tests/xserver/XServer.h"
#include "tools/makedisc/CourseVideos.h"

namespace {

// The chapter introduction of chapter 1, as the maker made it.
smkwriter::Movie ChapterOneVideo() {
  for (makedisc::VideoFile& video : makedisc::CourseVideos())
    if (video.name == "D3C1int.SMK") return std::move(video.movie);
  return {};
}

QRgb Shown(const smkwriter::Frame& frame, int x, int y, int width) {
  const smkwriter::Colour c = frame.palette[frame.pixels[std::size_t(y * width + x)]];
  return qRgb(smkwriter::StoredLevel(c.r), smkwriter::StoredLevel(c.g), smkwriter::StoredLevel(c.b));
}

std::vector<std::int16_t> Samples(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = std::int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return samples;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both cases start at the first lesson's Tutorial page, as the default student:
// chapter 1's button, then its first lesson's; the new-student dialog is cancelled.
class VideoE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(start.Failure(), "");
    std::this_thread::sleep_for(2s);
    server.ClickInWindow(main, 121, 96);
    std::this_thread::sleep_for(1500ms);
    server.ClickInWindow(main, 283, 287);
    ASSERT_TRUE(server.WaitForActiveWindow("^New Student Info$")) << program.Output().toStdString();
    server.Key("Escape");
    ASSERT_TRUE(server.WaitForWindow("Chapter 1, Lesson 1"));
    std::this_thread::sleep_for(1s);
  }

  void Press(const layout::TBounds& button) const {
    server.ClickInWindow(main, button.Left + button.Width / 2, button.Top + button.Height / 2);
  }

  TCourseStart start;
  const TXServer& server = start.Server();
  TProgramRun& program = start.Program();
  const unsigned long main = start.MainWindow();
};

// The first lesson's chapter video, watched to its last frame.
TEST_F(VideoE2E, TheChapterVideoPlaysFromTheLessonPageToItsLastFrameWithItsSound) {

  Press(layout::VideoButtonRects[0][2]);
  const auto video = server.WaitForActiveWindow("^Chapter Introduction Video$", 10s);
  ASSERT_TRUE(video) << program.Output().toStdString();
  const smkwriter::Movie movie = ChapterOneVideo();
  ASSERT_EQ(movie.width, 480);
  const double seconds = double(movie.frames.size()) * -movie.frameRate / 100000.0;
  std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000) + 1500));

  // The last frame in the border. The window manager may place the window a little
  // off where its geometry says, so the picture is looked for near the place the
  // layout gives: 17 pixels inside the border, which begins at the bar's left.
  const QRect client = server.ClientGeometry(*video);
  const int x0 = (client.width() - 583) / 2, y0 = (client.height() - 435) / 2;
  const QPoint expected = client.topLeft() + QPoint(x0 + 87, y0 + 17);
  const QImage screen = server.Screenshot();
  server.SaveScreenshot(QString::fromStdString(testing::TempDir()) + "/video-e2e.png");
  const smkwriter::Frame& last = movie.frames.back();
  auto showsLastFrame = [&](QPoint at) {
    for (int y = 0; y < movie.height; y += 3)
      for (int x = 0; x < movie.width; x += 3)
        if ((screen.pixel(at + QPoint(x, y)) & 0xFFFFFF) != (Shown(last, x, y, movie.width) & 0xFFFFFF)) return false;
    return true;
  };
  std::optional<QPoint> picture;
  for (int dy = -30; dy <= 30 && !picture; ++dy)
    for (int dx = -30; dx <= 30 && !picture; ++dx)
      if (showsLastFrame(expected + QPoint(dx, dy))) picture = expected + QPoint(dx, dy);
  ASSERT_TRUE(picture) << "the last frame is not on the screen";
  // Around it the border: its raised outer frame, the silver band, the lowered inner frame.
  auto at = [&](int dx, int dy) { return screen.pixel(*picture + QPoint(dx, dy)) & 0xFFFFFF; };
  EXPECT_EQ(at(-17, -17), 0xFFFFFFu);
  EXPECT_EQ(at(-10, 100), 0xC0C0C0u);
  EXPECT_EQ(at(-2, 100), 0x808080u);
  EXPECT_EQ(at(movie.width + 17, 100), 0x808080u);
  const QPoint origin = *picture - QPoint(87, 17);
  // The bar full, in lime.
  EXPECT_EQ(screen.pixel(origin + QPoint(70 + 510, 420)) & 0xFFFFFF, 0x00FF00u);

  // Esc closes the window; the speech reached the device once, whole.
  server.Key("Escape");
  EXPECT_TRUE(server.WaitForNoWindow("^Chapter Introduction Video$", 10s));
  ASSERT_TRUE(server.WaitForActiveWindow("Chapter 1, Lesson 1"));
  server.Key("alt+F4");
  ASSERT_TRUE(program.WaitForExit(20s));
  const std::vector<std::int16_t> heard = Samples(FileBytes(program.SoundCapture()));
  const std::vector<std::int16_t> speech = Samples(movie.sound->data);
  const auto found = std::search(heard.begin(), heard.end(), speech.begin(), speech.end());
  ASSERT_NE(found, heard.end()) << "the video's sound did not reach the device whole";
  EXPECT_EQ(std::search(found + 1, heard.end(), speech.begin(), speech.end()), heard.end());
}

// The student goes back to the lesson page while the video window is still open
// behind it; the next video asked for comes to the front instead of playing unseen.
TEST_F(VideoE2E, AVideoAskedForWhileItsWindowIsBehindTheLessonPageComesToTheFront) {

  Press(layout::VideoButtonRects[0][2]);
  const auto video = server.WaitForWindow("^Chapter Introduction Video$", 10s);
  ASSERT_TRUE(video) << program.Output().toStdString();
  std::this_thread::sleep_for(1s);
  server.Tool("xdotool", {"windowactivate", "--sync", QString::number(main)});
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(server.ActiveWindow(), main);

  Press(layout::VideoButtonRects[1][2]);
  ASSERT_TRUE(server.WaitForWindow("^Lesson Introduction Video$", 10s));
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(server.ActiveWindow(), *video);
  server.Key("Escape");
  server.Key("alt+F4");
  program.WaitForExit(20s);
}

}  // namespace
