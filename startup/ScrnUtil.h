#pragma once
// Screen and memory utilities: the large-fonts flag, the resolution class, guarded
// memory, the trailing separator of folder names and two integer helpers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sysutils/SysUtils.h"

// True when the screen has more than 100 logical pixels per inch (vertically).
extern bool LargeFonts;
// 0, 1 or 2 (working sizes 640 x 480, 800 x 600, 1024 x 768); set by the main block.
extern std::uint8_t ResolutionClass;

// The start-up step of the unit: sets LargeFonts.
void ScreenUtilInit();

// The height decides when it is given (not 0), else the width.
std::uint8_t GetResolutionClass(std::int32_t width, std::int32_t height);

// Allocates size bytes into p; false (p untouched) when no block was obtained.
template <class T>
bool TryGetMem(T*& p, std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) return false;
  p = static_cast<T*>(block);
  return true;
}

// As TryGetMem, but a failure raises EOutOfMemory "Unable to allocate requested memory!".
template <class T>
void GetMemChecked(T*& p, std::size_t size) {
  if (!TryGetMem(p, size)) throw sysutils::EOutOfMemory("Unable to allocate requested memory!");
}

template <class T>
void FreeMemAndNil(T*& p) {
  if (!p) return;
  std::free(p);
  p = nullptr;
}

// s with the platform's folder separator added, unless s is empty or already ends in
// a backslash, a slash, a colon or the character 0.
std::string AddBackslash(const std::string& s);

std::int32_t Max(std::int32_t a, std::int32_t b);
// base multiplied by itself exponent times (1 for an exponent of 0 or less); the
// product wraps around at 32 bits, which the colour count of deep modes relies on.
std::int32_t IntPower(std::int32_t base, std::int32_t exponent);
