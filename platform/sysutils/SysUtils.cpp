#include "platform/sysutils/SysUtils.h"

#include <algorithm>
#include <cctype>

namespace sysutils {

namespace fs = std::filesystem;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::optional<fs::path> FindEntryNoCase(const fs::path& folder, const fs::path& name) {
  std::error_code error;
  const fs::path exact = folder / name;
  if (fs::exists(exact, error)) return exact;
  const fs::path where = folder.empty() ? fs::path(".") : folder;
  for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
    if (SameNoCase(it->path().filename().string(), name.string())) return folder / it->path().filename();
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindFileNoCase(const fs::path& path) {
  fs::path found = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    if (part == "." || part == ".." || part.empty()) {
      found /= part;
      continue;
    }
    auto entry = FindEntryNoCase(found, part);
    if (!entry) return std::nullopt;
    found = *entry;
  }
  return found;
}

bool FileExists(const std::string& fileName) {
  if (fileName.empty()) return false;
  const auto found = FindFileNoCase(fileName);
  std::error_code error;
  return found && fs::is_regular_file(*found, error);
}

}  // namespace sysutils
