// The splash window on the sample course's pictures and theme.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "course/cwSplash.h"
#include "media/SoundSys.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Graphics.h"
#include "startup/DiscLocator.h"
#include "startup/ScrnUtil.h"
#include "tests/course/CourseTestSupport.h"
#include "tests/soundsupport/SoundTest.h"
#include "tools/makedisc/MakeDisc.h"

namespace fs = std::filesystem;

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

// The sample course's images folder, with the screen of a class at a depth.
class Splash : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    TDiscOptions options;
    options.Course = true;
    images_ = MakeDisc(folder_->path().toStdString(), options).Disc / "IMAGES";
  }
  static void TearDownTestSuite() { delete folder_; }

  void SetUp() override { ImagesFolder = images_.string() + "/"; }
  void TearDown() override {
    ImagesFolder.clear();
    vcl::Screen().ResetFacts();
    ColorDepthClass = 0;
    ResolutionClass = 0;
  }

  static void UseScreen(int width, int height, int bits) {
    vcl::Screen().SetFacts({width, height, bits, 1, 96, true});
    ColorDepthClass = 0;
    ResolutionClass = GetResolutionClass(width, 0);
  }
  static QImage FilePicture(const std::string& name) {
    gdi::TBitmap bitmap;
    vcl::LoadBitmapFromFile(bitmap, (images_ / name).string());
    return bitmap.Image();
  }
  // What the window shows inside its panel's bevels.
  static QImage PanelPicture(TSplashForm& form) {
    const QImage shown = form.grab().toImage();
    const QRect inside = form.SplashPanel->geometry().adjusted(4, 4, -4, -4);
    return shown.copy(inside).convertToFormat(QImage::Format_RGB32);
  }

  static inline QTemporaryDir* folder_ = nullptr;
  static inline fs::path images_;
  PaletteState palette_;
};

TEST_F(Splash, AboveTwoHundredFiftySixColoursTheClassesPictureFillsTheCentredPanel) {
  for (const auto& [width, height, picture] : {std::tuple{640, 480, "SplAdpSm.bmp"}, std::tuple{800, 600, "SplAdpMd.bmp"},
                                               std::tuple{1024, 768, "SplAdpLg.bmp"}}) {
    SCOPED_TRACE(picture);
    UseScreen(width, height, 24);
    vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
    const TSplashPanelSize panel = SplashPanelSize(ResolutionClass);
    EXPECT_EQ(form->Width(), width);
    EXPECT_EQ(form->Height(), height);
    EXPECT_EQ(form->SplashPanel->geometry(),
              QRect((width - panel.Width) / 2, (height - panel.Height) / 2, panel.Width, panel.Height));
    form->LoadSplashPicture();  // nothing more to do above 256 colours
    EXPECT_EQ(form->GetPalette(), nullptr);
    EXPECT_EQ(PanelPicture(*form), FilePicture(picture).convertToFormat(QImage::Format_RGB32));
  }
}

TEST_F(Splash, AtTwoHundredFiftySixColoursThePictureComesThroughTheProgramPalette) {
  UseScreen(640, 480, 8);
  vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
  EXPECT_TRUE(form->Image1->isHidden());
  EXPECT_TRUE(form->Image1->Picture().Empty());
  gdi::SystemPalette().Reset();
  form->LoadSplashPicture();
  EXPECT_TRUE(PaletteCaptured);
  ASSERT_NE(form->GetPalette(), nullptr);
  EXPECT_EQ(form->GetPalette()->Size(), 256);
  // Realized: the program colours took the system palette's free entries.
  EXPECT_EQ(gdi::SystemPalette().Entry(10), form->GetPalette()->Entry(10));
  EXPECT_EQ(gdi::SystemPalette().Entry(245), form->GetPalette()->Entry(245));
  EXPECT_FALSE(form->Image1->isHidden());
  const QImage shown = form->Image1->Picture().Image();
  EXPECT_EQ(shown.size(), FilePicture("SplSysSm.bmp").size());
  // The few-colours picture, not the other one.
  EXPECT_NE(shown.convertToFormat(QImage::Format_RGB32),
            FilePicture("SplAdpSm.bmp").convertToFormat(QImage::Format_RGB32));
}

