#pragma once
// Watches what the user would see: every message box (title and text), every beep,
// every window shown, and every modal window with its labels. Modal windows are
// answered as a user would: a box by OK, another window by its Button1 (or by its
// close box when CloseBySystemMenu is set). The main form is closed as soon as it shows.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

namespace vcl {
class TApplication;
}

class TWindowWatcher : public QObject {
 public:
  explicit TWindowWatcher(vcl::TApplication& application);

  // "beep 48", "box TITLE|TEXT", "shown NAME", "modal NAME|CAPTION", "label NAME|TEXT",
  // and "hints PAUSE HIDEPAUSE" when the main form shows.
  std::vector<std::string> Events;
  bool CloseBySystemMenu = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchModalWindow();
  void Answer(QWidget* modal);
  void Record(const QString& kind, const QString& text);
  QTimer timer_;
  QPointer<QObject> answered_;
};
