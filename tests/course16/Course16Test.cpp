// What the 16-bit build of the course tables does differently.
#include <gtest/gtest.h>

#include <type_traits>

#include "course/cwAbout.h"
#include "course/cwTables.h"
#include "media/MssWrap.h"
#include "media/SoundSys.h"
#include "platform/xbase/DBTables.h"
#include "tests/course/CourseDisc.h"

namespace {

TEST(ScoreKeeper16, KeepsItsCountsInSixteenBitsAndTheStudentInThirtyTwo) {
  TScoreKeeper keeper;
  static_assert(std::is_same_v<decltype(keeper.NumAnswered), int16_t>);
  static_assert(std::is_same_v<decltype(keeper.CDNumber), int16_t>);
  static_assert(std::is_same_v<decltype(keeper.InternalNumber), int32_t>);
  keeper.StartLesson(3, 2, 2, 'T');
  EXPECT_TRUE(keeper.JudgeAnswer('Y'));
  keeper.SetQuestion(2, 'A');
  EXPECT_FALSE(keeper.JudgeAnswer('B'));
  EXPECT_EQ(keeper.NumAnswered, 2);
  EXPECT_EQ(keeper.NumRight, 1);
  EXPECT_EQ(keeper.NumFirstTry, 1);
}

TEST(CourseTables16, TheNoSoundSwitchLeavesTheAnswerSoundsUnread) {
  for (bool noSound : {false, true}) {
    CourseDisc disc;
    SoundSystem = new TSoundSystem();
    NoSound = noSound;
    disc.OpenAll();
    EXPECT_EQ(SoundSystem->RightAnswerSample()->Stream().Size() == 0, noSound) << noSound;
    EXPECT_EQ(SoundSystem->WrongAnswerSample()->Stream().Size() == 0, noSound) << noSound;
    EXPECT_TRUE(ImagesTable.Table->Active());
    NoSound = false;
    delete SoundSystem;
    SoundSystem = nullptr;
  }
}

TEST(AboutBox16, NamesTheSixteenBitBuildInItsCaption) {
  CourseDisc disc;
  disc.OpenAll();
  auto box = vcl::MakeForm<TAboutBox>();
  EXPECT_EQ(box->Caption(), "About 16-Bit Voltaine");
  EXPECT_EQ(box->LblProgramVersion->Caption(), "1.03.04");
}

}  // namespace
