#pragma once
// The course's Smacker videos: one introduction for each chapter, one for each lesson
// and tutorial that names a video, and the "16" alternative of the first chapter's for
// the player's SLOWER switch. Each is a short title animation with a spoken title.

#include <string>
#include <vector>

#include "tools/smkwriter/SmackerWriter.h"

namespace makedisc {

inline constexpr int VideoWidth = 160;
inline constexpr int VideoHeight = 120;

struct VideoFile {
  std::string name;  // the file name in the video folder, ".SMK" included
  smkwriter::Movie movie;
};

std::vector<VideoFile> CourseVideos();

// The file that the SLOWER switch plays in place of a video: "16" and the name
// without its first two characters.
std::string SlowerVideoName(const std::string& name);

}  // namespace makedisc
