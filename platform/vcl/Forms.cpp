#include "platform/vcl/Forms.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"

namespace vcl {

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {}

int TForm::ShowModal() {
  modalResult_ = mrNone;
  modal_ = true;
  setWindowModality(Qt::ApplicationModal);
  show();
  while (modalResult_ == mrNone) {
    if (Application && Application->Terminated()) modalResult_ = mrCancel;
    else QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  modal_ = false;
  hide();
  setWindowModality(Qt::NonModal);
  return modalResult_;
}

void TForm::SetFixedClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::CenterOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->geometry().center());
  move(frame.topLeft());
}

void TForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  if (modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  if (Application && Application->MainForm() == this) Application->Terminate();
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
  QWidget::keyPressEvent(event);
}

}  // namespace vcl
