#include "controls/kwLabel.h"

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/Screen.h"

using namespace gdi;

namespace {

TPoint ExtrudeOffset(TTextExtrudeDirection direction) {
  switch (direction) {
    case tsdDownRight: return {1, 1};
    case tsdDownLeft: return {-1, 1};
    case tsdUpLeft: return {-1, -1};
    case tsdUpRight: return {1, -1};
  }
  return {1, 1};
}

// The character after a single "&" of the caption, compared without regard to case.
bool IsAccel(QChar key, const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper() == key.toUpper();
  }
  return false;
}

bool CanTakeFocus(const QWidget* w) {
  if (const auto* control = qobject_cast<const vcl::TControl*>(w)) return control->CanFocus();
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (!p->isVisible() || !p->isEnabled()) return false;
  return w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

TKwCustomLabel::TKwCustomLabel(QWidget* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | vcl::csOpaque | vcl::csReplicatable);
  SetParentFont(false);
  resize(65, 17);
  TFont font;
  font.SetName("Arial");
  font.SetStyle(fsBold);
  font.SetHeight(-MulDiv(11, vcl::Screen().PixelsPerInch(), 72));
  font.SetColor(clWindowText);
  SetFont(font);
}

void TKwCustomLabel::SetFocusControl(QWidget* value) {
  focusControl_ = value;
  if (value) connect(value, &QObject::destroyed, this, [this](QObject* gone) { Notification(gone, opRemove); });
}

void TKwCustomLabel::Notification(QObject* component, TOperation operation) {
  if (operation == opRemove && component == focusControl_.data()) focusControl_ = nullptr;
}

void TKwCustomLabel::SetAlignment(vcl::TAlignment value) { Store(alignment_, value); }

void TKwCustomLabel::SetAutoSize(bool Value) {
  if (Value == autoSize_) return;
  autoSize_ = Value;
  AdjustBounds();
}

void TKwCustomLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustBounds();
}

void TKwCustomLabel::SetShowAccelChar(bool value) { Store(showAccelChar_, value); }

void TKwCustomLabel::SetTransparent(bool value) {
  if (value == Transparent()) return;
  SetControlStyle(value ? ControlStyle() & ~vcl::csOpaque : ControlStyle() | vcl::csOpaque);
  Invalidate();
}

void TKwCustomLabel::SetclTextStyle(TTextStyle value) {
  if (value == textStyle_) return;
  if (!LoadingOrReading()) {
    switch (value) {
      case tsFlat:
        textColor_ = clWindowText;
        break;
      case tsRaised:
        textDepth_ = 1;
        upperColor_ = clBtnHighlight;
        textColor_ = clBtnFace;
        lowerColor_ = clBtnText;
        shadowed_ = false;
        break;
      case tsRecessed:
        textDepth_ = 1;
        upperColor_ = clBtnText;
        textColor_ = clBtnFace;
        lowerColor_ = clBtnHighlight;
        shadowed_ = false;
        break;
      case tsStretched:
        textDepth_ = 3;
        textColor_ = clBtnShadow;
        lowerColor_ = clBtnText;
        break;
    }
    Font().SetColor(textColor_);
  }
  textStyle_ = value;
  Invalidate();
  AdjustBounds();
}

void TKwCustomLabel::SetclStretchDir(TTextExtrudeDirection value) { Store(stretchDir_, value); }
void TKwCustomLabel::SetclTextDepth(TExtrusionDepth value) { StoreRepaintAndResize(textDepth_, value); }
void TKwCustomLabel::SetclTextColorUpper(TColor value) { Store(upperColor_, value); }

void TKwCustomLabel::SetclTextColor(TColor value) {
  if (value != Font().Color()) Font().SetColor(value);
}

void TKwCustomLabel::SetclTextColorLower(TColor value) { Store(lowerColor_, value); }
void TKwCustomLabel::SetclShadowed(bool value) { StoreRepaintAndResize(shadowed_, value); }
void TKwCustomLabel::SetclShadowDepth(TExtrusionDepth value) { StoreRepaintAndResize(shadowDepth_, value); }
void TKwCustomLabel::SetclShadowColor(TColor value) { Store(shadowColor_, value); }

void TKwCustomLabel::SetCaption(const QString& caption) {
#ifdef SCOLAR16
  TGraphicControl::SetCaption(caption.left(255));  // a short string
#else
  TGraphicControl::SetCaption(caption);
#endif
}

void TKwCustomLabel::CMFontChanged() {
  textColor_ = Font().Color();
  TGraphicControl::CMFontChanged();
  AdjustBounds();
}

void TKwCustomLabel::CMTextChanged() {
  Invalidate();
  AdjustBounds();
}

bool TKwCustomLabel::CMDialogChar(QChar key) {
  if (!focusControl_ || !Enabled() || !showAccelChar_ || !IsAccel(key, Caption()) || !CanTakeFocus(focusControl_))
    return false;
  focusControl_->setFocus(Qt::ShortcutFocusReason);
  return true;
}

unsigned TKwCustomLabel::GetTextFlags() const {
  unsigned flags = DT_EXPANDTABS;
  if (alignment_ == vcl::taRightJustify) flags |= DT_RIGHT;
  else if (alignment_ == vcl::taCenter) flags |= DT_CENTER;
  else flags |= DT_LEFT;
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  return flags;
}

int TKwCustomLabel::GetExtraSize() const {
  int extra = 0;
  if (textStyle_ == tsRaised || textStyle_ == tsRecessed) extra = 2 * textDepth_;
  else if (textStyle_ == tsStretched) extra = textDepth_;
  if (shadowed_) {
    extra += shadowDepth_;
    if (textStyle_ == tsStretched) extra += textDepth_;
  }
  return extra;
}

