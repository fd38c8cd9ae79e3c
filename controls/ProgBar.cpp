#include "controls/ProgBar.h"

#include <algorithm>
#include <limits>

using namespace gdi;

namespace {

// A filled trapezoid keeps its right and bottom corners inside, as a rectangle does.
TTrapezoid MovedIn(TTrapezoid p) {
  --p.TR.x;
  --p.BR.x;
  --p.BR.y;
  --p.BL.y;
  return p;
}

}  // namespace

TProgBar::TProgBar(QWidget* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | vcl::csFramed | vcl::csOpaque);
  resize(100, 30);
}

void TProgBar::SetValue(std::int32_t value) { Store(value_, std::clamp(value, minValue_, std::max(minValue_, maxValue_))); }

void TProgBar::SetBitmap(const TBitmap& value) {
  if (&value == &bitmap_) return;
  bitmap_.Assign(value);
  Invalidate();
}

std::int32_t TProgBar::Fraction(std::int32_t x) const {
  const std::int64_t range = static_cast<std::int64_t>(maxValue_) - minValue_;
  if (range <= 0) return 0;
  // A value left outside the range by a later change of a limit counts as the limit.
  const std::int64_t value = std::clamp<std::int64_t>(value_, minValue_, maxValue_) - minValue_;
  const std::int64_t f = value * x / range;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(f, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void TProgBar::Trapezoid(TTrapezoid& points, const TRect& rect, int minSize) const {
  TrapezoidPoints(points, rect, minSize, trapezoidShape_, direction_, trapezoidDir_);
}

void TProgBar::Paint() {
  const TRect client = ClientRect();
  TBitmap offscreen(client.Width(), client.Height());
  TCanvas& c = offscreen.Canvas();
  c.SetFont(Font());
  c.SetBrush({barShape_ == Trapezoidal && bevelType_ != None ? clBtnFace : backColor_, bsSolid});
  TRect r = client;
  if (borderType_ == vcl::bsSingle) {
    c.SetPen({clBlack, 1, psSolid});
    c.Rectangle(r);
    InflateRect(r, -1, -1);
  } else {
    c.FillRect(r);
  }
  if (bevelType_ == Lowered || bevelType_ == Raised) {
    if (barShape_ == Rectangular) {
      DrawBevel(c, r, bevelType_, bevelWidth_);
    } else {
      TTrapezoid p;
      Trapezoid(p, r, trapezoidMin_);
      if (backColor_ != clBtnFace) {
        c.SetBrushColor(backColor_);
        c.Polygon(MovedIn(p).Points());
      }
      DrawTrapezoidBevel(c, p, bevelType_, bevelWidth_);
    }
    bevelInset_ = bevelWidth_;
    InflateRect(r, -bevelWidth_, -bevelWidth_);
  } else {
    bevelInset_ = 0;
  }
  if (barType_ == LED) DrawSegments(c, r);
  else DrawBar(c, r);
  Canvas().SetCopyMode(SRCCOPY);
  Canvas().Draw(0, 0, offscreen);
}

void TProgBar::DrawBar(TCanvas& c, TRect r) {
  TRect o = ClientRect();
  if (borderType_ == vcl::bsSingle) InflateRect(o, -1, -1);
  const bool trapezoid = barShape_ == Trapezoidal;
  const int innerMin = trapezoidMin_ - 2 * bevelInset_;
  TTrapezoid po, pi;
  if (trapezoid && trapezoidDir_ == SmallToLarge) {
    Trapezoid(po, o, trapezoidMin_);
    Trapezoid(pi, r, innerMin);
  }
  const int edge = bevelType_ == None ? 0 : bevelWidth_;
  switch (direction_) {
    case RightDirect:
      r.Right = Fraction(r.Right);
      o.Right = r.Right + edge;
      r.Right = std::max(r.Right, r.Left);
      break;
    case DownDirect:
      r.Bottom = Fraction(r.Bottom);
      o.Bottom = r.Bottom + edge;
      r.Bottom = std::max(r.Bottom, r.Top);
      break;
    case LeftDirect:
      r.Left = r.Right + r.Left - Fraction(r.Right);
      r.Left = std::min(r.Left, r.Right);
      o.Left = r.Left - edge;
      break;
    case UpDirect:
      r.Top = r.Bottom + r.Top - Fraction(r.Bottom);
      r.Top = std::min(r.Top, r.Bottom);
      o.Top = r.Top - edge;
      break;
  }
  if (trapezoid && trapezoidDir_ == SmallToLarge) {
    ClipTrapezoid(po, o, direction_, po);
    ClipTrapezoid(pi, r, direction_, pi);
  } else if (trapezoid) {
    Trapezoid(pi, r, innerMin);
  }
  const auto filled = MovedIn(pi).Points();
  if (bitmap_.Width() > 0 && bitmap_.Height() > 0) {
    if (!trapezoid) {
      TileDraw(c, bitmap_, r);
    } else if (value_ > 0) {
      const TRegion region = CreatePolygonRgn(filled, WINDING);
      c.SelectClipRgn(&region);
      TileDraw(c, bitmap_, r);
      c.SelectClipRgn(nullptr);
    }
  } else {
    c.SetBrush({foreColor_, brushStyle_});
    c.SetPen({foreColor_, 1, psSolid});
    if (!trapezoid && brushStyle_ == bsSolid) c.FillRect(r);
    else if (!trapezoid) c.Rectangle(r);
    else if (value_ > 0) c.Polygon(filled);
  }
  if (barType_ == Bar3D && 2 * bevelWidth_ < o.Width() && 2 * bevelWidth_ < o.Height()) {
    if (!trapezoid) {
      DrawBevel(c, o, Raised, bevelWidth_);
    } else {
      if (trapezoidDir_ == LargeToSmall) Trapezoid(po, o, trapezoidMin_);
      DrawTrapezoidBevel(c, po, Raised, bevelWidth_);
    }
  }
  if (showText_) DrawPercentage(c);
}

void TProgBar::DrawPercentage(TCanvas& c) {
  const QString text = QString("%1%").arg(Fraction(100));
  c.SetBrushStyle(bsClear);
  c.SetFont(Font());
  const TRect client = ClientRect();
  c.TextOut((client.Width() - c.TextWidth(text)) / 2, (client.Height() - c.TextHeight(text)) / 2, text);
}

void TProgBar::DrawSegments(TCanvas& c, TRect r) {
  const int lit = Fraction(numSegments_);
  TTrapezoid p;
  const bool trapezoid = barShape_ == Trapezoidal;
  if (trapezoid) {
    Trapezoid(p, r, trapezoidMin_ - 2 * bevelInset_);
    ShrinkRect(p, -segSpacing_);
  }
  InflateRect(r, -segSpacing_, -segSpacing_);
  c.SetPen({clBlack, 1, psSolid});
  c.SetBrush({segColor_[0], bsSolid});
  const int n = numSegments_;
  if (n == 0) return;
  const bool horizontal = direction_ == LeftDirect || direction_ == RightDirect;
  const int length = horizontal ? r.Width() : r.Height();
  const int l = (length - segSpacing_ * (n - 2)) / n;
  const int step = (direction_ == LeftDirect || direction_ == UpDirect) ? -(segSpacing_ + l) : segSpacing_ + l;
  int pos = direction_ == LeftDirect ? r.Right - l : direction_ == UpDirect ? r.Bottom - l : (horizontal ? r.Left : r.Top);
  int group = 0, inGroup = 0;
  bool offChosen = false;
  for (int k = 0; k < n; ++k, pos += step) {
    if (k < lit) {
      if (group < 3 && inGroup >= segCount_[group]) {
        ++group;
        if (group < 3) {
          inGroup = 0;
          c.SetBrushColor(segColor_[group]);
        }
      }
    } else if (!offChosen) {
      c.SetBrushColor(segOffColor_);
      offChosen = true;
    }
    const TRect cell = horizontal ? TRect{pos, r.Top, pos + l, r.Bottom} : TRect{r.Left, pos, r.Right, pos + l};
    if (trapezoid) {
      TTrapezoid slice;
      ClipTrapezoid(p, cell, direction_, slice);
      c.Polygon(MovedIn(slice).Points());
    } else {
      c.Rectangle(cell);
    }
    ++inGroup;
  }
}
