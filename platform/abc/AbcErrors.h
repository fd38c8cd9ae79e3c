#pragma once
// The exception of the ABC pack that replaces a caught exception by a message of the
// program's own, keeping what was caught (its class name, its message, and where it
// was replaced) as details for the error reporter.
#include <exception>
#include <stdexcept>
#include <string>

namespace abc {

class EOverrideSysError : public std::runtime_error {
 public:
  // The place of the raise is the caller's file and line.
  explicit EOverrideSysError(const std::string& message, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE());
  // Built on the exception that was caught.
  EOverrideSysError(const std::string& message, const std::exception& caught,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE());

  const std::string& CaughtClassName() const { return caughtClassName_; }
  const std::string& CaughtMessage() const { return caughtMessage_; }
  const std::string& Address() const { return address_; }
  // The lines the error reporter shows under the message; empty when nothing was caught.
  std::string DebugDetails() const;

 private:
  std::string caughtClassName_;
  std::string caughtMessage_;
  std::string address_;
};

// The readable class name of an exception object.
std::string ExceptionClassName(const std::exception& e);

}  // namespace abc
