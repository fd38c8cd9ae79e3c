// The program's table routines on the sample course the disc maker writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "course/cwTables.h"
#include "platform/gdi/Bitmap.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Buttons.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "startup/DiscLocator.h"
#include "tests/course/SampleCourseTables.h"
#include "tools/makedisc/CourseContent.h"

namespace {

class SampleCourse : public SampleCourseTables {};

TEST_F(SampleCourse, EveryChapterCountsItsLessonsAndEveryLessonLoadsItsTexts) {
  const auto& chapters = makedisc::CourseChapters();
  for (size_t c = 0; c < chapters.size(); ++c) {
    const auto chapter = static_cast<int32_t>(c + 1);
    ASSERT_EQ(LessonCount(chapter), static_cast<int32_t>(chapters[c].lessons.size())) << chapter;
    for (size_t l = 0; l < chapters[c].lessons.size(); ++l) {
      QueryLessonQuestions(chapter, static_cast<int32_t>(l + 1));
      ASSERT_EQ(QuestionTable.Apollo->Count(), static_cast<int32_t>(chapters[c].lessons[l].questions.size()));
      for (int tag : {211, 222, 233, 244}) {
        richtext::TUdcMWPStandard viewer;
        viewer.Tag = tag;
        LoadMemoText(viewer, 1);
        EXPECT_FALSE(viewer.IsEmpty()) << "chapter " << chapter << " lesson " << l + 1 << " tag " << tag;
      }
    }
  }
}

TEST_F(SampleCourse, PicturesAndAnswerWavesAreThere) {
  ImagesTable.Apollo->GoTop();
  const int32_t firstPicture = ImagesTable.Table->Fields(0).AsInteger();
  gdi::TBitmap bitmap;
  LoadImageRecord(firstPicture, bitmap);
  EXPECT_FALSE(bitmap.Empty()) << "picture " << firstPicture;
  // Opened, the Audio table is scoped to the first instruction's wave; the answer waves
  // are read before that.
  AudioTable.Apollo->SetScope(std::nullopt, std::nullopt);
  for (int32_t wave : {2, 3}) {
    vcl::TMemoryStream stream;
    LoadAudioWave(wave, stream);
    ASSERT_GT(stream.Size(), 44) << wave;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Bytes().data()), 4), "RIFF");
  }
}

TEST_F(SampleCourse, TheFirstStudentAndTheirFirstVisitAreWritten) {
  QTimer::singleShot(50, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != "NewStudentForm") continue;
      window->findChild<QLineEdit*>("OvcPfFirstName")->insert("Ada");
      window->findChild<QLineEdit*>("OvcPfLastName")->insert("Lovelace");
      window->findChild<vcl::TBitBtn*>("BitBtnSave")->Click();
    }
  });
  TStudentRecord student;
  {
    TStudentInfo info;
    info.ChooseStudent(student);
  }
  ASSERT_EQ(student.State, ssNewSaved);
  EXPECT_EQ(student.InternalNumber, 1);
  TScoreKeeper keeper;
  keeper.SetStudent(student);
  keeper.StartLesson(1, 1, 1, 'A');
  keeper.JudgeAnswer('A');
  keeper.WriteProgress();
  ProgressTable.Apollo->SetOrder(1);
  ASSERT_TRUE(ProgressTable.Apollo->Seek("1"));
  EXPECT_EQ(ProgressTable.Table->FieldByName("I_CDNUM").AsInteger(), 3);
  EXPECT_EQ(ProgressTable.Table->FieldByName("I_FIRSTTRY").AsInteger(), 1);
}

}  // namespace
