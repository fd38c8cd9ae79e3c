#pragma once
// The run-time library's report of an error that no handler caught while the program
// starts: a box titled "Error" with the error's text; the program then ends with
// TopLevelErrorStatus.
#include <exception>

namespace vcl {

constexpr int TopLevelErrorStatus = 1;

// Reports the exception being handled (call it from a catch block).
int ReportTopLevelError(std::exception_ptr error);

}  // namespace vcl
