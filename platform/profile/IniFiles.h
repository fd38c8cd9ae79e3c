#pragma once
// Profile (INI) files, read only, with the rules of Windows: sections and keys match
// without regard to case, the first section and the first key of a name count, names
// and values are trimmed, one pair of matching quotes around a value is removed, and
// lines that are neither a section nor a key are ignored. A missing or unreadable file
// reads as empty, so every read gives its default.
//
// "The Windows folder" of a profile named without a folder is the profile folder:
// SCOLAR_PROFILE_DIR when set, else the user's configuration folder.
#include <cstddef>
#include <filesystem>
#include <string>

namespace profile {

std::filesystem::path WindowsFolder();

class TIniFile {
 public:
  // A name without a folder is looked for in WindowsFolder(). A ReadBufferSize other
  // than 0 cuts every value read to ReadBufferSize - 1 characters, as a fixed read
  // buffer of that size does.
  explicit TIniFile(const std::string& fileName, std::size_t readBufferSize = 0);

  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;

  const std::filesystem::path& FileName() const { return fileName_; }

 private:
  std::filesystem::path fileName_;
  std::size_t readBufferSize_;
};

}  // namespace profile
