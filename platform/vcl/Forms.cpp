#include "platform/vcl/Forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <array>

#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"

namespace vcl {

namespace {

// The frame extents last seen for each border style: they stand in for a window that
// the window manager has not framed yet.
std::array<QMargins, 4>& SeenExtents() {
  static std::array<QMargins, 4> seen;
  return seen;
}

constexpr auto NoBorder = static_cast<TFormBorderStyle>(bsNone);

QPointer<TForm>& ActiveFormRef() {
  static QPointer<TForm> active;
  return active;
}

QScreen* FormScreen(const QWidget* form) {
  if (QScreen* screen = form->screen()) return screen;
  return QGuiApplication::primaryScreen();
}

template <class Handler, class... Args>
void RaiseReported(const Handler& handler, Args&&... args) {
  if (!handler) return;
  try {
    handler(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    if (!Application) throw;
    Application->HandleException(e);
  }
}

}  // namespace

TForm::TForm(QWidget* owner) : TControl(owner) {
  setWindowFlags(Qt::Window);
  setFocusPolicy(Qt::NoFocus);
  SetControlStyle(ControlStyle() | csOpaque);
  // A form has its own colour and font, never its owner's.
  SetColor(gdi::clBtnFace);
  Font().Assign(gdi::TFont());
  SetParentFont(false);
  ApplyWindowFlags();
}

TForm::~TForm() {
  if (ActiveFormRef() == this) ActiveFormRef() = nullptr;
  // The forms this one owns go first, each whole when its OnDestroy runs.
  for (TForm* owned : findChildren<TForm*>(Qt::FindDirectChildrenOnly)) FreeForm(owned);
}

void TForm::DoCreate() {
  if (created_) return;
  created_ = true;
  RaiseReported(OnCreate, this);
}

void TForm::DoDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  RaiseReported(OnDestroy, this);
}

void FreeForm(TForm* form) {
  if (!form) return;
  form->DoDestroy();
  delete form;
}

void TForm::Release() {
  DoDestroy();
  deleteLater();
}

// ---- bounds ----

QMargins TForm::FrameExtents() const {
  if (borderStyle_ == NoBorder) return {};
  if (const QWindow* window = windowHandle()) {
    const QMargins real = window->frameMargins();
    if (!real.isNull()) return real;
  }
  return SeenExtents()[borderStyle_];
}

int TForm::MenuHeight() const {
  return menu_ && menu_->Bar() && !menu_->Bar()->isHidden() ? menu_->Bar()->height() : 0;
}

QRect TForm::Outer() const {
  const QMargins m = FrameExtents();
  return {pos(), QSize(width() + m.left() + m.right(), height() + m.top() + m.bottom())};
}

int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height() - MenuHeight(); }

void TForm::SetBounds(int left, int top, int width, int height) {
  // Qt places a window's frame where move() says (the frame's north-west corner).
  move(left, top);
  ApplyOuterSize(width, height);
}

void TForm::SetClientSize(int width, int height) {
  const QMargins m = FrameExtents();
  ApplyOuterSize(width + m.left() + m.right(), height + MenuHeight() + m.top() + m.bottom());
}

void TForm::SetFixedClientSize(int width, int height) {
  if (borderStyle_ == bsSizeable) SetBorderStyle(bsSingle);
  SetClientSize(width, height);
}

void TForm::ApplyOuterSize(int width, int height) {
  wantedOuter_ = QSize(width, height);
  const QMargins m = FrameExtents();
  appliedExtents_ = m;
  const QSize inner(std::max(0, width - m.left() - m.right()), std::max(0, height - m.top() - m.bottom()));
  if (borderStyle_ == bsSizeable || WindowState() != wsNormal) {
    resize(inner);
    UpdateSizeLimits();
  } else {
    setFixedSize(inner);
  }
  ReportResize();
}

// Once the window manager has framed the window, its real extents replace the ones
// that stood in, and the outer size the program asked for is applied again.
void TForm::FrameExtentsSeen() {
  const QWindow* window = windowHandle();
  if (!window || borderStyle_ == NoBorder) return;
  const QMargins real = window->frameMargins();
  if (real.isNull()) return;
  QMargins& seen = SeenExtents()[borderStyle_];
  const QMargins used = appliedExtents_;
  seen = real;
  appliedExtents_ = real;
  if (used == real || !wantedOuter_.isValid() || WindowState() != wsNormal) return;
  const QPoint place = pos();
  ApplyOuterSize(wantedOuter_.width(), wantedOuter_.height());
  move(place);
}

