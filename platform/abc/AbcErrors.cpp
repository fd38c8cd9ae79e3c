#include "platform/abc/AbcErrors.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace abc {
namespace {

std::string Where(const char* file, int line) { return std::string(file) + ":" + std::to_string(line); }

}  // namespace

EOverrideSysError::EOverrideSysError(const std::string& message, const char* file, int line)
    : std::runtime_error(message), address_(Where(file, line)) {}

EOverrideSysError::EOverrideSysError(const std::string& message, const std::exception& caught,
                                     const char* file, int line)
    : std::runtime_error(message),
      caughtClassName_(ExceptionClassName(caught)),
      caughtMessage_(caught.what()),
      address_(Where(file, line)) {}

std::string EOverrideSysError::DebugDetails() const {
  if (caughtClassName_.empty()) return {};
  return "Exception class: " + caughtClassName_ + "\nMessage: " + caughtMessage_ +
         "\nAddress: " + address_;
}

std::string ExceptionClassName(const std::exception& e) {
  const char* mangled = typeid(e).name();
#if __has_include(<cxxabi.h>)
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : mangled;
#else
  return mangled;
#endif
}

}  // namespace abc
