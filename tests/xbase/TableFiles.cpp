#include "tests/xbase/TableFiles.h"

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

}  // namespace xbase::testing
