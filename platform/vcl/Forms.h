#pragma once
// The class library's form: a top-level window that is also a control, so that its
// colour and font reach the controls on it that take their parent's (ParentColor,
// ParentFont). A form paints its own colour (clBtnFace unless set); Qt's own widgets
// on it see that colour, and a font given to the form.
//
// Bounds are OUTER bounds, as the class library's are: Left, Top, Width, Height and
// SetBounds include the window system's frame and caption. ClientWidth, ClientHeight
// and SetClientSize give the area inside, below the main menu when the form has one.
// The frame's extents come from the window system once the window is mapped; before
// that, the extents last seen for a window of the same border style stand in (for the
// first one, those the window manager says it will give), and the bounds are
// corrected when the real extents become known. Sizes the window manager gives a
// window before it has framed it are its own, not the user's: they raise no OnResize,
// and the bounds asked for come again.
//
// Life cycle, in the class library's order:
//   OnCreate    raised by DoCreate(), which NewForm(), MakeForm() and
//               TApplication::CreateForm() call once the whole form is constructed, as
//               the class library raises it once the form description is read. A form
//               made with plain `new` gets no OnCreate unless DoCreate() is called.
//   OnShow      each time the form is shown (before it appears); OnHide when hidden.
//   OnActivate  each time the form becomes the application's active form;
//               OnDeactivate when another form of the application takes that place.
//   OnResize    each time the outer size changes (by the program or the user).
//   OnCloseQuery, OnClose   on Close() and the close box; OnClose may refuse (caNone).
//   OnDestroy   raised by FreeForm() (also through TFormPtr, Release(), deleteLater()
//               and the application's shut-down) while the derived form and its controls are
//               still whole; the forms it owns are freed the same way after it. A form
//               deleted with plain `delete` gets no OnDestroy.
// Exceptions that escape OnCreate and OnDestroy go to the application's
// HandleException, as the class library's do; the others reach it through the event
// dispatch.
#include <QAbstractButton>
#include <QIcon>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/gdi/Types.h"
#include "platform/vcl/Controls.h"

class QWidget;

namespace vcl {

class TMainMenu;

// Places a control of a form as the form's description gives it: by its name, at its
// bounds, with its hint. Constructor arguments come before the parent, as Qt takes them.
template <class Control, class... Args>
Control* PlaceControl(QWidget* parent, const char* name, QRect bounds, const QString& hint,
                      Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  control->setObjectName(name);
  control->setGeometry(bounds);
  control->setToolTip(hint);
  return control;
}

enum TModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7
};

