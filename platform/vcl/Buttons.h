#pragma once
// The class library's picture buttons: speed buttons (tool buttons that take no focus,
// grouped ones staying down) and bit buttons (push buttons with a glyph). A glyph
// bitmap holds NumGlyphs pictures side by side: up, disabled, clicked and down; its
// bottom-left pixel's colour is transparent. A one-picture glyph is greyed when the
// button is disabled: its dark pixels in the shadow colour over a highlight copy one
// pixel down and right.
#include <algorithm>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/StdCtrls.h"

namespace vcl {

enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// A button's glyph and where its face puts the glyph and the caption (margin -1: the
// pair centred; spacing -1: the free room shared evenly).
struct TButtonGlyph {
  gdi::TBitmap Glyph;
  int NumGlyphs = 1;
  TButtonLayout Layout = blGlyphLeft;
  int Margin = -1;
  int Spacing = 4;

  // Takes a copy of the bitmap; one whose width is one to four times its height
  // holds that many pictures.
  void Assign(const gdi::TBitmap& glyph);
  // The glyph and the caption in rect, drawn for the state.
  void Draw(gdi::TCanvas& canvas, const gdi::TRect& rect, const QString& caption, TButtonState state) const;
};

// The glyph properties that both buttons add to their kind of control.
template <class Control>
class TGlyphButton : public Control {
 public:
  using Control::Control;

  const gdi::TBitmap& Glyph() const { return glyph_.Glyph; }
  void SetGlyph(const gdi::TBitmap& glyph) {
    glyph_.Assign(glyph);
    this->Invalidate();
  }
  int NumGlyphs() const { return glyph_.NumGlyphs; }
  void SetNumGlyphs(int value) { this->Store(glyph_.NumGlyphs, std::clamp(value, 1, 4)); }
  TButtonLayout Layout() const { return glyph_.Layout; }
  void SetLayout(TButtonLayout value) { this->Store(glyph_.Layout, value); }
  int Margin() const { return glyph_.Margin; }
  void SetMargin(int value) { this->Store(glyph_.Margin, value); }
  int Spacing() const { return glyph_.Spacing; }
  void SetSpacing(int value) { this->Store(glyph_.Spacing, value); }

 protected:
  TButtonGlyph glyph_;
};

class TSpeedButton : public TGlyphButton<TGraphicControl> {
  Q_OBJECT
 public:
  explicit TSpeedButton(QWidget* parent = nullptr);

  // The buttons of one group (GroupIndex not 0) on one parent are exclusive: putting
  // one down puts the others up. A down button comes up by a click only with
  // AllowAllUp; a button outside any group never stays down.
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool Down() const { return down_; }
  void SetDown(bool value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);

  // Held down by the mouse.
  bool Pressed() const { return pressed_; }
  // What a click does: OnClick. The group's Down follows the mouse click before it.
  void Click();

  bool CMDialogChar(QChar key) override;

 protected:
  void Paint() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetPressed(bool value);
  std::vector<TSpeedButton*> GroupMates() const;

  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
  bool pressed_ = false;
};

// A push button (TButton: Default, Cancel, ModalResult, the keys) with a glyph.
class TBitBtn : public TGlyphButton<TButton> {
  Q_OBJECT
 public:
  explicit TBitBtn(QWidget* parent = nullptr);

 protected:
  void PaintFace(gdi::TRect rect) override;
};

}  // namespace vcl
