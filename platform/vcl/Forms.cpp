#include "platform/vcl/Forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"

#include <xcb/xcb.h>

namespace vcl {

namespace {

// The frame extents last seen for each border style: they stand in for a window that
// the window manager has not framed yet.
std::array<QMargins, 4>& SeenExtents() {
  static std::array<QMargins, 4> seen;
  return seen;
}

std::array<bool, 4>& ExtentsAsked() {
  static std::array<bool, 4> asked{};
  return asked;
}

constexpr auto NoBorder = static_cast<TFormBorderStyle>(bsNone);

// How long the window manager may take over a maximize before the form goes on alone,
// and how long it must be quiet before the maximized bounds are its own again.
constexpr int MaximizeWaitMs = 2000;
constexpr int MaximizeSettleMs = 1500;
// The window manager tells of new frame extents apart from any move or resize; they are
// looked at again once it has been quiet for this long.
constexpr int ExtentsCheckMs = 200;
// How long a shown window may wait for the window manager to frame it before the sizes
// it has are taken as they are.
constexpr int FramingWaitMs = 5000;

// While the user drags a frame the window manager may leave a program's new size
// undone; the size is asked for again at this pace, for at most this many times.
constexpr int ServerSizeCheckMs = 250;
constexpr int ServerSizeChecks = 40;
// How often a drag of the frame is looked at for its end.
constexpr int DragCheckMs = 100;

// How long a window manager may take to tell the extents it will give a window.
constexpr auto ExtentsAnswerWait = std::chrono::milliseconds(250);

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The extents that an X window manager will give the (not yet mapped) window, asked
// for as the extended window manager hints have it (_NET_REQUEST_FRAME_EXTENTS);
// nothing when there is no X server or no answer.
std::optional<QMargins> RequestFrameExtents(WId window) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return std::nullopt;
  const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return std::nullopt;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = request;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  const auto deadline = std::chrono::steady_clock::now() + ExtentsAnswerWait;
  do {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, message.window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> answer;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
      const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      answer = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));  // left, right, top, bottom
    }
    std::free(reply);
    if (answer) return answer;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

// The size the X server gives the window, which is not the one Qt last asked for when
// the window manager has not carried the request out; nothing without an X server.
std::optional<QSize> ServerSize(WId window) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return std::nullopt;
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(window)), nullptr);
  std::optional<QSize> size;
  if (reply) size = QSize(reply->width, reply->height);
  std::free(reply);
  return size;
}

// Whether a mouse button is held down: a window resized meanwhile is being dragged by
// its frame.
bool MouseButtonDown() {
  xcb_connection_t* connection = XConnection();
  if (!connection) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
  constexpr std::uint16_t buttons =
      XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
  const bool down = reply && (reply->mask & buttons);
  std::free(reply);
  return down;
}

// Asks the window manager again for bounds given in Qt's terms (the client's place).
void RequestServerBounds(WId window, const QRect& bounds) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const std::uint32_t values[] = {std::uint32_t(bounds.x()), std::uint32_t(bounds.y()),
                                  std::uint32_t(bounds.width()), std::uint32_t(bounds.height())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(connection);
}

// Whether the window system frames windows, so that a window shown has no real extents
// until the window manager has framed it.
bool WindowManagerFrames() { return XConnection() != nullptr; }

QPointer<TForm>& ActiveFormRef() {
  static QPointer<TForm> active;
  return active;
}

QScreen* FormScreen(const QWidget* form) {
  if (QScreen* screen = form->screen()) return screen;
  return QGuiApplication::primaryScreen();
}

// Calls an event handler through a copy, so that a handler may unhook or replace itself.
template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args) {
  if (!handler) return;
  const Handler call = handler;
  call(std::forward<Args>(args)...);
}

