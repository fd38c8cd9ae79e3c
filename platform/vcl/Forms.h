#pragma once
// The class library's form: a top-level window with a caption, a modal run with a
// modal result, and the rule that closing the main form ends the application.
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace vcl {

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

class TForm : public QWidget {
  Q_OBJECT
 public:
  explicit TForm(QWidget* owner = nullptr);

  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  QString Caption() const { return windowTitle(); }

  // Shows the form modally and handles messages until a modal result is set, the form
  // is closed (mrCancel) or the application is terminating (mrCancel).
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool Modal() const { return modal_; }

  // Sets the client area's size and keeps the window from being resized.
  void SetFixedClientSize(int width, int height);
  void CenterOnScreen();

  // The buttons that Enter and Esc press, as their Default and Cancel settings say.
  void SetDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
  void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Enter and Esc press the default and cancel buttons; an Alt+character nobody took
  // goes to the form's controls as a dialog character.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int modalResult_ = mrNone;
  bool modal_ = false;
  QPointer<QAbstractButton> defaultButton_;
  QPointer<QAbstractButton> cancelButton_;
};

}  // namespace vcl
