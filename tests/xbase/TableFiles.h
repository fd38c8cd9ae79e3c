#pragma once
// Copies of the fixture tables in a folder of the test's own, for tests that write or
// damage them.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace xbase::testing {

inline std::filesystem::path FixtureDir() { return std::filesystem::path(SCOLAR_TEST_FIXTURES) / "xbase"; }

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& Path() const { return path_; }
  // Copies TABLE.DBF and its .NSX and .SMT (those that exist); returns the DBF's path.
  std::string CopyTable(const std::string& table) const;

 private:
  std::filesystem::path path_;
};

std::vector<std::string> ManifestLines(const std::string& prefix);

// The dump command appending one record (FIELD=VALUE texts) to a table, as a program of
// its own, under the shim that can end or stop it before its Nth write.
struct AppendRun {
  long crashAt = 0;
  long pauseAt = 0;
  std::string trace{};
};
pid_t StartAppend(const std::string& table, const std::vector<std::string>& fields, const AppendRun& run = {});
// Its exit status; -1 when it did not exit.
int FinishAppend(pid_t pid);
inline int RunAppend(const std::string& table, const std::vector<std::string>& fields, const AppendRun& run = {}) {
  return FinishAppend(StartAppend(table, fields, run));
}
constexpr int kCrashed = 86;  // the shim's exit status

}  // namespace xbase::testing
