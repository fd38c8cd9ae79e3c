#pragma once
// File names and run-time errors as the system utilities of the class library give
// them. Course discs were made for Windows, so a file is found whatever the case of
// the names in its path after the disc was mounted or copied.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace sysutils {

// An input/output error of the run-time library (a file that cannot be opened or read).
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The out-of-memory error of the run-time library.
class EOutOfMemory : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The path as it exists on this machine: each part that does not exist as written is
// matched against its folder without regard to case. Nothing when a part is missing.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& path);

// True when a regular file (not a folder) exists under that name, in any case.
bool FileExists(const std::string& fileName);

}  // namespace sysutils
