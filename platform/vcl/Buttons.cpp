#include "platform/vcl/Buttons.h"

#include <QMouseEvent>

namespace vcl {

using namespace gdi;

namespace {

struct TExtent {
  int w = 0;
  int h = 0;
};

// Where the glyph and the caption go along one axis of extent: their starts.
struct TPlacement {
  int glyph = 0;
  int text = 0;
};

TPlacement PlaceAlong(int extent, int glyph, int text, int margin, int spacing, bool glyphFirst) {
  if (glyph == 0 || text == 0) spacing = 0;
  if (margin < 0) {
    if (spacing < 0) {
      spacing = (extent - glyph - text) / 3;
      margin = spacing;
    } else {
      margin = (extent - glyph - spacing - text) / 2;
    }
  } else if (spacing < 0) {
    spacing = (extent - margin - glyph - text) / 2;
  }
  if (glyphFirst) return {margin, margin + glyph + spacing};
  const int glyphStart = extent - margin - glyph;
  return {glyphStart, glyphStart - spacing - text};
}

int Centre(int extent, int size) { return (extent - size + 1) / 2; }

// The dark pixels of a one-picture glyph, for its greyed look.
bool IsInk(TColor pixel, TColor transparent) { return pixel != transparent && pixel != clWhite; }

}  // namespace

void TButtonGlyph::Assign(const TBitmap& glyph) {
  Glyph.Assign(glyph);
  if (glyph.Height() > 0 && glyph.Width() % glyph.Height() == 0) {
    const int count = glyph.Width() / glyph.Height();
    if (count >= 1 && count <= 4) NumGlyphs = count;
  }
}

void TButtonGlyph::Draw(TCanvas& canvas, const TRect& rect, const QString& caption, TButtonState state) const {
  const bool hasGlyph = !Glyph.Empty();
  const TExtent glyph = hasGlyph ? TExtent{Glyph.Width() / NumGlyphs, Glyph.Height()} : TExtent{};
  TRect measured{0, 0, 0, 0};
  if (!caption.isEmpty()) canvas.DrawText(caption, measured, DT_LEFT | DT_CALCRECT);
  const TExtent text{measured.Width(), measured.Height()};
  const TExtent area{rect.Width(), rect.Height()};
  TPoint glyphAt, textAt;
  if (Layout == blGlyphLeft || Layout == blGlyphRight) {
    const TPlacement p = PlaceAlong(area.w, glyph.w, text.w, Margin, Spacing, Layout == blGlyphLeft);
    glyphAt = {p.glyph, Centre(area.h, glyph.h)};
    textAt = {p.text, Centre(area.h, text.h)};
  } else {
    const TPlacement p = PlaceAlong(area.h, glyph.h, text.h, Margin, Spacing, Layout == blGlyphTop);
    glyphAt = {Centre(area.w, glyph.w), p.glyph};
    textAt = {Centre(area.w, text.w), p.text};
  }
  if (hasGlyph) {
    const int index = state < NumGlyphs ? state : 0;
    const bool greyed = state == bsDisabled && index == 0;
    const TColor transparent = Glyph.Canvas().Pixel(0, Glyph.Height() - 1);
    const int x0 = rect.Left + glyphAt.x, y0 = rect.Top + glyphAt.y;
    auto pixelAt = [&](int x, int y) { return Glyph.Canvas().Pixel(index * glyph.w + x, y); };
    if (greyed) {
      for (const auto& [offset, ink] : {std::pair{1, clBtnHighlight}, std::pair{0, clBtnShadow}})
        for (int y = 0; y < glyph.h; ++y)
          for (int x = 0; x < glyph.w; ++x)
            if (IsInk(pixelAt(x, y), transparent)) canvas.SetPixel(x0 + x + offset, y0 + y + offset, ink);
    } else {
      for (int y = 0; y < glyph.h; ++y)
        for (int x = 0; x < glyph.w; ++x)
          if (const TColor pixel = pixelAt(x, y); pixel != transparent) canvas.SetPixel(x0 + x, y0 + y, pixel);
    }
  }
  if (!caption.isEmpty()) {
    const TRect at = Bounds(rect.Left + textAt.x, rect.Top + textAt.y, text.w, text.h);
    DrawCaption(canvas, caption, at, DT_LEFT, state != bsDisabled);
  }
}

// --- TSpeedButton

TSpeedButton::TSpeedButton(QWidget* parent) : TGlyphButton<TGraphicControl>(parent) {
  SetControlStyle((ControlStyle() | csOpaque) & ~csClickEvents);
  resize(23, 22);
}

void TSpeedButton::SetGroupIndex(int value) {
  if (value == groupIndex_) return;
  groupIndex_ = value;
  if (groupIndex_ == 0) SetDown(false);
}

std::vector<TSpeedButton*> TSpeedButton::GroupMates() const {
  std::vector<TSpeedButton*> mates;
  if (!parentWidget() || groupIndex_ == 0) return mates;
  for (TSpeedButton* b : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
    if (b != this && b->groupIndex_ == groupIndex_) mates.push_back(b);
  return mates;
}

void TSpeedButton::SetDown(bool value) {
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  if (down_ && !allowAllUp_) return;
  down_ = value;
  Invalidate();
  if (!down_) return;
  for (TSpeedButton* mate : GroupMates()) {
    mate->down_ = false;
    mate->Invalidate();
  }
}

void TSpeedButton::SetAllowAllUp(bool value) {
  allowAllUp_ = value;
  for (TSpeedButton* mate : GroupMates()) mate->allowAllUp_ = value;
}

void TSpeedButton::Click() {
  if (OnClick) OnClick(this);
}

bool TSpeedButton::CMDialogChar(QChar key) {
  if (!IsAccel(key, Caption()) || !Enabled() || !isVisible()) return false;
  Click();
  return true;
}

void TSpeedButton::SetPressed(bool value) {
  if (value == pressed_) return;
  pressed_ = value;
  Repaint();
}

void TSpeedButton::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  canvas.SetBrush({clBtnFace, bsSolid});
  canvas.FillRect(r);
  const bool sunken = pressed_ || down_;
  DrawButtonFrame(canvas, r, sunken);
  // A button that stays down shows the face dithered with the highlight colour.
  if (down_ && !pressed_)
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if ((x + y) % 2) canvas.SetPixel(x, y, clBtnHighlight);
  TRect face = ClientRect();
  if (sunken) OffsetRect(face, 1, 1);
  canvas.SetFont(Font());
  const TButtonState state = !Enabled() ? bsDisabled : pressed_ ? bsDown : down_ ? bsExclusive : bsUp;
  glyph_.Draw(canvas, face, Caption(), state);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) SetPressed(true);
  TGlyphButton::mousePressEvent(event);
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) SetPressed(rect().contains(event->position().toPoint()));
  TGlyphButton::mouseMoveEvent(event);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = event->button() == Qt::LeftButton && pressed_ && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    if (click && groupIndex_ != 0) SetDown(!down_);
    pressed_ = false;
    Invalidate();
  }
  TGlyphButton::mouseReleaseEvent(event);
  if (click) Click();
}

// --- TBitBtn

TBitBtn::TBitBtn(QWidget* parent) : TGlyphButton<TButton>(parent) {}

void TBitBtn::PaintFace(TRect rect) {
  const TButtonState state = !Enabled() ? bsDisabled : Pressed() ? bsDown : bsUp;
  glyph_.Draw(Canvas(), rect, Caption(), state);
}

}  // namespace vcl
