#include "controls/LedText.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/ExtCtrls.h"

using namespace gdi;

namespace {

using Outline = std::vector<TPoint>;

// The 18 segments in the small design (18 x 24 units), by segment number.
const std::array<Outline, 18> SmallDesign = {{
    {{1, 0}, {8, 0}, {7, 1}, {2, 1}},
    {{9, 0}, {16, 0}, {15, 1}, {10, 1}},
    {{17, 1}, {17, 10}, {16, 9}, {16, 2}},
    {{17, 13}, {17, 22}, {16, 21}, {16, 14}},
    {{9, 23}, {16, 23}, {15, 22}, {10, 22}},
    {{1, 23}, {8, 23}, {7, 22}, {2, 22}},
    {{0, 13}, {0, 22}, {1, 21}, {1, 14}},
    {{0, 1}, {0, 10}, {1, 9}, {1, 2}},
    {{9, 1}, {9, 9}, {8, 10}, {8, 2}},
    {{14, 3}, {14, 4}, {11, 9}, {11, 8}},
    {{9, 11}, {15, 11}, {16, 12}, {10, 12}},
    {{11, 14}, {14, 19}, {14, 20}, {11, 15}},
    {{9, 13}, {9, 21}, {8, 22}, {8, 14}},
    {{6, 14}, {6, 15}, {3, 20}, {3, 19}},
    {{2, 11}, {7, 11}, {8, 12}, {1, 12}},
    {{3, 3}, {6, 8}, {6, 9}, {3, 4}},
    {{8, 5}, {9, 5}, {9, 6}, {8, 6}},
    {{8, 17}, {9, 17}, {9, 18}, {8, 18}},
}};

// The same segments in the large design (36 x 52 units).
const std::array<Outline, 18> LargeDesign = {{
    {{1, 0}, {17, 0}, {14, 3}, {4, 3}},
    {{18, 0}, {34, 0}, {31, 3}, {21, 3}},
    {{35, 1}, {35, 25}, {32, 22}, {32, 4}},
    {{35, 26}, {35, 50}, {32, 47}, {32, 29}},
    {{18, 51}, {34, 51}, {31, 48}, {21, 48}},
    {{1, 51}, {17, 51}, {14, 48}, {4, 48}},
    {{0, 26}, {0, 50}, {3, 47}, {3, 29}},
    {{0, 1}, {0, 25}, {3, 22}, {3, 4}},
    {{17, 2}, {18, 2}, {19, 3}, {19, 22}, {18, 23}, {17, 23}, {16, 22}, {16, 3}},
    {{29, 5}, {30, 5}, {30, 8}, {22, 22}, {21, 22}, {21, 19}},
    {{19, 24}, {32, 24}, {33, 25}, {33, 26}, {32, 27}, {19, 27}, {18, 26}, {18, 25}},
    {{21, 29}, {22, 29}, {30, 43}, {30, 46}, {29, 46}, {21, 32}},
    {{17, 28}, {18, 28}, {19, 29}, {19, 48}, {18, 49}, {17, 49}, {16, 48}, {16, 29}},
    {{13, 29}, {14, 29}, {14, 32}, {6, 46}, {5, 46}, {5, 43}},
    {{3, 24}, {16, 24}, {17, 25}, {17, 26}, {16, 27}, {3, 27}, {2, 26}, {2, 25}},
    {{5, 5}, {6, 5}, {14, 19}, {14, 22}, {13, 22}, {5, 8}},
    {{16, 10}, {19, 10}, {19, 14}, {16, 14}},
    {{16, 37}, {19, 37}, {19, 41}, {16, 41}},
}};

constexpr int SmallWidth = 18, SmallHeight = 24, LargeWidth = 36, LargeHeight = 52;
// The midpoint of the two design widths.
constexpr int LargeFrom = (LargeWidth - SmallWidth) / 2 + SmallWidth;

// Segment patterns by character code; codes 0-31 show the bottom bar.
constexpr std::array<std::uint32_t, 128> CharSegments = [] {
  std::array<std::uint32_t, 128> table{};
  for (int i = 0; i < 32; ++i) table[i] = 0x30;
  constexpr std::uint32_t printable[96] = {
      0x0,    0x20100, 0x104,  0xFFFF,  0x55BB,  0x7799, 0x9919, 0x200,  0xA00,  0xA000, 0xBB00, 0x5500,
      0x2000, 0x4400,  0x20000, 0x2200, 0x22FF,  0xC,    0x4477, 0x443F, 0x448C, 0x44BB, 0x44FB, 0xF,
      0x44FF, 0x44BF,  0x30000, 0x12000, 0xA00,  0x4430, 0xA000, 0x1283, 0xFFFF, 0x44CF, 0x153F, 0xF3,
      0x113F, 0x40F3,  0x40C3, 0x4FB,   0x44CC,  0x1133, 0x1163, 0x4AC0, 0xF0,   0x82CC, 0x88CC, 0xFF,
      0x44C7, 0x8FF,   0x4CC7, 0x48B3,  0x1103,  0xFC,   0x22C0, 0x28CC, 0xAA00, 0x9200, 0x2233, 0x1112,
      0x8800, 0x1121,  0x8080, 0x30,    0x8000,  0x160C, 0x1518, 0x1410, 0x141C, 0x1512, 0x1502, 0x111A,
      0x1508, 0x11000, 0x11020, 0x1B00, 0x1110,  0x5448, 0x1408, 0x1418, 0x1506, 0x50E,  0x1400, 0x51A,
      0x5400, 0x1018,  0x808,  0x2848,  0x3300,  0x2300, 0x6020, 0x5112, 0x1100, 0x1521, 0x3,    0x40};
  for (int i = 0; i < 96; ++i) table[32 + i] = printable[i];
  return table;
}();

// Unlit segments that never show: the centre verticals, the diagonals and the dots.
bool NeverShownUnlit(int segment) {
  return segment == 8 || segment == 9 || segment == 11 || segment == 12 || segment == 13 || segment == 15 ||
         segment == 16 || segment == 17;
}

Outline ScalePoints(const Outline& design, const TRect& cell, int designWidth, int designHeight) {
  const double sx = static_cast<double>(cell.Width()) / designWidth;
  const double sy = static_cast<double>(cell.Height()) / designHeight;
  Outline out;
  out.reserve(design.size());
  for (const TPoint& p : design)
    out.push_back({cell.Left + static_cast<int>(std::trunc(sx * p.x)), cell.Top + static_cast<int>(std::trunc(sy * p.y))});
  return out;
}

}  // namespace

