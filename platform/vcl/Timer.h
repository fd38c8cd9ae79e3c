#pragma once
// The class library's timer component: OnTimer runs every Interval milliseconds
// while Enabled, through the message queue of the user-interface thread. A timer may
// be destroyed, and its owner too, from inside its own OnTimer.
#include <functional>
#include <memory>

class QTimer;

namespace vcl {

class TTimer {
 public:
  TTimer();
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  // Restarts the count when the timer is enabled, as the class library does.
  void SetInterval(int milliseconds);

  std::function<void()> OnTimer;

 private:
  void Update();
  void Fire();

  QTimer* timer_;
  bool enabled_ = true;
  int interval_ = 1000;
  bool firing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vcl
