/*
 * Shows the hint of whatever lies under the mouse pointer after a pause, and hides it on a
 * timeout, on certain input or when the pointer goes elsewhere. An event filter on the application
 * object follows the mouse and remembers the current source; when the pause timer ends, one
 * reusable hint window is measured, placed and shown. While a hint shows, events are translated
 * into Windows message numbers, so that the hint window itself decides which of them end it. The
 * TApplication methods at the end forward to the manager when there is one.
 */
#include "platform/vcl/Hints.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"

namespace vcl {

namespace {

// How far below the cursor's hot spot a hint goes: the cursor's height.
constexpr int CursorHeight = 20;

// The right and middle numbers follow the left one at steps of three: WM_LBUTTONDOWN is 0x201, so
// a right press gives 0x204 and a middle press 0x207.
unsigned ButtonMessage(const QMouseEvent& e, unsigned left) {
  if (e.button() == Qt::RightButton) return left + 3;
  if (e.button() == Qt::MiddleButton) return left + 6;
  return left;
}

// The short part of a hint: what comes before "|".
QString ShortHint(const QString& hint) { return hint.section('|', 0, 0); }

}  // namespace

// Returns 0 for an event without a counterpart, which the hint window and the manager take as
// nothing to pass on.
unsigned MessageOf(const QEvent& event) {
  const bool alt = (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) &&
                   (static_cast<const QKeyEvent&>(event).modifiers() & Qt::AltModifier);
  switch (event.type()) {
    case QEvent::KeyPress: return alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    case QEvent::KeyRelease: return alt ? WM_SYSKEYUP : WM_KEYUP;
    case QEvent::MouseMove: return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress: return ButtonMessage(static_cast<const QMouseEvent&>(event), WM_LBUTTONDOWN);
    case QEvent::MouseButtonRelease: return ButtonMessage(static_cast<const QMouseEvent&>(event), WM_LBUTTONUP);
    case QEvent::MouseButtonDblClick: return ButtonMessage(static_cast<const QMouseEvent&>(event), WM_LBUTTONDBLCLK);
    case QEvent::WindowActivate: return CM_ACTIVATE;
    case QEvent::WindowDeactivate: return CM_DEACTIVATE;
    case QEvent::Shortcut: return WM_COMMAND;
    case QEvent::FocusIn: return WM_SETFOCUS;
    default: return 0;
  }
}

THintWindow::THintWindow(QObject* owner) : TCustomControl(nullptr), owner_(owner) {
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // Showing the hint must not take activation from the form, because an activation change is
  // itself a message that ends the hint.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // moves over the window reach its window procedure
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(gdi::clInfoBk);
}

void THintWindow::ActivateHint(const gdi::TRect& rect, const QString& hint) {
  SetCaption(hint);
  setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
  show();
  raise();
  Invalidate();
}

// Measures with the same wrapping flags as Paint, so the lines break alike. The margin covers
// Paint's inset of 2 at each side and 1 above and below: text of 100 by 16 gives a window of 106
// by 18, which leaves 102 by 16 for drawing.
gdi::TRect THintWindow::CalcHintRect(int maxWidth, const QString& hint) {
  gdi::TRect r{0, 0, maxWidth, 0};
  Canvas().DrawText(hint, r, gdi::DT_CALCRECT | gdi::DT_LEFT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX);
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

// WM_MOUSEMOVE lies just below WM_LBUTTONDOWN and so outside the range: moving the mouse does not
// end a hint here, the manager judges moves by position instead.
bool THintWindow::IsHintMsg(const TMessage& msg) {
  const unsigned m = msg.Msg;
  return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_LBUTTONDOWN && m <= WM_MBUTTONDBLCLK) ||
         m == WM_NCMOUSEMOVE || m == CM_ACTIVATE || m == CM_DEACTIVATE || m == CM_APPKEYDOWN ||
         m == CM_APPSYSCOMMAND || m == WM_COMMAND;
}

void THintWindow::WndProc(TMessage&) {}

void THintWindow::Paint() {
  gdi::TCanvas& c = Canvas();
  gdi::TRect r = ClientRect();
  c.SetBrush({Color(), gdi::bsSolid});
  c.SetPen({gdi::clBlack, 1, gdi::psSolid});
  c.Rectangle(r);
  gdi::InflateRect(r, -2, -1);
  c.SetBrushStyle(gdi::bsClear);
  c.DrawText(Caption(), r, gdi::DT_LEFT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX);
}

// Hands WndProc the mouse, focus and activation messages only; keys and commands are reset to 0
// and go straight to the base class. A message marked Handled stops here.
bool THintWindow::event(QEvent* e) {
  TMessage msg{MessageOf(*e)};
  if (msg.Msg == WM_MOUSEMOVE || (msg.Msg >= WM_LBUTTONDOWN && msg.Msg <= WM_MBUTTONDBLCLK)) {
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    msg.LParam = MakeMouseParam(p.x(), p.y());
  } else if (msg.Msg == WM_SETFOCUS) {
    msg.WParam = reinterpret_cast<std::intptr_t>(QApplication::focusWidget());
  } else if (msg.Msg != 0 && msg.Msg != CM_ACTIVATE && msg.Msg != CM_DEACTIVATE) {
    msg.Msg = 0;
  }
  if (msg.Msg != 0) {
    WndProc(msg);
    if (msg.Handled) return true;
  }
  return TCustomControl::event(e);
}

class THintManager : public QObject {
 public:
  explicit THintManager(TApplication& application) : app_(application) {
    pause_.setSingleShot(true);
    hide_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, [this] { ShowHintForControl(); });
    connect(&hide_, &QTimer::timeout, this, [this] { Cancel(); });
    qApp->installEventFilter(this);
    if (app_.ShowHint()) MakeWindow();
  }
  ~THintManager() override { delete window_.data(); }