TEST_F(Splash, FindsItsPictureWhateverTheCaseOfItsName) {
  UseScreen(640, 480, 24);
  fs::rename(images_ / "SplAdpSm.bmp", images_ / "SPLADPSM.BMP");
  vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
  fs::rename(images_ / "SPLADPSM.BMP", images_ / "SplAdpSm.bmp");
  EXPECT_EQ(form->Image1->Picture().Image().size(), QSize(476, 356));
}

TEST_F(Splash, AMissingOrDamagedPictureRaisesTheClassLibrarysError) {
  UseScreen(640, 480, 8);
  const fs::path picture = images_ / "SplSysSm.bmp";
  const fs::path kept = images_ / "kept.bmp";
  fs::rename(picture, kept);
  {
    vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
    EXPECT_THROW(form->LoadSplashPicture(), vcl::EFOpenError);
    std::ofstream(picture) << "BM not a bitmap";
    try {
      form->LoadSplashPicture();
      ADD_FAILURE() << "a damaged picture loaded";
    } catch (const vcl::EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find("SplSysSm.bmp"), std::string::npos) << e.what();
    }
    // A second load replaced the palette: the window draws through the new one.
    EXPECT_EQ(form->Canvas().SelectedPalette(), form->GetPalette());
    EXPECT_TRUE(form->Image1->isHidden());
  }
  fs::remove(picture);
  fs::rename(kept, picture);
}

TEST_F(Splash, ATerminateNoticedAtCreationLeavesTheWindowUnsizedAndWithoutPicture) {
  UseScreen(800, 600, 24);
  ASSERT_FALSE(vcl::Application->Terminated());
  // Only a separate process can keep a terminated application from the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vcl::Application->Terminate();
        vcl::Application->ProcessMessages();
        vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
        const bool bare = form->Width() != 800 && form->Image1->Picture().Empty() &&
                          form->SplashPanel->geometry() != QRect(98, 73, 604, 454);
        std::_Exit(bare ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The theme through the sound device, and SplashShowing across the window's life.
TEST_F(Splash, TheThemeStartsOnceThePictureIsOnTheScreenAndTheFlagFollowsTheWindow) {
  UseScreen(640, 480, 24);
  soundtest::DiskCapture capture;
  SoundSystem = new TSoundSystem;
  {
    vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
    EXPECT_FALSE(SplashShowing);
    form->show();
    EXPECT_TRUE(SplashShowing);
    TThemeMusic* theme = SoundSystem->ThemeMusic();
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->Loaded());  // not before the window has been painted
    soundtest::Wait(100);
    EXPECT_TRUE(theme->Loaded());
    form->hide();
    EXPECT_FALSE(SplashShowing);
    form->show();
    EXPECT_TRUE(SplashShowing);
  }
  EXPECT_FALSE(SplashShowing);
  // Read while the device is open, as the driver's restart at the theme's end starts anew.
  soundtest::Wait(200);
  const auto sounds = soundtest::Bursts(capture.Samples());
  SoundSystemDone();
  ASSERT_FALSE(sounds.empty());
  // The fade-in alone lasts more than a second.
  EXPECT_GT(sounds[0].size(), 11025u);
}

TEST_F(Splash, ADamagedThemePlaysNothingAndAMissingOneIsReportedInSight) {
  UseScreen(640, 480, 24);
  const fs::path theme = images_ / "Splash.WAV";
  const fs::path kept = images_ / "kept.wav";
  fs::rename(theme, kept);
  std::ofstream(theme) << "RIFF damaged";
  soundtest::MessageBoxes boxes;
  {
    soundtest::DiskCapture capture;
    SoundSystem = new TSoundSystem;
    vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
    form->show();
    soundtest::Wait(200);
    EXPECT_TRUE(SplashShowing);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(capture.Samples().empty());
    EXPECT_TRUE(soundtest::Bursts(capture.Samples()).empty());
    SoundSystemDone();
  }
  EXPECT_TRUE(boxes.Shown.empty());
  fs::remove(theme);
  {
    SoundSystem = new TSoundSystem;
    vcl::TFormPtr<TSplashForm> form(vcl::NewForm<TSplashForm>());
    form->show();
    soundtest::Wait(100);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(boxes.Shown[0].second.contains("Splash.WAV")) << boxes.Shown[0].second.toStdString();
    // The window that stays on top of all others makes way for the box.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(SplashShowing);
    SoundSystemDone();
  }
  fs::rename(kept, theme);
}

}  // namespace
