// What the 16-bit build of the course tables does differently.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <type_traits>

#include "course/cwAbout.h"
#include "course/cwMain.h"
#include "course/cwTables.h"
#include "media/MssWrap.h"
#include "media/SoundSys.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Menus.h"
#include "platform/xbase/DBTables.h"
#include "startup/DiscLocator.h"
#include "tests/course/CourseDisc.h"
#include "tools/makedisc/MakeDisc.h"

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

namespace {

TEST(MainForm16, TheNoSoundSwitchDisablesTheSoundOptionsAndTheInstructions) {
  QTemporaryDir folder;
  TDiscOptions options;
  options.Course = true;
  const TDiscLayout layout = MakeDisc(folder.path().toStdString(), options);
  DiscRoot = layout.Disc.string() + "/";
  StudentFolder = layout.Students.string() + "/";
  SelectWorkingSize();
  for (bool noSound : {false, true}) {
    NoSound = noSound;
    TMainForm* form = vcl::NewForm<TMainForm>();
    EXPECT_EQ(form->OptionsMenu_SoundRightAnswer->Caption(),
              noSound ? "Correct Answer Sound DISABLED" : "Turn &Correct Answer Sound Off");
    EXPECT_EQ(form->OptionsMenu_SoundWrongAnswer->Caption(),
              noSound ? "Incorrect Answer Sound DISABLED" : "Turn &Incorrect Answer Sound Off");
    EXPECT_EQ(form->OptionsMenu_SoundButtonClick->Caption(),
              noSound ? "Button Click Sound DISABLED" : "Turn &Button Click Sound Off");
    EXPECT_EQ(form->OptionsMenu_SoundButtonClick->Enabled(), !noSound);
    EXPECT_EQ(form->BtnInstructions->Enabled(), !noSound);
    vcl::FreeForm(form);
  }
  NoSound = false;
  DiscRoot.clear();
  StudentFolder.clear();
}

}  // namespace
