#include "startup/DiscLocator.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/profile/IniFiles.h"
#include "platform/sysutils/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/xbase/CodePage1252.h"
#include "startup/ScrnUtil.h"

namespace {

#ifdef SCOLAR16
constexpr std::size_t MaxPathLength = 79;
constexpr std::size_t ProfileReadBuffer = 256;
#else
constexpr std::size_t ProfileReadBuffer = 0;
constexpr std::size_t MaxShortFolderLength = 79;
#endif

// A path string as the build keeps it: SCOLAR16 holds at most 79 characters.
std::string PathText(const std::string& s) {
#ifdef SCOLAR16
  return s.substr(0, MaxPathLength);
#else
  return s;
#endif
}

std::string ReadProfile(const std::string& key) {
  return profile::TIniFile(InstallerProfile, ProfileReadBuffer).ReadString(InstallerSection, key, "");
}

// The disc path of the last CheckCourseDisc that got past the profile.
std::string DiscPath;

QString Quoted(const QString& s) { return '"' + s + '"'; }

// Course text is Windows code page 1252.
QString TitleText(const TCourseIdentity& identity) {
  return QString::fromStdString(xbase::AnsiToUtf8(identity.Title.Text()));
}

void ShowLocatorBox(const QString& text, const QString& title) {
  vcl::MessageBeep(vcl::MB_ICONASTERISK);
  vcl::Application->MessageBox(text, title, vcl::MB_OK);
}

[[noreturn]] void FailOnIdentityFile(const char* what, const std::string& fileName) {
  throw sysutils::EInOutError(std::string(what) + " the file " + fileName + ": " + std::strerror(errno));
}

// The first 111 bytes of the identity file, or nothing when it is shorter.
std::optional<TIdentityBytes> ReadIdentityBytes(const std::string& fileName) {
  const auto found = sysutils::FindFileNoCase(fileName);
  errno = 0;
  std::ifstream file(found ? *found : std::filesystem::path(fileName), std::ios::binary | std::ios::ate);
  if (!file) FailOnIdentityFile("Cannot open", fileName);
  const std::streamoff size = file.tellg();
  if (size < 0) FailOnIdentityFile("Cannot read the size of", fileName);
  if (size < static_cast<std::streamoff>(IdentityRecordSize)) return std::nullopt;
  TIdentityBytes bytes;
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) FailOnIdentityFile("Cannot read", fileName);
  return bytes;
}

bool HasOwnFormat(const TCourseIdentity& disc) {
  return disc.Signature == IdentitySignature && disc.Marker1 == IdentityMarker1 && disc.Marker2 == IdentityMarker2;
}

// -1, 0 or 1 as the disc's version is older, the same or newer, component by component.
int CompareVersion(const TVersion& disc, const TVersion& own) {
  const bool greater = disc.Major > own.Major || disc.Minor > own.Minor || disc.Release > own.Release;
  if (greater) return 1;
  const bool smaller = disc.Major < own.Major || disc.Minor < own.Minor || disc.Release < own.Release;
  return smaller ? -1 : 0;
}

QString VersionText(const TVersion& v) { return ::FormatVersion(v.Major, v.Minor, v.Release); }

bool HoldsStudentTables(const std::string& folder) {
  return sysutils::FileExists(folder + StudentsTableName) && sysutils::FileExists(folder + ProgressTableName);
}

// Reads the student folder of one catalogue number and tells whether it holds both tables.
bool TryStudentFolder(const std::string& number) {
#ifdef SCOLAR16
  StudentFolder = PathText(ReadProfile(number));
  if (!StudentFolder.empty()) StudentFolder = PathText(AddBackslash(StudentFolder));
  StudentFolderShort = StudentFolder;
#else
  StudentFolder = ReadProfile(number + "Long");
  StudentFolderShort = ReadProfile(number).substr(0, MaxShortFolderLength);
  if (!StudentFolder.empty()) StudentFolder = AddBackslash(StudentFolder);
#endif
  return !StudentFolder.empty() && HoldsStudentTables(StudentFolder);
}

}  // namespace

