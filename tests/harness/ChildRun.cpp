#include "tests/harness/ChildRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "tests/harness/WindowWatcher.h"

namespace {

constexpr const char* ChildFlag = "--run-program";

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

void ReadChildOutput(const std::string& output, TChildResult& result) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with("EV ")) {
      result.Events.push_back(Unescaped(line.substr(3)));
    } else if (line.starts_with("ST ")) {
      const auto equals = line.find('=');
      if (equals != std::string::npos) result.State[line.substr(3, equals - 3)] = Unescaped(line.substr(equals + 1));
    }
  }
}

}  // namespace

TChildResult RunChild(const QStringList& programArgs, const QProcessEnvironment& environment) {
  QProcess child;
  child.setProcessEnvironment(environment);
  const auto start = std::chrono::steady_clock::now();
  child.start(QCoreApplication::applicationFilePath(), QStringList{ChildFlag} + programArgs);
  TChildResult result;
  if (!child.waitForFinished(60000)) {
    child.kill();
    child.waitForFinished();
    result.Errors = "the program did not end within 60 s\n";
  }
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.ExitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  result.Errors += child.readAllStandardError().toStdString();
  ReadChildOutput(child.readAllStandardOutput().toStdString(), result);
  return result;
}

bool RunAsChild(int argc, char** argv, const TRunProgram& runProgram, const TStateReport& state, int* status) {
  if (argc < 2 || std::string(argv[1]) != ChildFlag) return false;
  std::vector<char*> programArgv{argv[0]};
  programArgv.insert(programArgv.end(), argv + 2, argv + argc);
  programArgv.push_back(nullptr);
  int programArgc = argc - 1;

  std::unique_ptr<TWindowWatcher> watcher;
  *status = runProgram(programArgc, programArgv.data(), [&](vcl::TApplication& application) {
    watcher = std::make_unique<TWindowWatcher>(application);
    watcher->CloseBySystemMenu = std::getenv(CloseBySystemMenuVariable) != nullptr;
  });
  for (const std::string& event : watcher->Events) std::printf("EV %s\n", Escaped(event).c_str());
  for (const auto& [key, value] : state()) std::printf("ST %s=%s\n", key.c_str(), Escaped(value).c_str());
  std::fflush(stdout);
  watcher.reset();
  return true;
}
