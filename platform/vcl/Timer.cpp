#include "platform/vcl/Timer.h"

#include <QTimer>

namespace vcl {

TTimer::TTimer() : timer_(new QTimer) {
  // Qt's coarse timers may come 5% early; the class library's never come early.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Fire(); });
  Update();
}

TTimer::~TTimer() {
  *alive_ = false;
  timer_->stop();
  // Inside its own tick the Qt timer is still being dispatched: let Qt free it.
  if (firing_) timer_->deleteLater();
  else delete timer_;
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Update();
}

void TTimer::Update() {
  timer_->stop();
  if (enabled_ && interval_ > 0) timer_->start(interval_);
}

void TTimer::Fire() {
  if (!OnTimer) return;
  // The handler may free this timer, so it runs from a copy and nothing of the timer
  // is touched after it unless the timer is still there.
  const std::shared_ptr<bool> alive = alive_;
  const std::function<void()> handler = OnTimer;
  firing_ = true;
  handler();
  if (*alive) firing_ = false;
}

}  // namespace vcl
