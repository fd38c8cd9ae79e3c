#include "tests/harness/WindowWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "platform/vcl/Application.h"

TWindowWatcher::TWindowWatcher(vcl::TApplication& application) {
  connect(&application, &vcl::TApplication::messageBoxShown, this,
          [this](const QString& caption, const QString& text) { Record("box", caption + "|" + text); });
  connect(&application, &vcl::TApplication::beeped, this,
          [this](unsigned type) { Record("beep", QString::number(type)); });
  qApp->installEventFilter(this);
  connect(&timer_, &QTimer::timeout, this, &TWindowWatcher::WatchModalWindow);
  timer_.start(20);
}

void TWindowWatcher::Record(const QString& kind, const QString& text) {
  Events.push_back((kind + " " + text).toStdString());
}

bool TWindowWatcher::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::Show && widget && widget->isWindow() && !qobject_cast<QMessageBox*>(widget)) {
    Record("shown", widget->objectName());
    if (widget == vcl::Application->MainForm()) {
      Record("hints", QStringLiteral("%1 %2").arg(vcl::Application->HintPause).arg(vcl::Application->HintHidePause));
      QTimer::singleShot(0, widget, [widget] { widget->close(); });
    }
  }
  return false;
}

void TWindowWatcher::WatchModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == answered_) return;
  answered_ = modal;
  if (!qobject_cast<QMessageBox*>(modal)) {
    Record("modal", modal->objectName() + "|" + modal->windowTitle());
    auto labels = modal->findChildren<QLabel*>();
    std::sort(labels.begin(), labels.end(), [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
    for (const QLabel* label : labels) Record("label", label->objectName() + "|" + label->text());
  }
  QTimer::singleShot(0, modal, [this, modal] { Answer(modal); });
}

void TWindowWatcher::Answer(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) return box->done(QMessageBox::Ok);
  auto* ok = modal->findChild<QPushButton*>("Button1");
  if (CloseBySystemMenu || !ok) modal->close();
  else ok->click();
}
