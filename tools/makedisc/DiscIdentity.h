#pragma once
// The disc's identity file PROGRAM.IDF, right or with one of the faults a player must
// refuse.
#include <filesystem>

#include "startup/IdentityFile.h"

enum class TIdentityKind { Good, Missing, Short, WrongSignature, WrongTitle };

struct TIdentityOptions {
  TIdentityKind Kind = TIdentityKind::Good;
  TVersion ProgramVersion;
  TVersion ContentVersion;
};

// The options of the course's own identity: good, in the installed versions.
TIdentityOptions CourseIdentityOptions();

// The record the options describe.
TCourseIdentity DiscIdentity(const TIdentityOptions& options);

// Writes PROGRAM.IDF into the disc's root (nothing for Missing; 110 bytes for Short).
void WriteIdentityFile(const std::filesystem::path& discRoot, const TIdentityOptions& options);
