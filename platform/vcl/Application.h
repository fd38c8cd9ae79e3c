#pragma once
// The application object of the class library, over Qt.
//
// Terminating follows the class library: Terminate() only posts a quit request; the
// application counts as Terminated() once a message loop, a modal loop or
// ProcessMessages() has taken that request from the queue. Exceptions that escape an
// event handler reach HandleException() (or OnException) instead of ending the run.
#include <QObject>
#include <QPointer>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Hints.h"

class QApplication;

namespace vcl {

// Message box flags and results, with the values of the Windows API.
enum : unsigned { MB_OK = 0x0, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40 };
enum : int { IDOK = 1 };

class TApplication : public QObject {
  Q_OBJECT
 public:
  // Creates the Qt application too when none exists yet. The command line is the
  // program's own: the toolkit gets none of it, so words such as "-platform" or
  // "-reverse" are parameters like any other.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();

  // Posts the quit request; see the header comment.
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Handles every message already queued, without waiting for more.
  void ProcessMessages();
  // The message loop: shows the main form, then handles messages until terminated.
  // Registers the destruction of the application's forms as an exit routine first.
  void Run();

  // Creates a form (raising its OnCreate, Forms.h) and takes ownership of it; the first
  // one created becomes the main form once its creation is over.
  template <class Form, class... Args>
  Form* CreateForm(Args&&... args) {
    auto* form = NewForm<Form>(std::forward<Args>(args)...);
    AdoptForm(form);
    return form;
  }
  void AdoptForm(QWidget* form);
  // Takes ownership of a form created with the application as owner; unlike
  // CreateForm, this never makes it the main form.
  void OwnForm(QWidget* form);
  // Frees the forms still alive, last created first (FreeForm: each raises OnDestroy).
  void DestroyForms();
  QWidget* MainForm() const { return mainForm_; }

  QString Title;
  // The application's icon; forms copy it where their description says so.
  QIcon Icon;
  // Raised when a minimized window of the application is restored.
  TNotifyEvent OnRestore;
  void Restored();
  int HintPause = 500;
  int HintHidePause = 2500;

  // Hints (Hints.h). Switching ShowHint off frees the hint window; switching it on
  // makes one of the hint window class installed then.
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  const THintWindowClass& HintWindowClass() const { return hintWindowClass_; }
  void SetHintWindowClass(THintWindowClass windowClass) { hintWindowClass_ = std::move(windowClass); }
  THintWindow* HintWindow() const;
  void CancelHint();
  TShowHintEvent OnShowHint;
  gdi::TColor HintColor = gdi::clInfoBk;

  // The application's message box: a modal box with the title, the text and OK.
  int MessageBox(const QString& text, const QString& caption, unsigned flags = MB_OK);

  // What reports an exception that escaped an event handler. The default shows the
  // exception's text in the application's message box.
  std::function<void(const std::exception&)> OnException;
  void HandleException(const std::exception& e);

  // The command line as the class library gives it: ParamStr(0) is the program.
  int ParamCount() const;
  QString ParamStr(int index) const;

 signals:
  // Every message box shown, so that observers (tests, the splash window) can see it.
  void messageBoxShown(const QString& caption, const QString& text);
  void terminating();
  // Every system beep (MessageBeep), with its type.
  void beeped(unsigned type);

 protected:
  bool event(QEvent* e) override;

 private:
  QStringList arguments_;
  int qtArgc_ = 1;
  std::unique_ptr<QApplication> ownedQt_;
  std::vector<QPointer<QWidget>> forms_;
  QPointer<QWidget> mainForm_;
  bool terminated_ = false;
  bool quitPosted_ = false;
  bool showHint_ = true;
  THintWindowClass hintWindowClass_ = HintWindowClassOf<vcl::THintWindow>();
  std::shared_ptr<THintManager> hints_;
};

// The system's beep of the given type (MB_OK, MB_ICONASTERISK, MB_ICONEXCLAMATION).
void MessageBeep(unsigned type);

// The one application object, as the class library has it; set by its constructor.
extern TApplication* Application;

}  // namespace vcl
