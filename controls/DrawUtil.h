#pragma once
// Drawing routines shared by the balloon hint and the progress bar: transparent
// stretch drawing, tiling, one-pixel bevel frames in rectangles and trapezoids, and
// trapezoid geometry.
#include <array>
#include <cstdint>

#include "platform/gdi/Bitmap.h"

enum TDirection : std::uint8_t { UpDirect, DownDirect, LeftDirect, RightDirect };
enum TBevelStyle : std::uint8_t { None, Lowered, Raised };
enum TTrapDirect : std::uint8_t { LargeToSmall, SmallToLarge };
enum TTrapShape : std::uint8_t { TSLeft, TSCenter, TSRight };

struct TTrapezoid {
  gdi::TPoint TL, TR, BR, BL;
  // The corners in polygon order.
  std::array<gdi::TPoint, 4> Points() const { return {TL, TR, BR, BL}; }
  friend bool operator==(const TTrapezoid&, const TTrapezoid&) = default;
};

int Min(int A, int B);

void TransparentStretchDraw(gdi::TCanvas& Canvas, const gdi::TBitmap& Bitmap, const gdi::TRect& DestRect,
                            const gdi::TRect& SrcRect, gdi::TColor TransparentColor);
void TileDraw(gdi::TCanvas& Canvas, const gdi::TBitmap& Bitmap, const gdi::TRect& Rect);
void DrawBevel(gdi::TCanvas& Canvas, const gdi::TRect& Rect, TBevelStyle Style, int Width);
void DrawTrapezoidBevel(gdi::TCanvas& Canvas, const TTrapezoid& Points, TBevelStyle Style, int Width);
void TrapezoidPoints(TTrapezoid& Points, const gdi::TRect& Rect, int MinSize, TTrapShape Shape,
                     TDirection Direction, TTrapDirect TrapDir);
void ClipTrapezoid(const TTrapezoid& Points, const gdi::TRect& Rect, TDirection Direction, TTrapezoid& Slice);
void InterpolateEdge(const gdi::TPoint& A, const gdi::TPoint& B, const gdi::TPoint& Q, TDirection Direction,
                     gdi::TPoint& P);
void ShrinkRect(TTrapezoid& Points, int Delta);
