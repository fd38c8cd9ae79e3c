#include "platform/raize/RzBorder.h"

namespace raize {

using namespace gdi;

void DrawFrame(TCanvas& canvas, TRect& rect, TFrameStyle style) {
  if (style == fsNone) return;
  const bool raised = style == fsRaised;
  canvas.Frame3D(rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, 1);
}

TRzBorder::TRzBorder(QWidget* parent) : TGraphicControl(parent) {
  resize(185, 41);
  // Clicks go to what lies below, as they do on a control without a window.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TRzBorder::SetBorderWidth(int value) { Store(borderWidth_, std::max(value, 0)); }
void TRzBorder::SetBorderColor(TColor value) { Store(borderColor_, value); }
void TRzBorder::SetBorderInner(TFrameStyle value) { Store(borderInner_, value); }
void TRzBorder::SetBorderOuter(TFrameStyle value) { Store(borderOuter_, value); }

void TRzBorder::Paint() {
  TRect r = ClientRect();
  DrawFrame(Canvas(), r, borderOuter_);
  Canvas().Frame3D(r, borderColor_, borderColor_, borderWidth_);
  DrawFrame(Canvas(), r, borderInner_);
}

}  // namespace raize
