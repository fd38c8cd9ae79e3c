#pragma once
// Windows ANSI (code page 1252), the single-byte text of the tables, to and from the
// program's UTF-8 strings. A character with no byte in the code page becomes '?'.
#include <string>
#include <string_view>

namespace xbase {

std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace xbase
