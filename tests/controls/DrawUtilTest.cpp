#include <gtest/gtest.h>

#include "controls/DrawUtil.h"
#include "Pixels.h"

using namespace gdi;

namespace {

const TTrapezoid Given{{0, 0}, {100, 7}, {100, 13}, {0, 20}};

}  // namespace

TEST(DrawBevel, LoweredFramePixelsOnTenByTen) {
  TBitmap b = Filled(10, 10, clRed);
  DrawBevel(b.Canvas(), {0, 0, 10, 10}, Lowered, 1);
  const TColor highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(b.Canvas().Pixel(9, y), highlight) << y;
  for (int x = 1; x < 10; ++x) EXPECT_EQ(b.Canvas().Pixel(x, 9), highlight) << x;
  for (int y = 0; y < 10; ++y) EXPECT_EQ(b.Canvas().Pixel(0, y), shadow) << y;
  for (int x = 0; x < 9; ++x) EXPECT_EQ(b.Canvas().Pixel(x, 0), shadow) << x;
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 9; ++x) ASSERT_EQ(b.Canvas().Pixel(x, y), clRed);
}

TEST(DrawBevel, WidthZeroDrawsNothingAndRaisedSwapsTheColours) {
  TBitmap b = Filled(10, 10, clRed);
  DrawBevel(b.Canvas(), {0, 0, 10, 10}, Raised, 0);
  EXPECT_EQ(b.Canvas().Pixel(0, 0), clRed);
  DrawBevel(b.Canvas(), {0, 0, 10, 10}, Raised, 2);
  EXPECT_EQ(b.Canvas().Pixel(9, 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(b.Canvas().Pixel(8, 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(b.Canvas().Pixel(1, 5), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(b.Canvas().Pixel(2, 5), clRed);
}

TEST(DrawTrapezoidBevel, InsetsEveryCornerByTheFrameIndex) {
  TBitmap b = Filled(20, 20, clRed);
  DrawTrapezoidBevel(b.Canvas(), {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, Lowered, 2);
  TBitmap r = Filled(20, 20, clRed);
  DrawBevel(r.Canvas(), {0, 0, 20, 20}, Lowered, 2);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(b.Canvas().Pixel(x, y), r.Canvas().Pixel(x, y)) << x << "," << y;
}

struct TrapezoidCase {
  TRect rect;
  int minSize;
  TTrapShape shape;
  TDirection direction;
  TTrapDirect trapDir;
  TTrapezoid expected;
};

TEST(TrapezoidPoints, CornersForShapesAndDirections) {
  const TrapezoidCase cases[] = {
      {{0, 0, 100, 20}, 6, TSCenter, RightDirect, LargeToSmall, Given},
      {{0, 0, 100, 20}, 6, TSCenter, RightDirect, SmallToLarge, {{0, 7}, {100, 0}, {100, 20}, {0, 13}}},
      {{0, 0, 100, 21}, 6, TSCenter, RightDirect, LargeToSmall, {{0, 0}, {100, 7}, {100, 13}, {0, 21}}},
      {{0, 0, 100, 20}, 6, TSLeft, LeftDirect, LargeToSmall, {{0, 0}, {100, 0}, {100, 20}, {0, 6}}},
      {{0, 0, 100, 20}, 6, TSRight, RightDirect, LargeToSmall, {{0, 0}, {100, 14}, {100, 20}, {0, 20}}},
      {{0, 0, 20, 50}, 4, TSCenter, UpDirect, LargeToSmall, {{8, 0}, {12, 0}, {20, 50}, {0, 50}}},
      {{0, 0, 20, 50}, 4, TSCenter, UpDirect, SmallToLarge, {{0, 0}, {20, 0}, {12, 50}, {8, 50}}},
      {{0, 0, 20, 50}, 4, TSLeft, DownDirect, SmallToLarge, {{0, 0}, {4, 0}, {20, 50}, {0, 50}}},
      {{0, 0, 100, 20}, 20, TSCenter, RightDirect, LargeToSmall, {{0, 0}, {100, 0}, {100, 20}, {0, 20}}},
      {{0, 0, 100, 20}, 99, TSCenter, RightDirect, SmallToLarge, {{0, 0}, {100, 0}, {100, 20}, {0, 20}}},
  };
  for (const auto& c : cases) {
    TTrapezoid p;
    TrapezoidPoints(p, c.rect, c.minSize, c.shape, c.direction, c.trapDir);
    EXPECT_EQ(p, c.expected) << c.rect.Bottom << " " << c.minSize << " " << int(c.direction);
  }
}

TEST(ClipTrapezoid, SliceBetweenTwoPositionsTruncatesTowardZero) {
  TTrapezoid slice;
  ClipTrapezoid(Given, {0, 99, 50, -99}, RightDirect, slice);
  EXPECT_EQ(slice, (TTrapezoid{{0, 0}, {50, 3}, {50, 16}, {0, 20}}));
  ClipTrapezoid(Given, {30, 0, 30, 0}, RightDirect, slice);
  EXPECT_EQ(slice.TR, Point(30, 2));
  EXPECT_EQ(slice.BR, Point(30, 17));
  const TTrapezoid upright{{8, 0}, {12, 0}, {20, 50}, {0, 50}};
  ClipTrapezoid(upright, {0, 25, 0, 50}, UpDirect, slice);
  EXPECT_EQ(slice, (TTrapezoid{{4, 25}, {16, 25}, {20, 50}, {0, 50}}));
}

TEST(InterpolateEdge, NegativeFractionsTruncateTowardZero) {
  TPoint p;
  // y = 10 - (10 / 3) * (3 - (-1)) = -3.33 gives -3, not -4.
  InterpolateEdge({0, 0}, {3, 10}, {-1, 0}, RightDirect, p);
  EXPECT_EQ(p, Point(-1, -3));
}

TEST(ShrinkRect, MovesEveryCornerByDelta) {
  TTrapezoid p = Given;
  ShrinkRect(p, -3);
  EXPECT_EQ(p, (TTrapezoid{{3, 3}, {97, 10}, {97, 10}, {3, 17}}));
  ShrinkRect(p, 3);
  EXPECT_EQ(p, Given);
}

TEST(TileDraw, TilesRowByRowAndCutsAtTheEdges) {
  // Each tile shows the bitmap's top-left corner: a 10 x 10 bitmap red at (0, 0) and
  // blue elsewhere marks where every tile starts.
  TBitmap tile = Filled(10, 10, clBlue);
  tile.Canvas().SetPixel(0, 0, clRed);
  tile.Canvas().SetPixel(4, 4, clLime);
  TBitmap b = Filled(30, 20, clWhite);
  TileDraw(b.Canvas(), tile, {0, 0, 25, 15});
  for (const TPoint start : {Point(0, 0), Point(10, 0), Point(20, 0), Point(0, 10), Point(10, 10), Point(20, 10)}) {
    EXPECT_EQ(b.Canvas().Pixel(start.x, start.y), clRed);
    EXPECT_EQ(b.Canvas().Pixel(start.x + 4, start.y + 4), clLime);
  }
  EXPECT_EQ(b.Canvas().Pixel(23, 13), clBlue);
  EXPECT_EQ(b.Canvas().Pixel(25, 14), clWhite);
  EXPECT_EQ(b.Canvas().Pixel(24, 15), clWhite);
  TileDraw(b.Canvas(), TBitmap(), {0, 0, 25, 15});  // no picture: nothing
}

TEST(TransparentStretchDraw, BlackLeavesTheDestinationVisible) {
  TBitmap picture = Filled(2, 2, clBlack);
  picture.Canvas().SetPixel(1, 1, clRed);
  TBitmap b = Filled(4, 4, clLime);
  b.Canvas().SetBkColor(clWhite);
  b.Canvas().SetTextColor(clBlack);
  TransparentStretchDraw(b.Canvas(), picture, {0, 0, 4, 4}, {0, 0, 2, 2}, clBlack);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b.Canvas().Pixel(x, y), x >= 2 && y >= 2 ? clRed : clLime) << x << y;
  EXPECT_EQ(b.Canvas().CopyMode(), SRCPAINT);
}

TEST(TransparentStretchDraw, MirroredSourceAndAColouredTransparentColour) {
  TBitmap picture = Filled(3, 1, clOlive);
  picture.Canvas().SetPixel(0, 0, clRed);
  picture.Canvas().SetPixel(1, 0, clBlue);
  TBitmap b = Filled(3, 1, clWhite);
  b.Canvas().SetBkColor(clWhite);
  b.Canvas().SetTextColor(clBlack);
  // From column 2 back over two columns: olive, then blue stretched; column 0 unread.
  TransparentStretchDraw(b.Canvas(), picture, {0, 0, 3, 1}, {2, 0, 0, 1}, clOlive);
  EXPECT_EQ(b.Canvas().Pixel(0, 0), clWhite);  // olive, left out
  EXPECT_EQ(b.Canvas().Pixel(1, 0), clBlue);
  EXPECT_EQ(b.Canvas().Pixel(2, 0), clBlue);
  TransparentStretchDraw(b.Canvas(), picture, {0, 0, 3, 1}, {2, 0, -1, 1}, clOlive);
  EXPECT_EQ(b.Canvas().Pixel(2, 0), clRed) << "a width of three reaches column 0";
}
