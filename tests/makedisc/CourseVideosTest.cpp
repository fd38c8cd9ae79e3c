// Every video the lesson pages can ask for is made, with sound, and only those.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>

#include "course/ChapterTables.h"
#include "platform/smacker/Smacker.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CourseVideos.h"
#include "tools/makedisc/DiscMedia.h"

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

TEST(CourseVideos, ThePlayersVideoLayerShowsEveryFrameAsMade) {
  QTemporaryDir disc;
  WriteVideoFolder(disc.path().toStdString());
  for (const VideoFile& video : CourseVideos()) {
    const std::string file = disc.path().toStdString() + "/VIDEO/" + video.name;
    smacker::Smack* smk = smacker::SmackOpen(file, smacker::SmackAllTracks, -1);
    ASSERT_NE(smk, nullptr) << video.name;
    EXPECT_EQ(smk->Width, 160u);
    EXPECT_EQ(smk->Height, 120u);
    ASSERT_EQ(smk->Frames, video.movie.frames.size()) << video.name;
    EXPECT_EQ(smk->FrameRate, video.movie.frameRate);
    for (int i = 0; i < 256; ++i) {
      const smkwriter::Colour c = video.movie.frames[0].palette[std::size_t(i)];
      ASSERT_EQ(smk->Palette[3 * i], smkwriter::StoredLevel(c.r)) << video.name << " colour " << i;
      ASSERT_EQ(smk->Palette[3 * i + 1], smkwriter::StoredLevel(c.g))
          << video.name << " colour " << i;
      ASSERT_EQ(smk->Palette[3 * i + 2], smkwriter::StoredLevel(c.b))
          << video.name << " colour " << i;
    }
    std::vector<std::uint8_t> buffer(160 * 120);
    smacker::SmackToBuffer(smk, 0, 0, 160, 120, buffer.data(), 0);
    for (std::uint32_t f = 0; f < smk->Frames; ++f) {
      ASSERT_EQ(smk->FrameNum, f) << video.name;
      ASSERT_EQ(smacker::SmackDoFrame(smk), 0u) << video.name << " frame " << f;
      ASSERT_EQ(buffer, video.movie.frames[f].pixels) << video.name << " frame " << f;
      if (f + 1 < smk->Frames) smacker::SmackNextFrame(smk);
    }
    smacker::SmackClose(smk);
  }
}