void TForm::ReportResize() {
  const QSize now = Outer().size();
  if (now == reportedSize_) return;
  reportedSize_ = now;
  if (OnResize) OnResize(this);
}

void TForm::CenterOnScreen() {
  const QScreen* screen = FormScreen(this);
  if (!screen) return;
  QRect frame = Outer();
  frame.moveCenter(screen->geometry().center());
  move(frame.topLeft());
}

// ---- size limits ----

void TForm::WMGetMinMaxInfo(TMinMaxInfo&) {}

void TForm::UpdateSizeLimits() {
  const QScreen* screen = FormScreen(this);
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  TMinMaxInfo info;
  info.ptMaxSize = {area.width(), area.height()};
  info.ptMaxPosition = {area.left(), area.top()};
  info.ptMinTrackSize = {0, 0};
  info.ptMaxTrackSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  const TMinMaxInfo system = info;
  WMGetMinMaxInfo(info);
  limits_ = info;
  customMaximized_ = !(info.ptMaxSize == system.ptMaxSize && info.ptMaxPosition == system.ptMaxPosition);
  if (borderStyle_ != bsSizeable && WindowState() == wsNormal) return;
  const QMargins m = FrameExtents();
  const int frameW = m.left() + m.right(), frameH = m.top() + m.bottom();
  auto inner = [](int outer, int frame) { return outer >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : std::max(0, outer - frame); };
  // The maximized size is bounded by the largest tracking size, as on the original system.
  const int maxW = std::min(info.ptMaxTrackSize.x, customMaximized_ ? std::max(info.ptMaxSize.x, 0) : QWIDGETSIZE_MAX);
  const int maxH = std::min(info.ptMaxTrackSize.y, customMaximized_ ? std::max(info.ptMaxSize.y, 0) : QWIDGETSIZE_MAX);
  setMinimumSize(inner(info.ptMinTrackSize.x, frameW), inner(info.ptMinTrackSize.y, frameH));
  setMaximumSize(inner(maxW, frameW), inner(maxH, frameH));
}

// The window manager maximizes within the size limits; the maximized position the
// handler gave is then applied to the frame.
void TForm::PlaceMaximized() {
  if (!customMaximized_) return;
  move(limits_.ptMaxPosition.x, limits_.ptMaxPosition.y);
}

// ---- settings ----

void TForm::ApplyWindowFlags() {
  const bool wasVisible = isVisible();
  Qt::WindowFlags flags = Qt::Window;
  if (borderStyle_ == NoBorder) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderStyle_ != bsDialog && (borderIcons_ & biSystemMenu)) {
      if (borderIcons_ & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
      if (borderIcons_ & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (borderStyle_ == bsDialog && (borderIcons_ & biHelp)) flags |= Qt::WindowContextHelpButtonHint;
  }
  if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  if (wasVisible) show();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  const QSize outer = Outer().size();
  const QPoint place = pos();
  borderStyle_ = style;
  if (style == bsSizeable) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ApplyWindowFlags();
  move(place);
  ApplyOuterSize(outer.width(), outer.height());
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  ApplyWindowFlags();
}

TWindowState TForm::WindowState() const {
  const Qt::WindowStates state = windowState();
  if (state & Qt::WindowMinimized) return wsMinimized;
  if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return wsMaximized;
  return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
  if (state != wsNormal) {
    // A window of fixed size cannot be maximized: the limits open up first.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  const Qt::WindowState qt = state == wsMinimized   ? Qt::WindowMinimized
                             : state == wsMaximized ? Qt::WindowMaximized
                                                    : Qt::WindowNoState;
  setWindowState(qt);
  UpdateSizeLimits();
}

void TForm::SetColor(gdi::TColor color) {
  TControl::SetColor(color);
  // Qt's own widgets on the form (labels, group boxes) show the same colour.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, gdi::ToQColor(color));
  setPalette(palette);
}

void TForm::CMTextChanged() { setWindowTitle(Caption()); }

QWidget* TForm::ClientArea() { return clientArea_ ? clientArea_ : this; }

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  if (menu_ && menu_->Bar()) menu_->Bar()->hide();
  const int clientHeight = ClientHeight();
  menu_ = menu;
  if (menu_) {
    if (!clientArea_) {
      clientArea_ = new TControl(this);
      clientArea_->setObjectName("ClientArea");
      for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == clientArea_ || widget->isWindow() || qobject_cast<QMenuBar*>(widget)) continue;
        const bool shown = !widget->isHidden();
        widget->setParent(clientArea_);
        if (shown) widget->show();
      }
      clientArea_->show();
    }
    QMenuBar* bar = menu_->Bar();
    bar->setParent(this);
    bar->setFixedHeight(std::max(bar->sizeHint().height(), fontMetrics().height() + 8));
    bar->show();
  }
  resize(width(), clientHeight + MenuHeight());
  ReportResize();
}

