#pragma once
// The window system's UpdateWindow: the window's pending paint done at once. A window
// shown a moment ago is on the screen only once the window manager has mapped it, so
// that is waited for first (handling the window system's messages), for at most
// MaxMapWait.
#include <chrono>

class QWidget;

namespace vcl {

inline constexpr std::chrono::milliseconds MaxMapWait{1000};

void UpdateWindow(QWidget* window);

}  // namespace vcl
