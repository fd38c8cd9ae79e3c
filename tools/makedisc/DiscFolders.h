#pragma once
// Where the maker puts a disc: the disc's root with its media folders, the student
// folder, a second student folder for the other catalogue numbers, and the profile
// folder (the "Windows folder" of the installer's profile).
#include <filesystem>

struct TDiscLayout {
  std::filesystem::path Disc;
  std::filesystem::path Students;
  std::filesystem::path OtherStudents;
  std::filesystem::path Profile;
};

TDiscLayout DiscLayoutUnder(const std::filesystem::path& out);

// Creates the folders of the layout: the disc with IMAGES and VIDEO, both student
// folders and the profile folder.
void MakeDiscFolders(const TDiscLayout& layout);
