#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "platform/vcl/Forms.h"

namespace vcl {

using namespace gdi;

namespace {

constexpr int BoxSize = 13;
constexpr int BoxTextGap = 4;

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool PlainKey(const QKeyEvent* event) { return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

bool Inside(const QWidget* widget, const QMouseEvent* event) {
  return widget->rect().contains(event->position().toPoint());
}

// The caption's rect when drawn left-aligned from x, centred on the control's height.
TRect CaptionBeside(TCanvas& canvas, const QString& caption, int x, int height) {
  TRect r{x, 0, x, 0};
  canvas.DrawText(caption, r, DT_LEFT | DT_CALCRECT);
  OffsetRect(r, 0, (height - r.Height()) / 2);
  return r;
}

// The caption of a check box or radio button with the focus rectangle around it.
void PaintBoxCaption(TControl& control, int height) {
  TCanvas& canvas = control.Canvas();
  if (control.Caption().isEmpty()) return;
  const TRect r = CaptionBeside(canvas, control.Caption(), BoxSize + BoxTextGap, height);
  DrawCaption(canvas, control.Caption(), r, DT_LEFT, control.Enabled());
  if (control.hasFocus()) {
    TRect focus = r;
    InflateRect(focus, 1, 1);
    DrawFocusRect(canvas, focus);
  }
}

}  // namespace

void DrawButtonFrame(TCanvas& canvas, TRect& rect, bool sunken) {
  if (sunken) {
    canvas.Frame3D(rect, cl3DDkShadow, clBtnHighlight, 1);
    canvas.Frame3D(rect, clBtnShadow, cl3DLight, 1);
  } else {
    canvas.Frame3D(rect, clBtnHighlight, cl3DDkShadow, 1);
    canvas.Frame3D(rect, cl3DLight, clBtnShadow, 1);
  }
}

void DrawEtchedFrame(TCanvas& canvas, const TRect& rect, bool raised) {
  const TPen pen = canvas.Pen();
  const TBrush brush = canvas.Brush();
  canvas.SetBrushStyle(bsClear);
  canvas.SetPen({raised ? clBtnShadow : clBtnHighlight, 1, psSolid});
  canvas.Rectangle(rect.Left + 1, rect.Top + 1, rect.Right, rect.Bottom);
  canvas.SetPen({raised ? clBtnHighlight : clBtnShadow, 1, psSolid});
  canvas.Rectangle(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1);
  canvas.SetPen(pen);
  canvas.SetBrush(brush);
}

void DrawFocusRect(TCanvas& canvas, const TRect& rect) {
  auto invert = [&](int x, int y) {
    if ((x + y) % 2) return;
    canvas.SetPixel(x, y, ColorToRGB(canvas.Pixel(x, y)) ^ 0xFFFFFF);
  };
  for (int x = rect.Left; x < rect.Right; ++x) {
    invert(x, rect.Top);
    if (rect.Bottom - 1 > rect.Top) invert(x, rect.Bottom - 1);
  }
  for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
    invert(rect.Left, y);
    if (rect.Right - 1 > rect.Left) invert(rect.Right - 1, y);
  }
}

void DrawCaption(TCanvas& canvas, const QString& caption, TRect rect, unsigned flags, bool enabled) {
  const TBkMode mode = canvas.SetBkMode(TRANSPARENT);
  if (enabled) {
    canvas.DrawText(caption, rect, flags);
  } else {
    const TColor ink = canvas.SetTextColor(clBtnHighlight);
    TRect lower = rect;
    OffsetRect(lower, 1, 1);
    canvas.DrawText(caption, lower, flags);
    canvas.SetTextColor(clBtnShadow);
    canvas.DrawText(caption, rect, flags);
    canvas.SetTextColor(ink);
  }
  canvas.SetBkMode(mode);
}

bool IsAccel(QChar key, const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1].toUpper() == key.toUpper();
    ++i;
  }
  return false;
}

// --- TLabel

TLabel::TLabel(QWidget* parent) : TGraphicControl(parent) {
  resize(65, 17);
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment value) { Store(alignment_, value); }

void TLabel::SetLayout(TTextLayout value) { Store(layout_, value); }

void TLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool value) { Store(transparent_, value); }

void TLabel::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  AdjustBounds();
  Invalidate();
}

void TLabel::CMFontChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::CMTextChanged() {
  AdjustBounds();
  Invalidate();
}

unsigned TLabel::TextFlags() const {
  unsigned flags = DT_EXPANDTABS;
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  return flags;
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  Canvas().SetFont(Font());
  // An empty caption still measures one line.
  const QString text = Caption().isEmpty() || (showAccelChar_ && Caption() == "&") ? Caption() + ' ' : Caption();
  TRect r{0, 0, wordWrap_ ? Width() : 0x3FFF, 0};
  Canvas().DrawText(text, r, TextFlags() | DT_CALCRECT);
  const int width = wordWrap_ ? Width() : r.Width();
  const int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
  setGeometry(left, Top(), width, r.Height());
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  if (!transparent_) {
    canvas.SetBrush({Color(), bsSolid});
    canvas.FillRect(ClientRect());
  }
  canvas.SetFont(Font());
  TRect r = ClientRect();
  if (layout_ != tlTop) {
    TRect measured = r;
    canvas.DrawText(Caption(), measured, TextFlags() | DT_CALCRECT);
    const int spare = r.Height() - measured.Height();
    OffsetRect(r, 0, layout_ == tlCenter ? spare / 2 : spare);
  }
  DrawCaption(canvas, Caption(), r, TextFlags(), Enabled());
}