TRect TKwCustomLabel::GetTextRect() const {
  TRect r = ClientRect();
  const int d = textDepth_;
  if (textStyle_ == tsRaised || textStyle_ == tsRecessed) {
    InflateRect(r, -d, -d);
  } else if (textStyle_ == tsStretched) {
    const bool right = stretchDir_ == tsdDownRight || stretchDir_ == tsdUpRight;
    const bool down = stretchDir_ == tsdDownRight || stretchDir_ == tsdDownLeft;
    (right ? r.Right : r.Left) += right ? -d : d;
    (down ? r.Bottom : r.Top) += down ? -d : d;
  }
  if (shadowed_) {
    const int more = shadowDepth_ + (textStyle_ == tsStretched ? d : 0);
    r.Right -= more;
    r.Bottom -= more;
  }
  return r;
}

TRect TKwCustomLabel::MeasureText() const {
  TRect r = ClientRect();
  TCanvas screen(nullptr, vcl::ScreenDeviceBits());
  screen.SetFont(Font());
  const QString caption = Caption();
  const bool blank = caption.isEmpty() || (showAccelChar_ && caption == "&");
  screen.DrawText(blank ? QString(" ") : caption, r, GetTextFlags() | DT_CALCRECT);
  return r;
}

void TKwCustomLabel::AdjustBounds() {
  if (!autoSize_ || (ComponentState() & vcl::csReading)) return;
  const TRect measured = MeasureText();
  int width = measured.Width(), height = measured.Height();
  if (const int extra = GetExtraSize(); extra > 0) {
    height += extra + 1 + (textStyle_ == tsStretched ? 1 : 0);
    width += extra + 1;
  }
  // A right-justified label keeps its right edge and grows to the left.
  const int left = alignment_ == vcl::taRightJustify ? Left() + Width() - width : Left();
  if (left == Left() && width == Width() && height == Height()) return;
  SetBounds(left, Top(), width, height);
  if (OnBoundsChanged) OnBoundsChanged(this);
}

void TKwCustomLabel::ExtrudeText(TCanvas& canvas, const TRect& rect, TTextExtrudeDirection direction,
                                 const QString& text, unsigned flags) const {
  const TPoint step = ExtrudeOffset(direction);
  TRect r = rect;
  for (int i = 1; i <= textDepth_; ++i) {
    OffsetRect(r, step.x, step.y);
    canvas.DrawText(text, r, flags);
    if (i % 4 == 0) {
      OffsetRect(r, 0, step.y);
      canvas.DrawText(text, r, flags);
    }
  }
}

void TKwCustomLabel::DrawLayers(TCanvas& canvas, const QString& text, unsigned flags) const {
  TRect textRect = GetTextRect();
  if (!Transparent()) {
    canvas.SetBrush({Color(), bsSolid});
    canvas.FillRect(ClientRect());
  }
  canvas.SetBrushStyle(bsClear);
  if (text.isEmpty()) return;
  if (shadowed_) {
    TRect shadow = textRect;
    if (textStyle_ == tsStretched) {
      const int dx = stretchDir_ == tsdDownLeft || stretchDir_ == tsdUpLeft ? 0 : textDepth_;
      const int dy = stretchDir_ == tsdUpLeft || stretchDir_ == tsdUpRight ? 0 : textDepth_;
      OffsetRect(shadow, dx, dy);
    }
    OffsetRect(shadow, shadowDepth_, shadowDepth_);
    canvas.Font().SetColor(shadowColor_);
    if (textStyle_ == tsStretched) ExtrudeText(canvas, shadow, stretchDir_, text, flags);
    else canvas.DrawText(text, shadow, flags);
  }
  switch (textStyle_) {
    case tsStretched:
      canvas.Font().SetColor(upperColor_);
      ExtrudeText(canvas, textRect, stretchDir_, text, flags);
      break;
    case tsRecessed:
      canvas.Font().SetColor(lowerColor_);
      ExtrudeText(canvas, textRect, tsdDownRight, text, flags);
      canvas.Font().SetColor(upperColor_);
      ExtrudeText(canvas, textRect, tsdUpLeft, text, flags);
      break;
    case tsRaised:
      canvas.Font().SetColor(upperColor_);
      ExtrudeText(canvas, textRect, tsdUpLeft, text, flags);
      canvas.Font().SetColor(lowerColor_);
      ExtrudeText(canvas, textRect, tsdDownRight, text, flags);
      break;
    case tsFlat:
      break;
  }
  canvas.Font().SetColor(Enabled() ? textColor_ : clGrayText);
  canvas.DrawText(text, textRect, flags);
}

void TKwCustomLabel::Paint() {
  const QString text = Caption();
  const unsigned flags = GetTextFlags();
  Canvas().SetFont(Font());
  if (textDepth_ >= 2 && textStyle_ != tsFlat) PaintBuffered(text, flags);
  else DrawLayers(Canvas(), text, flags);
}

void TKwCustomLabel::PaintBuffered(const QString& text, unsigned flags) {
  const int w = Width(), h = Height();
  TBitmap buffer(w, h);
  buffer.Canvas().SetFont(Canvas().Font());
  if (Transparent()) buffer.Canvas().BitBlt(0, 0, w, h, Canvas(), 0, 0, SRCCOPY);
  DrawLayers(buffer.Canvas(), text, flags);
  Canvas().BitBlt(0, 0, w, h, buffer.Canvas(), 0, 0, SRCCOPY);
}