  THintWindow* Window() const { return window_.data(); }

  void ShowHintChanged(bool on) {
    Cancel();
    if (on) MakeWindow();
    else delete window_.data();
  }

  // Leaves the pause timer running, so a hint still waiting to appear is not called off; callers
  // that want that stop pause_ themselves.
  void Cancel() {
    hide_.stop();
    if (window_ && active_) window_->hide();
    active_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) return true;  // hints show as this layer's windows
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (active_ && window_) {
      const unsigned msg = MessageOf(*event);
      if (msg != 0 && window_->IsHintMsg(TMessage{msg})) Cancel();
    }
    if (event->type() == QEvent::MouseMove && widget != window_) {
      MouseMovedOver(widget, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    } else if (event->type() == QEvent::Leave && widget == control_) {
      Cancel();
      pause_.stop();
      control_ = nullptr;
      item_ = nullptr;
    }
    return false;
  }

 private:
  // Without a HintWindowClass the window stays null, which ShowHintForControl checks before it
  // shows anything.
  void MakeWindow() {
    if (!window_ && app_.HintWindowClass()) window_ = app_.HintWindowClass()(&app_);
  }

  // What shows a hint under the cursor: a control with a hint text, or an item of a
  // menu with one (its status tip); its text and cursor rectangle, on the screen.
  struct THintSource {
    QWidget* control = nullptr;
    const QObject* item = nullptr;
    QString hint;
    QRect rect;
  };

  static THintSource HintSourceAt(QWidget* widget, QPoint global) {
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      QAction* action = menu->actionAt(menu->mapFromGlobal(global));
      if (!action || action->statusTip().isEmpty()) return {};
      const QRect r = menu->actionGeometry(action);
      return {menu, action, action->statusTip(), QRect(menu->mapToGlobal(r.topLeft()), r.size())};
    }
    // The nearest ancestor with a hint text decides. If ShowsHint refuses it, the search ends
    // there rather than falling back to a hint further out.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
      if (w->toolTip().isEmpty()) continue;
      if (!ShowsHint(w)) return {};
      return {w, w, w->toolTip(), QRect(w->mapToGlobal(QPoint()), w->size())};
    }
    return {};
  }

  // Moves within the same item do not restart the pause; they only update where the hint will
  // appear. A hint that timed out stays away until the pointer reaches another item or leaves the
  // control, since item_ is unchanged and active_ is false. Leaving the cursor rectangle of a
  // showing hint starts a new pause for the same item.
  void MouseMovedOver(QWidget* widget, QPoint global) {
    THintSource source = HintSourceAt(widget, global);
    cursor_ = global;
    if (source.item != item_) {
      Cancel();
      source_ = source;
      control_ = source.control;
      item_ = source.item;
      if (source.control) pause_.start(app_.HintPause);
      else pause_.stop();
    } else if (active_ && !cursorRect_.contains(global)) {
      Cancel();
      pause_.start(app_.HintPause);
    }
  }

  // control_ is null here if the widget was destroyed during the pause.
  void ShowHintForControl() {
    if (!control_ || !app_.ShowHint()) return;
    MakeWindow();
    THintInfo info;
    info.HintControl = control_;
    info.CursorPos = control_->mapFromGlobal(cursor_);
    info.CursorRect = QRect(control_->mapFromGlobal(source_.rect.topLeft()), source_.rect.size());
    info.HintPos = cursor_ + QPoint(0, CursorHeight);
    info.HintMaxWidth = Screen().Width();
    info.HintColor = app_.HintColor;
    QString hint = ShortHint(source_.hint);
    bool canShow = true;
    // The text, position, width, colour and cursor rectangle are read only after this call, so
    // that the handler's changes take effect.
    if (app_.OnShowHint) app_.OnShowHint(hint, canShow, info);
    if (!canShow || hint.isEmpty() || !window_) return;
    window_->SetColor(info.HintColor);
    gdi::TRect rect = window_->CalcHintRect(info.HintMaxWidth, hint);
    // The measured rectangle starts at 0,0, so the offset puts its corner at HintPos: a cursor at
    // 300,200 gives 300,220 by default.
    gdi::OffsetRect(rect, info.HintPos.x(), info.HintPos.y());
    window_->ActivateHint(rect, hint);
    active_ = true;
    cursorRect_ = QRect(control_->mapToGlobal(info.CursorRect.topLeft()), info.CursorRect.size());
    hide_.start(app_.HintHidePause);
  }

  TApplication& app_;
  QPointer<THintWindow> window_;
  QTimer pause_, hide_;
  QPointer<QWidget> control_;
  // The control or menu item the hint is for; only compared, never used.
  const QObject* item_ = nullptr;
  THintSource source_;
  QPoint cursor_;
  QRect cursorRect_;
  bool active_ = false;
};

// The shared pointer fixes its deleter here, where the class is complete, so code holding it needs
// only a declaration.
std::shared_ptr<THintManager> MakeHintManager(TApplication& application) {
  return std::make_shared<THintManager>(application);
}

void TApplication::SetShowHint(bool value) {
  if (value == showHint_) return;
  // Stored before the manager is told, so a pause that ends later finds the new value and shows
  // nothing once hints are off.
  showHint_ = value;
  if (hints_) hints_->ShowHintChanged(value);
}

THintWindow* TApplication::HintWindow() const { return hints_ ? hints_->Window() : nullptr; }

void TApplication::CancelHint() {
  if (hints_) hints_->Cancel();
}

}  // namespace vcl
