#pragma once
// Installation and course-disc locator: finds the course disc and the student folder
// through the installer's profile, checks the disc's identity file against the
// identity compiled into the program, says which disc or version is needed when it is
// not the right one, and fills the path strings and the start-up flags.
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "startup/IdentityFile.h"

// This course's identity: "40718-7", "Voltaine", "Ferrovane", byte 3, 1.3.4, 1.0.3.
// Constants, so that other units' start-up code may read them at any time.
constexpr TCourseIdentity MakeCourseIdentity() {
  TCourseIdentity identity;
  identity.CatalogueNumber = TShortString<8>::From("40718-7");
  identity.Title = TShortString<49>::From("Voltaine");
  identity.LongTitle = TShortString<30>::From("Ferrovane");
  identity.DiscByte = 3;
  identity.ProgramVersion = {1, 3, 4};
  identity.ContentVersion = {1, 0, 3};
  return identity;
}
inline constexpr TCourseIdentity CourseIdentity = MakeCourseIdentity();
// The catalogue numbers of the course family; this course's is the third, the first
// names the single-instance mutex.
inline constexpr std::array<const char*, 5> CatalogueNumbers = {"40716-1", "40717-9", "40718-7", "40719-5",
                                                                 "40720-9"};

// The installer's profile, its section, and the file names the locator looks for.
inline constexpr const char* InstallerProfile = "BRN_LOG_.INI";
inline constexpr const char* InstallerSection = "Brennick";
inline constexpr const char* IdentityFileName = "PROGRAM.IDF";
inline constexpr const char* StudentsTableName = "STUDENTS.DBF";
inline constexpr const char* ProgressTableName = "PROGRESS.DBF";

// Path strings, each empty until set; the folders end in the platform's separator.
// StudentFolderShort is the profile's short form as given (at most 79 characters).
extern std::string DiscRoot, ImagesFolder, VideoFolder, StudentFolder, StudentFolderShort;

// Start-up flags.
extern bool InstallEntriesMissing, DiscAccepted, StudentFolderFound;

// The unit's start-up step: CheckCourseDisc, then, for an accepted disc, the folders
// and LocateStudentFolder. An input/output error on the identity file is not caught.
void DiscLocatorInit();
void CheckCourseDisc();
void LocateStudentFolder();

// The disc's versions against the program's own: 0 older, 1 same, 2 newer, compared
// component by component (program version first, then content version).
std::uint8_t CompareVersions(const TCourseIdentity& disc);
// "1.03.04" for 1.3.4.
QString FormatVersion(std::uint8_t major, std::uint8_t minor, std::uint8_t release);

// The texts of the locator's boxes.
QString NotInsertedText();
QString WrongDiscText(const TCourseIdentity& disc);
QString WrongVersionText(const TCourseIdentity& disc);
