#pragma once
// The component pack's border: a frame drawn round an area of its parent, with no
// window of its own and nothing painted inside, so that what the parent draws there
// (a video's picture) shows through. From the outside in: the outer frame, a band of
// BorderWidth pixels in BorderColor, the inner frame.
#include "platform/vcl/Controls.h"

namespace raize {

// A one-pixel frame: raised is light at the top left and dark at the bottom right,
// lowered the other way round.
enum TFrameStyle : std::uint8_t { fsNone, fsLowered, fsRaised };

// Draws the frame inside rect, which comes back inset by it.
void DrawFrame(gdi::TCanvas& canvas, gdi::TRect& rect, TFrameStyle style);

class TRzBorder : public vcl::TGraphicControl {
  Q_OBJECT
 public:
  explicit TRzBorder(QWidget* parent = nullptr);

  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  gdi::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(gdi::TColor value);
  TFrameStyle BorderInner() const { return borderInner_; }
  void SetBorderInner(TFrameStyle value);
  TFrameStyle BorderOuter() const { return borderOuter_; }
  void SetBorderOuter(TFrameStyle value);

 protected:
  void Paint() override;

 private:
  int borderWidth_ = 0;
  gdi::TColor borderColor_ = gdi::clBtnFace;
  TFrameStyle borderInner_ = fsNone;
  TFrameStyle borderOuter_ = fsLowered;
};

}  // namespace raize
