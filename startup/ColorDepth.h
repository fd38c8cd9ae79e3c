#pragma once
// The display's colour-depth class: 1..8 for 2, 4, 16, 256, 32768, 65536 colours,
// 24 and 32 bits per pixel.
#include <cstdint>

// 0 until first computed from a device context, then fixed for the run.
extern std::uint8_t ColorDepthClass;

std::uint8_t GetColorDepthClass();
// Class 4 or more.
bool AtLeast256Colors();
// Class 4 or less: a palette device.
bool AtMost256Colors();
