#include "platform/vcl/Controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include "platform/vcl/Screen.h"

namespace vcl {

namespace {

constexpr char ShowHintProperty[] = "ShowHint";

TMouseButton ButtonOf(const QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return mbRight;
  if (event->button() == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

}  // namespace

int ScreenDeviceBits() {
  const int bits = Screen().Facts().BitsPerPixel;
  return bits > 0 ? bits : 32;
}

TControl::TControl(QWidget* parent) : QWidget(parent) {
  font_.OnChange = [this] { FontChanged(); };
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  CMParentFontChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void TControl::SetControlStyle(unsigned style) {
  controlStyle_ = style;
  Invalidate();
}

gdi::TColor TControl::Color() const {
  if (!parentColor_) return color_;
  if (const auto* parent = qobject_cast<const TControl*>(parentWidget())) return parent->Color();
  return parentWidget() ? gdi::clBtnFace : color_;
}

void TControl::SetColor(gdi::TColor color) {
  if (color == color_ && !parentColor_) return;
  color_ = color;
  parentColor_ = false;
  Invalidate();
}

void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  Invalidate();
}

void TControl::FontChanged() {
  parentFont_ = false;
  CMFontChanged();
  for (TControl* child : findChildren<TControl*>(Qt::FindDirectChildrenOnly)) child->CMParentFontChanged();
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  if (!(componentState_ & csReading)) CMParentFontChanged();
}

void TControl::CMParentFontChanged() {
  if (!parentFont_) return;
  const auto* parent = qobject_cast<const TControl*>(parentWidget());
  if (!parent) return;
  font_.Assign(parent->Font());
  parentFont_ = true;
}

void TControl::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  CMTextChanged();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == isEnabled()) return;
  setEnabled(enabled);
  Invalidate();
}

bool TControl::ShowHint() const { return ShowsHint(this); }

bool ShowsHint(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant value = w->property(ShowHintProperty);
    if (value.isValid()) return value.toBool();
  }
  return true;
}

void TControl::SetShowHint(bool value) { setProperty(ShowHintProperty, value); }

bool TControl::ParentShowHint() const { return !property(ShowHintProperty).isValid(); }

void TControl::SetParentShowHint(bool value) {
  if (value) setProperty(ShowHintProperty, QVariant());
  else setProperty(ShowHintProperty, ShowHint());
}

bool TControl::CanFocus() const {
  for (const QWidget* w = this; w; w = w->parentWidget())
    if (!w->isVisible() || !w->isEnabled()) return false;
  return focusPolicy() != Qt::NoFocus;
}

bool TControl::CMDialogChar(QChar) { return false; }

void TControl::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // What a see-through control leaves unpainted shows what Qt painted below it.
  QImage image(size(), QImage::Format_ARGB32);
  image.fill(controlStyle_ & csOpaque ? QColor(gdi::ToQColor(Color())) : QColor(Qt::transparent));
  canvas_.SetSurface(&image);
  canvas_.SetDeviceBitsPerPixel(ScreenDeviceBits());
  canvas_.SelectClipRgn(nullptr);
  struct Detach {
    gdi::TCanvas& canvas;
    ~Detach() { canvas.SetSurface(nullptr); }
  } detach{canvas_};
  Paint();
  QPainter(this).drawImage(0, 0, image);
}

void TControl::InheritedMouseDown(TMouseButton button, int x, int y) {
  pressed_ = true;
  if (OnMouseDown) OnMouseDown(this, button, x, y);
}

void TControl::InheritedMouseUp(TMouseButton button, int x, int y) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (OnMouseUp) OnMouseUp(this, button, x, y);
  if (wasPressed && button == mbLeft && (controlStyle_ & csClickEvents) && rect().contains(x, y) && OnClick)
    OnClick(this);
}

void TControl::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  InheritedMouseDown(ButtonOf(event), p.x(), p.y());
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  InheritedMouseUp(ButtonOf(event), p.x(), p.y());
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseMove) OnMouseMove(this, p.x(), p.y());
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OnDblClick) OnDblClick(this);
  mousePressEvent(event);
}

void TControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) Invalidate();
  if (event->type() == QEvent::ParentChange) CMParentFontChanged();
}

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) { setFocusPolicy(Qt::NoFocus); }

TCustomControl::TCustomControl(QWidget* parent) : TControl(parent) { setFocusPolicy(Qt::ClickFocus); }

bool BroadcastDialogChar(QWidget* window, QChar key) {
  if (!window) return false;
  for (TControl* control : window->findChildren<TControl*>())
    if (control->CMDialogChar(key)) return true;
  return false;
}

}  // namespace vcl
