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
  std::set<std::string> chapters, small;
  for (const auto& name : ChapterVideoNames) chapters.insert(std::string(name) + ".SMK");
  for (const Chapter& chapter : CourseChapters())
    for (const Lesson& lesson : chapter.lessons) {
      if (!lesson.video.empty()) small.insert(lesson.video + ".SMK");
      for (const Tutorial& t : lesson.tutorials)
        if (!t.video.empty()) small.insert(t.video + ".SMK");
    }

  std::set<std::string> madeChapters, madeSmall, madeSlower;
  for (const VideoFile& video : CourseVideos()) {
    SCOPED_TRACE(video.name);
    const smkwriter::Movie& m = video.movie;
    const bool chapter = chapters.count(video.name) != 0;
    const bool slower = video.name == "16C1int.SMK";
    (chapter ? madeChapters : slower ? madeSlower : madeSmall).insert(video.name);
    // Chapter introductions fill the window's picture area; the "16" file is slower.
    EXPECT_EQ(m.width, chapter ? 480 : 160);
    EXPECT_EQ(m.height, chapter ? 360 : 120);
    // The rate field as the format's encoder writes it: 1/100000 s per frame, negative.
    EXPECT_EQ(m.frameRate, chapter ? -6667 : slower ? -20000 : -10000);
    ASSERT_TRUE(m.sound);
    EXPECT_EQ(m.sound->rate, 11025);
    // Spoken for two seconds or more, the picture half a second longer.
    const double soundSeconds = double(m.sound->data.size()) / 2 / 11025;
    EXPECT_GT(soundSeconds, 2.0);
    const double frameSeconds = -m.frameRate / 100000.0;
    EXPECT_NEAR(m.frames.size() * frameSeconds, soundSeconds + 0.5, frameSeconds);
    EXPECT_NO_THROW(smkwriter::EncodeSmacker(m));
  }
  EXPECT_EQ(madeChapters, chapters);
  EXPECT_EQ(madeSmall, small);
  EXPECT_EQ(madeSlower, std::set<std::string>{"16C1int.SMK"});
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
    EXPECT_EQ(smk->Width, std::uint32_t(video.movie.width));
    EXPECT_EQ(smk->Height, std::uint32_t(video.movie.height));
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
    std::vector<std::uint8_t> buffer(smk->Width * smk->Height);
    smacker::SmackToBuffer(smk, 0, 0, smk->Width, smk->Height, buffer.data(), 0);
    for (std::uint32_t f = 0; f < smk->Frames; ++f) {
      ASSERT_EQ(smk->FrameNum, f) << video.name;
      ASSERT_EQ(smacker::SmackDoFrame(smk), 0u) << video.name << " frame " << f;
      ASSERT_EQ(buffer, video.movie.frames[f].pixels) << video.name << " frame " << f;
      if (f + 1 < smk->Frames) smacker::SmackNextFrame(smk);
    }
    smacker::SmackClose(smk);
  }
}
