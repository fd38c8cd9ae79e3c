#include "startup/ScrnUtil.h"

#include <filesystem>

#include "platform/vcl/Screen.h"

bool LargeFonts = false;
std::uint8_t ResolutionClass = 0;

void ScreenUtilInit() { LargeFonts = vcl::Screen().PixelsPerInch() > 100; }

std::uint8_t GetResolutionClass(std::int32_t width, std::int32_t height) {
  if (height != 0) return height < 600 ? 0 : height >= 768 ? 2 : 1;
  return width < 800 ? 0 : width >= 1024 ? 2 : 1;
}

std::string AddBackslash(const std::string& s) {
  if (s.empty()) return s;
  switch (s.back()) {
    case '\\':
    case '/':
    case ':':
    case '\0':
      return s;
    default:
      return s + static_cast<char>(std::filesystem::path::preferred_separator);
  }
}

std::int32_t Max(std::int32_t a, std::int32_t b) { return b > a ? b : a; }

std::int32_t IntPower(std::int32_t base, std::int32_t exponent) {
  std::uint32_t result = 1;
  for (std::int32_t i = 0; i < exponent; ++i) result *= static_cast<std::uint32_t>(base);
  return static_cast<std::int32_t>(result);
}
