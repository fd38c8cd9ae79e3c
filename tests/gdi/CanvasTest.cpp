#include <gtest/gtest.h>

#include <QFontInfo>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "tests/controls/Pixels.h"

using namespace gdi;

namespace {

int CountPixels(const TBitmap& b, TColor colour, TRect area) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) n += b.Canvas().Pixel(x, y) == colour;
  return n;
}

}  // namespace

TEST(Canvas, LineToLeavesOutTheEndPoint) {
  TBitmap b = Filled(10, 10, clWhite);
  b.Canvas().SetPenColor(clRed);
  b.Canvas().MoveTo(1, 1);
  b.Canvas().LineTo(5, 1);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(b.Canvas().Pixel(x, 1), clRed);
  EXPECT_EQ(b.Canvas().Pixel(5, 1), clWhite);
  EXPECT_EQ(b.Canvas().PenPos(), Point(5, 1));
}

TEST(Canvas, CopiesCombineColourBitsExactly) {
  TBitmap dest = Filled(2, 1, RGB(0xF0, 0x0F, 0x33));
  const TBitmap src = Filled(2, 1, RGB(0x3C, 0xFF, 0x0F));
  dest.Canvas().BitBlt(0, 0, 1, 1, src.Canvas(), 0, 0, SRCAND);
  dest.Canvas().BitBlt(1, 0, 1, 1, src.Canvas(), 0, 0, SRCPAINT);
  EXPECT_EQ(dest.Canvas().Pixel(0, 0), RGB(0x30, 0x0F, 0x03));
  EXPECT_EQ(dest.Canvas().Pixel(1, 0), RGB(0xFC, 0xFF, 0x3F));
}

TEST(Canvas, MonochromeSourceTakesTheDestinationsBackgroundAndTextColours) {
  TBitmap mask(2, 1, true);
  mask.Canvas().SetPixel(0, 0, clWhite);
  mask.Canvas().SetPixel(1, 0, clBlack);
  TBitmap dest = Filled(2, 1, clBlack);
  dest.Canvas().SetBkColor(clYellow);
  dest.Canvas().SetTextColor(clBlue);
  dest.Canvas().BitBlt(0, 0, 2, 1, mask.Canvas(), 0, 0, SRCCOPY);
  EXPECT_EQ(dest.Canvas().Pixel(0, 0), clYellow);
  EXPECT_EQ(dest.Canvas().Pixel(1, 0), clBlue);

  // Colour onto monochrome: set where the source has its background colour.
  TBitmap colour = Filled(2, 1, clRed);
  colour.Canvas().SetPixel(1, 0, clLime);
  colour.Canvas().SetBkColor(clLime);
  TBitmap mono(2, 1, true);
  mono.Canvas().BitBlt(0, 0, 2, 1, colour.Canvas(), 0, 0, SRCCOPY);
  EXPECT_EQ(mono.Canvas().Pixel(0, 0), clBlack);
  EXPECT_EQ(mono.Canvas().Pixel(1, 0), clWhite);
}

TEST(Canvas, StretchBltScalesAndMirrors) {
  TBitmap src(4, 1);
  const TColor colours[] = {clRed, clLime, clBlue, clYellow};
  for (int x = 0; x < 4; ++x) src.Canvas().SetPixel(x, 0, colours[x]);
  TBitmap wide(8, 1);
  wide.Canvas().StretchBlt({0, 0, 8, 1}, src.Canvas(), {0, 0, 4, 1}, SRCCOPY);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(wide.Canvas().Pixel(x, 0), colours[x / 2]) << x;
  // A negative width reads back from its left column over as many columns: 3 to 0
  // for (3, -1), and for (3, 0) only 3 to 1, so column 0 never shows.
  TBitmap mirrored(4, 1);
  mirrored.Canvas().StretchBlt({0, 0, 4, 1}, src.Canvas(), {3, 0, -1, 1}, SRCCOPY);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(mirrored.Canvas().Pixel(x, 0), colours[3 - x]) << x;
  TBitmap short3(3, 1);
  short3.Canvas().StretchBlt({0, 0, 3, 1}, src.Canvas(), {3, 0, 0, 1}, SRCCOPY);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(short3.Canvas().Pixel(x, 0), colours[3 - x]) << x;
  TBitmap stretched(6, 2);
  stretched.Canvas().StretchBlt({0, 0, 6, 2}, src.Canvas(), {3, 1, 0, 0}, SRCCOPY);
  for (int x = 0; x < 6; ++x) EXPECT_NE(stretched.Canvas().Pixel(x, 1), clRed) << x;
}

