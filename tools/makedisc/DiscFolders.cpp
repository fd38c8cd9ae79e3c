#include "tools/makedisc/DiscFolders.h"

namespace fs = std::filesystem;

TDiscLayout DiscLayoutUnder(const fs::path& out) {
  return {out / "CDROM", out / "STUDENTS", out / "OTHERSTU", out / "PROFILE"};
}

void MakeDiscFolders(const TDiscLayout& layout) {
  fs::create_directories(layout.Disc / "IMAGES");
  fs::create_directories(layout.Disc / "VIDEO");
  fs::create_directories(layout.Students);
  fs::create_directories(layout.OtherStudents);
  fs::create_directories(layout.Profile);
}