std::string DiscRoot, ImagesFolder, VideoFolder, StudentFolder, StudentFolderShort;
bool InstallEntriesMissing = true, DiscAccepted = false, StudentFolderFound = false;

QString FormatVersion(std::uint8_t major, std::uint8_t minor, std::uint8_t release) {
  return QStringLiteral("%1.%2.%3").arg(major).arg(minor, 2, 10, QChar('0')).arg(release, 2, 10, QChar('0'));
}

std::uint8_t CompareVersions(const TCourseIdentity& disc) {
  const int program = CompareVersion(disc.ProgramVersion, CourseIdentity.ProgramVersion);
  const int order = program != 0 ? program : CompareVersion(disc.ContentVersion, CourseIdentity.ContentVersion);
  return static_cast<std::uint8_t>(order + 1);
}

QString NotInsertedText() {
  return "Please insert the " + Quoted(TitleText(CourseIdentity)) + " disc\nin the CD-ROM drive and try again.";
}

QString WrongDiscText(const TCourseIdentity& disc) {
  return "This program is " + Quoted(TitleText(CourseIdentity)) + "\nThe current CD-ROM is for " +
         Quoted(TitleText(disc)) + "\nPlease insert the correct CD-ROM disc, and try again.";
}

QString WrongVersionText(const TCourseIdentity& disc) {
  QString text = CompareVersions(disc) == 0
                     ? QStringLiteral("The CD contains an older version of the program!  Please insert the\n"
                                      "correct CD and try again, or reinstall the old version of the program.")
                     : QStringLiteral("The CD contains a newer version of the program!  Please install the\n"
                                      " newer version by running the SETUP program on the CD, or insert the older CD.");
  text += "\n\n\tInstalled:\tProgram = " + VersionText(CourseIdentity.ProgramVersion) +
          ", Content = " + VersionText(CourseIdentity.ContentVersion) + ".";
  text += "\n\tOn CD:\tProgram = " + VersionText(disc.ProgramVersion) +
          ", Content = " + VersionText(disc.ContentVersion) + ".";
  return QString::number(text.size()) + ' ' + text;
}

void CheckCourseDisc() {
  DiscPath = PathText(ReadProfile(CourseIdentity.CatalogueNumber.Text() + "CD"));
  if (DiscPath.empty()) return;
  InstallEntriesMissing = false;
  DiscPath = PathText(AddBackslash(DiscPath));

  const std::string identityFile = DiscPath + IdentityFileName;
  if (!sysutils::FileExists(identityFile)) {
    ShowLocatorBox(NotInsertedText(), "The CD-ROM Disc is Not Inserted!");
    return;
  }
  const auto bytes = ReadIdentityBytes(identityFile);
  if (!bytes) return;
  const TCourseIdentity disc = IdentityFromBytes(*bytes);
  if (!HasOwnFormat(disc)) return;
  if (!disc.Title.SameText(CourseIdentity.Title) || !disc.LongTitle.SameText(CourseIdentity.LongTitle)) {
    ShowLocatorBox(WrongDiscText(disc), "The Current CD-ROM Disc is the Wrong Disc!");
    return;
  }
  if (disc.ProgramVersion == CourseIdentity.ProgramVersion && disc.ContentVersion == CourseIdentity.ContentVersion) {
    DiscAccepted = true;
    return;
  }
  ShowLocatorBox(WrongVersionText(disc), "The Inserted CD-ROM Disc Contains the Wrong Version!");
}

void LocateStudentFolder() {
  StudentFolderFound = TryStudentFolder(CourseIdentity.CatalogueNumber.Text());
  for (const char* number : CatalogueNumbers) {
    if (StudentFolderFound) break;
    StudentFolderFound = TryStudentFolder(number);
  }
}

void DiscLocatorInit() {
  CheckCourseDisc();
  if (!DiscAccepted) return;
  DiscRoot = DiscPath;
  ImagesFolder = PathText(AddBackslash(DiscRoot + "IMAGES"));
  VideoFolder = PathText(AddBackslash(DiscRoot + "VIDEO"));
  LocateStudentFolder();
}
