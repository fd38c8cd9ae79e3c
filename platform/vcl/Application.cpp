#include "platform/vcl/Application.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

#include "platform/vcl/ExitProcs.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

const QEvent::Type QuitRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

// Room for the caption's icon and three buttons, in heights of the caption font.
constexpr int CaptionFurniture = 6;

// A message box is at least as wide as its title needs beside the caption's icon and
// buttons, as the system's boxes are; Qt's own allowance cuts a long title short.
void MakeRoomForTitle(QMessageBox& box, const QString& caption) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(caption) + CaptionFurniture * metrics.height();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// Qt application whose event dispatch reports escaping exceptions the way the class
// library does: to the application object, after which the program goes on.
class ReportingQtApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      if (Application) Application->HandleException(e);
    }
    return false;
  }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
  for (int i = 0; i < argc; ++i) arguments_.append(QString::fromLocal8Bit(argv[i]));
  qtArgc_ = std::min(argc, 1);
  if (!QCoreApplication::instance()) ownedQt_ = std::make_unique<ReportingQtApplication>(qtArgc_, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Application = this;
  hints_ = MakeHintManager(*this);
}

TApplication::~TApplication() {
  hints_.reset();
  DestroyForms();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Terminate() {
  if (quitPosted_) return;
  quitPosted_ = true;
  QCoreApplication::postEvent(this, new QEvent(QuitRequest));
}

bool TApplication::event(QEvent* e) {
  if (e->type() != QuitRequest) return QObject::event(e);
  terminated_ = true;
  emit terminating();
  return true;
}

void TApplication::ProcessMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Run() {
  AddExitProc([this] { DestroyForms(); });
  if (mainForm_) mainForm_->show();
  while (!terminated_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TApplication::AdoptForm(QWidget* form) {
  OwnForm(form);
  if (!mainForm_) mainForm_ = form;
}

void TApplication::OwnForm(QWidget* form) { forms_.emplace_back(form); }

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    QPointer<QWidget> form = forms_.back();
    forms_.pop_back();
    if (auto* vclForm = qobject_cast<TForm*>(form.data())) FreeForm(vclForm);
    else delete form.data();
  }
}

void TApplication::Restored() {
  if (OnRestore) OnRestore(this);
}

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  QMessageBox box;
  box.setObjectName("MessageBox");
  box.setWindowTitle(caption);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  if (flags & MB_ICONASTERISK) box.setIcon(QMessageBox::Information);
  else if (flags & MB_ICONEXCLAMATION) box.setIcon(QMessageBox::Warning);
  MakeRoomForTitle(box, caption);
  emit messageBoxShown(caption, text);
  box.exec();
  return IDOK;
}

void TApplication::HandleException(const std::exception& e) {
  if (OnException) OnException(e);
  else MessageBox(QString::fromUtf8(e.what()), Title);
}

int TApplication::ParamCount() const { return std::max(static_cast<int>(arguments_.size()) - 1, 0); }

QString TApplication::ParamStr(int index) const {
  return index >= 0 && index < arguments_.size() ? arguments_[index] : QString();
}

void MessageBeep(unsigned type) {
  QApplication::beep();
  if (Application) emit Application->beeped(type);
}

}  // namespace vcl
