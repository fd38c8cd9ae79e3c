#pragma once
// Runs the program in a child process of the test program itself: the child calls the
// program's main block with a TWindowWatcher attached and prints what it saw, so that
// the parent asserts on a real run (its own process, its own exit routines).
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vcl {
class TApplication;
}

struct TChildResult {
  int ExitCode = -1;
  std::vector<std::string> Events;
  std::map<std::string, std::string> State;
  double Seconds = 0;
  std::string Errors;
};

// Options of the child's watcher, passed through its environment.
inline constexpr const char* CloseBySystemMenuVariable = "SCOLAR_TEST_CLOSE_BY_SYSTEM_MENU";

// Parent side: runs this executable as a child with the program's parameters.
TChildResult RunChild(const QStringList& programArgs, const QProcessEnvironment& environment);

using TRunProgram = std::function<int(int, char**, const std::function<void(vcl::TApplication&)>&)>;
using TStateReport = std::function<std::map<std::string, std::string>()>;

// Child side: true when argv asks for a child run; then *status is the program's
// exit status after its events and state were printed.
bool RunAsChild(int argc, char** argv, const TRunProgram& runProgram, const TStateReport& state, int* status);
