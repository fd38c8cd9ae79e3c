#include "platform/profile/IniFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/sysutils/SysUtils.h"

namespace profile {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const std::string& s) {
  const auto isBlank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  auto first = std::find_if_not(s.begin(), s.end(), isBlank);
  auto last = std::find_if_not(s.rbegin(), s.rend(), isBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::string Unquoted(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The value of the first key of that name in the first section of that name.
std::optional<std::string> FindValue(const fs::path& file, const std::string& section, const std::string& key) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  bool inSection = false, sectionSeen = false;
  while (std::getline(in, line)) {
    const std::string text = Trimmed(line);
    if (text.starts_with('[')) {
      const auto close = text.find(']');
      if (close == std::string::npos) continue;
      if (inSection) return std::nullopt;
      inSection = !sectionSeen && SameNoCase(Trimmed(text.substr(1, close - 1)), section);
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (!inSection || text.starts_with(';')) continue;
    const auto equals = text.find('=');
    if (equals == std::string::npos) continue;
    if (SameNoCase(Trimmed(text.substr(0, equals)), key)) return Unquoted(Trimmed(text.substr(equals + 1)));
  }
  return std::nullopt;
}

}  // namespace

fs::path WindowsFolder() {
  if (const char* dir = std::getenv("SCOLAR_PROFILE_DIR"); dir && *dir) return dir;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config";
  return fs::current_path();
}

TIniFile::TIniFile(const std::string& fileName, std::size_t readBufferSize)
    : fileName_(fs::path(fileName).has_parent_path() ? fs::path(fileName) : WindowsFolder() / fileName),
      readBufferSize_(readBufferSize) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const auto file = sysutils::FindFileNoCase(fileName_);
  std::string value = defaultValue;
  if (file) {
    if (auto found = FindValue(*file, section, key)) value = *found;
  }
  if (readBufferSize_ > 0 && value.size() >= readBufferSize_) value.resize(readBufferSize_ - 1);
  return value;
}

}  // namespace profile
