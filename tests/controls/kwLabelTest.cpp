#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "Pixels.h"
#include "controls/kwLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

using namespace gdi;

namespace {

// A parent that paints itself in one colour, to see through transparent labels.
class Backdrop : public QWidget {
 public:
  explicit Backdrop(QColor colour) : colour_(colour) { resize(300, 120); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

 private:
  QColor colour_;
};

// The measured size of a flat label's caption.
QSize FlatSize(const QString& caption) {
  TKwLabel label;
  label.SetCaption(caption);
  return label.size();
}

// The caption drawn in colour at each offset of the text rectangle, in order, then the
// face; what a label of that style must show.
QImage Expected(const TKwLabel& label, const std::vector<std::pair<TPoint, TColor>>& layers) {
  TBitmap b(label.Width(), label.Height());
  TCanvas& c = b.Canvas();
  c.SetBrushColor(label.Color());
  c.FillRect(label.ClientRect());
  c.SetFont(label.Font());
  c.SetBrushStyle(bsClear);
  for (const auto& [offset, colour] : layers) {
    TRect r = label.GetTextRect();
    OffsetRect(r, offset.x, offset.y);
    c.Font().SetColor(colour);
    c.DrawText(label.Caption(), r, label.GetTextFlags());
  }
  return b.Image();
}

}  // namespace

TEST(KwLabel, DefaultsAndFont) {
  TKwLabel label;
  EXPECT_TRUE(label.AutoSize());
  EXPECT_FALSE(label.ShowAccelChar());
  EXPECT_FALSE(label.Transparent());
  EXPECT_EQ(label.clTextStyle(), tsFlat);
  EXPECT_EQ(label.clTextColorUpper(), clBtnHighlight);
  EXPECT_EQ(label.clTextColorLower(), clBtnText);
  EXPECT_EQ(label.clShadowDepth(), 3);
  EXPECT_EQ(label.clShadowColor(), clBtnShadow);
  EXPECT_EQ(label.Font().Name(), "Arial");
  EXPECT_EQ(label.Font().Style(), fsBold);
  EXPECT_EQ(label.Font().Height(), -MulDiv(11, 96, 72));
  EXPECT_EQ(label.GetTextFlags(), DT_EXPANDTABS | DT_LEFT | DT_NOPREFIX);
  // Sized at once to the measure of " ".
  TCanvas measure;
  measure.SetFont(label.Font());
  EXPECT_EQ(label.size(), QSize(measure.TextWidth(" "), measure.TextHeight(" ")));
}

TEST(KwLabel, AutoSizeAddsTheExtraSize) {
  const QSize text = FlatSize("Chapter One");
  struct Case {
    TTextStyle style;
    int depth;
    bool shadowed;
    int shadowDepth;
    int extraWidth, extraHeight;
  };
  // The 103 x 23, 106 x 26 and 111 x 32 of a 100 x 20 text.
  for (const Case& c : {Case{tsRaised, 1, false, 3, 3, 3}, Case{tsRaised, 1, true, 3, 6, 6},
                        Case{tsStretched, 3, true, 4, 11, 12}, Case{tsFlat, 5, false, 3, 0, 0}}) {
    TKwLabel label;
    label.SetCaption("Chapter One");
    label.SetclTextStyle(c.style);
    label.SetclTextDepth(static_cast<TExtrusionDepth>(c.depth));
    label.SetclShadowDepth(static_cast<TExtrusionDepth>(c.shadowDepth));
    label.SetclShadowed(c.shadowed);
    EXPECT_EQ(label.size(), text + QSize(c.extraWidth, c.extraHeight)) << int(c.style);
  }
}

TEST(KwLabel, BoundsChangeIsReportedAndAutoSizeOffKeepsTheSize) {
  TKwLabel label;
  int changes = 0;
  label.OnBoundsChanged = [&](QObject* sender) {
    EXPECT_EQ(sender, &label);
    ++changes;
  };
  label.move(10, 20);
  label.SetCaption("Wide caption");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(label.pos(), QPoint(10, 20));
  label.SetAutoSize(false);
  const QSize kept = label.size();
  label.SetCaption("A much wider caption than before");
  EXPECT_EQ(label.size(), kept);
  EXPECT_EQ(changes, 1);
}

TEST(KwLabel, WordWrapWrapsAtTheCurrentWidth) {
  TKwLabel label;
  label.SetCaption("Lesson one two");
  const int oneLine = label.Height();
  label.SetAutoSize(false);
  label.resize(label.Width() / 2, label.Height());
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  EXPECT_GE(label.Height(), 2 * oneLine);
}

TEST(KwLabel, StylePresetsApplyAtRunTimeButNotWhileLoading) {
  TKwLabel label;
  label.SetclTextDepth(7);
  label.SetclTextStyle(tsRaised);
  EXPECT_EQ(label.clTextDepth(), 1);
  EXPECT_EQ(label.clTextColor(), clBtnFace);
  EXPECT_EQ(label.Font().Color(), clBtnFace);
  label.SetclTextStyle(tsRecessed);
  EXPECT_EQ(label.clTextColorUpper(), clBtnText);
  EXPECT_EQ(label.clTextColorLower(), clBtnHighlight);
  label.SetclTextStyle(tsStretched);
  EXPECT_EQ(label.clTextDepth(), 3);
  EXPECT_EQ(label.clTextColor(), clBtnShadow);

  TKwLabel loaded;
  loaded.BeginLoading();
  loaded.SetclTextDepth(7);
  loaded.SetclTextColor(clRed);
  loaded.SetclTextStyle(tsRaised);
  loaded.EndLoading();
  EXPECT_EQ(loaded.clTextDepth(), 7);
  EXPECT_EQ(loaded.clTextColor(), clRed);
}

TEST(KwLabel, TextColourFollowsTheFontAndTheUpperColourHasTwoNames) {
  TKwLabel label;
  label.SetclTextColor(clRed);
  EXPECT_EQ(label.Font().Color(), clRed);
  TFont font = label.Font();
  font.SetColor(clBlue);
  label.SetFont(font);
  EXPECT_EQ(label.clTextColor(), clBlue);
  label.SetclStretchColor(clLime);
  EXPECT_EQ(label.clTextColorUpper(), clLime);
  label.SetclTextColorUpper(clYellow);
  EXPECT_EQ(label.clStretchColor(), clYellow);
}

TEST(KwLabel, ParentFontTakesAndFollowsTheParentsFontUntilTheLabelGetsItsOwn) {
  vcl::TPanel panel;
  TFont big;
  big.SetName("Times New Roman");
  big.SetHeight(-30);
  big.SetColor(clNavy);
  panel.SetFont(big);
  TKwLabel label(&panel);
  label.SetCaption("Lesson");
  EXPECT_FALSE(label.ParentFont());
  EXPECT_EQ(label.Font().Name(), "Arial");
  const QSize own = label.size();

  label.SetParentFont(true);
  EXPECT_TRUE(label.ParentFont());
  EXPECT_EQ(label.Font().Name(), "Times New Roman");
  EXPECT_EQ(label.clTextColor(), clNavy);
  EXPECT_GT(label.Height(), own.height());

  big.SetHeight(-12);
  big.SetColor(clMaroon);
  panel.SetFont(big);
  EXPECT_EQ(label.Font().Height(), -12);
  EXPECT_EQ(label.clTextColor(), clMaroon);
  EXPECT_TRUE(label.ParentFont());
  EXPECT_LT(label.Height(), own.height());

  label.SetclTextColor(clRed);
  EXPECT_FALSE(label.ParentFont());
  big.SetHeight(-40);
  panel.SetFont(big);
  EXPECT_EQ(label.Font().Height(), -12);
  EXPECT_EQ(label.clTextColor(), clRed);
}

TEST(KwLabel, StretchedDepthFourExtrudesAtTheGivenOffsets) {
  TKwLabel label;
  label.SetCaption("Go");
  label.SetColor(clWhite);
  label.SetclTextStyle(tsStretched);
  label.SetclTextDepth(4);
  label.SetclStretchColor(clRed);
  label.SetclTextColor(clBlue);
  const QImage expected = Expected(label, {{{1, 1}, clRed}, {{2, 2}, clRed}, {{3, 3}, clRed}, {{4, 4}, clRed},
                                           {{4, 5}, clRed}, {{0, 0}, clBlue}});
  EXPECT_EQ(Snapshot(label), expected);
}

TEST(KwLabel, RaisedAndRecessedLayersAndShadow) {
  TKwLabel label;
  label.SetCaption("Up");
  label.SetColor(clWhite);
  label.SetclTextStyle(tsRaised);
  label.SetclTextColorUpper(clRed);
  label.SetclTextColorLower(clLime);
  label.SetclTextColor(clBlue);
  label.SetclShadowed(true);
  label.SetclShadowColor(clGray);
  EXPECT_EQ(Snapshot(label), Expected(label, {{{3, 3}, clGray}, {{-1, -1}, clRed}, {{1, 1}, clLime}, {{0, 0}, clBlue}}));
  label.SetclTextStyle(tsRecessed);
  label.SetclTextColorUpper(clRed);
  label.SetclTextColorLower(clLime);
  label.SetclTextColor(clBlue);
  EXPECT_EQ(Snapshot(label), Expected(label, {{{1, 1}, clLime}, {{-1, -1}, clRed}, {{0, 0}, clBlue}}));
}

TEST(KwLabel, StretchedDepthZeroDrawsNoShadowAndDisabledFaceIsGray) {
  TKwLabel label;
  label.SetCaption("Off");
  label.SetColor(clWhite);
  label.SetclTextStyle(tsStretched);
  label.SetclTextDepth(0);
  label.SetclShadowed(true);
  label.SetclShadowColor(clRed);
  label.SetEnabled(false);
  EXPECT_EQ(Snapshot(label), Expected(label, {{{0, 0}, clGrayText}}));
}

TEST(KwLabel, EmptyCaptionDrawsOnlyTheBackground) {
  TKwLabel label;
  label.SetColor(clYellow);
  const QImage image = Snapshot(label);
  EXPECT_EQ(Count(image, clYellow, label.ClientRect()), label.Width() * label.Height());
}

TEST(KwLabel, TransparentLabelShowsTheParentThrough) {
  for (const int depth : {0, 3}) {  // direct and buffered painting
    Backdrop parent(QColor(0, 128, 0));
    auto* label = new TKwLabel(&parent);
    label->SetCaption("Seen");
    label->SetclTextStyle(tsStretched);
    label->SetclTextDepth(static_cast<TExtrusionDepth>(depth));
    label->SetclStretchColor(clRed);
    label->SetclTextColor(clBlue);
    label->SetTransparent(true);
    label->move(20, 20);
    parent.show();
    const QImage image = Snapshot(parent);
    const TRect area = Bounds(20, 20, label->Width(), label->Height());
    EXPECT_GT(Count(image, clGreen, area), 0) << depth;
    EXPECT_GT(Count(image, clBlue, area), 0) << depth;
    EXPECT_EQ(Count(image, clGreen, area) + Count(image, clBlue, area) + Count(image, clRed, area),
              area.Width() * area.Height())
        << depth;
    label->SetTransparent(false);
    EXPECT_EQ(Count(Snapshot(parent), clGreen, area), 0) << depth;
  }
}

TEST(KwLabel, AltKeyOnTheFormFocusesTheFocusControl) {
  vcl::TForm form;
  auto* label = new TKwLabel(&form);
  auto* edit = new QLineEdit(&form);
  auto* other = new QLineEdit(&form);
  edit->move(0, 50);
  other->move(0, 80);
  label->SetCaption("&Name");
  label->SetShowAccelChar(true);
  label->SetFocusControl(edit);
  form.show();
  QApplication::setActiveWindow(&form);
  other->setFocus();
  QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(edit->hasFocus());
}

TEST(KwLabel, DialogCharFocusesTheFocusControlUntilItIsGone) {
  Backdrop form(Qt::white);
  auto* label = new TKwLabel(&form);
  auto* edit = new QLineEdit(&form);
  edit->move(0, 50);
  label->SetCaption("&Name");
  label->SetFocusControl(edit);
  form.show();
  EXPECT_FALSE(label->CMDialogChar('n'));  // ShowAccelChar is off
  label->SetShowAccelChar(true);
  EXPECT_FALSE(label->CMDialogChar('x'));
  EXPECT_TRUE(vcl::BroadcastDialogChar(&form, 'N'));
  delete edit;
  EXPECT_EQ(label->FocusControl(), nullptr);
  EXPECT_FALSE(label->CMDialogChar('n'));
}
