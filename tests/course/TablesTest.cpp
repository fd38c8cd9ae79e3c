/*
 * Runs the course's table globals against a disc built per test and checks what the opened tables,
 * loaders and viewers then hold. Opening leaves the question table on its first record, and each
 * move there makes RelationSimulator rescope the instruction, solution and tutorial tables; the
 * instruction's wave number in turn scopes the audio table. The memo, picture and wave loaders
 * read from these same tables, so a disc must have created and opened them first. Tables,
 * simulator, sound system, cursor and font settings are shared globals, so tests that change the
 * settings or the sound system put them back.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "tests/course/CourseDisc.h"
#include "tests/course/CourseTestSupport.h"
#include "course/cwMain.h"
#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/gdi/Bitmap.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "platform/xbase/EApolloError.h"
#include "startup/ScrnUtil.h"
#include "tests/soundsupport/SoundTest.h"

namespace {

// Reads the table's current record, so the answer depends on the scope and cursor position in
// force at the call.
int32_t Field(TTableTriple& table, const char* name) { return table.Table->FieldByName(name).AsInteger(); }

// The message of the EDbfOpenError that opening raises; empty when none.
template <class Open>
std::string OpenFailure(Open open, std::string* caughtClass = nullptr) {
  // Only EDbfOpenError is turned into text; other exceptions go on to the calling test.
  // caughtClass stays untouched when opening succeeds.
  try {
    open();
  } catch (const EDbfOpenError& e) {
    if (caughtClass) *caughtClass = e.CaughtClassName();
    return e.what();
  }
  return {};
}

TEST(CourseTables, OpenAllInTheirSettingsAndScopeToTheFirstQuestion) {
  CourseDisc disc;
  disc.OpenAll();
  for (TTableTriple* table : {&LessonsTable, &QuestionTable, &TutorialTable, &SolutionTable,
                              &InstructTable, &AudioTable, &ImagesTable}) {
    ASSERT_TRUE(table->Table->Active()) << table->Table->TableName();
    EXPECT_TRUE(table->Table->ReadOnly());
    EXPECT_FALSE(table->Table->Exclusive());
    EXPECT_EQ(table->Table->TableType(), xbase::ttSXNSX);
    EXPECT_FALSE(table->Source->AutoEdit());
  }
  // The student and progress tables take writes, unlike the seven course tables above.
  for (TTableTriple* table : {&StudentsTable, &ProgressTable}) {
    ASSERT_TRUE(table->Table->Active());
    EXPECT_FALSE(table->Table->ReadOnly());
  }
  EXPECT_EQ(QuestionTable.Table->IndexName(), "CHAPTERNUM");
  EXPECT_EQ(StudentsTable.Table->IndexName(), "FIRSTLAST");
  EXPECT_EQ(ProgressTable.Table->IndexName(), "DATECHAP");
  EXPECT_EQ(ApolloEnv->ErrorLevel(), 1);

  // The first question in CHAPTERNUM order is chapter 1, lesson 1, question 1.
  EXPECT_EQ(RelationSimulator->CurrentInstruction, 101);
  EXPECT_EQ(RelationSimulator->CurrentSolution, 201);
  EXPECT_EQ(RelationSimulator->CurrentTutorial, 300);
  EXPECT_EQ(Field(InstructTable, "IX_INSTNUM"), 101);
  // A count of 1 shows that the table is scoped to the instruction, not merely positioned on it.
  EXPECT_EQ(InstructTable.Apollo->Count(), 1);
  EXPECT_EQ(Field(SolutionTable, "IX_SOLTNUM"), 201);
  EXPECT_EQ(Field(TutorialTable, "IX_TUTORNO"), 300);
  // The wave is reached in two steps: question 1 names instruction 101, and that instruction names
  // the wave.
  EXPECT_EQ(AudioCurrentWaveNum(), CourseDisc::WaveOfInstruction(101));
  EXPECT_EQ(AudioTable.Apollo->Count(), 1);
}

TEST(CourseTables, OpeningShowsTheHourglassOnlyWhileAskedTo) {
  for (bool hourglass : {true, false}) {
    // A new disc for each pass gives the second opening unopened tables, so both settings go
    // through the full opening.
    CourseDisc disc;
    TableOpenHourglass = hourglass;
    vcl::Screen().SetCursor(vcl::crDefault);
    disc.OpenAll();
    // Opening leaves the hourglass standing, so putting the cursor back is up to the caller.
    EXPECT_EQ(vcl::Screen().Cursor(), hourglass ? vcl::crHourGlass : vcl::crDefault);
  }
  // Both are globals that outlive the disc; later tests rely on the hourglass being enabled.
  TableOpenHourglass = true;
  vcl::Screen().SetCursor(vcl::crDefault);
}

TEST(CourseTables, TablesThatCannotBeOpenedNameTheirFileAndCause) {
  // The course tables open in this order; the Audio table is also opened alone first.
  const std::vector<std::pair<std::string, TTableTriple*>> order = {
      {"LESSONS.DBF", &LessonsTable},   {"AUDIO.DBF", &AudioTable},       {"INSTRUCT.DBF", &InstructTable},
      {"SOLUTNS.DBF", &SolutionTable},  {"TUTORIAL.DBF", &TutorialTable}, {"QUESTION.DBF", &QuestionTable},
      {"IMAGES.DBF", &ImagesTable}};
  for (size_t missing = 0; missing < order.size(); ++missing) {
    CourseDisc disc;
    // The file goes before the tables are created, so that the opening itself meets the gap.
    disc.RemoveFile(order[missing].first);
    disc.CreateTables();
    std::string caught;
    EXPECT_EQ(OpenFailure(OpenCourseTables, &caught),
              "Unable to open " + order[missing].first + ".  Usually caused by a dirty CD-ROM disc or drive.");
    // The open error carries the class name of the database error it replaced.
    EXPECT_EQ(caught, "xbase::EApolloError");
    const bool audioFirst = order[missing].first == "AUDIO.DBF";
    for (size_t i = 0; i < order.size(); ++i) {
      // Tables ahead of the missing one stay open. With SOLUTNS.DBF missing (index 3), indexes 0
      // to 2 are active and 3 to 6 are not. With AUDIO.DBF missing even LESSONS.DBF at index 0
      // stays closed, because the audio table is tried before it. With LESSONS.DBF missing nothing
      // is active, so that first audio opening does not leave its table open.
      EXPECT_EQ(order[i].second->Table->Active(), i < missing && !audioFirst)
          << order[i].first << " with " << order[missing].first << " missing";
    }
  }
  {
    CourseDisc disc;
    // The file exists but holds 300 equal bytes instead of a table, which tests the cause
    // "corrupted" apart from "missing".
    disc.WriteFile("PROGRESS.DBF", QByteArray(300, 'x'));
    disc.CreateTables();
    OpenCourseTables();
    EXPECT_EQ(OpenFailure(OpenStudentTables),
              "Unable to open PROGRESS.DBF.  Usually caused by a corrupted file, or a file from an "
              "older version.");
    // Students is opened before Progress and is not closed again when Progress fails.
    EXPECT_TRUE(StudentsTable.Table->Active());
  }
  {
    CourseDisc disc;
    // Only the index is removed, yet the message names the DBF file it belongs to.
    disc.RemoveFile("STUDENTS.NSX");
    disc.CreateTables();
    OpenCourseTables();
    EXPECT_EQ(OpenFailure(OpenStudentTables),
              "Unable to open STUDENTS.DBF.  Usually caused by a corrupted file, or a file from an "
              "older version.");
    EXPECT_FALSE(ProgressTable.Table->Active());
  }
}

// The QByteArray constructor copies the bytes, so the result does not depend on the sample's
// lifetime.
QByteArray StreamBytes(TMemStreamSample* sample) {
  const auto bytes = sample->Stream().Bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

TEST(CourseTables, OpeningLoadsTheAnswerSoundsIntoTheSoundSystem) {
  CourseDisc disc;
  // The sound system has to exist before the tables open, since the opening is what fills its two
  // answer samples.
  SoundSystem = new TSoundSystem();
  disc.OpenAll();
  EXPECT_EQ(StreamBytes(SoundSystem->RightAnswerSample()), CourseDisc::WaveImage(2));
  EXPECT_EQ(StreamBytes(SoundSystem->WrongAnswerSample()), CourseDisc::WaveImage(3));
  delete SoundSystem;
  // Other code reaches the sound system through this global, so it must not keep pointing at the
  // deleted object.
  SoundSystem = nullptr;
}

TEST(CourseTables, InstructionsAreSilentOnceTheTablesAreGone) {
  soundtest::DiskCapture capture;
  SoundSystem = new TSoundSystem();
  {
    CourseDisc disc;
    disc.OpenAll();
  }  // the tables' owner, the main window, is gone
  EXPECT_NO_THROW(SoundSystem->PlayInstruction(-1));
  // This number belongs to a real instruction, so the silence comes from the absent tables and not
  // from a bad number.
  EXPECT_NO_THROW(SoundSystem->PlayInstruction(CourseDisc::WaveOfInstruction(1)));
  // Gives a sound started by mistake time to reach the capture before it is examined.
  soundtest::Wait(200);
  delete SoundSystem;
  SoundSystem = nullptr;
  EXPECT_TRUE(soundtest::Bursts(capture.Samples()).empty());
}

TEST(CourseTables, WavesAreReadWithoutMovingTheStream) {
  CourseDisc disc;
  disc.CreateTables();
  OpenAudioTable();
  vcl::TMemoryStream stream;
  // Three bytes put the position at 3 and leave old content that the load has to replace.
  stream.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("abc"), 3));
  LoadAudioWave(3, stream);
  const QByteArray wave = CourseDisc::WaveImage(3);
  // The size equals the wave's alone, so "abc" was overwritten from the start rather than appended
  // to, while the position stays at 3.
  ASSERT_EQ(stream.Size(), wave.size());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(stream.Bytes().data()), wave.size()), wave);
  EXPECT_EQ(stream.Position(), 3);
  EXPECT_EQ(AudioCurrentWaveNum(), 3);
}

TEST(CourseTables, LessonQuestionsAreFilteredAndTheDependentTablesFollow) {
  CourseDisc disc;
  disc.OpenAll();
  QueryLessonQuestions(2, 1);
  EXPECT_EQ(QuestionTable.Table->Filter(), "IX_CHAPNUM=2 .and. IX_SUBNUM=1");
  EXPECT_EQ(QuestionTable.Apollo->Count(), 4);
  EXPECT_EQ(Field(QuestionTable, "IX_QSTNUM"), 1);
  // Applying the filter lands on the lesson's first question, and the dependent tables follow
  // without a separate call.
  EXPECT_EQ(RelationSimulator->CurrentInstruction, 109);
  EXPECT_EQ(Field(InstructTable, "IX_INSTNUM"), 109);
  EXPECT_EQ(AudioCurrentWaveNum(), CourseDisc::WaveOfInstruction(109));
  EXPECT_EQ(Field(SolutionTable, "IX_SOLTNUM"), 209);
  EXPECT_EQ(Field(TutorialTable, "IX_TUTORNO"), 302);
}

TEST(RelationSimulator, ComparesWithTheShownNumbersNotTheScopedOnes) {
  CourseDisc disc;
  disc.OpenAll();
  // Lesson 1.1 uses tutorial 300 for its first three questions and 301 for the fourth;
  // lesson 1.2 uses 301.
  QueryLessonQuestions(1, 1);
  // These stand for what the viewers display; here they are set by hand to the numbers of question
  // 1.
  RelationSimulator->ShownTutorial = 300;
  RelationSimulator->ShownInstruction = 101;
  RelationSimulator->ShownSolution = 201;
  QuestionTable.Table->MoveBy(3);  // question 4: tutorial 301, instruction 104
  EXPECT_EQ(Field(TutorialTable, "IX_TUTORNO"), 301);
  EXPECT_EQ(Field(InstructTable, "IX_INSTNUM"), 104);
  QuestionTable.Table->MoveBy(-3);  // back to question 1: the shown numbers again
  EXPECT_EQ(RelationSimulator->CurrentTutorial, 300);
  // Current 300 equals shown 300, so no new scope is set and the table keeps 301 from question 4.
  // The same holds for 104 against 101 and 204 against 201. Code that reads a dependent table
  // after such a move must not assume it matches the Current numbers.
  EXPECT_EQ(Field(TutorialTable, "IX_TUTORNO"), 301);
  EXPECT_EQ(Field(InstructTable, "IX_INSTNUM"), 104);
  EXPECT_EQ(Field(SolutionTable, "IX_SOLTNUM"), 204);
}

TEST(RelationSimulator, AnInstructionWithoutWaveScopesTheAudioTableToWaveZero) {
  CourseDisc disc;
  disc.OpenAll();
  QueryLessonQuestions(1, 1);
  QuestionTable.Table->MoveBy(1);  // instruction 102
  ASSERT_EQ(CourseDisc::WaveOfInstruction(102), 0);
  // Wave 0 matches no record, so the scope is empty and the wave of instruction 101 is not left
  // current.
  EXPECT_EQ(AudioTable.Apollo->Count(), 0);
  QuestionTable.Table->MoveBy(2);  // instruction 104
  EXPECT_EQ(AudioCurrentWaveNum(), CourseDisc::WaveOfInstruction(104));
}

TEST(CourseTables, LessonCountLeavesTheLessonsOfTheChapter) {
  CourseDisc disc;
  disc.OpenAll();
  EXPECT_EQ(LessonCount(2), 3);
  // Counting moves the lessons table: its current record now belongs to chapter 2, wherever it
  // stood before.
  EXPECT_EQ(LessonsTable.Apollo->GetTrimString("C_SUBNAME"), "Lesson 4 Wspiru");
  EXPECT_EQ(LessonCount(5), 2);
  // A chapter without lessons counts as zero and raises nothing.
  EXPECT_EQ(LessonCount(9), 0);
}

TEST(CourseTables, TutorialsAreSoughtWithoutScopeAndSavedToFiles) {
  CourseDisc disc;
  disc.OpenAll();
  ASSERT_EQ(TutorialTable.Apollo->Count(), 1);
  const std::string file = (disc.Students() / "TMPRN__T.RTF").string();
  SaveTutorialText(10300, file);
  // The count rises from 1 to 12 because saving lifts the scope in order to find the record, and
  // the scope stays lifted afterwards.
  EXPECT_EQ(TutorialTable.Apollo->Count(), 12);
  EXPECT_EQ(Field(TutorialTable, "IX_TUTORNO"), 10300);
  QFile saved(QString::fromStdString(file));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Record 10300 holds the printout of tutorial 300, written to the file byte for byte.
  EXPECT_EQ(saved.readAll(), CourseDisc::Rtf("Printout of tutorial 300"));
}

// Opens the tables for each memo test and fixes LargeFonts to false, since magnification depends
// on it; the earlier value returns in TearDown.
class MemoText : public ::testing::Test {
 protected:
  void SetUp() override {
    disc.OpenAll();
    largeFonts = LargeFonts;
    LargeFonts = false;
  }
  void TearDown() override { LargeFonts = largeFonts; }

  CourseDisc disc;
  bool largeFonts = false;
};

TEST_F(MemoText, EachTagLoadsItsTableAtItsMagnification) {
  struct Case {
    int tag;
    int sizeIndex;
    const char* text;
    int magnification;
    double rightMargin;
  };
  for (const Case& c : {Case{211, 2, "Instruction 101", 125, 2.7}, Case{222, 0, "", 112, 2.6},
                        Case{233, 2, "Solution 201", 150, 2.8}, Case{244, 1, "Tutorial 300", 125, 2.8}}) {
    richtext::TUdcMWPStandard viewer;
    // The tag selects both the memo's table and its layout, so it must be set before the load.
    viewer.Tag = c.tag;
    LoadMemoText(viewer, c.sizeIndex);
    // An empty expected text skips the comparison only; the viewer must still have received
    // something.
    if (*c.text) {
      EXPECT_EQ(viewer.PlainText().trimmed().toStdString(), c.text) << c.tag;
    }
    EXPECT_FALSE(viewer.IsEmpty()) << c.tag;
    EXPECT_EQ(viewer.Magnification(), c.magnification) << c.tag;
    EXPECT_DOUBLE_EQ(viewer.RightMargin(), c.rightMargin) << c.tag;
    EXPECT_DOUBLE_EQ(viewer.TopMargin(), 0.8);
    EXPECT_TRUE(viewer.ReadOnly());
    EXPECT_TRUE(viewer.ForbidSelection());
  }
  LargeFonts = true;
  richtext::TUdcMWPStandard instruction;
  instruction.Tag = 211;
  LoadMemoText(instruction, 0);
  EXPECT_EQ(instruction.Magnification(), 100);
}

TEST_F(MemoText, AnEmptyMemoLeavesTheViewerClearedWithoutMessage) {
  SolutionTable.Apollo->SetScope("241", std::nullopt);
  richtext::TUdcMWPStandard viewer;
  viewer.Tag = 233;
  // Old content shows that the viewer is cleared even when there is nothing to load.
  viewer.LoadFromBytes(CourseDisc::Rtf("left over"));
  EXPECT_NO_THROW(LoadMemoText(viewer, 1));
  EXPECT_TRUE(viewer.IsEmpty());
}

TEST_F(MemoText, AMemoTheViewerCannotReadGivesTheLoadingMessage) {
  SolutionTable.Apollo->SetScope("242", std::nullopt);
  richtext::TUdcMWPStandard viewer;
  viewer.Tag = 233;
  try {
    LoadMemoText(viewer, 1);
    // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
    FAIL() << "no error";
  } catch (const abc::EOverrideSysError& e) {
    EXPECT_STREQ(e.what(), "UDC error loading Solution, Size 21");
    EXPECT_EQ(e.CaughtClassName(), "richtext::ERichTextError");
  }
  // A failed load leaves the viewer empty, without a partly read memo.
  EXPECT_TRUE(viewer.IsEmpty());
}

TEST_F(MemoText, AViewerOfNoKnownTagFailsWhileSettingUp) {
  richtext::TUdcMWPStandard viewer;
  // 5 is none of the four tags 211, 222, 233 and 244, so the failure comes during set-up, before
  // any memo is read.
  viewer.Tag = 5;
  try {
    LoadMemoText(viewer, 1);
    FAIL() << "no error";
  } catch (const abc::EOverrideSysError& e) {
    EXPECT_STREQ(e.what(), "UDC LMFD setting up...");
  }
}

TEST(CourseTables, PicturesArePatchedOnlyAtTwoHundredFiftySixColours) {
  PaletteState keep;
  CourseDisc disc;
  disc.OpenAll();
  auto pixelOf = [](int32_t number) {
    gdi::TBitmap bitmap;
    LoadImageRecord(number, bitmap);
    // An empty bitmap gives an invalid colour, so a failed load shows up as a mismatch.
    return bitmap.Empty() ? QColor() : bitmap.Image().pixelColor(1, 1);
  };
  {
    DisplayDepth display(32);
    EXPECT_EQ(pixelOf(2), QColor(2, 2, 3));
  }
  {
    DisplayDepth display(8);
    PaletteCaptured = false;
    CaptureSystemPalette();
    // Set after the capture, which would otherwise overwrite it; the picture's pixel must then
    // take exactly this colour.
    FirstSystemColors[5] = {0x40, 0x50, 0x60, 0};
    EXPECT_EQ(pixelOf(2), QColor(0x40, 0x50, 0x60));
  }
  gdi::TBitmap kept(3, 3);
  for (int32_t number : {3, 99}) {
    LoadImageRecord(number, kept);
    // Neither number yields a picture, and the caller's bitmap keeps its 3 by 3 size instead of
    // being emptied.
    EXPECT_EQ(kept.Width(), 3) << number;
  }
}

}  // namespace

namespace {

TEST(PrepareViewer, SetsTheViewUpForDisplayWithoutItsChangeEvent) {
  richtext::TUdcMWPStandard viewer;
  viewer.Tag = 222;
  int changes = 0;
  viewer.OnChange = [&changes] { ++changes; };
  EXPECT_TRUE(PrepareViewer(viewer, true));
  EXPECT_FALSE(viewer.ReadOnly());
  EXPECT_FALSE(viewer.ForbidSelection());
  EXPECT_TRUE(viewer.ShowEndOfDocument());
  EXPECT_TRUE(viewer.ShowMargins());
  // The result tells whether the mode changed: a repeated call with the same flag returns false.
  EXPECT_FALSE(PrepareViewer(viewer, true));
  EXPECT_TRUE(PrepareViewer(viewer, false));
  EXPECT_TRUE(viewer.ReadOnly());
  EXPECT_TRUE(viewer.ForbidSelection());
  EXPECT_FALSE(viewer.ShowEndOfDocument());
  EXPECT_FALSE(viewer.ShowMargins());
  EXPECT_EQ(viewer.LineSpacing(), richtext::lsSingle);
  EXPECT_DOUBLE_EQ(viewer.SpaceAfter(), 0);
  EXPECT_FALSE(viewer.AutoPageBreaks());
  EXPECT_FALSE(viewer.Styles());
  EXPECT_TRUE(viewer.WordWrap());
  EXPECT_DOUBLE_EQ(viewer.TopMargin(), 0.8);
  EXPECT_DOUBLE_EQ(viewer.BottomMargin(), 0.5);
  EXPECT_DOUBLE_EQ(viewer.LeftMargin(), 1.0);
  // 2.6 is the right margin that goes with tag 222, as in the memo test above.
  EXPECT_DOUBLE_EQ(viewer.RightMargin(), 2.6);
  EXPECT_DOUBLE_EQ(viewer.DefaultTabStop(), 0.3);
  EXPECT_EQ(viewer.LeftBufferWidth(), 10);
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(viewer.OnChange);
  // The handler must still be attached after being kept quiet; calling it by hand raises the count
  // from 0 to 1.
  viewer.OnChange();
  EXPECT_EQ(changes, 1);
}

}  // namespace
