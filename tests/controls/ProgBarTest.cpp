#include <gtest/gtest.h>

#include "Pixels.h"
#include "controls/ProgBar.h"

using namespace gdi;

namespace {

class CountingBar : public TProgBar {
 public:
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    TProgBar::Paint();
  }
};

}  // namespace

TEST(ProgBar, ValueIsClampedAndAnUnchangedValueDoesNotRepaint) {
  CountingBar bar;
  bar.show();
  Snapshot(bar);
  bar.SetValue(150);
  EXPECT_EQ(bar.Value(), 100);
  bar.SetValue(-5);
  EXPECT_EQ(bar.Value(), 0);
  QApplication::processEvents();
  const int paints = bar.paints;
  bar.SetValue(0);
  QApplication::processEvents();
  EXPECT_EQ(bar.paints, paints);
  bar.SetValue(40);
  QApplication::processEvents();
  EXPECT_GT(bar.paints, paints);
}

TEST(ProgBar, PercentageTextIsTruncatedAndCentred) {
  struct Case {
    int min, max, value;
    const char* text;
  };
  for (const Case& c : {Case{0, 100, 33, "33%"}, Case{0, 3, 1, "33%"}, Case{0, 3, 2, "66%"}, Case{5, 5, 5, "0%"}}) {
    TProgBar bar;
    bar.SetMinValue(c.min);
    bar.SetMaxValue(c.max);
    bar.SetValue(c.value);
    bar.Font().SetColor(clRed);
    const QImage withText = Snapshot(bar);
    bar.SetShowText(false);
    TBitmap expected;
    expected.LoadFromImage(Snapshot(bar));
    TCanvas& canvas = expected.Canvas();
    canvas.SetFont(bar.Font());
    canvas.SetBrushStyle(bsClear);
    canvas.TextOut((100 - canvas.TextWidth(c.text)) / 2, (30 - canvas.TextHeight(c.text)) / 2, c.text);
    EXPECT_EQ(withText, expected.Image()) << c.text;
  }
}

TEST(ProgBar, LedSegmentsFollowTheColourGroups) {
  struct Case {
    int seg2Count, value;
    std::vector<TColor> colours;
  };
  const TColor g = clGreen, y = clYellow, r = clRed, off = clBlack;
  const Case cases[] = {
      {3, 70, {g, g, g, g, g, y, y, off, off, off}},
      {0, 100, {g, g, g, g, g, y, r, r, r, r}},
      {3, 0, {off, off, off, off, off, off, off, off, off, off}},
  };
  for (const Case& c : cases) {
    TProgBar bar;
    bar.SetBarType(LED);
    bar.SetSeg2Count(static_cast<std::uint8_t>(c.seg2Count));
    bar.SetValue(c.value);
    const QImage image = Snapshot(bar);
    // 100 x 30 with a bevel of 2 and spacing 3: cells 6 wide from x = 5, every 9.
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(At(image, 5 + 9 * k + 3, 15), Rgb(c.colours[k])) << c.value << " segment " << k;
      EXPECT_EQ(At(image, 5 + 9 * k, 15), clBlack) << "outline " << k;
    }
  }
}

TEST(ProgBar, Bar3DRaisesTheBarsEdgeOnlyWhenThereIsRoom) {
  TProgBar bar;
  bar.SetForeColor(clBlue);
  bar.SetShowText(false);
  bar.SetValue(50);
  QImage image = Snapshot(bar);
  // The bar runs to f(98) = 49; its raised edge to 49 + 2.
  EXPECT_EQ(At(image, 10, 15), Rgb(clBlue));
  EXPECT_EQ(At(image, 47, 15), Rgb(clBlue));
  EXPECT_EQ(At(image, 50, 15), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 0, 15), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, 51, 15), Rgb(clBtnFace));
  EXPECT_EQ(At(image, 99, 15), Rgb(clBtnHighlight));  // the lowered outer bevel

  bar.SetValue(0);
  image = Snapshot(bar);
  EXPECT_EQ(At(image, 0, 15), Rgb(clBtnShadow));
  EXPECT_EQ(Count(image, clBlue, {0, 0, 100, 30}), 0);
  EXPECT_EQ(At(image, 2, 15), Rgb(clBtnFace));
}

TEST(ProgBar, GrowsFromTheStartEdgeOfItsDirection) {
  struct Case {
    TDirection direction;
    TPoint filled, empty;
  };
  for (const Case& c : {Case{RightDirect, {10, 15}, {90, 15}}, Case{LeftDirect, {90, 15}, {10, 15}},
                        Case{DownDirect, {50, 5}, {50, 25}}, Case{UpDirect, {50, 25}, {50, 5}}}) {
    TProgBar bar;
    bar.SetBarType(Normal);
    bar.SetShowText(false);
    bar.SetForeColor(clBlue);
    bar.SetDirection(c.direction);
    bar.SetValue(40);
    const QImage image = Snapshot(bar);
    EXPECT_EQ(At(image, c.filled.x, c.filled.y), Rgb(clBlue)) << int(c.direction);
    EXPECT_EQ(At(image, c.empty.x, c.empty.y), Rgb(clBtnFace)) << int(c.direction);
  }
}

TEST(ProgBar, TrapezoidWithAPatternIsNotDrawnAtZero) {
  TProgBar bar;
  bar.SetBarShape(Trapezoidal);
  bar.SetBarType(Normal);
  bar.SetShowText(false);
  bar.SetForeColor(clBlue);
  bar.SetBrushStyle(bsCross);
  EXPECT_EQ(Count(Snapshot(bar), clBlue, {0, 0, 100, 30}), 0);
  bar.SetValue(100);
  EXPECT_GT(Count(Snapshot(bar), clBlue, {0, 0, 100, 30}), 50);
}

TEST(ProgBar, TrapezoidNarrowsTowardTheEnd) {
  TProgBar bar;
  bar.SetBarShape(Trapezoidal);
  bar.SetBarType(Normal);
  bar.SetShowText(false);
  bar.SetForeColor(clBlue);
  bar.SetValue(100);
  const QImage image = Snapshot(bar);
  auto columnHeight = [&](int x) { return Count(image, clBlue, {x, 0, x + 1, 30}); };
  EXPECT_GT(columnHeight(5), columnHeight(90));
  EXPECT_GT(columnHeight(90), 0);
}

TEST(ProgBar, TiledBitmapFillsTheBar) {
  TBitmap tile(4, 4);
  tile.Canvas().SetBrushColor(clLime);
  tile.Canvas().FillRect({0, 0, 4, 4});
  tile.Canvas().SetPixel(0, 0, clRed);
  TProgBar bar;
  bar.SetBevelType(None);
  bar.SetBarType(Normal);
  bar.SetShowText(false);
  bar.SetBitmap(tile);
  bar.SetValue(100);
  const QImage image = Snapshot(bar);
  EXPECT_EQ(At(image, 0, 0), clRed);
  EXPECT_EQ(At(image, 4, 8), clRed);
  EXPECT_EQ(At(image, 5, 8), clLime);
  EXPECT_EQ(Count(image, clRed, {0, 0, 100, 30}), 25 * 8);
}

TEST(ProgBar, EmptyRangeAndNoSegmentsDrawWithoutFault) {
  TProgBar bar;
  bar.SetMinValue(0);
  bar.SetMaxValue(0);
  bar.SetValue(0);
  bar.SetBarType(LED);
  bar.SetNumSegments(0);
  const QImage image = Snapshot(bar);
  EXPECT_EQ(At(image, 50, 15), Rgb(clBtnFace));
}
