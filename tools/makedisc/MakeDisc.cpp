#include "tools/makedisc/MakeDisc.h"

#include "platform/xbase/DbfFile.h"

#include "tools/makedisc/CourseTables.h"
#include "tools/makedisc/DiscMedia.h"
#include "tools/makedisc/DiscPalette.h"
#include "startup/DiscLocator.h"

#include <array>
#include <vector>
#include <utility>

namespace {

TDiscOptions WithIdentity(TIdentityKind kind) {
  TDiscOptions options;
  options.Identity.Kind = kind;
  return options;
}

TDiscOptions WithVersions(TVersion program, TVersion content) {
  TDiscOptions options;
  options.Identity.ProgramVersion = program;
  options.Identity.ContentVersion = content;
  return options;
}

TDiscOptions WithProfile(TProfileKind kind) {
  TDiscOptions options;
  options.Profile = kind;
  return options;
}

TDiscOptions WithStudentTables(TStudentTables tables) {
  TDiscOptions options;
  options.StudentTables = tables;
  return options;
}

// The empty student tables the options ask for.
void WriteStudentTables(const std::filesystem::path& folder, TStudentTables which) {
  std::vector<makedisc::DiscTable> tables = makedisc::StudentTables();
  if (which == TStudentTables::StudentsOnly)
    std::erase_if(tables, [](const makedisc::DiscTable& table) { return table.file != StudentsTableName; });
  makedisc::WriteTables(folder, tables);
}

const std::array<std::pair<const char*, TDiscOptions>, 13>& Variants() {
  static const std::array<std::pair<const char*, TDiscOptions>, 13> variants = {{
      {"good", TDiscOptions{}},
      {"no-profile", WithProfile(TProfileKind::Missing)},
      {"empty-disc-key", WithProfile(TProfileKind::EmptyDiscKey)},
      {"students-elsewhere", WithProfile(TProfileKind::StudentsUnderOtherNumber)},
      {"no-progress", WithStudentTables(TStudentTables::StudentsOnly)},
      {"no-identity", WithIdentity(TIdentityKind::Missing)},
      {"short-identity", WithIdentity(TIdentityKind::Short)},
      {"wrong-signature", WithIdentity(TIdentityKind::WrongSignature)},
      {"wrong-title", WithIdentity(TIdentityKind::WrongTitle)},
      {"older-program", WithVersions({1, 3, 3}, {1, 0, 3})},
      {"newer-program", WithVersions({1, 3, 5}, {1, 0, 3})},
      {"older-content", WithVersions({1, 3, 4}, {1, 0, 2})},
      {"newer-content", WithVersions({1, 3, 4}, {1, 1, 0})},
  }};
  return variants;
}

}  // namespace

std::optional<TDiscOptions> DiscVariant(const std::string& name) {
  for (const auto& [variant, options] : Variants()) {
    if (name == variant) return options;
  }
  return std::nullopt;
}

std::string DiscVariantNames() {
  std::string names;
  for (const auto& variant : Variants()) names += std::string(variant.first) + "\n";
  return names;
}

// The day every table of a disc says it was written, so that runs give the same bytes.
constexpr xbase::HeaderDate DiscDate{1998, 6, 1};

TDiscLayout MakeDisc(const std::filesystem::path& out, const TDiscOptions& options) {
  xbase::SetHeaderDate(DiscDate);
  const TDiscLayout layout = DiscLayoutUnder(out);
  MakeDiscFolders(layout);
  WriteIdentityFile(layout.Disc, options.Identity);
  WriteInstallerProfile(layout, options.Profile);
  WriteStudentTables(layout.Students, options.StudentTables);
  if (options.Course) {
    const QList<QRgb> colours = ProgramColourTable();
    makedisc::WriteTables(layout.Disc, makedisc::CourseTables(colours));
    makedisc::WriteImagesFolder(layout.Disc, colours);
    makedisc::WriteVideoFolder(layout.Disc);
  }
  return layout;
}
