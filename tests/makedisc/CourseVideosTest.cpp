// Every video the lesson pages can ask for is made, with sound, and only those.
#include <gtest/gtest.h>

#include <set>

#include "course/ChapterTables.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CourseVideos.h"

using namespace makedisc;

TEST(CourseVideos, ChapterLessonTutorialAndSlowerVideosAreMade) {
  std::set<std::string> expected = {"16C1int.SMK"};
  for (const auto& name : ChapterVideoNames) expected.insert(std::string(name) + ".SMK");
  for (const Chapter& chapter : CourseChapters())
    for (const Lesson& lesson : chapter.lessons) {
      if (!lesson.video.empty()) expected.insert(lesson.video + ".SMK");
      for (const Tutorial& t : lesson.tutorials)
        if (!t.video.empty()) expected.insert(t.video + ".SMK");
    }

  std::set<std::string> made;
  for (const VideoFile& video : CourseVideos()) {
    made.insert(video.name);
    const smkwriter::Movie& m = video.movie;
    EXPECT_EQ(m.width, 160);
    EXPECT_EQ(m.height, 120);
    EXPECT_GE(m.frames.size(), 2u);
    ASSERT_TRUE(m.sound);
    EXPECT_EQ(m.sound->rate, 11025);
    EXPECT_GT(m.sound->data.size(), 11025u);
    EXPECT_NO_THROW(smkwriter::EncodeSmacker(m)) << video.name;
  }
  EXPECT_EQ(made, expected);
}

TEST(CourseVideos, TheSlowerFileIsNamedAsThePlayerLooksForIt) {
  EXPECT_EQ(SlowerVideoName("D3C1int.SMK"), "16C1int.SMK");
}