bool TForm::Active() const { return ActiveFormRef() == this; }

// ---- events ----

void TForm::Activated() {
  TForm* previous = ActiveFormRef();
  if (previous == this) return;
  ActiveFormRef() = this;
  if (previous && previous->OnDeactivate) previous->OnDeactivate(previous);
  if (OnActivate) OnActivate(this);
}

bool TForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Activated();
  return TControl::event(e);
}

void TForm::showEvent(QShowEvent* e) {
  TControl::showEvent(e);
  if (e->spontaneous()) return;
  if (position_ == poScreenCenter) CenterOnScreen();
  UpdateSizeLimits();
  if (OnShow) OnShow(this);
}

void TForm::hideEvent(QHideEvent* e) {
  TControl::hideEvent(e);
  if (e->spontaneous()) return;
  if (ActiveFormRef() == this) {
    ActiveFormRef() = nullptr;
    if (OnDeactivate) OnDeactivate(this);
  }
  if (OnHide) OnHide(this);
}

void TForm::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  const int menuHeight = MenuHeight();
  if (menu_ && menu_->Bar()) menu_->Bar()->setGeometry(0, 0, width(), menuHeight);
  if (clientArea_) clientArea_->setGeometry(0, menuHeight, width(), height() - menuHeight);
  if (e->spontaneous()) {
    FrameExtentsSeen();
    if (isVisible() && size() != e->oldSize()) wantedOuter_ = QSize();
  }
  if (isVisible()) ReportResize();
}

void TForm::moveEvent(QMoveEvent* e) {
  TControl::moveEvent(e);
  if (e->spontaneous()) FrameExtentsSeen();
}

void TForm::changeEvent(QEvent* e) {
  TControl::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange) return;
  const auto old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
  const TWindowState now = WindowState();
  if (now == wsMaximized) PlaceMaximized();
  if ((old & Qt::WindowMinimized) && now != wsMinimized && Application) Application->Restored();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

TCloseAction TForm::DoClose() {
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  return action;
}

void TForm::Close() { close(); }

void TForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (modal_) {
    // A modal form closes through its modal result; ShowModal asks OnClose.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  const TCloseAction action = DoClose();
  if (action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    event->accept();
    return;
  }
  switch (action) {
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: event->accept(); Release(); break;
    default: event->accept(); break;
  }
}

int TForm::ShowModal() {
  modalResult_ = mrNone;
  modal_ = true;
  setWindowModality(Qt::ApplicationModal);
  show();
  for (;;) {
    if (Application && Application->Terminated()) {
      modalResult_ = mrCancel;
      break;
    }
    if (modalResult_ != mrNone) {
      // The class library asks the form before a modal result ends the run.
      if (CloseQuery() && DoClose() != caNone) break;
      modalResult_ = mrNone;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  modal_ = false;
  hide();
  setWindowModality(Qt::NonModal);
  return modalResult_;
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter presses the focused push button, else the default one.
  auto* focusedButton = qobject_cast<QPushButton*>(focusWidget());
  QAbstractButton* button = enter ? (focusedButton ? focusedButton : defaultButton_.data())
                            : event->key() == Qt::Key_Escape ? cancelButton_.data()
                                                             : nullptr;
  const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (button && button->isEnabled() && plainKey) {
    button->click();
    return;
  }
  const QString text = event->text();
  if ((event->modifiers() & Qt::AltModifier) && !text.isEmpty() && BroadcastDialogChar(this, text[0])) return;
  TControl::keyPressEvent(event);
}

}  // namespace vcl
