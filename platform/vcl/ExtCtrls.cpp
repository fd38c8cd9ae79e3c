#include "platform/vcl/ExtCtrls.h"

namespace vcl {

void DrawPanelBevel(gdi::TCanvas& canvas, gdi::TRect& rect, TPanelBevel bevel, int width) {
  if (bevel == bvNone) return;
  const bool raised = bevel == bvRaised;
  canvas.Frame3D(rect, raised ? gdi::clBtnHighlight : gdi::clBtnShadow, raised ? gdi::clBtnShadow : gdi::clBtnHighlight,
                 width);
}

TPanel::TPanel(QWidget* parent) : TCustomControl(parent) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(gdi::clBtnFace);
  setFocusPolicy(Qt::NoFocus);
}

void TPanel::SetBevelInner(TPanelBevel value) {
  bevelInner_ = value;
  Invalidate();
}

void TPanel::SetBevelOuter(TPanelBevel value) {
  bevelOuter_ = value;
  Invalidate();
}

void TPanel::SetBevelWidth(int value) {
  bevelWidth_ = value;
  Invalidate();
}

void TPanel::Paint() {
  gdi::TRect r = ClientRect();
  Canvas().SetBrush({Color(), gdi::bsSolid});
  Canvas().FillRect(r);
  DrawPanelBevel(Canvas(), r, bevelOuter_, bevelWidth_);
  DrawPanelBevel(Canvas(), r, bevelInner_, bevelWidth_);
}

}  // namespace vcl
