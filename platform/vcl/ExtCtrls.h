#pragma once
// The class library's panel: a windowed control filled with its colour inside an outer
// and an inner bevel.
#include "platform/vcl/Controls.h"

namespace vcl {

// One bevel as panels draw it (nothing for bvNone); rect comes back inset by width.
void DrawPanelBevel(gdi::TCanvas& canvas, gdi::TRect& rect, TPanelBevel bevel, int width);

class TPanel : public TCustomControl {
  Q_OBJECT
 public:
  explicit TPanel(QWidget* parent = nullptr);

  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel value);
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);

 protected:
  void Paint() override;

 private:
  TPanelBevel bevelInner_ = bvNone;
  TPanelBevel bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
};

}  // namespace vcl
