#pragma once
// The component pack's progress bar: inside a frame of BorderWidth pixels in
// BorderColor and InteriorOffset pixels of BackColor, the share PartsComplete of
// TotalParts is filled from the left in BarColor on BackColor, with the percentage
// ("42%") centred over it in the control's font.
#include "platform/vcl/Controls.h"

namespace raize {

class TRzProgressBar : public vcl::TGraphicControl {
  Q_OBJECT
 public:
  explicit TRzProgressBar(QWidget* parent = nullptr);

  gdi::TColor BackColor() const { return backColor_; }
  void SetBackColor(gdi::TColor value);
  gdi::TColor BarColor() const { return barColor_; }
  void SetBarColor(gdi::TColor value);
  gdi::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(gdi::TColor value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  int InteriorOffset() const { return interiorOffset_; }
  void SetInteriorOffset(int value);
  bool ShowPercent() const { return showPercent_; }
  void SetShowPercent(bool value);

  int PartsComplete() const { return partsComplete_; }
  void SetPartsComplete(int value);
  int TotalParts() const { return totalParts_; }
  void SetTotalParts(int value);
  // 0 to 100; 0 while there are no parts.
  int Percent() const;

 protected:
  void Paint() override;

 private:
  gdi::TColor backColor_ = gdi::clWhite;
  gdi::TColor barColor_ = gdi::clHighlight;
  gdi::TColor borderColor_ = gdi::clBtnFace;
  int borderWidth_ = 1;
  int interiorOffset_ = 0;
  bool showPercent_ = true;
  int partsComplete_ = 0;
  int totalParts_ = 100;
};

}  // namespace raize