TLedText::TLedText(QWidget* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | vcl::csOpaque);
  resize(40, 30);
}

void TLedText::SetText(const QString& value) {
#ifdef SCOLAR16
  const QString text = value.left(255);  // a short string
#else
  const QString& text = value;
#endif
  if (text == text_) return;
  text_ = text;
  Repaint();
}

std::uint32_t TLedText::PatternOfCell(int index) const {
  if (text_.isEmpty()) return blankPattern_;
  if (index >= text_.size()) return CharSegments[32];
  const char16_t code = text_[index].unicode();
  return code < CharSegments.size() ? CharSegments[code] : blankPattern_;
}

void TLedText::DrawBevels(TCanvas& canvas, TRect& rect) const {
  vcl::DrawPanelBevel(canvas, rect, bevelOuter_, bevelWidth_);
  vcl::DrawPanelBevel(canvas, rect, bevelInner_, bevelWidth_);
}

void TLedText::Paint() {
  TRect rect = ClientRect();
  TBitmap offscreen(rect.Width(), rect.Height());
  TCanvas& c = offscreen.Canvas();
  c.SetBrushColor(backColor_);
  if (borderStyle_ == vcl::bsSingle) {
    c.SetPen({clBlack, 1, psSolid});
    c.Rectangle(rect);
    InflateRect(rect, -1, -1);
  } else {
    c.FillRect(rect);
  }
  DrawBevels(c, rect);
  InflateRect(rect, -segSpacing_, -segSpacing_);
  const int n = numSegments_;
  if (n > 0) {
    const int w = (rect.Width() - segSpacing_ * (n - 2)) / n;
    int x = rect.Left;
    for (int i = 0; i < n; ++i) {
      DrawCell(c, {x, rect.Top, x + w, rect.Top + rect.Height()}, PatternOfCell(i));
      x += w + segSpacing_;
    }
  }
  Canvas().SetCopyMode(SRCCOPY);
  Canvas().Draw(0, 0, offscreen);
}

void TLedText::DrawCell(TCanvas& canvas, const TRect& cell, std::uint32_t pattern) const {
  const bool small = cell.Width() < LargeFrom;
  const auto& design = small ? SmallDesign : LargeDesign;
  canvas.SetPenStyle(psSolid);
  canvas.SetPenWidth(1);
  for (int k = 0; k < 18; ++k) {
    const bool lit = pattern & (1u << k);
    if (!lit && (segOffColor_ == backColor_ || NeverShownUnlit(k))) continue;
    const TColor colour = lit ? foreColor_ : segOffColor_;
    canvas.SetPenColor(colour);
    canvas.SetBrushColor(colour);
    canvas.Polygon(ScalePoints(design[static_cast<std::size_t>(k)], cell, small ? SmallWidth : LargeWidth,
                               small ? SmallHeight : LargeHeight));
  }
}
