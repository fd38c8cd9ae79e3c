// The player's own start-up and table routines on the sample disc, at 256 colours
// and above, find every lesson, printout and picture they look for.
#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "course/cwTables.h"
#include "platform/gdi/Bitmap.h"
#include "platform/xbase/Apollo.h"
#include "startup/DiscLocator.h"
#include "startup/ProgPalette.h"
#include "tests/course/CourseTestSupport.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/MakeDisc.h"

using namespace makedisc;
namespace fs = std::filesystem;

namespace {

std::string FileStart(const fs::path& file) {
  std::string start(6, '\0');
  std::ifstream(file, std::ios::binary).read(start.data(), 6);
  return start;
}

class PlayerOnDisc : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    TDiscOptions options;
    options.Course = true;
    layout_ = MakeDisc(dir_.path().toStdString(), options);
    depth_.emplace(GetParam());
    setenv("SCOLAR_PROFILE_DIR", layout_.Profile.c_str(), 1);
    DiscLocatorInit();
    unsetenv("SCOLAR_PROFILE_DIR");
    ASSERT_TRUE(DiscAccepted && StudentFolderFound);
    CaptureSystemPalette();
    CreateCourseTables(&owner_);
    OpenCourseTables();
    OpenStudentTables();
  }
  void TearDown() override {
    for (void (*close)() :
         {CloseProgressTable, CloseImagesTable, CloseAudioTable, CloseInstructTable,
          CloseSolutionTable, CloseTutorialTable, CloseQuestionTable, CloseLessonsTable})
      close();
    depth_.reset();
  }

  PaletteState palette_;
  std::optional<DisplayDepth> depth_;
  QTemporaryDir dir_;
  TDiscLayout layout_;
  QObject owner_;
};

}  // namespace

TEST_P(PlayerOnDisc, LessonsAndPrintoutsAreFound) {
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    if (number == 1) {
      EXPECT_EQ(LessonCount(chapter), std::int32_t(CourseChapters()[chapter - 1].lessons.size()));
    }
    QueryLessonQuestions(chapter, number);
    EXPECT_EQ(QuestionTable.Apollo->Count(), std::int32_t(lesson.questions.size()));
    const std::int32_t tutorial = RelationSimulator->CurrentTutorial;
    for (const int offset :
         {TutorialPrintoutOffset, QuestionPrintoutOffset, SolutionPrintoutOffset}) {
      const fs::path file = layout_.Students / "TMPRN__T.RTF";
      fs::remove(file);
      SaveTutorialText(offset + tutorial, file.string());
      EXPECT_EQ(FileStart(file), "{\\rtf1") << lesson.title << " " << offset + tutorial;
    }
  });
  const fs::path contents = layout_.Students / "TMP$PRNT.RTF";
  SaveTutorialText(ContentsPrintoutNumber, contents.string());
  EXPECT_EQ(FileStart(contents), "{\\rtf1");
}

TEST_P(PlayerOnDisc, EveryPictureOfTheLayoutAndTheAboutBoxLoads) {
  const int offset = GetParam() > 8 ? DeepColourOffset : 0;
  struct Case {
    int number;
    QSize size;
  };
  std::vector<Case> cases = {{141 + offset, PageTileSize},
                             {121 + offset, CoursePictureSize},
                             {131 + offset, CreditsPictureSize}};
  for (int k = 0; k < 3; ++k) {
    cases.push_back({101 + k + offset, ChapterBackgroundSize(k)});
    cases.push_back({111 + k + offset, LessonsBackgroundSize(k)});
    for (int picture = 0; picture < 4; ++picture) {
      cases.push_back({201 + 10 * k + picture, ChapterButtonSize(k)});
      cases.push_back({231 + 10 * k + picture, LessonButtonSize(k)});
      cases.push_back({261 + 10 * k + picture, ReturnButtonSize(k)});
    }
  }
  for (const Case& c : cases) {
    gdi::TBitmap bitmap;
    LoadImageRecord(c.number, bitmap);
    EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), c.size) << c.number;
  }
  // Through the colour-table patch the masks stay white outside and the images black.
  for (const int base : {201, 231, 261}) {
    gdi::TBitmap mask, image;
    LoadImageRecord(base, mask);
    LoadImageRecord(base + 1, image);
    EXPECT_EQ(mask.Image().pixel(0, 0), qRgb(255, 255, 255)) << base;
    EXPECT_EQ(image.Image().pixel(0, 0), qRgb(0, 0, 0)) << base;
  }
}

INSTANTIATE_TEST_SUITE_P(AtEachDepth, PlayerOnDisc, ::testing::Values(8, 24),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });
