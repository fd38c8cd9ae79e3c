#include "controls/DrawUtil.h"

#include <cmath>

using namespace gdi;

namespace {

#ifdef SCOLAR16
using TCoord = std::int16_t;
#else
using TCoord = std::int32_t;
#endif

bool IsHorizontal(TDirection Direction) { return Direction == LeftDirect || Direction == RightDirect; }

// Colour 1 lights the right and bottom sides, colour 2 the left and top ones.
std::pair<TColor, TColor> BevelColours(TBevelStyle Style) {
  if (Style == Lowered) return {clBtnHighlight, clBtnShadow};
  return {clBtnShadow, clBtnHighlight};
}

// Moves the pen to start and draws the frame start -> a -> b in colour 1 and
// b -> c -> start in colour 2.
void DrawFrame(TCanvas& Canvas, TPoint start, TPoint a, TPoint b, TPoint c, TBevelStyle Style) {
  const auto [colour1, colour2] = BevelColours(Style);
  Canvas.MoveTo(start.x, start.y);
  Canvas.SetPenColor(colour1);
  Canvas.LineTo(a.x, a.y);
  Canvas.LineTo(b.x, b.y);
  Canvas.SetPenColor(colour2);
  Canvas.LineTo(c.x, c.y);
  Canvas.LineTo(start.x, start.y);
}

}  // namespace

int Min(int A, int B) { return B <= A ? B : A; }

void TransparentStretchDraw(TCanvas& Canvas, const TBitmap& Bitmap, const TRect& DestRect, const TRect& SrcRect,
                            TColor TransparentColor) {
  const int W = DestRect.Width(), H = DestRect.Height();
  if (W <= 0 || H <= 0) return;
  TBitmap Image(W, H);
  TBitmap Mask(W, H, true);
  Image.Canvas().StretchBlt({0, 0, W, H}, Bitmap.Canvas(), SrcRect, SRCCOPY);
  Image.Canvas().SetBkColor(ColorToRGB(TransparentColor));
  Mask.Canvas().BitBlt(0, 0, W, H, Image.Canvas(), 0, 0, SRCCOPY);
  if (TransparentColor != 0) {
    Image.Canvas().SetBkColor(clBlack);
    Image.Canvas().SetTextColor(clWhite);
    Image.Canvas().BitBlt(0, 0, W, H, Mask.Canvas(), 0, 0, SRCAND);
  }
  Canvas.SetCopyMode(SRCAND);
  Canvas.CopyRect(DestRect, Mask.Canvas(), {0, 0, W, H});
  Canvas.SetCopyMode(SRCPAINT);
  Canvas.CopyRect(DestRect, Image.Canvas(), {0, 0, W, H});
}

void TileDraw(TCanvas& Canvas, const TBitmap& Bitmap, const TRect& Rect) {
  const int bw = Bitmap.Width(), bh = Bitmap.Height();
  if (bw <= 0 || bh <= 0) return;
  for (int y = Rect.Top; y < Rect.Bottom; y += bh) {
    for (int x = Rect.Left; x < Rect.Right; x += bw) {
      const int w = Min(bw, Rect.Right - x), h = Min(bh, Rect.Bottom - y);
      Canvas.CopyRect({x, y, x + w, y + h}, Bitmap.Canvas(), {0, 0, w, h});
    }
  }
}

void DrawBevel(TCanvas& Canvas, const TRect& Rect, TBevelStyle Style, int Width) {
  Canvas.SetPenWidth(1);
  for (int i = 0; i < Width; ++i) {
    const int L = Rect.Left + i, T = Rect.Top + i, R = Rect.Right - 1 - i, B = Rect.Bottom - 1 - i;
    DrawFrame(Canvas, {R, T}, {R, B}, {L, B}, {L, T}, Style);
  }
}

void DrawTrapezoidBevel(TCanvas& Canvas, const TTrapezoid& Points, TBevelStyle Style, int Width) {
  Canvas.SetPenWidth(1);
  for (int i = 0; i < Width; ++i) {
    DrawFrame(Canvas, {Points.TR.x - 1 - i, Points.TR.y + i}, {Points.BR.x - 1 - i, Points.BR.y - 1 - i},
              {Points.BL.x + i, Points.BL.y - 1 - i}, {Points.TL.x + i, Points.TL.y + i}, Style);
  }
}

void TrapezoidPoints(TTrapezoid& Points, const TRect& Rect, int MinSize, TTrapShape Shape, TDirection Direction,
                     TTrapDirect TrapDir) {
  const bool horizontal = IsHorizontal(Direction);
  const int E = horizontal ? Rect.Bottom - Rect.Top : Rect.Right - Rect.Left;
  const int N = Min(E, MinSize);
  const int O = Shape == TSLeft ? 0 : Shape == TSCenter ? (E - N) / 2 : E - N;
  if (!horizontal) {
    Points.TL.y = Points.TR.y = Rect.Top;
    Points.BL.y = Points.BR.y = Rect.Bottom;
    const bool topNarrow = (TrapDir == LargeToSmall && Direction == UpDirect) ||
                           (TrapDir == SmallToLarge && Direction == DownDirect);
    TPoint& narrowStart = topNarrow ? Points.TL : Points.BL;
    TPoint& narrowEnd = topNarrow ? Points.TR : Points.BR;
    TPoint& wideStart = topNarrow ? Points.BL : Points.TL;
    TPoint& wideEnd = topNarrow ? Points.BR : Points.TR;
    narrowStart.x = Rect.Left + O;
    narrowEnd.x = Rect.Left + O + N;
    wideStart.x = Rect.Left;
    wideEnd.x = Rect.Right;
  } else {
    Points.TL.x = Points.BL.x = Rect.Left;
    Points.TR.x = Points.BR.x = Rect.Right;
    const bool rightNarrow = (TrapDir == LargeToSmall && Direction == RightDirect) ||
                             (TrapDir == SmallToLarge && Direction == LeftDirect);
    TPoint& narrowStart = rightNarrow ? Points.TR : Points.TL;
    TPoint& narrowEnd = rightNarrow ? Points.BR : Points.BL;
    TPoint& wideStart = rightNarrow ? Points.TL : Points.TR;
    TPoint& wideEnd = rightNarrow ? Points.BL : Points.BR;
    narrowStart.y = Rect.Top + O;
    narrowEnd.y = Rect.Top + O + N;
    wideStart.y = Rect.Top;
    wideEnd.y = Rect.Bottom;
  }
}

void ClipTrapezoid(const TTrapezoid& Points, const TRect& Rect, TDirection Direction, TTrapezoid& Slice) {
  TTrapezoid out;
  if (IsHorizontal(Direction)) {
    InterpolateEdge(Points.TL, Points.TR, {Rect.Left, 0}, Direction, out.TL);
    InterpolateEdge(Points.BL, Points.BR, {Rect.Left, 0}, Direction, out.BL);
    InterpolateEdge(Points.TL, Points.TR, {Rect.Right, 0}, Direction, out.TR);
    InterpolateEdge(Points.BL, Points.BR, {Rect.Right, 0}, Direction, out.BR);
  } else {
    InterpolateEdge(Points.TL, Points.BL, {0, Rect.Top}, Direction, out.TL);
    InterpolateEdge(Points.TL, Points.BL, {0, Rect.Bottom}, Direction, out.BL);
    InterpolateEdge(Points.TR, Points.BR, {0, Rect.Top}, Direction, out.TR);
    InterpolateEdge(Points.TR, Points.BR, {0, Rect.Bottom}, Direction, out.BR);
  }
  Slice = out;
}

void InterpolateEdge(const TPoint& A, const TPoint& B, const TPoint& Q, TDirection Direction, TPoint& P) {
  using Extended = long double;
  if (IsHorizontal(Direction)) {
    // An edge without length along the axis keeps B's height.
    const Extended slope = B.x == A.x ? 0 : static_cast<Extended>(B.y - A.y) / (B.x - A.x);
    const TCoord y = static_cast<TCoord>(std::trunc(B.y - slope * (B.x - Q.x)));
    P = {Q.x, y};
  } else {
    const Extended slope = B.y == A.y ? 0 : static_cast<Extended>(B.x - A.x) / (B.y - A.y);
    const TCoord x = static_cast<TCoord>(std::trunc(B.x - slope * (B.y - Q.y)));
    P = {x, Q.y};
  }
}

void ShrinkRect(TTrapezoid& Points, int Delta) {
  Points.TL.x -= Delta;
  Points.TL.y -= Delta;
  Points.TR.x += Delta;
  Points.TR.y -= Delta;
  Points.BR.x += Delta;
  Points.BR.y += Delta;
  Points.BL.x -= Delta;
  Points.BL.y += Delta;
}
