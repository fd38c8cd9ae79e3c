#include <gtest/gtest.h>

#include <cmath>

#include "Pixels.h"
#include "controls/LedText.h"

using namespace gdi;

namespace {

// One cell filling the whole control: no bevels, no spacing.
void MakeBareCell(TLedText& led, int width, int height) {
  led.SetBevelOuter(vcl::bvNone);
  led.SetSegSpacing(0);
  led.SetForeColor(clLime);
  led.resize(width, height);
}

// A point inside each segment of the large design, in design units.
const double Probes[18][2] = {{9, 1.5},   {26, 1.5},  {33.5, 13}, {33.5, 38}, {26, 49.5}, {9, 49.5},
                              {1.5, 38},  {1.5, 13},  {17.5, 18}, {25.5, 13.5}, {26, 25.5}, {25.5, 37.5},
                              {17.5, 33}, {9.5, 37.5}, {10, 25.5}, {9.5, 13.5}, {17.5, 12}, {17.5, 39}};

// The segments lit in a 72 x 104 cell (the large design at twice its size).
std::uint32_t LitSegments(const QString& text) {
  TLedText led;
  MakeBareCell(led, 72, 104);
  led.SetText(text);
  const QImage image = Snapshot(led);
  std::uint32_t lit = 0;
  for (int k = 0; k < 18; ++k)
    if (At(image, static_cast<int>(2 * Probes[k][0]), static_cast<int>(2 * Probes[k][1])) == clLime) lit |= 1u << k;
  return lit;
}

}  // namespace

TEST(LedText, CharacterPatterns) {
  EXPECT_EQ(LitSegments("0"), 0x22FFu);
  EXPECT_EQ(LitSegments("8"), 0x44FFu);
  EXPECT_EQ(LitSegments(":"), 0x30000u);
  EXPECT_EQ(LitSegments("F"), 0x40C3u);
  EXPECT_EQ(LitSegments(QString(QChar(127))), 0x40u);
  EXPECT_EQ(LitSegments(QString(QChar(7))), 0x30u);
  EXPECT_EQ(LitSegments(QString(QChar(0xE9))), 0u);  // beyond the table: blank
  EXPECT_EQ(LitSegments(""), 0u);
}

TEST(LedText, DesignChangesBetween26And27PixelsWide) {
  // The two dots of ":", drawn from each design's coordinates, must match the cell.
  struct Case {
    int width;
    TPoint upper[4], lower[4];
    int designWidth, designHeight;
  };
  const Case cases[] = {
      {26, {{8, 5}, {9, 5}, {9, 6}, {8, 6}}, {{8, 17}, {9, 17}, {9, 18}, {8, 18}}, 18, 24},
      {27, {{16, 10}, {19, 10}, {19, 14}, {16, 14}}, {{16, 37}, {19, 37}, {19, 41}, {16, 41}}, 36, 52},
  };
  for (const Case& c : cases) {
    TLedText led;
    MakeBareCell(led, c.width, 48);
    led.SetText(":");
    TBitmap expected(c.width, 48);
    TCanvas& e = expected.Canvas();
    e.SetBrushColor(clBlack);
    e.FillRect({0, 0, c.width, 48});
    e.SetBrushColor(clLime);
    e.SetPenColor(clLime);
    for (const TPoint* dot : {c.upper, c.lower}) {
      TPoint scaled[4];
      for (int i = 0; i < 4; ++i)
        scaled[i] = {static_cast<int>(std::trunc(double(c.width) / c.designWidth * dot[i].x)),
                     static_cast<int>(std::trunc(48.0 / c.designHeight * dot[i].y))};
      e.Polygon(scaled);
    }
    EXPECT_EQ(Snapshot(led), expected.Image()) << c.width;
  }
}

TEST(LedText, QuestionCounterCellsAre18Wide) {
  TLedText led;
  led.resize(178, 36);
  led.SetBevelInner(vcl::bvLowered);
  led.SetBackColor(clNavy);
  led.SetForeColor(clLime);
  led.SetNumSegments(8);
  led.SetText("11111111");
  const QImage image = Snapshot(led);
  // "1" lights the right side: columns 16 and 17 of each 18-pixel cell, cells 21 apart.
  for (int k = 0; k < 8; ++k) {
    const int left = 5 + 21 * k;
    EXPECT_EQ(At(image, left + 16, 13), clLime) << k;
    EXPECT_EQ(At(image, left + 15, 13), Rgb(clNavy)) << k;
    EXPECT_EQ(At(image, left + 18, 13), Rgb(clNavy)) << k;
  }
  // Raised outer bevel, then the lowered inner one.
  EXPECT_EQ(At(image, 0, 10), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, 177, 10), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 1, 10), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 176, 10), Rgb(clBtnHighlight));
}

TEST(LedText, UnlitSegmentsShowOnlyTheRingAndMiddleBar) {
  TLedText led;
  MakeBareCell(led, 72, 104);
  led.SetSegOffColor(clGray);
  led.SetNumSegments(2);
  led.resize(72 * 2 - 0, 104);
  led.SetText("1");
  const QImage image = Snapshot(led);
  // Cell 0 holds "1", cell 1 is blank (a space): each shows the unlit outline of "8".
  for (int cell = 0; cell < 2; ++cell) {
    const int x0 = cell * 72;
    for (int k = 0; k < 18; ++k) {
      const TColor seen = At(image, x0 + static_cast<int>(2 * Probes[k][0]), static_cast<int>(2 * Probes[k][1]));
      const bool lit = cell == 0 && (k == 2 || k == 3);
      const bool outline = k <= 7 || k == 10 || k == 14;
      EXPECT_EQ(seen, lit ? clLime : outline ? Rgb(clGray) : clBlack) << cell << " segment " << k;
    }
  }
}

TEST(LedText, TextBeyondTheCellsIsCutAndNoCellsDrawsOnlyTheFrame) {
  TLedText led;
  MakeBareCell(led, 72, 104);
  led.SetText("81");
  const QImage image = Snapshot(led);
  EXPECT_EQ(At(image, 2 * 26, 2 * 25), clLime);  // the middle bar of "8"
  led.SetNumSegments(0);
  EXPECT_EQ(Count(Snapshot(led), clLime, {0, 0, 72, 104}), 0);
}

TEST(LedText, DrawSegmentHandlerChangesNothing) {
  TLedText led;
  MakeBareCell(led, 40, 30);
  led.SetText("8");
  const QImage before = Snapshot(led);
  bool called = false;
  led.OnDrawSegment = [&](QObject*, TCanvas&, TRect&, int, bool, QChar, bool& canDraw) {
    called = true;
    canDraw = false;
  };
  led.Repaint();
  EXPECT_EQ(Snapshot(led), before);
  EXPECT_FALSE(called);
}
