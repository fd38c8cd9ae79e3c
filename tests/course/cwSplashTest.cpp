// The splash window on the sample course's pictures and theme.
#include <gtest/gtest.h>

#include "course/cwSplash.h"

namespace {

TEST(SplashRules, PanelSizePlaceAndPictureFollowTheResolutionClass) {
  struct Case {
    std::uint8_t resolutionClass;
    int screenWidth, screenHeight;
    int width, height, left, top;
    const char* fewColors;
    const char* moreColors;
  };
  for (const Case& c : {Case{0, 640, 480, 484, 364, 78, 58, "SplSysSm.bmp", "SplAdpSm.bmp"},
                        Case{1, 800, 600, 604, 454, 98, 73, "SplSysMd.bmp", "SplAdpMd.bmp"},
                        Case{2, 1024, 768, 772, 580, 126, 94, "SplSysLg.bmp", "SplAdpLg.bmp"}}) {
    SCOPED_TRACE(c.resolutionClass);
    const TSplashPanelSize panel = SplashPanelSize(c.resolutionClass);
    EXPECT_EQ(panel.Width, c.width);
    EXPECT_EQ(panel.Height, c.height);
    EXPECT_EQ(SplashPanelOffset(c.screenWidth, panel.Width), c.left);
    EXPECT_EQ(SplashPanelOffset(c.screenHeight, panel.Height), c.top);
    EXPECT_EQ(SplashPictureName(c.resolutionClass, false), c.fewColors);
    EXPECT_EQ(SplashPictureName(c.resolutionClass, true), c.moreColors);
  }
  // A screen lower than its class's panel: the panel hangs over both edges alike.
  EXPECT_EQ(SplashPanelOffset(576, 580), -2);
}

}  // namespace