// The same, handing an escaping exception to the application, as creation and
// destruction do.
template <class Handler, class... Args>
void RaiseReported(const Handler& handler, Args&&... args) {
  try {
    Raise(handler, std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    if (!Application) throw;
    Application->HandleException(e);
  }
}

// The area below the main menu: a control, so that the controls on it take the form's
// colour and font through it; it paints nothing and shows the form.
class TClientArea final : public TControl {
 public:
  using TControl::TControl;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

TForm::TForm(QWidget* owner) : TControl(owner) {
  setWindowFlags(Qt::Window);
  setFocusPolicy(Qt::NoFocus);
  // A form has its own colour and font, never its owner's.
  SetColor(gdi::clBtnFace);
  Font().Assign(gdi::TFont());
  SetParentFont(false);
  ApplyWindowFlags();
  maximizeSettle_.setSingleShot(true);
  maximizeSettle_.setInterval(MaximizeSettleMs);
  connect(&maximizeSettle_, &QTimer::timeout, this, [this] { maximizedBounds_.reset(); });
  extentsCheck_.setSingleShot(true);
  extentsCheck_.setInterval(ExtentsCheckMs);
  connect(&extentsCheck_, &QTimer::timeout, this, &TForm::WindowSystemQuiet);
  framingLimit_.setSingleShot(true);
  framingLimit_.setInterval(FramingWaitMs);
  connect(&framingLimit_, &QTimer::timeout, this, &TForm::EndFraming);
  serverSizeCheck_.setSingleShot(true);
  serverSizeCheck_.setInterval(ServerSizeCheckMs);
  connect(&serverSizeCheck_, &QTimer::timeout, this, &TForm::ConfirmServerSize);
  dragCheck_.setInterval(DragCheckMs);
  connect(&dragCheck_, &QTimer::timeout, this, [this] {
    if (MouseButtonDown()) return;
    dragCheck_.stop();
    if (isVisible()) ReportResize();
  });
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

void TForm::Release() { deleteLater(); }

// ---- bounds ----

QMargins TForm::FrameExtents() const {
  if (borderStyle_ == NoBorder) return {};
  // A maximized frame is thinner; the bounds a normal window gets take a normal one.
  if (const QWindow* window = windowHandle(); window && WindowState() == wsNormal && !placingMaximized_) {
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
  return geometry().marginsAdded(m);
}

int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height() - MenuHeight(); }

void TForm::SetBounds(int left, int top, int width, int height) {
  ApplyOuterSize(width, height);
  PlaceFrame({left, top});
}

// Qt turns a frame position into a client position with the extents it knows, which
// are none before the window is framed; so the client is placed here, from ours.
void TForm::PlaceFrame(QPoint topLeft) {
  wantedPos_ = topLeft;
  const QMargins m = FrameExtents();
  setGeometry(QRect(topLeft + QPoint(m.left(), m.top()), size()));
}

void TForm::SetClientSize(int width, int height) {
  const QMargins m = FrameExtents();
  ApplyOuterSize(width + m.left() + m.right(), height + MenuHeight() + m.top() + m.bottom());
}

void TForm::ApplyOuterSize(int width, int height) {
  wantedOuter_ = QSize(width, height);
  const QMargins m = FrameExtents();
  appliedExtents_ = m;
  const QSize inner(std::max(0, width - m.left() - m.right()), std::max(0, height - m.top() - m.bottom()));
  requestedInner_ = inner;
  if (borderStyle_ == bsSizeable || WindowState() != wsNormal) {
    resize(inner);
    UpdateSizeLimits();
  } else {
    setFixedSize(inner);
  }
  LayOutMenu();
  ReportResize();
  if (isVisible()) {
    serverSizeChecksLeft_ = ServerSizeChecks;
    serverSizeCheck_.start();
  }
}

// A size asked for in the middle of the user's drag may be left undone by the window
// manager, which then tells nothing; the window would keep the dragged size with the
// program's layout in a corner. So the size is asked for again until the server has it.
void TForm::ConfirmServerSize() {
  // Maximized bounds settle with the window manager in their own way.
  if (!isVisible() || WindowState() != wsNormal || placingMaximized_ || maximizedBounds_) return;
  const std::optional<QSize> real = ServerSize(winId());
  if (!real || *real == size() || serverSizeChecksLeft_ <= 0) return;
  --serverSizeChecksLeft_;
  RequestServerBounds(winId(), geometry());
  serverSizeCheck_.start();
}

// Once the window manager has framed the window, its real extents replace the ones
// that stood in, and the outer bounds the program asked for are applied again.
void TForm::FrameExtentsSeen() {
  const QWindow* window = windowHandle();
  if (!window || borderStyle_ == NoBorder) return;
  const QMargins real = window->frameMargins();
  if (real.isNull() || WindowState() != wsNormal || placingMaximized_) return;
  SeenExtents()[borderStyle_] = real;
  const bool changed = real != appliedExtents_;
  appliedExtents_ = real;
  // Framed at last: what the window manager gave before is undone.
  const bool reapply = changed || (framing_ && size() != requestedInner_);
  if (reapply) {
    if (wantedOuter_.isValid()) ApplyOuterSize(wantedOuter_.width(), wantedOuter_.height());
    if (position_ == poScreenCenter) CenterOnScreen();
    else if (wantedPos_) PlaceFrame(*wantedPos_);
  }
}

// The window system has been quiet for a moment: a window that is framed by now, or
// will never be (no window manager frames windows here), has its bounds.
void TForm::WindowSystemQuiet() {
  FrameExtentsSeen();
  const QWindow* window = windowHandle();
  if (framing_ && ((window && !window->frameMargins().isNull()) || !WindowManagerFrames())) EndFraming();
}

// The bounds asked for hold over those the window got while it was being framed.
void TForm::EndFraming() {
  if (!framing_) return;
  framing_ = false;
  framingLimit_.stop();
  if (WindowState() != wsNormal) return;
  if (wantedOuter_.isValid() && size() != requestedInner_) ApplyOuterSize(wantedOuter_.width(), wantedOuter_.height());
  if (position_ == poScreenCenter) CenterOnScreen();
  else if (wantedPos_) PlaceFrame(*wantedPos_);
}

void TForm::ReportResize() {
  const QSize now = Outer().size();
  if (now == reportedSize_) return;
  reportedSize_ = now;
  Raise(OnResize, this);
}

// Centred on the screen the program sees (Screen.h), as the class library centres.
void TForm::CenterOnScreen() {
  const QRect frame = Outer();
  PlaceFrame({(Screen().Width() - frame.width()) / 2, (Screen().Height() - frame.height()) / 2});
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
  setMinimumSize(inner(info.ptMinTrackSize.x, frameW), inner(info.ptMinTrackSize.y, frameH));
  setMaximumSize(inner(info.ptMaxTrackSize.x, frameW), inner(info.ptMaxTrackSize.y, frameH));
}

// Window managers place a maximized window themselves. A form whose handler gives its
// own maximized bounds gets them as a window of that size and place instead: once the
// window manager has maximized it, it is asked back to the normal state (handled in
// changeEvent), then given the maximized size, bounded by the largest tracking size
// as on the original system, at the maximized position.
void TForm::PlaceMaximized() {
  if (!placingMaximized_) return;
  const QRect bounds(limits_.ptMaxPosition.x, limits_.ptMaxPosition.y,
                     std::min(limits_.ptMaxSize.x, limits_.ptMaxTrackSize.x),
                     std::min(limits_.ptMaxSize.y, limits_.ptMaxTrackSize.y));
  SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
  placingMaximized_ = false;
  // A restore of the window manager's own may still come in: the bounds hold until it
  // has been quiet for a moment.
  maximizedBounds_ = bounds;
  maximizeSettle_.start();
  extentsCheck_.start();
}

void TForm::KeepMaximizedBounds() {
  if (!maximizedBounds_) return;
  maximizeSettle_.start();
  if (WindowState() != wsNormal || Outer() == *maximizedBounds_) return;
  QTimer::singleShot(0, this, [this] {
    if (maximizedBounds_)
      SetBounds(maximizedBounds_->left(), maximizedBounds_->top(), maximizedBounds_->width(), maximizedBounds_->height());
  });
}

// ---- settings ----

void TForm::ApplyWindowFlags() {
  const bool wasVisible = isVisible();
  Qt::WindowFlags flags = borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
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
  const QRect outer = Outer();
  borderStyle_ = style;
  if (style == bsSizeable) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ApplyWindowFlags();
  SetBounds(outer.left(), outer.top(), outer.width(), outer.height());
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

// A font given to the form reaches Qt's own widgets on it too, as it reaches the
// ParentFont controls.
void TForm::CMFontChanged() {
  setFont(Font().ToQFont());
  TControl::CMFontChanged();
}

QWidget* TForm::ClientArea() { return clientArea_ ? clientArea_ : this; }

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  if (menu_ && menu_->Bar()) menu_->Bar()->hide();
  const int clientHeight = ClientHeight();
  menu_ = menu;
  if (menu_) {
    if (!clientArea_) {
      clientArea_ = new TClientArea(this);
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
    // The menu bar shows in the system's menu font, whatever the form's font is.
    bar->setFont(gdi::TFont().ToQFont());
    bar->setFixedHeight(bar->sizeHint().height());
    bar->show();
  }
  SetClientSize(ClientWidth(), clientHeight);
}

bool TForm::Active() const { return ActiveFormRef() == this; }

// ---- events ----

void TForm::Activated() {
  TForm* previous = ActiveFormRef();
  if (previous == this) return;
  ActiveFormRef() = this;
  if (previous) Raise(previous->OnDeactivate, previous);
  Raise(OnActivate, this);
}

bool TForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Activated();
  if (e->type() == QEvent::DeferredDelete) DoDestroy();
  return TControl::event(e);
}

// Before the first window of a border style is mapped, the window manager is asked for
// the extents it will give it, so that the window appears at its outer size at once.
void TForm::AskFrameExtents() {
  if (borderStyle_ == NoBorder || !SeenExtents()[borderStyle_].isNull() || ExtentsAsked()[borderStyle_]) return;
  ExtentsAsked()[borderStyle_] = true;
  const std::optional<QMargins> answer = RequestFrameExtents(winId());
  if (!answer || answer->isNull()) return;
  SeenExtents()[borderStyle_] = *answer;
  const std::optional<QPoint> place = wantedPos_;
  if (wantedOuter_.isValid()) ApplyOuterSize(wantedOuter_.width(), wantedOuter_.height());
  if (position_ != poScreenCenter && place) PlaceFrame(*place);
}

void TForm::showEvent(QShowEvent* e) {
  TControl::showEvent(e);
  if (e->spontaneous()) return;
  AskFrameExtents();
  framing_ = borderStyle_ != NoBorder && WindowState() == wsNormal && SeenExtents()[borderStyle_].isNull();
  if (framing_) {
    framingLimit_.start();
    extentsCheck_.start();
  }
  if (position_ == poScreenCenter && WindowState() == wsNormal) CenterOnScreen();
  UpdateSizeLimits();
  Raise(OnShow, this);
}

void TForm::hideEvent(QHideEvent* e) {
  TControl::hideEvent(e);
  if (e->spontaneous()) return;
  extentsLooked_ = false;
  framing_ = false;
  framingLimit_.stop();
  if (ActiveFormRef() == this) {
    ActiveFormRef() = nullptr;
    Raise(OnDeactivate, this);
  }
  Raise(OnHide, this);
}

void TForm::LayOutMenu() {
  const int menuHeight = MenuHeight();
  if (menu_ && menu_->Bar()) menu_->Bar()->setGeometry(0, 0, width(), menuHeight);
  if (clientArea_) clientArea_->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

void TForm::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  LayOutMenu();
  if (e->spontaneous()) {
    // A size the program did not ask for is the user's or the window manager's; while
    // the window manager frames a window whose extents were not known, it is neither,
    // and the bounds asked for come again once the extents are known.
    const QSize asked = requestedInner_;
    const bool given = size() == asked;
    if (!given && !framing_) wantedOuter_ = QSize();
    FrameExtentsSeen();
    KeepMaximizedBounds();
    extentsCheck_.start();
    // The window manager has carried out the size asked for with the real extents (and
    // the extents just seen asked for no other).
    if (framing_ && given && requestedInner_ == asked && !windowHandle()->frameMargins().isNull()) EndFraming();
    if (framing_) return;
    // The window keeps its size for the program while the user drags its frame; the
    // size it is let go at is the one reported.
    if (MouseButtonDown()) dragCheck_.start();
  }
  if (isVisible() && !dragCheck_.isActive()) ReportResize();
}

void TForm::paintEvent(QPaintEvent* e) {
  // The window manager frames a window before it is first painted.
  if (!extentsLooked_) {
    extentsLooked_ = true;
    QTimer::singleShot(0, this, &TForm::FrameExtentsSeen);
  }
  QPainter(this).fillRect(e->rect(), gdi::ToQColor(Color()));
}

void TForm::moveEvent(QMoveEvent* e) {
  TControl::moveEvent(e);
  if (e->spontaneous()) {
    FrameExtentsSeen();
    KeepMaximizedBounds();
    extentsCheck_.start();
  }
}

void TForm::changeEvent(QEvent* e) {
  TControl::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange) return;
  const auto old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
  const TWindowState now = WindowState();
  // Bounds asked for before the state changed are the window manager's now.
  wantedOuter_ = QSize();
  wantedPos_.reset();
  if ((old & Qt::WindowMinimized) && now != wsMinimized && Application) Application->Restored();
  extentsCheck_.start();
  if (now == wsMaximized && customMaximized_) {
    placingMaximized_ = true;
    // Through the window, so that the normal state comes back from the window manager
    // once it has restored the window, not at once from the widget.
    QTimer::singleShot(0, this, [this] {
      if (QWindow* window = windowHandle()) window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
      else setWindowState(windowState() & ~Qt::WindowMaximized);
    });
    // Should the window manager not report back, the bounds come all the same.
    QTimer::singleShot(MaximizeWaitMs, this, &TForm::PlaceMaximized);
  } else if (now == wsNormal && placingMaximized_) {
    QTimer::singleShot(0, this, &TForm::PlaceMaximized);
  }
}

bool TForm::CloseQuery() {
  bool canClose = true;
  Raise(OnCloseQuery, this, canClose);
  return canClose;
}

TCloseAction TForm::DoClose() {
  TCloseAction action = caHide;
  Raise(OnClose, this, action);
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
