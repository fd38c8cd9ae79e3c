#pragma once
// The installer's profile BRN_LOG_.INI: section "Brennick" with the disc's location
// and the student folder (long and short form) of this course's catalogue number.
#include <filesystem>

#include "tools/makedisc/DiscFolders.h"

enum class TProfileKind {
  Complete,
  Missing,
  EmptyDiscKey,
  // This course's keys name a folder without the student tables; the tables are
  // found under the family's first catalogue number.
  StudentsUnderOtherNumber,
};

void WriteInstallerProfile(const TDiscLayout& layout, TProfileKind kind);
