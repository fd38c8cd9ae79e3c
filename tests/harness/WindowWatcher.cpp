#include "tests/harness/WindowWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>
#include <vector>

#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"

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
    std::vector<std::pair<QString, QString>> labels;
    for (const QLabel* label : modal->findChildren<QLabel*>()) labels.emplace_back(label->objectName(), label->text());
    for (const vcl::TLabel* label : modal->findChildren<vcl::TLabel*>())
      labels.emplace_back(label->objectName(), label->Caption());
    std::sort(labels.begin(), labels.end());
    for (const auto& [name, text] : labels) Record("label", name + "|" + text);
  }
  QTimer::singleShot(0, modal, [this, modal] { Answer(modal); });
}

void TWindowWatcher::Answer(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) return box->done(QMessageBox::Ok);
  auto* ok = modal->findChild<vcl::TButton*>("Button1");
  if (CloseBySystemMenu || !ok) modal->close();
  else ok->Click();
}