// --- TButtonControl

TButtonControl::TButtonControl(QWidget* parent) : TCustomControl(parent) {
  SetControlStyle(ControlStyle() & ~csClickEvents);
  setFocusPolicy(Qt::StrongFocus);
}

// The focus rectangle comes and goes with the focus.
void TButtonControl::focusInEvent(QFocusEvent* event) {
  TCustomControl::focusInEvent(event);
  Invalidate();
}

void TButtonControl::focusOutEvent(QFocusEvent* event) {
  TCustomControl::focusOutEvent(event);
  Invalidate();
}

// --- TButton

TButton::TButton(QWidget* parent) : TButtonControl(parent) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(clBtnFace);
  resize(75, 25);
  if (qApp)
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
      if ((from && from->window() == window()) || (to && to->window() == window())) Invalidate();
    });
}

TButton::~TButton() { disconnect(focusWatch_); }

void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  WatchWindowKeys();
  Invalidate();
}

void TButton::SetCancel(bool value) {
  cancel_ = value;
  WatchWindowKeys();
}

void TButton::Click() {
  if (modalResult_ != 0)
    if (auto* form = qobject_cast<TForm*>(window())) form->SetModalResult(modalResult_);
  if (OnClick) OnClick(this);
}

bool TButton::Active() const {
  const QWidget* focused = window()->focusWidget();
  return focused == this || (default_ && !qobject_cast<const TButton*>(focused));
}

bool TButton::CMDialogChar(QChar key) {
  if (!IsAccel(key, Caption()) || !CanFocus()) return false;
  Click();
  return true;
}

void TButton::SetPressed(bool value) {
  if (value == pressed_) return;
  pressed_ = value;
  Repaint();
}

void TButton::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  canvas.SetBrush({clBtnFace, bsSolid});
  canvas.FillRect(r);
  const bool active = Active();
  if (active) canvas.Frame3D(r, clWindowFrame, clWindowFrame, 1);
  // A pushed active button shows one shadow line inside its black frame.
  if (pressed_ && active) canvas.Frame3D(r, clBtnShadow, clBtnShadow, 1);
  else DrawButtonFrame(canvas, r, pressed_);
  // The face is laid out in the whole control, so that the frame's width moves nothing.
  TRect face = ClientRect();
  if (pressed_) OffsetRect(face, 1, 1);
  canvas.SetFont(Font());
  PaintFace(face);
  if (hasFocus()) {
    TRect focus = ClientRect();
    InflateRect(focus, -4, -4);
    DrawFocusRect(canvas, focus);
  }
}

void TButton::PaintFace(TRect rect) {
  TRect r = rect;
  Canvas().DrawText(Caption(), r, DT_CALCRECT);
  OffsetRect(r, (rect.Width() - r.Width()) / 2, (rect.Height() - r.Height()) / 2);
  DrawCaption(Canvas(), Caption(), r, DT_LEFT, Enabled());
}

void TButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    mouseDown_ = true;
    SetPressed(true);
  }
  TButtonControl::mousePressEvent(event);
}

void TButton::mouseMoveEvent(QMouseEvent* event) {
  if (mouseDown_) SetPressed(Inside(this, event));
  TButtonControl::mouseMoveEvent(event);
}

void TButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = event->button() == Qt::LeftButton && mouseDown_ && Inside(this, event);
  if (event->button() == Qt::LeftButton) {
    mouseDown_ = false;
    SetPressed(false);
  }
  if (click) Click();
  TButtonControl::mouseReleaseEvent(event);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && PlainKey(event)) {
    if (!event->isAutoRepeat()) SetPressed(true);
    return;
  }
  if (IsEnterKey(event->key()) && PlainKey(event)) {
    Click();
    return;
  }
  TButtonControl::keyPressEvent(event);
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && pressed_ && !mouseDown_) {
    SetPressed(false);
    Click();
    return;
  }
  TButtonControl::keyReleaseEvent(event);
}

void TButton::changeEvent(QEvent* event) {
  TButtonControl::changeEvent(event);
  if (event->type() == QEvent::ParentChange) WatchWindowKeys();
}

void TButton::showEvent(QShowEvent* event) {
  TButtonControl::showEvent(event);
  WatchWindowKeys();
}

void TButton::WatchWindowKeys() {
  QWidget* target = (default_ || cancel_) ? window() : nullptr;
  if (target == watchedWindow_) return;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = target == this ? nullptr : target;
  if (watchedWindow_) watchedWindow_->installEventFilter(this);
}

bool TButton::TakesWindowKey(int key) const {
  if (!CanFocus()) return false;
  return (IsEnterKey(key) && default_ && Active()) || (key == Qt::Key_Escape && cancel_);
}

