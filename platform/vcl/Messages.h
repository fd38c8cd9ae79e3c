#pragma once
// Window messages by their Windows numbers, and the class library's component
// messages. The layer translates Qt's events into them where the program reasons in
// messages (the hint window's message tests and window procedure).
#include <cstdint>

namespace vcl {

struct TMessage {
  unsigned Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
  bool Handled = false;
};

enum : unsigned {
  WM_SETFOCUS = 0x0007, WM_ERASEBKGND = 0x0014, WM_NCMOUSEMOVE = 0x00A0,
  WM_KEYFIRST = 0x0100, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105, WM_KEYLAST = 0x0108, WM_COMMAND = 0x0111,
  WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209,
};

// The component messages of this platform.
enum : unsigned {
  CM_BASE = 0xB000, CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1, CM_DIALOGCHAR = CM_BASE + 6,
  CM_FONTCHANGED = CM_BASE + 14, CM_TEXTCHANGED = CM_BASE + 18, CM_APPKEYDOWN = CM_BASE + 22,
  CM_APPSYSCOMMAND = CM_BASE + 23,
};

// The mouse position of a mouse message, as the message carries it.
constexpr std::intptr_t MakeMouseParam(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                                    static_cast<std::uint16_t>(x));
}
constexpr int MouseX(std::intptr_t param) { return static_cast<std::int16_t>(param & 0xFFFF); }
constexpr int MouseY(std::intptr_t param) { return static_cast<std::int16_t>((param >> 16) & 0xFFFF); }

}  // namespace vcl
