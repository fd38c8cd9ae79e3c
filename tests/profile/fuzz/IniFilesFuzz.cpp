// Any profile file reads without a crash or a hang, and a read buffer always bounds
// what is read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile/IniFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz-profile-" + std::to_string(::getpid()) + ".ini");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  for (const char* key : {"40718-7CD", "40718-7Long", "40718-7", ""}) {
    profile::TIniFile(file.string()).ReadString("Brennick", key, "default");
    if (profile::TIniFile(file.string(), 256).ReadString("brennick", key, "").size() > 255) std::abort();
  }
  return 0;
}