TEST(Canvas, PolygonFillsInsideAndOutlinesEveryVertex) {
  TBitmap b = Filled(12, 12, clWhite);
  b.Canvas().SetBrushColor(clRed);
  b.Canvas().SetPenColor(clBlue);
  const TPoint square[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
  b.Canvas().Polygon(square);
  EXPECT_EQ(CountPixels(b, clBlue, {0, 0, 12, 12}), 20);  // the 6 x 6 ring
  EXPECT_EQ(CountPixels(b, clRed, {0, 0, 12, 12}), 16);   // the 4 x 4 inside
  EXPECT_EQ(b.Canvas().Pixel(6, 6), clBlue);
  EXPECT_EQ(b.Canvas().Pixel(7, 7), clWhite);
}

TEST(Canvas, PolygonFillAndOutlineMeetWithoutLeaksOrGaps) {
  // Slanted edges, as the balloon's tails and the progress bar's cells have: every
  // filled pixel lies between the outline's pixels of its row, and nothing between
  // them is left unpainted.
  const std::vector<std::vector<TPoint>> shapes = {
      {{2, 1}, {17, 5}, {5, 16}}, {{1, 1}, {18, 1}, {13, 9}, {6, 9}}, {{9, 1}, {18, 17}, {1, 12}}};
  for (const auto& shape : shapes) {
    TBitmap b = Filled(20, 20, clWhite);
    b.Canvas().SetBrushColor(clRed);
    b.Canvas().SetPenColor(clBlue);
    b.Canvas().Polygon(shape);
    for (int y = 0; y < 20; ++y) {
      int first = 20, last = -1;
      for (int x = 0; x < 20; ++x)
        if (b.Canvas().Pixel(x, y) == clBlue) first = std::min(first, x), last = std::max(last, x);
      for (int x = 0; x < 20; ++x) {
        const TColor p = b.Canvas().Pixel(x, y);
        if (x < first || x > last) EXPECT_NE(p, clRed) << "leak at " << x << "," << y;
        else EXPECT_NE(p, clWhite) << "gap at " << x << "," << y;
      }
    }
  }
  // Without a pen the fill alone keeps to the system's rule: the left and top edges in,
  // the right and bottom edges out, measured through the pixel centres.
  TBitmap b = Filled(10, 10, clWhite);
  b.Canvas().SetBrushColor(clRed);
  b.Canvas().SetPenStyle(psClear);
  const TPoint triangle[] = {{0, 0}, {8, 0}, {0, 8}};
  b.Canvas().Polygon(triangle);
  EXPECT_EQ(CountPixels(b, clRed, {0, 0, 10, 10}), 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1);
  EXPECT_EQ(b.Canvas().Pixel(7, 0), clRed);
  EXPECT_EQ(b.Canvas().Pixel(0, 7), clRed);
  EXPECT_EQ(b.Canvas().Pixel(8, 0), clWhite);
}

TEST(Canvas, RectangleAndFillRectKeepRightAndBottomOutside) {
  TBitmap b = Filled(6, 6, clWhite);
  b.Canvas().SetBrushColor(clRed);
  b.Canvas().SetPenColor(clBlack);
  b.Canvas().Rectangle(0, 0, 4, 4);
  EXPECT_EQ(CountPixels(b, clBlack, {0, 0, 6, 6}), 12);
  EXPECT_EQ(CountPixels(b, clRed, {0, 0, 6, 6}), 4);
  b.Canvas().SetBrushColor(clLime);
  b.Canvas().FillRect({4, 4, 6, 6});
  EXPECT_EQ(CountPixels(b, clLime, {0, 0, 6, 6}), 4);
}

TEST(Canvas, Frame3DPutsTheCornersAsTheClassLibraryDoes) {
  TBitmap b = Filled(5, 5, clWhite);
  TRect r{0, 0, 5, 5};
  b.Canvas().Frame3D(r, clRed, clBlue, 1);
  EXPECT_EQ(r, (TRect{1, 1, 4, 4}));
  EXPECT_EQ(b.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(b.Canvas().Pixel(3, 0), clRed);
  EXPECT_EQ(b.Canvas().Pixel(4, 0), clBlue);  // top-right
  EXPECT_EQ(b.Canvas().Pixel(0, 3), clRed);
  EXPECT_EQ(b.Canvas().Pixel(0, 4), clBlue);  // bottom-left
  EXPECT_EQ(b.Canvas().Pixel(4, 4), clBlue);
  EXPECT_EQ(b.Canvas().Pixel(2, 2), clWhite);
}

TEST(Canvas, ClipRegionLimitsDrawing) {
  TBitmap b = Filled(10, 10, clWhite);
  const TPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  const TRegion region = CreatePolygonRgn(triangle, WINDING);
  b.Canvas().SelectClipRgn(&region);
  b.Canvas().SetBrushColor(clRed);
  b.Canvas().FillRect({0, 0, 10, 10});
  b.Canvas().SelectClipRgn(nullptr);
  EXPECT_EQ(b.Canvas().Pixel(1, 1), clRed);
  EXPECT_EQ(b.Canvas().Pixel(9, 9), clWhite);
  // Rows 0 to 9, each from the left edge to the slanted one, that one left out.
  EXPECT_EQ(CountPixels(b, clRed, {0, 0, 10, 10}), 55);
}

TEST(Canvas, DrawTextMeasuresWrapsAndDrawsWithoutBackgroundWhenBrushIsClear) {
  TBitmap b = Filled(200, 60, clWhite);
  TCanvas& c = b.Canvas();
  c.Font().SetName("Liberation Sans");
  c.Font().SetHeight(-15);
  c.Font().SetColor(clRed);
  TRect one{0, 0, 200, 0};
  const int lineHeight = c.DrawText("Hello", one, DT_CALCRECT | DT_LEFT);
  EXPECT_EQ(one.Right, c.TextWidth("Hello"));
  EXPECT_EQ(one.Bottom, lineHeight);
  EXPECT_GE(lineHeight, 15);
  TRect two{0, 0, c.TextWidth("Hello") + 2, 0};
  EXPECT_EQ(c.DrawText("Hello Hello", two, DT_CALCRECT | DT_WORDBREAK), 2 * lineHeight);

  // "&" marks the accelerator unless DT_NOPREFIX.
  TRect prefixed{0, 0, 200, 0}, plain{0, 0, 200, 0};
  c.DrawText("&Hello", prefixed, DT_CALCRECT);
  c.DrawText("&Hello", plain, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(prefixed.Right, c.TextWidth("Hello"));
  EXPECT_EQ(plain.Right, c.TextWidth("&Hello"));

  c.SetBrushStyle(bsClear);
  TRect area{10, 10, 200, 60};
  c.DrawText("Hello", area, DT_LEFT);
  int red = 0, other = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const TColor p = c.Pixel(x, y);
      red += p == clRed;
      other += p != clRed && p != clWhite;
      if (p == clRed) {
        EXPECT_TRUE(x >= 10 && y >= 10);
      }
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(other, 0);  // no anti-aliasing, no background
}

TEST(Canvas, CentredAndRightAlignedTextEndsWhereItShould) {
  TBitmap b = Filled(100, 20, clWhite);
  TCanvas& c = b.Canvas();
  c.Font().SetColor(clBlack);
  c.SetBrushStyle(bsClear);
  auto inkColumns = [&] {
    int first = 100, last = -1;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 100; ++x) {
        if (c.Pixel(x, y) == clBlack) first = std::min(first, x), last = std::max(last, x);
      }
    return std::pair{first, last};
  };
  TRect r{0, 0, 100, 20};
  c.DrawText("I", r, DT_RIGHT);
  EXPECT_LT(inkColumns().second, 100);
  EXPECT_GT(inkColumns().first, 100 - c.TextWidth("I") - 1);
  c.SetBrushStyle(bsSolid);
  c.SetBrushColor(clWhite);
  c.FillRect(r);
  c.SetBrushStyle(bsClear);
  c.DrawText("I", r, DT_CENTER);
  const auto [first, last] = inkColumns();
  EXPECT_NEAR((first + last) / 2.0, 50, c.TextWidth("I"));
}

TEST(Font, WindowsFacesFallOnMetricCompatibleFaces) {
  TFont font;
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(QFontInfo(font.ToQFont()).family(), "Liberation Sans");
  font.SetName("Times New Roman");
  EXPECT_EQ(QFontInfo(font.ToQFont()).family(), "Liberation Serif");
  font.SetHeight(-15);
  EXPECT_EQ(QFontInfo(font.ToQFont()).pixelSize(), 15);
}

TEST(Canvas, TextAdvancesByWholePixelsAndFitsTheBoxMadeForIt) {
  // The system's layout: each character moves the pen by its hinted whole-pixel width,
  // with no kerning, so a text is exactly as wide as its characters and the boxes made
  // for it hold it (the missing-files window's 471-pixel label).
  TBitmap b = Filled(600, 30, clWhite);
  TCanvas& c = b.Canvas();
  c.Font().SetName("Arial");
  c.Font().SetStyle(fsBold);
  c.Font().SetColor(clBlack);
  c.SetBrushStyle(bsClear);
  const QString line = "Please reinstall the program before using it again.";
  for (const int height : {-11, -18, -20}) {
    c.Font().SetHeight(height);
    for (const QString& text : {line, QString("AVAWAY Ta Te To")}) {
      int sum = 0;
      for (const QChar ch : text) sum += c.TextWidth(ch);
      EXPECT_EQ(c.TextWidth(text), sum) << height << " " << text.toStdString();
    }
  }
  c.Font().SetHeight(-20);
  EXPECT_LE(c.TextWidth(line), 471);
  TRect r{0, 0, 600, 30};
  c.DrawText(line, r, DT_LEFT | DT_NOPREFIX);
  int last = -1;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 600; ++x)
      if (c.Pixel(x, y) == clBlack) last = std::max(last, x);
  EXPECT_GT(last, 400);
  EXPECT_LT(last, 471) << "the full stop inside the label";
}
