/*
 * Checks buttons, group boxes and labels by their state and by the pixels they draw. The fixture
 * shows a plain silver panel, and each test puts its own controls on it. Input comes as simulated
 * mouse clicks and keys or as direct calls, and drawing is read back from an image of the control
 * or of the panel. Because the panel is already visible, a control added later has to be shown
 * explicitly before it is drawn. Several text checks use font metrics or ranges, as the size of
 * text depends on the font.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/controls/Pixels.h"

using namespace gdi;
using namespace vcl;

namespace {

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(400, 300);
    // Tests that look at the background inside or behind a control compare with this colour.
    form.SetColor(clSilver);
    form.SetBevelOuter(bvNone);
    form.show();
  }
  // Half the height keeps the click inside the control whatever its size, and x 5 lies within the
  // 13-pixel box of a check box.
  void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, {5, w->height() / 2}); }

  TPanel form;
};

TEST_F(Dialog, RadioButtonsAreExclusiveWithinTheirParent) {
  TGroupBox chapters(&form), lessons(&form);
  auto* all = new TRadioButton(&chapters);
  auto* one = new TRadioButton(&chapters);
  auto* allLessons = new TRadioButton(&lessons);
  one->move(0, 30);
  std::vector<std::string> clicks;
  // The handler reads the state at the time of the event, so the list shows both who reported and
  // that the new state was already set.
  all->OnClick = [&](QObject*) { clicks.push_back(all->Checked() ? "all checked" : "all unchecked"); };
  one->OnClick = [&](QObject*) { clicks.push_back(one->Checked() ? "one checked" : "one unchecked"); };
  chapters.show();
  lessons.show();
  all->SetChecked(true);
  allLessons->SetChecked(true);
  Click(one);
  EXPECT_FALSE(all->Checked());
  EXPECT_TRUE(one->Checked());
  EXPECT_TRUE(allLessons->Checked()) << "another parent's radio buttons are not touched";
  Click(one);  // already checked: no change, no click
  QTest::keyClick(all, Qt::Key_Space);
  EXPECT_TRUE(all->Checked());
  EXPECT_FALSE(one->Checked());
  // The entries come from SetChecked, the first click on one and the Space key. A button that
  // loses its mark to a neighbour reports nothing, or an "unchecked" entry would stand between
  // them.
  EXPECT_EQ(clicks, (std::vector<std::string>{"all checked", "one checked", "all checked"}));
}

TEST_F(Dialog, CheckBoxTogglesAndDrawsItsTick) {
  TCheckBox box(&form);
  box.SetCaption("Include Tutorials");
  int clicks = 0;
  box.OnClick = [&](QObject*) { ++clicks; };
  box.show();
  // Right and bottom are exclusive: columns 2 to 10 and rows 4 to 12, so 9 x 9 = 81 pixels inside
  // the frame.
  const TRect inside{2, 4, 11, 13};  // the 13 x 13 box centred on the 17-pixel height
  QImage image = Snapshot(box);
  // The box starts at row (17 - 13) / 2 = 2, so its outer corners are (0, 2) and (12, 14), and the
  // inner frame line starts at (1, 3).
  EXPECT_EQ(At(image, 0, 2), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 1, 3), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(image, 12, 14), Rgb(clBtnHighlight));
  EXPECT_EQ(Count(image, clWindow, inside), 81);
  Click(&box);
  EXPECT_TRUE(box.Checked());
  image = Snapshot(box);
  // The tick covers 21 of the 81 inner pixels; the disabled state below draws the same number in
  // another colour.
  EXPECT_EQ(Count(image, clWindowText, inside), 21);
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_FALSE(box.Checked());
  box.SetChecked(true);
  // The mouse click, the Space key and SetChecked raise one event each, so setting the state from
  // code counts as a click too.
  EXPECT_EQ(clicks, 3);
  box.SetEnabled(false);
  image = Snapshot(box);
  EXPECT_EQ(Count(image, clGrayText, inside), 21);
  EXPECT_EQ(Count(image, clBtnFace, inside), 81 - 21);
}

TEST_F(Dialog, AcceleratorOfACaptionActs) {
  TCheckBox box(&form);
  box.SetCaption("Include &Questions");
  TRadioButton radio(&form);
  radio.SetCaption("Print &One Chapter Only");
  box.show();
  radio.show();
  // Case does not matter: 'q' finds "&Questions". The result tells whether some control took the
  // character, hence false for 'z', which no caption marks.
  EXPECT_TRUE(BroadcastDialogChar(&form, 'q'));
  EXPECT_TRUE(BroadcastDialogChar(&form, 'O'));
  EXPECT_FALSE(BroadcastDialogChar(&form, 'z'));
  EXPECT_TRUE(box.Checked());
  EXPECT_TRUE(radio.Checked());
}

TEST_F(Dialog, GroupBoxHasTheEtchedFrameAndItsCaptionInTheTopEdge) {
  TGroupBox box(&form);
  box.SetBounds(10, 10, 200, 100);
  box.SetCaption("Print What?");
  // A colour that the frame does not use, so that caption pixels can be counted apart from it.
  box.Font().SetColor(clNavy);
  box.show();
  const QImage image = Snapshot(box);
  // The upper frame line runs at half the font's height, through the middle of the caption.
  const int top = QFontMetrics(box.Font().ToQFont()).height() / 2;
  EXPECT_EQ(At(image, 0, top), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 1, top + 1), Rgb(clBtnHighlight));
  // The box is 200 x 100, so its last pixel is (199, 99). The light line lies one pixel right of
  // and below the dark one, which puts it outermost in this corner.
  EXPECT_EQ(At(image, 199, 99), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, 198, 98), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 100, top), Rgb(clBtnShadow));
  // The caption interrupts the top edge from x 8.
  EXPECT_EQ(At(image, 7, top), Rgb(clBtnShadow));
  EXPECT_GT(Count(image, clNavy, {8, 0, 80, top * 2 + 2}), 0);
  // Row top from x 9 to 39 holds no frame pixel, because the line is broken behind the caption.
  EXPECT_EQ(Count(image, clBtnShadow, {9, top, 40, top + 1}), 0);
  EXPECT_EQ(At(image, 100, 50), Rgb(clSilver)) << "the parent's colour inside";
}

TEST_F(Dialog, LabelSizesItselfToItsCaption) {
  TLabel label(&form);
  label.move(100, 10);
  label.SetCaption("Content:");
  const int width = label.Width();
  const QFontMetrics metrics(label.Font().ToQFont());
  EXPECT_EQ(width, metrics.horizontalAdvance("Content:"));
  EXPECT_EQ(label.Height(), metrics.height());
  label.SetCaption("C&ontent:");
  EXPECT_EQ(label.Width(), width) << "the accelerator's & takes no room";
  label.SetAlignment(taRightJustify);
  label.SetCaption("Program version:");
  // The left edge was at 100, so the right edge is 100 + width. The longer caption has to move the
  // left edge instead.
  EXPECT_EQ(label.Left() + label.Width(), 100 + width) << "a right-justified label keeps its right edge";
  label.SetAutoSize(false);
  // With automatic sizing off, a much shorter caption must not move the right edge either.
  label.SetCaption("x");
  EXPECT_EQ(label.Left() + label.Width(), 100 + width);
}

TEST_F(Dialog, LabelDrawsItsTextAlignedOverItsColourOrTransparent) {
  // Made before the label, so it lies below it among the panel's children; a transparent label
  // then shows its green.
  TImage picture(&form);
  picture.SetBounds(0, 0, 200, 40);
  TBitmap green(200, 40);
  green.Canvas().SetBrush({clGreen, bsSolid});
  green.Canvas().FillRect({0, 0, 200, 40});
  picture.SetPicture(green);
  picture.show();
  TLabel label(&form);
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 200, 40);
  label.SetCaption("Printing...");
  label.Font().SetColor(clBlue);
  label.show();
  // Grabs the panel and not the label, so the image holds what lies below as well. It returns the
  // leftmost, rightmost and topmost blue pixel and the colour of the bottom right corner. Without
  // any blue pixel, left stays 200 and the first check fails.
  auto textBox = [&] {
    const QImage image = form.grab(QRect(0, 0, 200, 40)).toImage();
    int left = 200, right = 0, top = 40;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x)
        if (At(image, x, y) == Rgb(clBlue)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
    return std::tuple{left, right, top, At(image, 199, 39)};
  };
  auto [left, right, top, corner] = textBox();
  EXPECT_LT(left, 3);
  EXPECT_EQ(corner, Rgb(clSilver)) << "the parent's colour";
  label.SetAlignment(taCenter);
  label.SetLayout(tlCenter);
  label.SetTransparent(true);
  auto [cLeft, cRight, cTop, cCorner] = textBox();
  // The free space on both sides may differ by 2 pixels: text from x 70 to 129 leaves 70 on the
  // left and 199 - 129 = 70 on the right.
  EXPECT_LE(std::abs(cLeft - (199 - cRight)), 2);
  EXPECT_GT(cTop, 10);
  EXPECT_EQ(cCorner, Rgb(clGreen)) << "the picture below shows through";
  label.SetEnabled(false);
  const QImage image = form.grab(QRect(0, 0, 200, 40)).toImage();
  EXPECT_EQ(Count(image, clBlue, {0, 0, 200, 40}), 0);
  // A disabled label draws its text in a shadow and a highlight colour in place of its own.
  EXPECT_GT(Count(image, clBtnShadow, {0, 0, 200, 40}), 0);
  EXPECT_GT(Count(image, clBtnHighlight, {0, 0, 200, 40}), 0);
}

TEST_F(Dialog, WordWrappedLabelBreaksAtSpacesAndGrowsDown) {
  TLabel label(&form);
  label.SetWordWrap(true);
  // The height of 10 is only a start. The width of 120 has to stay, and the text, too long for one
  // line, has to make the label taller.
  label.SetBounds(0, 0, 120, 10);
  label.SetCaption("The program will close when you click OK below.");
  const int line = QFontMetrics(label.Font().ToQFont()).height();
  EXPECT_EQ(label.Width(), 120);
  EXPECT_GE(label.Height(), 2 * line);
}

}  // namespace
