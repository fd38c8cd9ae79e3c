#include <gtest/gtest.h>

#include <QTest>

#include "Pixels.h"
#include "controls/cwShapeB.h"
#include "platform/vcl/ExtCtrls.h"

using namespace gdi;

namespace {

// A 10 x 10 button whose shape is the square (2, 2)-(8, 8): up red, down blue.
void LoadPictures(TKwShapeButton& button) {
  for (auto [mask, image, colour] : {std::tuple{&button.UpMask(), &button.UpImage(), clRed},
                                     std::tuple{&button.DownMask(), &button.DownImage(), clBlue}}) {
    mask->SetSize(10, 10);
    mask->Canvas().SetBrushColor(clWhite);
    mask->Canvas().FillRect({0, 0, 10, 10});
    mask->Canvas().SetBrushColor(clBlack);
    mask->Canvas().FillRect({2, 2, 8, 8});
    image->SetSize(10, 10);
    image->Canvas().SetBrushColor(clBlack);
    image->Canvas().FillRect({0, 0, 10, 10});
    image->Canvas().SetBrushColor(colour);
    image->Canvas().FillRect({2, 2, 8, 8});
  }
}

// The menu's background picture: every pixel tells where it lies.
TBitmap Gradient() {
  TBitmap picture(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) picture.Canvas().SetPixel(x, y, RGB(x, y, 200));
  return picture;
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.resize(100, 100);
    panel.SetBevelOuter(vcl::bvNone);
    button = new TKwShapeButton(&panel);
    LoadPictures(*button);
    button->Place(20, 30, picture);
    button->OnClick = [this](QObject*) { ++clicks; };
    button->OnMouseDown = [this](QObject*, vcl::TMouseButton, int, int) { ++downs; };
    savedSound = ButtonClickSound;
    ButtonClickSound = [this] { ++sounds; };
    panel.show();
    QApplication::processEvents();
  }
  void TearDown() override { ButtonClickSound = savedSound; }

  vcl::TPanel panel;
  TBitmap picture = Gradient();
  TKwShapeButton* button = nullptr;
  int clicks = 0, downs = 0, sounds = 0;
  std::function<void()> savedSound;
};

}  // namespace

TEST(KwBitSet, SizesAndAliases) {
  TKwBitSet eight(8), nine(9);
  EXPECT_EQ(eight.ByteCount(), 1u);
  EXPECT_EQ(nine.ByteCount(), 2u);
  EXPECT_EQ(nine.HighBit(), 8);
  nine.SetBit(8);
  nine.SetBit(3);
  EXPECT_EQ(nine.Bits()[0], 0x08);
  EXPECT_EQ(nine.Bits()[1], 0x01);
  EXPECT_FALSE(nine.TestBit(7));
  auto alias = TKwBitSet::CreateAlias(nine);
  EXPECT_TRUE(alias->IsAlias());
  EXPECT_EQ(alias->Bits(), nine.Bits());
  EXPECT_TRUE(alias->TestBit(8));
  alias->Clear();
  EXPECT_EQ(alias->ByteCount(), 0u);
  EXPECT_TRUE(nine.TestBit(8));
  EXPECT_TRUE(nine.TestBit(3));
}

TEST_F(Menu, PaintsThroughMaskAndImageOverTheCapturedBackground) {
  EXPECT_EQ(button->geometry(), QRect(20, 30, 10, 10));
  const QImage image = Snapshot(*button);
  EXPECT_EQ(At(image, 0, 0), RGB(20, 30, 200));
  EXPECT_EQ(At(image, 9, 1), RGB(29, 31, 200));
  EXPECT_EQ(At(image, 2, 2), clRed);
  EXPECT_EQ(At(image, 7, 7), clRed);
  EXPECT_EQ(At(image, 8, 8), RGB(28, 38, 200));
}

TEST_F(Menu, BackgroundComesFromBehindTheBevels) {
  vcl::TPanel bevelled;
  bevelled.SetBevelOuter(vcl::bvRaised);
  bevelled.SetBevelInner(vcl::bvLowered);
  bevelled.SetBevelWidth(2);
  auto* other = new TKwShapeButton(&bevelled);
  other->PlaceLike(20, 30, *button, picture);
  EXPECT_EQ(At(Snapshot(*other), 0, 0), RGB(16, 26, 200));
  bevelled.SetBevelOuter(vcl::bvNone);
  other->MoveTo(40, 50, picture);
  EXPECT_EQ(At(Snapshot(*other), 0, 0), RGB(38, 48, 200));
}

TEST_F(Menu, PlaceLikeSharesTheModelsMask) {
  TKwShapeButton second(&panel);
  second.PlaceLike(50, 30, *button, picture);
  EXPECT_TRUE(second.HitMask()->IsAlias());
  EXPECT_EQ(second.HitMask()->Bits(), button->HitMask()->Bits());
  EXPECT_EQ(second.MaskRowWidth(), 10);
  EXPECT_EQ(At(Snapshot(second), 0, 0), RGB(50, 30, 200));
  EXPECT_EQ(At(Snapshot(second), 4, 4), clRed);
}

TEST_F(Menu, PressOutsideTheShapeDoesNothingAtAll) {
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(button->State(), 0);
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(downs, 0);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Menu, ClickInsideSoundsTwiceAndShowsThePressedPicture) {
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(button->State(), 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(At(Snapshot(*button), 4, 4), clBlue);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(button->State(), 0);
  EXPECT_EQ(sounds, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(At(Snapshot(*button), 4, 4), clRed);
}

TEST_F(Menu, ReleaseOffTheButtonReturnsUpWithoutAClick) {
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(button->State(), 0);
  EXPECT_EQ(sounds, 2);
  EXPECT_EQ(clicks, 0);
}

namespace {

class RecordingButton : public TKwShapeButton {
 public:
  using TKwShapeButton::TKwShapeButton;
  std::vector<int> paintedStates;

 protected:
  void Paint() override {
    paintedStates.push_back(State());
    TKwShapeButton::Paint();
  }
};

}  // namespace

TEST_F(Menu, FlashPaintsDownThenUpWithoutSound) {
  auto* flashing = new RecordingButton(&panel);
  LoadPictures(*flashing);
  flashing->Place(60, 60, picture);
  QApplication::processEvents();
  flashing->paintedStates.clear();
  flashing->Flash();
  ASSERT_GE(flashing->paintedStates.size(), 2u);
  EXPECT_EQ(flashing->paintedStates.front(), 1);
  EXPECT_EQ(flashing->paintedStates.back(), 0);
  EXPECT_EQ(flashing->State(), 0);
  EXPECT_EQ(sounds, 0);
}

TEST_F(Menu, PicturesOfAnotherSizeStayInsideTheMask) {
  TKwShapeButton odd(&panel);
  LoadPictures(odd);
  odd.UpImage().SetSize(40, 40);  // a damaged picture, larger than the button
  odd.UpImage().Canvas().SetPixel(39, 39, clRed);
  odd.Place(0, 0, picture);
  EXPECT_EQ(odd.HitMask()->HighBit(), 99);
  // Rows of the larger picture run past the mask: a press there misses the shape.
  QTest::mousePress(&odd, Qt::LeftButton, {}, QPoint(9, 9));
  QTest::mouseRelease(&odd, Qt::LeftButton, {}, QPoint(9, 9));
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(odd.State(), 0);
}