// The form border styles continue the controls' TBorderStyle (bsNone = 0, bsSingle = 1).
enum TFormBorderStyle : std::uint8_t { bsSizeable = 2, bsDialog = 3 };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TPosition : std::uint8_t { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(QObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(QObject* sender, bool& canClose)>;

// The size-limits message's record (WM_GETMINMAXINFO), outer sizes in pixels.
struct TMinMaxInfo {
  gdi::TPoint ptReserved;
  gdi::TPoint ptMaxSize;       // the maximized window's size
  gdi::TPoint ptMaxPosition;   // the maximized window's top-left corner
  gdi::TPoint ptMinTrackSize;  // the smallest size the user can drag it to
  gdi::TPoint ptMaxTrackSize;  // the largest
};

class TForm : public TControl {
  Q_OBJECT
 public:
  explicit TForm(QWidget* owner = nullptr);
  ~TForm() override;

  // Raises OnCreate, once; see the header comment.
  void DoCreate();
  // Raises OnDestroy, once; FreeForm() calls it.
  void DoDestroy();

  // Outer bounds (frame and caption included).
  int Left() const { return Outer().left(); }
  int Top() const { return Outer().top(); }
  int Width() const { return Outer().width(); }
  int Height() const { return Outer().height(); }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  void SetBounds(int left, int top, int width, int height) override;
  // The client area: inside the frame, below the main menu.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  void SetClientSize(int width, int height);
  gdi::TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
  // The frame's extents as known now (see the header comment).
  QMargins FrameExtents() const;
  // The widget that holds the form's controls: the form itself, or the area below the
  // main menu once a menu is set (SetMenu moves the controls made before into it).
  QWidget* ClientArea();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  void SetBorderStyle(TBorderStyle style) { SetBorderStyle(static_cast<TFormBorderStyle>(style)); }
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  // Applied each time the form is shown.
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  // Places the outer frame in the middle of the screen.
  void CenterOnScreen();

  // The colour the form paints and its ParentColor controls take.
  void SetColor(gdi::TColor color);
  QIcon Icon() const { return windowIcon(); }
  void SetIcon(const QIcon& icon) { setWindowIcon(icon); }
  // Stored as the form description has it; sizes are never scaled here.
  bool Scaled = true;

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);

  bool Active() const;
  // Makes the form visible and brings it to the front, also when it shows already.
  void Show() {
    SetVisible(true);
    BringToFront();
  }
  // Closes the form as its close box does: asks OnCloseQuery and OnClose, then hides it
  // (the main form ends the application; caFree frees the form; caMinimize minimizes).
  void Close();
  // Frees the form (with its OnDestroy) once the current event has been handled; so
  // does deleteLater().
  void Release();

  // Shows the form modally and handles messages until a modal result is set (and
  // OnClose does not refuse), the form is closed (mrCancel) or the application is
  // terminating (mrCancel).
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool Modal() const { return modal_; }

  // Asks WMGetMinMaxInfo and carries its limits onto the window; done whenever the form
  // is shown or its bounds or border change.
  void UpdateSizeLimits();

  // The buttons that Enter and Esc press, as their Default and Cancel settings say.
  void SetDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
  void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnResize;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  TNotifyEvent OnDestroy;

 protected:
  // The size-limits message. The record comes filled with the window system's values;
  // what the handler leaves in it is carried onto the window (UpdateSizeLimits).
  virtual void WMGetMinMaxInfo(TMinMaxInfo& info);
  void CMTextChanged() override;
  void CMFontChanged() override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Enter and Esc press the default and cancel buttons; an Alt+character nobody took
  // goes to the form's controls as a dialog character.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect Outer() const;
  int MenuHeight() const;
  void LayOutMenu();
  void ApplyWindowFlags();
  void ApplyOuterSize(int width, int height);
  void PlaceFrame(QPoint topLeft);
  void FrameExtentsSeen();
  void WindowSystemQuiet();
  void EndFraming();
  void AskFrameExtents();
  void ReportResize();
  void Activated();
  bool CloseQuery();
  TCloseAction DoClose();
  void PlaceMaximized();
  void KeepMaximizedBounds();
  void ConfirmServerSize();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TFormStyle formStyle_ = fsNormal;
  TPosition position_ = poDesigned;
  TMainMenu* menu_ = nullptr;
  QWidget* clientArea_ = nullptr;
  // The outer size the program asked for; it stands until the window system reports one.
  QSize wantedOuter_;
  // The frame extents the size was last worked out with.
  QMargins appliedExtents_;
  // The size inside the frame the program last asked for.
  QSize requestedInner_;
  std::optional<QPoint> wantedPos_;
  bool extentsLooked_ = false;
  // From the showing of a window whose extents were not known until the window manager
  // has framed it at the bounds asked for: the sizes it gives meanwhile are no user's
  // resize.
  bool framing_ = false;
  QTimer framingLimit_;
  QSize reportedSize_;
  TMinMaxInfo limits_{};
  bool customMaximized_ = false;
  // Between the window manager's maximizing and the handler's bounds (PlaceMaximized).
  bool placingMaximized_ = false;
  std::optional<QRect> maximizedBounds_;
  QTimer maximizeSettle_;
  QTimer extentsCheck_;
  QTimer serverSizeCheck_;
  QTimer dragCheck_;
  int serverSizeChecksLeft_ = 0;
  bool created_ = false;
  bool destroyed_ = false;
  int modalResult_ = mrNone;
  bool modal_ = false;
  QPointer<QAbstractButton> defaultButton_;
  QPointer<QAbstractButton> cancelButton_;
};

// Frees a form as the class library does (see the header comment).
void FreeForm(TForm* form);

struct TFormDeleter {
  void operator()(TForm* form) const { FreeForm(form); }
};
template <class Form>
using TFormPtr = std::unique_ptr<Form, TFormDeleter>;

// Constructs a form and raises its OnCreate.
template <class Form, class... Args>
Form* NewForm(Args&&... args) {
  auto* form = new Form(std::forward<Args>(args)...);
  form->DoCreate();
  return form;
}

// A form freed with its OnDestroy when the pointer goes (a modal dialog of a command).
template <class Form, class... Args>
TFormPtr<Form> MakeForm(Args&&... args) {
  return TFormPtr<Form>(NewForm<Form>(std::forward<Args>(args)...));
}

}  // namespace vcl
