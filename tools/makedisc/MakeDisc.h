#pragma once
// Makes a course disc folder with its student folder and installer's profile, right
// or with one of the faults the player must refuse.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/makedisc/DiscFolders.h"
#include "tools/makedisc/DiscIdentity.h"
#include "tools/makedisc/DiscProfile.h"

// The empty student tables of the student folder: both, or STUDENTS.DBF alone.
enum class TStudentTables { Both, StudentsOnly };

struct TDiscOptions {
  TProfileKind Profile = TProfileKind::Complete;
  TIdentityOptions Identity = CourseIdentityOptions();
  TStudentTables StudentTables = TStudentTables::Both;
  // The course itself: its seven tables, pictures, sounds and videos. Its pictures'
  // text needs the application object of Qt Gui.
  bool Course = false;
};

// The options of a variant named on the maker's command line ("good", "no-profile",
// "wrong-title", ...); nothing for an unknown name.
std::optional<TDiscOptions> DiscVariant(const std::string& name);
// The names DiscVariant knows, one per line.
std::string DiscVariantNames();

TDiscLayout MakeDisc(const std::filesystem::path& out, const TDiscOptions& options);
