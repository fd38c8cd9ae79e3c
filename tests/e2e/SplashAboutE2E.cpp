#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/xserver/XServer.h"

namespace {

// The splash picture of the 640 x 480 class lies inside the panel's two bevels of two
// pixels, the panel centred at (78, 58).
const QRect SplashPictureArea(82, 62, 476, 356);
const QRgb Teal = qRgb(0, 128, 128);
// The about box's panel down to the copyright lines (a button's balloon hint may reach
// below them), and its buttons, in its client area.
const QRect AboutPanel(16, 13, 346, 235);
const QPoint CreditsButton(134 + 54, 286 + 25);
const QPoint SysInfoButton(253 + 54, 286 + 25);
const QPoint OkButton(16 + 54, 286 + 25);

std::vector<std::int16_t> Samples(const std::filesystem::path& file) {
  QFile raw(QString::fromStdString(file.string()));
  if (!raw.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = raw.readAll();
  std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
  return samples;
}

int Loudest(const std::vector<std::int16_t>& samples) {
  int loudest = 0;
  for (const std::int16_t s : samples) loudest = std::max(loudest, std::abs(int{s}));
  return loudest;
}

// Pixel by pixel: a screenshot carries a colour space that a bitmap file does not.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

QImage Shot(const TXServer& server) { return server.Screenshot().convertToFormat(QImage::Format_RGB32); }

QImage ClientShot(const TXServer& server, unsigned long window, const QRect& area) {
  return Shot(server).copy(area.translated(server.ClientGeometry(window).topLeft()));
}

void ClickAt(const TXServer& server, unsigned long window, QPoint place) {
  const QPoint at = server.ClientGeometry(window).topLeft() + place;
  server.Click(at.x(), at.y());
}

// The splash window shows the course's picture over the whole screen while the theme
// reaches the sound device; then the main window comes, and Help, About shows the box
// with its credits and the computer's facts.
struct TBuild {
  const char* program;
  const char* aboutCaption;
};

void PrintTo(const TBuild& b, std::ostream* out) { *out << b.program; }
class SplashAboutE2E : public ::testing::TestWithParam<TBuild> {};

TEST_P(SplashAboutE2E, TheSplashShowsItsPictureWithTheThemeThenHelpAboutShowsTheBox) {
  TXServer server({640, 480, 24});
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  ASSERT_TRUE(disc.Made());
  const QImage picture = QImage(QString::fromStdString((disc.Disc() / "IMAGES" / "SplAdpSm.bmp").string()))
                             .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), SplashPictureArea.size());
  TProgramRun program(server, disc, GetParam().program);
  ASSERT_TRUE(program.Started());

  // The splash window covers the screen in teal with the picture in its panel.
  QImage shot;
  ASSERT_TRUE(WaitUntil(
      [&] {
        shot = Shot(server);
        return SamePixels(shot.copy(SplashPictureArea), picture);
      },
      30s))
      << "the splash picture did not show\n" << program.Output().toStdString();
  EXPECT_EQ(shot.pixel(10, 10), Teal);
  EXPECT_EQ(shot.pixel(629, 469), Teal);

  const auto mainWindow = server.WaitForActiveWindow("^Voltaine, Ferrovane$");
  ASSERT_TRUE(mainWindow) << program.Output().toStdString();
  // The theme has faded in and plays on.
  EXPECT_TRUE(WaitUntil([&] { return Loudest(Samples(program.SoundCapture())) > 4000; }, 10s));

  server.Key("alt+h");
  server.Key("a");
  const QString aboutTitle = QString("^%1$").arg(GetParam().aboutCaption);
  const auto about = server.WaitForWindow(aboutTitle, 10s);
  ASSERT_TRUE(about) << program.Output().toStdString();
  // Painted once the panel's picture is in place.
  const QRect coursePicture = QRect(27, 70, 160, 120).translated(AboutPanel.topLeft());
  ASSERT_TRUE(WaitUntil([&] { return ClientShot(server, *about, coursePicture).pixel(80, 110) != qRgb(192, 192, 192); }, 5s));
  const QImage versions = ClientShot(server, *about, AboutPanel);
  ClickAt(server, *about, CreditsButton);
  EXPECT_TRUE(WaitUntil([&] { return !SamePixels(ClientShot(server, *about, AboutPanel), versions); }, 5s))
      << "Credits did not show the credits";
  ClickAt(server, *about, CreditsButton);
  EXPECT_TRUE(WaitUntil([&] { return SamePixels(ClientShot(server, *about, AboutPanel), versions); }, 5s))
      << "Credits again did not bring the versions back";

  ClickAt(server, *about, SysInfoButton);
  const auto facts = server.WaitForActiveWindow("^System Information$", 10s);
  ASSERT_TRUE(facts);
  // Above the about box, which stays above the main window meanwhile.
  const QString stacking = server.Tool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
  const auto level = [&](unsigned long window) { return stacking.indexOf(QString("0x%1").arg(window, 0, 16)); };
  EXPECT_LT(level(*mainWindow), level(*about)) << stacking.toStdString();
  EXPECT_LT(level(*about), level(*facts)) << stacking.toStdString();
  server.Key("Return");
  EXPECT_TRUE(server.WaitForNoWindow("^System Information$", 5s));

  ClickAt(server, *about, OkButton);
  EXPECT_TRUE(server.WaitForNoWindow(aboutTitle, 5s));
  EXPECT_TRUE(program.Running());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, SplashAboutE2E,
                         ::testing::Values(TBuild{"PROG32/SCOLAR32", "About 32-Bit Voltaine"},
                                           TBuild{"PROG16/SCOLAR16", "About 16-Bit Voltaine"}),
                         [](const auto& info) { return std::string(info.index == 0 ? "SCOLAR32" : "SCOLAR16"); });

// At 256 colours the picture comes through the program palette after the window is
// shown; it is on the screen while the theme fades in, not only in the blink before
// the main window.
TEST(SplashAt256ColoursE2E, ShowsItsPictureWhileTheThemeFadesIn) {
  TXServer server({640, 480, 24});
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  ASSERT_TRUE(disc.Made());
  QProcessEnvironment eightBits;
  eightBits.insert("SCOLAR_SCREEN", "640x480x8");
  TProgramRun program(server, disc, "PROG32/SCOLAR32", {}, eightBits);
  ASSERT_TRUE(program.Started());
  const QPoint centre = SplashPictureArea.center();
  const auto pictureShown = [&] {
    const QRgb pixel = server.QuickScreenshot().pixel(centre);
    return qAlpha(pixel) != 0 && pixel != Teal && pixel != qRgb(192, 192, 192) && pixel != qRgb(0, 0, 0);
  };
  ASSERT_TRUE(WaitUntil(pictureShown, 30s)) << program.Output().toStdString();
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(pictureShown()) << "the picture left the screen at once";
  EXPECT_TRUE(server.Windows("^Voltaine, Ferrovane$").empty()) << "the main window came before the theme";
  if (HasFailure()) server.SaveScreenshot("/tmp/e2e-splash8.png");
}

}  // namespace
