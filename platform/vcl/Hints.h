#pragma once
// The application's hints. An application-wide event filter finds the control under
// a resting mouse that has a hint text (its tool tip, up to a "|") and shows hints on,
// or the menu item with one (Menus.h); it waits HintPause, asks OnShowHint, and shows
// the hint in a window of the installed hint window class; it hides it after
// HintHidePause, when the mouse leaves the control's cursor rectangle, and on every
// message the window's IsHintMsg names.
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Messages.h"

namespace vcl {

struct THintInfo {
  QWidget* HintControl = nullptr;
  // Where the hint goes, on the screen: below the cursor.
  QPoint HintPos;
  int HintMaxWidth = 0;
  gdi::TColor HintColor = gdi::clInfoBk;
  // In the hint control's client coordinates.
  QRect CursorRect;
  QPoint CursorPos;
};

// The application's hint window: a borderless pop-up that shows without taking the
// focus. Its Qt events reach WndProc as messages.
class THintWindow : public TCustomControl {
  Q_OBJECT
 public:
  explicit THintWindow(QObject* owner);

  // Shows the hint at rect (screen coordinates).
  virtual void ActivateHint(const gdi::TRect& rect, const QString& hint);
  // The hint text measured with the window's canvas font, wrapped at maxWidth, plus 6
  // pixels of width and 2 of height, at (0, 0).
  virtual gdi::TRect CalcHintRect(int maxWidth, const QString& hint);
  // Whether the message cancels the hint.
  virtual bool IsHintMsg(const TMessage& msg);
  QObject* Owner() const { return owner_; }

 protected:
  // The window procedure: a message left unhandled goes to the default handling.
  virtual void WndProc(TMessage& msg);
  void Paint() override;
  bool event(QEvent* event) override;

 private:
  QObject* owner_;
};

using THintWindowClass = std::function<THintWindow*(QObject* owner)>;

template <class Window>
THintWindowClass HintWindowClassOf() {
  return [](QObject* owner) -> THintWindow* { return new Window(owner); };
}

using TShowHintEvent = std::function<void(QString& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class TApplication;

// The machinery behind TApplication's hint members.
class THintManager;
std::shared_ptr<THintManager> MakeHintManager(TApplication& application);

// The message number of a Qt event, or 0 when it has none.
unsigned MessageOf(const QEvent& event);

}  // namespace vcl
