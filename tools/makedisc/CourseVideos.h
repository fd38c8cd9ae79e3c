#pragma once
// The course's Smacker videos: one introduction for each chapter, one for each lesson
// and tutorial that names a video, and the "16" alternative of the first chapter's for
// the player's SLOWER switch. Each is a title animation with a spoken title. The
// chapter introductions fill the video window's picture area (480 x 360 at 15 frames
// a second); the others are small (160 x 120 at 10), and the "16" file is small and
// slow (5 a second).

#include <string>
#include <vector>

#include "tools/smkwriter/SmackerWriter.h"

namespace makedisc {

struct VideoSize {
  int width, height, framesPerSecond;
};
inline constexpr VideoSize ChapterVideoSize{480, 360, 15};
inline constexpr VideoSize SmallVideoSize{160, 120, 10};
inline constexpr VideoSize SlowerVideoSize{160, 120, 5};

struct VideoFile {
  std::string name;  // the file name in the video folder, ".SMK" included
  smkwriter::Movie movie;
};

std::vector<VideoFile> CourseVideos();

// The file that the SLOWER switch plays in place of a video: "16" and the name
// without its first two characters.
std::string SlowerVideoName(const std::string& name);

}  // namespace makedisc
