#include "platform/abc/AbcErrors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace abc {
namespace {

std::string Where(const std::source_location& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line());
}

}  // namespace

EOverrideSysError::EOverrideSysError(const std::string& message, std::source_location where)
    : std::runtime_error(message), address_(Where(where)) {}

EOverrideSysError::EOverrideSysError(const std::string& message, const std::exception& caught,
                                     std::source_location where)
    : std::runtime_error(message),
      caughtClassName_(ExceptionClassName(caught)),
      caughtMessage_(caught.what()),
      address_(Where(where)) {}

std::string EOverrideSysError::DebugDetails() const {
  if (caughtClassName_.empty()) return {};
  return "Exception class: " + caughtClassName_ + "\nMessage: " + caughtMessage_ +
         "\nAddress: " + address_;
}

std::string ExceptionClassName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace abc