bool TButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (PlainKey(key) && TakesWindowKey(key->key())) {
      Click();
      return true;
    }
  }
  return TButtonControl::eventFilter(watched, event);
}

// --- TChoiceButton

bool TChoiceButton::CMDialogChar(QChar key) {
  if (!IsAccel(key, Caption()) || !CanFocus()) return false;
  setFocus(Qt::ShortcutFocusReason);
  Choose();
  return true;
}

void TChoiceButton::mouseReleaseEvent(QMouseEvent* event) {
  TButtonControl::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && Inside(this, event)) Choose();
}

void TChoiceButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && PlainKey(event)) Choose();
  else TButtonControl::keyPressEvent(event);
}

// --- TCheckBox

TCheckBox::TCheckBox(QWidget* parent) : TChoiceButton(parent) {
  resize(97, 17);
}

void TCheckBox::SetState(TCheckBoxState value) {
  if (value == state_) return;
  state_ = value;
  Invalidate();
  if (!(ComponentState() & csLoading) && OnClick) OnClick(this);
}

void TCheckBox::Choose() { SetState(state_ == cbUnchecked ? cbChecked : cbUnchecked); }

void TCheckBox::Paint() {
  TCanvas& canvas = Canvas();
  canvas.SetBrush({Color(), bsSolid});
  canvas.FillRect(ClientRect());
  const int top = (Height() - BoxSize) / 2;
  TRect box{0, top, BoxSize, top + BoxSize};
  canvas.Frame3D(box, clBtnShadow, clBtnHighlight, 1);
  canvas.Frame3D(box, cl3DDkShadow, cl3DLight, 1);
  canvas.SetBrush({Enabled() && state_ != cbGrayed ? clWindow : clBtnFace, bsSolid});
  canvas.FillRect(box);
  if (state_ != cbUnchecked) {
    // The classic tick: seven columns three pixels deep.
    static constexpr int rise[] = {2, 3, 4, 3, 2, 1, 0};
    const TColor ink = Enabled() && state_ == cbChecked ? clWindowText : clGrayText;
    for (int column = 0; column < 7; ++column)
      for (int i = 0; i < 3; ++i) canvas.SetPixel(box.Left + 1 + column, box.Top + 1 + rise[column] + i, ink);
  }
  canvas.SetFont(Font());
  PaintBoxCaption(*this, Height());
}

// --- TRadioButton

TRadioButton::TRadioButton(QWidget* parent) : TChoiceButton(parent) {
  resize(113, 17);
}

void TRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  Invalidate();
  if (!value) return;
  if (parentWidget())
    for (TRadioButton* sibling : parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly))
      if (sibling != this) sibling->SetChecked(false);
  if (!(ComponentState() & csLoading) && OnClick) OnClick(this);
}

void TRadioButton::Paint() {
  TCanvas& canvas = Canvas();
  canvas.SetBrush({Color(), bsSolid});
  canvas.FillRect(ClientRect());
  // The classic round button, 12 pixels across: two rings shaded from the top left,
  // the window colour inside and the dot when checked.
  constexpr int size = 12;
  const int top = (Height() - size) / 2;
  const TColor inside = Enabled() ? clWindow : clBtnFace;
  const TColor dot = Enabled() ? clWindowText : clGrayText;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double r = std::hypot(x - 5.5, y - 5.5);
      const bool upperLeft = x + y < size - 1;
      TColor colour;
      if (r >= 6.0) continue;
      if (r >= 5.0) colour = upperLeft ? clBtnShadow : clBtnHighlight;
      else if (r >= 4.0) colour = upperLeft ? cl3DDkShadow : cl3DLight;
      else colour = checked_ && r < 2.0 ? dot : inside;
      canvas.SetPixel(x, top + y, colour);
    }
  canvas.SetFont(Font());
  PaintBoxCaption(*this, Height());
}

// --- TGroupBox

TGroupBox::TGroupBox(QWidget* parent) : TCustomControl(parent) {
  SetControlStyle(ControlStyle() | csOpaque);
  setFocusPolicy(Qt::NoFocus);
  resize(185, 105);
}

TRect TGroupBox::AlignClientRect() const {
  TRect r = ClientRect();
  r.Top += QFontMetrics(Font().ToQFont()).height();
  InflateRect(r, -2, -2);
  return r;
}

void TGroupBox::Paint() {
  TCanvas& canvas = Canvas();
  canvas.SetBrush({Color(), bsSolid});
  canvas.FillRect(ClientRect());
  canvas.SetFont(Font());
  const int top = canvas.TextHeight("0") / 2;
  DrawEtchedFrame(canvas, {0, top, Width(), Height()}, false);
  if (Caption().isEmpty()) return;
  TRect r{8, 0, 8, 0};
  canvas.DrawText(Caption(), r, DT_LEFT | DT_CALCRECT);
  canvas.SetBrush({Color(), bsSolid});
  canvas.FillRect(r);
  DrawCaption(canvas, Caption(), r, DT_LEFT, Enabled());
}

}  // namespace vcl
