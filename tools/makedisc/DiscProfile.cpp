#include "tools/makedisc/DiscProfile.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "startup/DiscLocator.h"

namespace fs = std::filesystem;

namespace {

// A folder as the installer writes it: with a trailing separator, since the player
// appends file names to the short form as it stands.
std::string Folder(const fs::path& path) { return (path / "").string(); }

void WriteStudentKeys(std::ofstream& ini, const std::string& number, const fs::path& folder) {
  ini << number << "Long=" << Folder(folder) << "\n";
  ini << number << "=" << Folder(folder) << "\n";
}

}  // namespace

void WriteInstallerProfile(const TDiscLayout& layout, TProfileKind kind) {
  if (kind == TProfileKind::Missing) return;
  const fs::path file = layout.Profile / InstallerProfile;
  std::ofstream ini(file, std::ios::trunc);
  const std::string own = CourseIdentity.CatalogueNumber.Text();
  ini << "[" << InstallerSection << "]\n";
  ini << own << "CD=" << (kind == TProfileKind::EmptyDiscKey ? std::string() : Folder(layout.Disc)) << "\n";
  if (kind == TProfileKind::StudentsUnderOtherNumber) {
    WriteStudentKeys(ini, own, layout.OtherStudents);
    WriteStudentKeys(ini, CatalogueNumbers[0], layout.Students);
  } else {
    WriteStudentKeys(ini, own, layout.Students);
  }
  if (!ini) throw std::runtime_error("cannot write " + file.string());
}
