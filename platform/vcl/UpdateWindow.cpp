#include "platform/vcl/UpdateWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace vcl {

void UpdateWindow(QWidget* window) {
  QElapsedTimer waited;
  waited.start();
  while (window->isVisible() && window->windowHandle() && !window->windowHandle()->isExposed() &&
         waited.elapsed() < MaxMapWait.count()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  window->repaint();
}

}  // namespace vcl
