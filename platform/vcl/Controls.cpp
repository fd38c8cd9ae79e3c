#include "platform/vcl/Controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "platform/vcl/Screen.h"

namespace vcl {

namespace {

constexpr char ShowHintProperty[] = "ShowHint";

TMouseButton ButtonOf(const QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return mbRight;
  if (event->button() == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

// Where an aligned control sits among those of its kind: the one nearer the side
// that its kind fills from comes first.
int AlignPosition(const TControl* control) {
  switch (control->Align()) {
    case alTop: return control->Top();
    case alBottom: return -(control->Top() + control->Height());
    case alLeft: return control->Left();
    case alRight: return -(control->Left() + control->Width());
    default: return 0;
  }
}

}  // namespace

void AlignControls(TControl* parent) {
  static QSet<TControl*> aligning;
  if (!parent || aligning.contains(parent)) return;
  aligning.insert(parent);
  gdi::TRect r = parent->AlignClientRect();
  std::vector<TControl*> children;
  for (TControl* child : parent->findChildren<TControl*>(Qt::FindDirectChildrenOnly))
    if (child->Align() != alNone && child->isVisibleTo(parent)) children.push_back(child);
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> ofKind;
    std::copy_if(children.begin(), children.end(), std::back_inserter(ofKind),
                 [kind](const TControl* c) { return c->Align() == kind; });
    std::stable_sort(ofKind.begin(), ofKind.end(),
                     [](const TControl* a, const TControl* b) { return AlignPosition(a) < AlignPosition(b); });
    for (TControl* child : ofKind) {
      QRect place;
      const int w = std::max(0, r.Width()), h = std::max(0, r.Height());
      switch (kind) {
        case alTop: place = {r.Left, r.Top, w, child->Height()}; r.Top += child->Height(); break;
        case alBottom: r.Bottom -= child->Height(); place = {r.Left, r.Bottom, w, child->Height()}; break;
        case alLeft: place = {r.Left, r.Top, child->Width(), h}; r.Left += child->Width(); break;
        case alRight: r.Right -= child->Width(); place = {r.Right, r.Top, child->Width(), h}; break;
        default: place = {r.Left, r.Top, w, h}; break;
      }
      const bool resized = place.size() != child->size();
      child->setGeometry(place);
      // A hidden control gets its resize event only when shown; its own children follow now.
      if (resized && !child->isVisible()) AlignControls(child);
    }
  }
  aligning.remove(parent);
}

int ScreenDeviceBits() {
  const int bits = Screen().Facts().BitsPerPixel;
  return bits > 0 ? bits : 32;
}

TControl::TControl(QWidget* parent) : QWidget(parent) {
  font_.OnChange = [this] { FontChanged(); };
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  CMParentFontChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  if (align_ != alNone) RealignParent();
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  align_ = value;
  RealignParent();
}

void TControl::RealignParent() {
  AlignControls(qobject_cast<TControl*>(parentWidget()));
}

void TControl::SetVisible(bool visible) {
  setVisible(visible);
  if (align_ != alNone) RealignParent();
}

void TControl::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (align_ != alNone && !event->spontaneous()) RealignParent();
}

void TControl::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (align_ != alNone && !event->spontaneous()) RealignParent();
}

void TControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AlignControls(this);
}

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
  if (event->type() == QEvent::ParentChange) {
    CMParentFontChanged();
    if (align_ != alNone) RealignParent();
  }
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
