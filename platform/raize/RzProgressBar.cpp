#include "platform/raize/RzProgressBar.h"

#include <algorithm>

namespace raize {

using namespace gdi;

TRzProgressBar::TRzProgressBar(QWidget* parent) : TGraphicControl(parent) {
  SetControlStyle(ControlStyle() | vcl::csOpaque);
  resize(200, 24);
}

void TRzProgressBar::SetBackColor(TColor value) { Store(backColor_, value); }
void TRzProgressBar::SetBarColor(TColor value) { Store(barColor_, value); }
void TRzProgressBar::SetBorderColor(TColor value) { Store(borderColor_, value); }
void TRzProgressBar::SetBorderWidth(int value) { Store(borderWidth_, std::max(value, 0)); }
void TRzProgressBar::SetInteriorOffset(int value) { Store(interiorOffset_, std::max(value, 0)); }
void TRzProgressBar::SetShowPercent(bool value) { Store(showPercent_, value); }
void TRzProgressBar::SetPartsComplete(int value) { Store(partsComplete_, value); }
void TRzProgressBar::SetTotalParts(int value) { Store(totalParts_, value); }

int TRzProgressBar::Percent() const {
  if (totalParts_ <= 0) return 0;
  return static_cast<int>(std::clamp<long long>(100LL * partsComplete_ / totalParts_, 0, 100));
}

void TRzProgressBar::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  canvas.Frame3D(r, borderColor_, borderColor_, borderWidth_);
  canvas.Frame3D(r, backColor_, backColor_, interiorOffset_);
  canvas.SetBrush({backColor_, bsSolid});
  canvas.FillRect(r);
  const int filled = (r.Right - r.Left) * Percent() / 100;
  if (filled > 0) {
    canvas.SetBrush({barColor_, bsSolid});
    canvas.FillRect({r.Left, r.Top, r.Left + filled, r.Bottom});
  }
  if (!showPercent_) return;
  const QString text = QString::number(Percent()) + "%";
  canvas.SetFont(Font());
  canvas.SetBkMode(TRANSPARENT);
  r.Top += (r.Height() - canvas.TextHeight(text)) / 2;
  canvas.DrawText(text, r, DT_CENTER | DT_NOPREFIX);
}

}  // namespace raize
