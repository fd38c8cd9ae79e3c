#include "tests/xbase/TableFiles.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace xbase::testing {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "xbase-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

ScratchDir::~ScratchDir() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::string ScratchDir::CopyTable(const std::string& table) const {
  for (const char* extension : {".DBF", ".NSX", ".SMT"}) {
    const auto from = FixtureDir() / (table + extension);
    if (std::filesystem::exists(from)) std::filesystem::copy_file(from, path_ / (table + extension));
  }
  return (path_ / (table + ".DBF")).string();
}

std::vector<std::string> ManifestLines(const std::string& prefix) {
  std::ifstream in(FixtureDir() / "MANIFEST.TXT");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

pid_t StartAppend(const std::string& table, const std::vector<std::string>& fields, const AppendRun& run) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("LD_PRELOAD", WRITE_FAULT_SHIM, 1);
  if (run.crashAt > 0) setenv("XB_CRASH_AT", std::to_string(run.crashAt).c_str(), 1);
  if (run.pauseAt > 0) setenv("XB_PAUSE_AT", std::to_string(run.pauseAt).c_str(), 1);
  if (!run.trace.empty()) setenv("XB_TRACE", run.trace.c_str(), 1);
  std::vector<std::string> args{XBDUMP, "--append", table};
  args.insert(args.end(), fields.begin(), fields.end());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  execv(XBDUMP, argv.data());
  _exit(127);
}

int FinishAppend(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace xbase::testing
