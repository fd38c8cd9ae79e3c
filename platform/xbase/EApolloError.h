#pragma once
// The one exception the table engine and its component layer raise. It carries a
// class name, as the error reporter shows it, and a message that says which file and
// what is wrong.
#include <stdexcept>
#include <string>

namespace xbase {

class EApolloError : public std::runtime_error {
 public:
  explicit EApolloError(const std::string& message) : std::runtime_error(message) {}
  static const char* ClassName() { return "EApolloError"; }
  std::string Message() const { return what(); }
};

}  // namespace xbase
