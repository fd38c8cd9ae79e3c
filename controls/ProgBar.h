#pragma once
// The progress bar: a value within a range as a plain or 3-D bar, or as LED segments
// in up to three colour groups; rectangular or trapezoidal, growing in any of four
// directions, filled with a colour, a brush pattern or a tiled bitmap, with the
// percentage as centred text.
#include <cstdint>

#include "controls/DrawUtil.h"
#include "platform/vcl/Controls.h"

enum TPBarType : std::uint8_t { Normal, Bar3D, LED };
enum TPBarShape : std::uint8_t { Rectangular, Trapezoidal };

class TProgBar : public vcl::TGraphicControl {
  Q_OBJECT
 public:
  explicit TProgBar(QWidget* owner = nullptr);

  std::int32_t MinValue() const { return minValue_; }
  void SetMinValue(std::int32_t value) { Store(minValue_, value); }
  std::int32_t MaxValue() const { return maxValue_; }
  void SetMaxValue(std::int32_t value) { Store(maxValue_, value); }
  std::int32_t Value() const { return value_; }
  // Clamped to MinValue..MaxValue.
  void SetValue(std::int32_t value);
  gdi::TColor BackColor() const { return backColor_; }
  void SetBackColor(gdi::TColor value) { Store(backColor_, value); }
  std::uint8_t BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(std::uint8_t value) { Store(bevelWidth_, value); }
  TBevelStyle BevelType() const { return bevelType_; }
  void SetBevelType(TBevelStyle value) { Store(bevelType_, value); }
  vcl::TBorderStyle BorderType() const { return borderType_; }
  void SetBorderType(vcl::TBorderStyle value) { Store(borderType_, value); }
  TPBarType BarType() const { return barType_; }
  void SetBarType(TPBarType value) { Store(barType_, value); }
  TPBarShape BarShape() const { return barShape_; }
  void SetBarShape(TPBarShape value) { Store(barShape_, value); }
  TTrapDirect TrapezoidDir() const { return trapezoidDir_; }
  void SetTrapezoidDir(TTrapDirect value) { Store(trapezoidDir_, value); }
  std::int32_t TrapezoidMin() const { return trapezoidMin_; }
  void SetTrapezoidMin(std::int32_t value) { Store(trapezoidMin_, value); }
  TTrapShape TrapezoidShape() const { return trapezoidShape_; }
  void SetTrapezoidShape(TTrapShape value) { Store(trapezoidShape_, value); }
  TDirection Direction() const { return direction_; }
  void SetDirection(TDirection value) { Store(direction_, value); }
  const gdi::TBitmap& Bitmap() const { return bitmap_; }
  // Takes a copy of the picture.
  void SetBitmap(const gdi::TBitmap& value);
  gdi::TBrushStyle BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(gdi::TBrushStyle value) { Store(brushStyle_, value); }
  bool ShowText() const { return showText_; }
  void SetShowText(bool value) { Store(showText_, value); }
  gdi::TColor ForeColor() const { return foreColor_; }
  void SetForeColor(gdi::TColor value) { Store(foreColor_, value); }
  std::uint8_t SegSpacing() const { return segSpacing_; }
  void SetSegSpacing(std::uint8_t value) { Store(segSpacing_, value); }
  gdi::TColor SegOffColor() const { return segOffColor_; }
  void SetSegOffColor(gdi::TColor value) { Store(segOffColor_, value); }
  std::uint8_t NumSegments() const { return numSegments_; }
  void SetNumSegments(std::uint8_t value) { Store(numSegments_, value); }
  std::uint8_t Seg1Count() const { return segCount_[0]; }
  void SetSeg1Count(std::uint8_t value) { Store(segCount_[0], value); }
  gdi::TColor Seg1Color() const { return segColor_[0]; }
  void SetSeg1Color(gdi::TColor value) { Store(segColor_[0], value); }
  std::uint8_t Seg2Count() const { return segCount_[1]; }
  void SetSeg2Count(std::uint8_t value) { Store(segCount_[1], value); }
  gdi::TColor Seg2Color() const { return segColor_[1]; }
  void SetSeg2Color(gdi::TColor value) { Store(segColor_[1], value); }
  std::uint8_t Seg3Count() const { return segCount_[2]; }
  void SetSeg3Count(std::uint8_t value) { Store(segCount_[2], value); }
  gdi::TColor Seg3Color() const { return segColor_[2]; }
  void SetSeg3Color(gdi::TColor value) { Store(segColor_[2], value); }

 protected:
  void Paint() override;

 private:
  // (Value - MinValue) * x div (MaxValue - MinValue): 0 for an empty range.
  std::int32_t Fraction(std::int32_t x) const;
  void Trapezoid(TTrapezoid& points, const gdi::TRect& rect, int minSize) const;
  void DrawBar(gdi::TCanvas& canvas, gdi::TRect r);
  void DrawSegments(gdi::TCanvas& canvas, gdi::TRect r);
  void DrawPercentage(gdi::TCanvas& canvas);

  std::int32_t minValue_ = 0;
  std::int32_t maxValue_ = 100;
  std::int32_t value_ = 0;
  gdi::TColor backColor_ = gdi::clBtnFace;
  std::uint8_t bevelWidth_ = 2;
  TBevelStyle bevelType_ = Lowered;
  vcl::TBorderStyle borderType_ = vcl::bsNone;
  TPBarType barType_ = Bar3D;
  TPBarShape barShape_ = Rectangular;
  TTrapDirect trapezoidDir_ = LargeToSmall;
  std::int32_t trapezoidMin_ = 6;
  TTrapShape trapezoidShape_ = TSCenter;
  TDirection direction_ = RightDirect;
  gdi::TBitmap bitmap_;
  gdi::TBrushStyle brushStyle_ = gdi::bsSolid;
  bool showText_ = true;
  gdi::TColor foreColor_ = gdi::clBtnFace;
  std::uint8_t segSpacing_ = 3;
  gdi::TColor segOffColor_ = gdi::clBlack;
  std::uint8_t numSegments_ = 10;
  std::uint8_t segCount_[3] = {5, 3, 2};
  gdi::TColor segColor_[3] = {gdi::clGreen, gdi::clYellow, gdi::clRed};
  std::uint8_t bevelInset_ = 0;
};
