#pragma once
// Copies of the fixture tables in a folder of the test's own, for tests that write or
// damage them.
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

}  // namespace xbase::testing
