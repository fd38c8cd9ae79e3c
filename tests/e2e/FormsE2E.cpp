#include <gtest/gtest.h>

#include <filesystem>

#include "tests/xserver/XServer.h"

namespace {

// The outer frame of the window, once the window manager has placed it where it should
// (on a loaded machine that may take a while after the window shows).
QRect SettledFrame(const TXServer& server, const QString& title, const QRect& expected) {
  const auto window = server.WaitForWindow(title, 20s);
  if (!window) return {};
  WaitUntil([&] { return server.FrameGeometry(*window) == expected; }, 20s);
  return server.FrameGeometry(*window);
}

struct TFrameCase {
  const char* kind;
  TScreenSize screen;
  const char* title;
  QRect frame;
};

void PrintTo(const TFrameCase& c, std::ostream* out) {
  *out << c.kind << " on " << c.screen.Width << "x" << c.screen.Height;
}
class FormFrames : public ::testing::TestWithParam<TFrameCase> {};

// A form's bounds are its outer bounds, frame and caption included, on a real window
// manager: a 640 x 480 form fills a 640 x 480 screen, a centred dialog is centred with
// its frame, also when it is the first of its kind to be framed.
TEST_P(FormFrames, OuterBoundsAreTheFormsBounds) {
  const TFrameCase& c = GetParam();
  TXServer server(c.screen);
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  TProgramRun probe(server, disc, "tests/e2e/formprobe/formprobe", {c.kind});
  ASSERT_TRUE(probe.Started());
  EXPECT_EQ(SettledFrame(server, c.title, c.frame), c.frame) << probe.Output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FormFrames,
    ::testing::Values(TFrameCase{"sizeable", {640, 480}, "^Probe sizeable$", {0, 0, 640, 480}},
                      TFrameCase{"dialog", {1024, 768}, "^Probe dialog 1$", {236, 197, 551, 373}},
                      TFrameCase{"dialog", {1024, 768}, "^Probe dialog 2$", {236, 197, 551, 373}},
                      TFrameCase{"splash", {800, 600}, "^Probe splash$", {0, 0, 800, 600}},
                      TFrameCase{"limited", {1024, 768}, "^Probe limited$", {30, 40, 640, 480}},
                      // A form maximized and centred fills the screen, frame and all.
                      TFrameCase{"maximized", {1024, 768}, "^Probe maximized$", {0, 0, 1024, 768}}),
    [](const auto& info) { return std::string(info.param.kind) + std::to_string(info.index); });

// Showing a form that shows already brings it to the front, over the form shown after it.
TEST(FormShow, BringsAFormThatShowsAlreadyToTheFront) {
  TXServer server({800, 600});
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  TProgramRun probe(server, disc, "tests/e2e/formprobe/formprobe", {"front"});
  const auto a = server.WaitForWindow("^Probe front A$", 20s);
  const auto b = server.WaitForWindow("^Probe front B$", 20s);
  ASSERT_TRUE(a && b) << probe.Output().toStdString();
  // Where the two overlap, B shows first, then A.
  const QRect overlap = server.ClientGeometry(*a).intersected(server.ClientGeometry(*b));
  ASSERT_FALSE(overlap.isEmpty());
  const QPoint inside = overlap.center();
  const auto shows = [&](QRgb colour) { return (server.Screenshot().pixel(inside) & 0xFFFFFF) == colour; };
  EXPECT_TRUE(WaitUntil([&] { return shows(0x800000); }, 10s)) << "B never on top";
  EXPECT_TRUE(WaitUntil([&] { return shows(0x008080); }, 10s)) << "A not brought to the front";
  EXPECT_TRUE(WaitUntil([&] { return server.ActiveWindow() == *a; }, 5s));
  if (HasFailure()) server.SaveScreenshot("/tmp/e2e-form-front.png");
}

// A menu shortcut given as text works on a real server; the item of a hidden menu
// takes no key.
TEST(MainMenuKeys, AShortcutRunsItsItemAndAHiddenMenusItemsTakeNone) {
  TXServer server({800, 600});
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  TProgramRun probe(server, disc, "tests/e2e/formprobe/formprobe", {"menu"});
  const auto window = server.WaitForActiveWindow("^Probe menu$", 20s);
  ASSERT_TRUE(window) << probe.Output().toStdString();
  server.ClickInWindow(*window, 200, 200);
  server.Key("ctrl+b");
  EXPECT_FALSE(server.WaitForWindow("^Probe menu: ", 1s));
  server.Key("ctrl+r");
  EXPECT_TRUE(server.WaitForWindow("^Probe menu: FileMenu_PrintSetup$", 5s));
}

// The program's missing-files window has the outer size its form gives, 551 x 373,
// centred with its frame on a small screen.
TEST(MissingFilesWindow, HasItsOuterSizeCentredOnTheScreen) {
  TXServer server({640, 480});
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  ASSERT_TRUE(disc.Made());
  std::filesystem::remove(disc.Students() / "STUDENTS.DBF");
  TProgramRun program(server, disc);
  ASSERT_TRUE(program.Started());
  const QRect expected(44, 53, 551, 373);
  EXPECT_EQ(SettledFrame(server, "^File Not Found\\.\\.\\.$", expected), expected) << program.Output().toStdString();
}

}  // namespace
