/*
 * Sorts the screen's color count into a class from 1 to 8, kept in a global once computed, and
 * answers the 256-color questions from it.
 */
#include "startup/ColorDepth.h"

#include "platform/vcl/Screen.h"
#include "startup/ScrnUtil.h"

std::uint8_t ColorDepthClass = 0;

namespace {

constexpr std::uint8_t NoDeviceContextClass = 3;
constexpr std::uint8_t PaletteDeviceMaxClass = 4;

std::int64_t ColorCount(int bits, int planes) {
  if (planes == 1 || bits == 1) return std::uint32_t{1} << ((planes * bits) % 32);
  return static_cast<std::uint32_t>(IntPower(IntPower(2, bits), planes));
}

std::uint8_t ClassOfCount(std::int64_t count) {
  switch (count) {
    case 2: return 1;
    case 4: return 2;
    case 16: return 3;
    case 256: return 4;
    case 32768: return 5;
    case 65536: return 6;
    case 16777216: return 7;
    // Unlisted counts fall to a neighbor: 8 gives 3, 4096 gives 4.
    default: return count <= 16 ? 3 : 4;
  }
}

}  // namespace

std::uint8_t GetColorDepthClass() {
  if (ColorDepthClass != 0) return ColorDepthClass;
  const vcl::ScreenFacts& screen = vcl::Screen().Facts();
  // This answer is not stored, so a later call asks the screen again.
  if (!screen.HasDeviceContext) return NoDeviceContextClass;
  // 32 bits bypass the count: with one plane the shift would wrap to 0, giving 1 color and class
  // 3.
  ColorDepthClass = screen.BitsPerPixel == 32 ? 8 : ClassOfCount(ColorCount(screen.BitsPerPixel, screen.Planes));
  return ColorDepthClass;
}

bool AtLeast256Colors() {
  const std::uint8_t depth = GetColorDepthClass();
  return depth >= 4 && depth <= 8;
}

bool AtMost256Colors() { return GetColorDepthClass() <= PaletteDeviceMaxClass; }
