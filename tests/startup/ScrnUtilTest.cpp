#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <limits>

#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "startup/ColorDepth.h"
#include "startup/MsgPump.h"
#include "startup/ScrnUtil.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ColorDepthClass = 0; }
  void TearDown() override {
    vcl::Screen().ResetFacts();
    ColorDepthClass = 0;
  }
  static void SetScreen(int bits, int planes, int dpi = 96, bool deviceContext = true) {
    vcl::Screen().SetFacts({1024, 768, bits, planes, dpi, deviceContext});
  }
};

}  // namespace

TEST_F(ScreenTest, ColorDepthClassFollowsTheColourCount) {
  struct Case { int bits, planes; std::uint8_t depth; bool atLeast256; };
  for (const Case& c : {Case{1, 1, 1, false}, Case{2, 1, 2, false}, Case{4, 1, 3, false}, Case{1, 4, 3, false},
                        Case{8, 1, 4, true}, Case{15, 1, 5, true}, Case{16, 1, 6, true}, Case{24, 1, 7, true},
                        Case{32, 1, 8, true}, Case{4, 4, 6, true}, Case{8, 4, 3, false}, Case{3, 1, 3, false}, Case{12, 1, 4, true}}) {
    ColorDepthClass = 0;
    SetScreen(c.bits, c.planes);
    EXPECT_EQ(GetColorDepthClass(), c.depth) << c.bits << " bits, " << c.planes << " planes";
    EXPECT_EQ(AtLeast256Colors(), c.atLeast256) << c.bits << " bits, " << c.planes << " planes";
  }
}

TEST_F(ScreenTest, TheFirstClassFoundStaysForTheRun) {
  SetScreen(8, 1);
  ASSERT_EQ(GetColorDepthClass(), 4);
  SetScreen(4, 1);
  EXPECT_EQ(GetColorDepthClass(), 4);
}

TEST_F(ScreenTest, WithoutADeviceContextTheClassIs3AndNothingIsKept) {
  SetScreen(32, 1, 96, false);
  EXPECT_EQ(GetColorDepthClass(), 3);
  EXPECT_FALSE(AtLeast256Colors());
  EXPECT_EQ(ColorDepthClass, 0);
  SetScreen(32, 1);
  EXPECT_EQ(GetColorDepthClass(), 8);
}

TEST_F(ScreenTest, LargeFontsAboveOneHundredPixelsPerInch) {
  for (auto [dpi, large] : {std::pair{96, false}, {100, false}, {101, true}, {120, true}}) {
    SetScreen(32, 1, dpi);
    ScreenUtilInit();
    EXPECT_EQ(LargeFonts, large) << dpi;
  }
}

TEST(ResolutionClass, TheHeightDecidesWhenGivenElseTheWidth) {
  struct Case { std::int32_t width, height; std::uint8_t resolution; };
  for (const Case& c : {Case{1024, 0, 2}, Case{1023, 0, 1}, Case{800, 0, 1}, Case{799, 0, 0}, Case{0, 767, 1},
                        Case{5000, 599, 0}, Case{0, 600, 1}, Case{0, 768, 2}, Case{640, 2000, 2}}) {
    EXPECT_EQ(GetResolutionClass(c.width, c.height), c.resolution) << c.width << " x " << c.height;
  }
}

TEST(AddBackslash, AddsTheSeparatorUnlessTheNameEndsInADelimiter) {
  struct Case { std::string in, out; };
  for (const Case& c : {Case{"", ""}, Case{"D:", "D:"}, Case{"C:\\COURSE\\", "C:\\COURSE\\"},
                        Case{"/media/cdrom/", "/media/cdrom/"}, Case{"/media/cdrom", "/media/cdrom/"},
                        Case{"COURSE", "COURSE/"}, Case{std::string("A\0", 2), std::string("A\0", 2)}}) {
    EXPECT_EQ(AddBackslash(c.in), c.out) << c.in;
  }
}

TEST(IntegerHelpers, PowerWrapsAt32BitsAndMaxPrefersTheFirstOnTies) {
  EXPECT_EQ(IntPower(2, 0), 1);
  EXPECT_EQ(IntPower(2, -3), 1);
  EXPECT_EQ(IntPower(3, 4), 81);
  EXPECT_EQ(IntPower(256, 4), 0);
  EXPECT_EQ(IntPower(-2, 3), -8);
  EXPECT_EQ(Max(3, 7), 7);
  EXPECT_EQ(Max(7, 3), 7);
  EXPECT_EQ(Max(-1, -1), -1);
}

TEST(GuardedMemory, AFailedRequestRaisesTheMessageAndLeavesThePointer) {
  char* block = nullptr;
  try {
    GetMemChecked(block, std::numeric_limits<std::size_t>::max());
    FAIL() << "no error raised";
  } catch (const sysutils::EOutOfMemory& e) {
    EXPECT_STREQ(e.what(), "Unable to allocate requested memory!");
  }
  EXPECT_EQ(block, nullptr);

  GetMemChecked(block, 16);
  ASSERT_NE(block, nullptr);
  FreeMemAndNil(block);
  EXPECT_EQ(block, nullptr);
  FreeMemAndNil(block);
  EXPECT_EQ(block, nullptr);
}

TEST(PumpMessages, HandlesWhatIsQueuedAndStopsOnceTerminating) {
  bool handled = false;
  QTimer::singleShot(0, [&] { handled = true; });
  EXPECT_TRUE(PumpMessages());
  EXPECT_TRUE(handled);
  EXPECT_TRUE(PumpMessages());

  // A terminating application object of its own, so the suite's one stays usable.
  vcl::TApplication* suiteApplication = vcl::Application;
  int argc = 0;
  {
    vcl::TApplication application(argc, nullptr);
    application.Terminate();
    EXPECT_FALSE(PumpMessages());
    EXPECT_TRUE(application.Terminated());
    handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    EXPECT_FALSE(PumpMessages());
    EXPECT_FALSE(handled);
  }
  vcl::Application = suiteApplication;
  QCoreApplication::processEvents();
}
