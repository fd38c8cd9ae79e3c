// The main window on the sample course, in this process: its size and place, the
// layout of each resolution class, the resize snapping, the menus and a lesson.
#include <gtest/gtest.h>

#include "tests/support/ControlTable.h"
#include "tests/support/LabelsHoldText.h"

#include <QApplication>
#include <QTimer>

#include "controls/LedText.h"
#include "controls/cwShapeB.h"
#include "controls/kwLabel.h"
#include "course/ChapterTables.h"
#include "course/cwMain.h"
#include "course/cwSplash.h"
#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/abc/AppException.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"
#include "platform/xbase/DBTables.h"
#include "startup/ColorDepth.h"
#include "startup/DiscLocator.h"
#include "startup/ProgPalette.h"
#include "startup/ScrnUtil.h"
#include "startup/SingleInst.h"
#include "tests/course/CourseDisc.h"
#include "tests/course/CourseTestSupport.h"
#include "tests/course/SampleCourseTables.h"
#include "tests/soundsupport/SoundTest.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/DiscPalette.h"

namespace {

class MainFormTest : public SampleCourseDisc {
 protected:
  void SetUp() override {
    SampleCourseDisc::SetUp();
    VideoFolder = DiscRoot + "VIDEO/";
  }
  void TearDown() override {
    Close();
    vcl::Screen().ResetFacts();
    ColorDepthClass = 0;
    ProofReadMode = false;
    VideoFolder.clear();
    SampleCourseDisc::TearDown();
  }

  // The window as the main block makes it, on a screen of that size.
  TMainForm& Open(int screenWidth, int screenHeight, int bits = 32) {
    vcl::ScreenFacts facts = vcl::Screen().Facts();
    facts.Width = screenWidth;
    facts.Height = screenHeight;
    facts.BitsPerPixel = bits;
    vcl::Screen().SetFacts(facts);
    ColorDepthClass = 0;
    SelectWorkingSize();
    form_ = vcl::NewForm<TMainForm>();
    return *form_;
  }
  void Close() {
    if (form_) vcl::FreeForm(form_);
    form_ = nullptr;
  }
  template <class Control>
  Control& Find(const char* name) {
    auto* control = form_->findChild<Control*>(name);
    if (!control) ADD_FAILURE() << "no control " << name;
    return *control;
  }
  static QRect Bounds(const vcl::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
  }
  // Opens a lesson as a student who was chosen already.
  void OpenLesson(int chapter, int lesson) {
    TStudentRecord student = BuiltInStudent();
    student.InternalNumber = 7;
    if (!ScoreKeeper->HasStudent()) ScoreKeeper->SetStudent(student);
    form_->ClkChaptersButton(form_->ChapterButtons[chapter - 1]);
    form_->ClkLessonButton(form_->LessonSlots[lesson - 1].Button);
  }
  int ProgressRecords() const {
    auto table = OpenForReading(layout_.Students, "PROGRESS.DBF", "STUDENT");
    return table->RecordCount();
  }

  TMainForm* form_ = nullptr;
};

struct ClassCase {
  int ScreenWidth, ScreenHeight;
  QRect Window;
};

TEST_F(MainFormTest, TakesTheWorkingSizeCentredOnTheScreen) {
  const ClassCase cases[] = {{640, 480, {0, 0, 640, 480}},
                             {800, 600, {0, 0, 800, 600}},
                             {1024, 768, {0, 0, 1024, 768}},
                             {1280, 1024, {128, 128, 1024, 768}},
                             {900, 700, {50, 50, 800, 600}}};
  for (const ClassCase& c : cases) {
    TMainForm& form = Open(c.ScreenWidth, c.ScreenHeight);
    EXPECT_EQ(QRect(form.Left(), form.Top(), form.Width(), form.Height()), c.Window) << c.ScreenWidth;
    EXPECT_EQ(form.Caption(), "Voltaine, Ferrovane");
    Close();
  }
}

TEST_F(MainFormTest, TheFirstShowingFreesTheSplashThroughItsDestroyHandler) {
  ImagesFolder = (layout_.Disc / "IMAGES").string() + "/";
  SplashForm = vcl::NewForm<TSplashForm>();
  SplashForm->show();
  ASSERT_TRUE(SplashShowing);
  TMainForm& form = Open(1024, 768);
  form.show();
  EXPECT_EQ(SplashForm, nullptr);
  EXPECT_FALSE(SplashShowing);
  Close();
  ImagesFolder.clear();
}

TEST_F(MainFormTest, EveryLabelHoldsItsTextInEveryClass) {
  for (const QSize screen : {QSize(640, 480), QSize(800, 600), QSize(1024, 768)}) {
    TMainForm& form = Open(screen.width(), screen.height());
    EXPECT_EQ(LabelsCuttingTheirText(form), QStringList()) << screen.width();
    Close();
  }
}

TEST_F(MainFormTest, ProofreadingPrefixesTheCaptionButNotTheErrorBox) {
  ProofReadMode = true;
  TMainForm& form = Open(1024, 768);
  EXPECT_EQ(form.Caption(), "*ProofReading* Voltaine, Ferrovane");
  EXPECT_EQ(vcl::Application->Title, "*ProofReading* Voltaine, Ferrovane");
  EXPECT_EQ(form.AppException1->Title, "Voltaine, Ferrovane");
  EXPECT_EQ(form.AppException1->Lines, QStringList{"Error Reporting System"});
  EXPECT_FALSE(form.AppException1->Terminate);
}

TEST_F(MainFormTest, DestructionClosesTheCourseTablesAndFreesTheScoreKeeper) {
  Open(1024, 768);
  ASSERT_TRUE(LessonsTable.Exists() && ProgressTable.Exists() && ScoreKeeper);
  OpenLesson(1, 1);
  Close();
  for (const TTableTriple* table : {&ProgressTable, &ImagesTable, &AudioTable, &InstructTable, &SolutionTable,
                                    &TutorialTable, &QuestionTable, &LessonsTable}) {
    EXPECT_FALSE(table->Exists());
  }
  EXPECT_EQ(ScoreKeeper, nullptr);
  EXPECT_TRUE(MainCaption.isEmpty());
}

struct PlaceCase {
  const char* Name;
  std::array<QRect, 3> ByClass;
};

TEST_F(MainFormTest, PlacesThePagesControlsByClass) {
  const PlaceCase cases[] = {
      {"PnlInstructions", {QRect(6, 52, 557, 49), QRect(82, 78, 557, 49), QRect(163, 154, 557, 49)}},
      {"PnlQstAns", {QRect(6, 111, 557, 282), QRect(51, 159, 619, 313), QRect(70, 228, 743, 375)}},
      {"PnlTutorial", {QRect(6, 52, 557, 381), QRect(51, 90, 619, 449), QRect(70, 154, 743, 539)}},
      {"SpdPnl1", {QRect(147, 8, 274, 36), QRect(201, 25, 319, 40), QRect(282, 57, 319, 40)}},
      {"LedQuestionNum", {QRect(449, 8, 178, 36), QRect(573, 25, 193, 40), QRect(751, 57, 193, 40)}},
      {"SpdBtnTutorial0", {QRect(184, 6, 83, 24), QRect(215, 7, 97, 26), QRect(215, 7, 97, 26)}},
      {"SpdBtnSolution2", {QRect(95, 6, 83, 24), QRect(111, 7, 97, 26), QRect(111, 7, 97, 26)}},
      {"BtnInstructions", {QRect(570, 52, 57, 49), QRect(695, 78, 71, 49), QRect(875, 154, 71, 49)}},
      {"BtnVideoLesson1", {QRect(570, 176, 57, 61), QRect(695, 233, 71, 69), QRect(875, 302, 71, 69)}},
      {"BtnVideoTutorial2", {QRect(570, 241, 57, 61), QRect(695, 307, 71, 69), QRect(875, 376, 71, 69)}},
      {"BtnExitNotebook0", {QRect(570, 332, 57, 61), QRect(695, 403, 71, 69), QRect(875, 534, 71, 69)}},
      {"BitBtnAnswerD", {QRect(210, 404, 36, 36), QRect(260, 502, 46, 44), QRect(360, 648, 46, 44)}},
      {"BitBtnAnswerFalse", {QRect(172, 404, 70, 36), QRect(212, 502, 90, 44), QRect(312, 648, 90, 44)}},
      {"BtnQstNext", {QRect(400, 404, 85, 36), QRect(480, 502, 99, 44), QRect(580, 648, 99, 44)}},
  };
  const std::array<int, 3> screens = {640, 800, 1024};
  for (int k = 0; k < 3; ++k) {
    Open(screens[k], screens[k] * 3 / 4);
    for (const PlaceCase& c : cases) {
      EXPECT_EQ(Bounds(Find<vcl::TControl>(c.Name)), c.ByClass[k]) << c.Name << " class " << k;
    }
    Close();
  }
}

TEST_F(MainFormTest, GivesThePagesFontsByClass) {
  struct FontCase {
    const char* Name;
    std::array<int, 3> Heights;
    std::array<bool, 3> Bold;
  };
  const FontCase cases[] = {
      {"BitBtnAnswerA", {-31, -37, -37}, {true, true, true}},
      {"BitBtnAnswerTrue", {-25, -32, -32}, {true, true, true}},
      {"BtnQstPrev", {-13, -15, -15}, {true, true, true}},
      {"BtnVideoChapter0", {-13, -15, -15}, {false, true, true}},
      {"SpdBtnQuestion2", {-13, -15, -15}, {true, true, true}},
      {"BtnExitNotebook1", {-13, -15, -15}, {true, true, true}},
  };
  const std::array<int, 3> screens = {640, 800, 1024};
  for (int k = 0; k < 3; ++k) {
    TMainForm& form = Open(screens[k], screens[k] * 3 / 4);
    for (const FontCase& c : cases) {
      const gdi::TFont& font = Find<vcl::TControl>(c.Name).Font();
      EXPECT_EQ(font.Height(), c.Heights[k]) << c.Name << " class " << k;
      EXPECT_EQ((font.Style() & gdi::fsBold) != 0, c.Bold[k]) << c.Name << " class " << k;
    }
    // Each page's own button is blue, the others black.
    EXPECT_EQ(form.SpdBtnSolution[1]->Font().Color(), ColorTable.Blue);
    EXPECT_EQ(form.SpdBtnSolution[0]->Font().Color(), gdi::clBlack);
    EXPECT_TRUE(form.SpdBtnQuestion[0]->Down() && form.SpdBtnSolution[1]->Down() && form.SpdBtnTutorial[2]->Down());
    EXPECT_EQ(form.ChapterLabels[4]->Font().Height(), (std::array{-33, -42, -51})[k]);
    EXPECT_FALSE(form.AnswerButtons[4]->isVisibleTo(form.Notebook1->Page(0)));
    Close();
  }
}

TEST_F(MainFormTest, SpreadsTheChapterButtonsOverTheClientAreaWithTheirLabels) {
  for (int screen : {640, 800, 1024}) {
    TMainForm& form = Open(screen, screen * 3 / 4);
    const TKwShapeButton& first = *form.ChapterButtons[0];
    ASSERT_GT(first.Height(), 0);
    const int above = first.Top();
    const int below = form.ClientHeight() - (form.ChapterButtons[4]->Top() + first.Height());
    EXPECT_LE(std::abs(above - below), 1) << screen;
    for (int n = 0; n < 5; ++n) {
      const TKwShapeButton& button = *form.ChapterButtons[n];
      const TKwLabel& label = *form.ChapterLabels[n];
      EXPECT_EQ(button.Left(), first.Left());
      EXPECT_TRUE(button.isVisibleTo(&form));
      if (n > 0) {
        EXPECT_EQ(button.Top() - form.ChapterButtons[n - 1]->Top(), form.ChapterButtons[1]->Top() - above);
      }
      EXPECT_EQ(label.Top(), button.Top());
      EXPECT_EQ(label.Left(), button.Left() + button.Width() + (std::array{12, 14, 17})[GetResolutionClass(screen, 0)]);
      EXPECT_EQ(label.Caption().toStdString(), ChapterTitles[n]);
    }
    Close();
  }
}

TEST_F(MainFormTest, SetsTheViewsMagnificationByClassAndFonts) {
  for (bool large : {false, true}) {
    LargeFonts = large;
    TMainForm& form = Open(1024, 768);
    EXPECT_EQ(form.MwpInstruct->Magnification(), 100);
    EXPECT_EQ(form.MwpQuestion->Magnification(), large ? 120 : 150);
    EXPECT_EQ(form.MwpTutorial->Magnification(), large ? 120 : 150);
    OpenLesson(1, 1);
    EXPECT_EQ(form.MwpInstruct->Magnification(), large ? 100 : 125);
    Close();
  }
  LargeFonts = false;
}

TEST_F(MainFormTest, SnapsAResizeToAClassAndLaysOutAgain) {
  struct SnapCase {
    int FromWidth, FromHeight, Width, Height;
    QSize Snapped;
  };
  const SnapCase cases[] = {{640, 480, 700, 480, {800, 600}},
                            {640, 480, 900, 480, {1024, 768}},
                            {800, 600, 800, 590, {640, 480}},
                            {1024, 768, 800, 700, {800, 600}}};
  for (const SnapCase& c : cases) {
    TMainForm& form = Open(1280, 1024);
    form.SetBounds(0, 0, c.FromWidth, c.FromHeight);
    form.SetBounds(0, 0, c.Width, c.Height);
    EXPECT_EQ(QSize(form.Width(), form.Height()), c.Snapped) << c.Width << "x" << c.Height;
    EXPECT_EQ(QSize(form.RememberedWidth, form.RememberedHeight), c.Snapped);
    EXPECT_EQ(form.Caption(), "Voltaine, Ferrovane");
    const int k = GetResolutionClass(c.Snapped.width(), 0);
    EXPECT_EQ(form.PnlQstAns->Width(), (std::array{557, 619, 743})[k]);
    EXPECT_EQ(form.ChapterLabels[0]->Font().Height(), (std::array{-33, -42, -51})[k]);
    EXPECT_FALSE(form.VideoSizePending);
    Close();
  }
}

TEST_F(MainFormTest, AResizeClosesTheLessonsMenuWithItsLabelsNormal) {
  TMainForm& form = Open(1280, 1024);
  form.ClkChaptersButton(form.ChapterButtons[1]);
  ASSERT_TRUE(form.LessonsMenuOpen);
  form.LessonSlots[1].Label->SetclTextColor(gdi::clYellow);
  form.PrevLesson = 2;
  form.SetBounds(0, 0, 700, 768);
  EXPECT_FALSE(form.LessonsMenuOpen);
  EXPECT_FALSE(form.PnlLessonsSubMenu->isVisibleTo(&form));
  EXPECT_EQ(form.LessonSlots[1].Label->clTextColor(), gdi::clLime);
  // Nothing changes for a size that is already the remembered one.
  form.SetBounds(0, 0, 640, 480);
  EXPECT_EQ(form.Width(), 640);
}

TEST_F(MainFormTest, AResizeInALessonKeepsItsAnswerButtonsAndExitsToTheChapterMenu) {
  TMainForm& form = Open(1280, 1024);
  OpenLesson(1, 1);
  ASSERT_EQ(form.ChoiceCount, 0);
  form.SetBounds(0, 0, 700, 768);
  ASSERT_EQ(form.Width(), 640);
  const QWidget* questionPage = form.Notebook1->Page(0);
  EXPECT_TRUE(form.Notebook1->isVisibleTo(&form));
  EXPECT_TRUE(form.AnswerButtons[4]->isVisibleTo(questionPage) && form.AnswerButtons[4]->Enabled());
  EXPECT_EQ(Bounds(*form.AnswerButtons[4]), QRect(88, 404, 70, 36));
  form.BtnNotebookExitClick(form.BtnExitNotebook[0]);
  EXPECT_TRUE(form.MainPanel->isVisibleTo(&form));
  EXPECT_FALSE(form.PnlLessonsSubMenu->isVisibleTo(&form));
}

TEST_F(MainFormTest, ReportsSizeLimitsOfTheWorkingSize) {
  TMainForm& form = Open(1280, 1024);
  vcl::TMinMaxInfo info{};
  form.WMGetMinMaxInfo(info);
  EXPECT_EQ(info.ptMaxSize.x, 1024);
  EXPECT_EQ(info.ptMaxSize.y, 768);
  EXPECT_EQ(info.ptMaxTrackSize.x, 1024);
  EXPECT_EQ(info.ptMinTrackSize.y, 480);
  EXPECT_EQ(info.ptMaxPosition.x, 128);
  EXPECT_EQ(info.ptMaxPosition.y, 128);
}

TEST_F(MainFormTest, OpensEachChapterWithItsLessonsSpreadAndCentred) {
  TMainForm& form = Open(1024, 768);
  const auto& chapters = makedisc::CourseChapters();
  for (int chapter = 1; chapter <= 5; ++chapter) {
    form.ClkChaptersButton(form.ChapterButtons[chapter - 1]);
    ASSERT_TRUE(form.LessonsMenuOpen);
    EXPECT_EQ(form.ChapterNameLabel->Caption().toStdString(), ChapterTitles[chapter - 1]);
    const auto& lessons = chapters[static_cast<std::size_t>(chapter - 1)].lessons;
    EXPECT_EQ(form.MenuLessonCount, lessons.size());
    for (std::size_t slot = 0; slot < 4; ++slot) {
      const TLessonSlot& s = form.LessonSlots[slot];
      const bool listed = slot < lessons.size();
      EXPECT_EQ(s.Button->isVisibleTo(form.PnlLessonsSubMenu), listed) << chapter << "/" << slot;
      if (!listed) continue;
      EXPECT_EQ(s.Label->Caption().toStdString(), lessons[slot].title);
      EXPECT_EQ(s.VideoName, lessons[slot].video.substr(0, 8));
      EXPECT_EQ(s.Label->Top(), s.Button->Top());
      EXPECT_GE(s.Button->Top(), form.LessonAreaTop);
      EXPECT_LE(s.Button->Top() + s.Button->Height(), form.LessonAreaTop + form.LessonAreaHeight);
    }
    // The widest label and its button are centred in the lessons picture.
    int right = 0;
    for (std::size_t slot = 0; slot < lessons.size(); ++slot) {
      right = std::max(right, form.LessonSlots[slot].Label->Left() + form.LessonSlots[slot].Label->Width());
    }
    const int left = form.LessonSlots[0].Button->Left();
    EXPECT_LE(std::abs(left - (form.ImageLessonsBackground->Width() - right)), 1) << chapter;
    // Another chapter button does nothing while the menu is open.
    form.ClkChaptersButton(form.ChapterButtons[chapter % 5]);
    EXPECT_EQ(form.CurChapter, chapter);
    EXPECT_EQ(form.ChapterLabels[chapter - 1]->clTextColor(), gdi::clYellow);
    form.ClkLessonReturnButton();
    EXPECT_FALSE(form.PnlLessonsSubMenu->isVisibleTo(&form));
    EXPECT_EQ(form.ChapterLabels[chapter - 1]->clTextColor(), gdi::clYellow);
  }
  EXPECT_EQ(form.ChapterLabels[2]->clTextColor(), gdi::clAqua);
  EXPECT_EQ(form.ChapterLabels[2]->clStretchColor(), gdi::clBlue);
}

TEST_F(MainFormTest, AnswersColourTheButtonsAndExitWritesOneRecord) {
  TMainForm& form = Open(1024, 768);
  const int before = ProgressRecords();
  OpenLesson(1, 1);
  const auto& lesson = makedisc::CourseChapters()[0].lessons[0];
  EXPECT_EQ(form.Caption(), "Ferrovane,  Chapter 1, Lesson 1.");
  EXPECT_TRUE(form.Notebook1->isVisibleTo(&form));
  EXPECT_EQ(form.Notebook1->PageIndex(), 2);
  EXPECT_FALSE(form.BtnQstPrev->Enabled());
  EXPECT_TRUE(form.BtnQstNext->Enabled());
  EXPECT_EQ(form.LedQuestionNum->Text(), "1 OF " + QString::number(lesson.questions.size()));
  EXPECT_FALSE(form.MainMenu_File->Visible());
  EXPECT_FALSE(form.MwpQuestion->PlainText().isEmpty());

  // A wrong answer, then the right one.
  const makedisc::Question& first = lesson.questions[0];
  ASSERT_EQ(first.choices, 0);
  vcl::TBitBtn* right = first.rightAnswer == 'T' || first.rightAnswer == 'Y' ? form.AnswerButtons[4] : form.AnswerButtons[5];
  vcl::TBitBtn* wrong = right == form.AnswerButtons[4] ? form.AnswerButtons[5] : form.AnswerButtons[4];
  const QWidget* questionPage = form.Notebook1->Page(0);
  EXPECT_TRUE(right->isVisibleTo(questionPage));
  EXPECT_FALSE(form.AnswerButtons[0]->isVisibleTo(questionPage));
  form.BtnAnswerClick(wrong);
  EXPECT_EQ(wrong->Font().Color(), ColorTable.Red);
  EXPECT_EQ(right->Font().Color(), ColorTable.Blue);
  form.BtnAnswerClick(right);
  EXPECT_EQ(right->Font().Color(), ColorTable.Lime);
  form.BtnAnswerClick(wrong);  // answered right already: nothing changes
  EXPECT_EQ(ScoreKeeper->NumAnswered, 1);
  EXPECT_EQ(ScoreKeeper->NumRight, 1);
  EXPECT_EQ(ScoreKeeper->NumFirstTry, 0);

  form.BtnNotebookExitClick(form.BtnExitNotebook[0]);
  EXPECT_EQ(form.Caption(), "Voltaine, Ferrovane");
  EXPECT_FALSE(form.Notebook1->isVisibleTo(&form));
  EXPECT_TRUE(form.MainMenu_File->Visible());
  EXPECT_EQ(ProgressRecords(), before + 1);
  auto table = OpenForReading(layout_.Students, "PROGRESS.DBF", "STUDENT");
  table->Last();
  EXPECT_EQ(table->FieldByName("I_INTERNAL").AsInteger(), 7);
  EXPECT_EQ(table->FieldByName("I_CHAPNUM").AsInteger(), 1);
  EXPECT_EQ(table->FieldByName("I_SUBNUM").AsInteger(), 1);
  EXPECT_EQ(table->FieldByName("I_ANSWERED").AsInteger(), 1);
  EXPECT_EQ(table->FieldByName("I_NUMRIGHT").AsInteger(), 1);
  EXPECT_EQ(table->FieldByName("I_FIRSTTRY").AsInteger(), 0);

  // A visit without an answer writes nothing; closing in a lesson writes nothing.
  form.ClkLessonButton(form.LessonSlots[1].Button);
  form.BtnNotebookExitClick(form.BtnExitNotebook[2]);
  form.ClkLessonButton(form.LessonSlots[0].Button);
  form.BtnAnswerClick(right);
  Close();
  EXPECT_EQ(ProgressRecords(), before + 1);
}

TEST_F(MainFormTest, ALessonWithoutQuestionsIsRefusedWithoutPages) {
  TMainForm& form = Open(1024, 768);
  ScoreKeeper->SetStudent(BuiltInStudent());
  form.ClkChaptersButton(form.ChapterButtons[0]);
  ASSERT_LT(form.MenuLessonCount, 4);
  EXPECT_THROW(form.ClkLessonButton(form.LessonSlots[3].Button), std::exception);
  EXPECT_FALSE(form.Notebook1->isVisibleTo(&form));
  EXPECT_EQ(form.Caption(), "Voltaine, Ferrovane");
  EXPECT_TRUE(form.MainMenu_File->Visible());
  // The menu goes on: a lesson with questions opens.
  form.ClkLessonButton(form.LessonSlots[0].Button);
  EXPECT_TRUE(form.Notebook1->isVisibleTo(&form));
}

TEST_F(MainFormTest, ThePicturesComeFromTheSetOfTheDisplaysDepth) {
  const PaletteState palette;
  const auto records = makedisc::CoursePictureRecords(ProgramColourTable());
  const auto picture = [&](int number) {
    for (const auto& record : records) {
      if (record.number == number) return QImage::fromData(record.bmp, "BMP").convertToFormat(QImage::Format_RGB32);
    }
    return QImage();
  };
  for (int bits : {8, 32}) {
    TMainForm& form = Open(1024, 768, bits);
    const QImage chapter = form.ImageChapterBackground->Picture().Image().convertToFormat(QImage::Format_RGB32);
    const QImage lessons = form.ImageLessonsBackground->Picture().Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(chapter == picture(603), bits == 32) << bits;
    EXPECT_EQ(lessons == picture(613), bits == 32) << bits;
    EXPECT_EQ(chapter.size(), picture(103).size());
    EXPECT_EQ(form.GetPalette() != nullptr, bits == 8) << bits;
    // The button pictures keep their numbers at every depth.
    EXPECT_EQ(form.ChapterButtons[0]->UpImage().Width(), picture(222).width());
    Close();
  }
}

TEST_F(MainFormTest, WalksThroughALessonWithTheEnablingOfItsEnds) {
  TMainForm& form = Open(1024, 768);
  OpenLesson(2, 1);
  const auto& lesson = makedisc::CourseChapters()[1].lessons[0];
  const int count = static_cast<int>(lesson.questions.size());
  ASSERT_GE(count, 2);
  for (int q = 2; q <= count; ++q) {
    form.ChangeQuestionClick(form.BtnQstNext);
    EXPECT_EQ(form.LedQuestionNum->Text(), QString("%1 OF %2").arg(q).arg(count));
    EXPECT_TRUE(form.BtnQstPrev->Enabled() && form.BtnQstNext->Enabled()) << q;
    const int choices = lesson.questions[static_cast<std::size_t>(q - 1)].choices;
    if (choices == 3) {
      EXPECT_TRUE(form.AnswerButtons[2]->Enabled());
      EXPECT_FALSE(form.AnswerButtons[3]->isVisibleTo(form.Notebook1->Page(0)));
    }
  }
  form.ChangeQuestionClick(form.BtnQstNext);
  EXPECT_EQ(form.LedQuestionNum->Text(), QString("%1 OF %2").arg(count).arg(count));
  EXPECT_FALSE(form.BtnQstNext->Enabled());
  EXPECT_TRUE(form.BtnQstPrev->Enabled());
  EXPECT_EQ(form.LedQuestionNum->Hint(), QString("Question number %1 of %1 total questions in this lesson.").arg(count));
  for (int q = count - 1; q >= 1; --q) form.ChangeQuestionClick(form.BtnQstPrev);
  EXPECT_TRUE(form.BtnQstPrev->Enabled());
  form.ChangeQuestionClick(form.BtnQstPrev);
  EXPECT_FALSE(form.BtnQstPrev->Enabled());
  EXPECT_TRUE(form.BtnQstNext->Enabled());
  EXPECT_EQ(form.LedQuestionNum->Text(), QString("1 OF %1").arg(count));
}

TEST_F(MainFormTest, RefusesTheSolutionUntilAnAnswerWasTried) {
  for (bool proofreading : {false, true}) {
    ProofReadMode = proofreading;
    TMainForm& form = Open(1024, 768);
    OpenLesson(1, 2);
    soundtest::MessageBoxes boxes;
    form.NotebookChangePageClick(form.SpdBtnSolution[0]);
    if (proofreading) {
      EXPECT_TRUE(boxes.Shown.empty());
      EXPECT_EQ(form.Notebook1->PageIndex(), 1);
    } else {
      ASSERT_EQ(boxes.Shown.size(), 1u);
      EXPECT_EQ(boxes.Shown[0].first, "Answer the Question Before Viewing the Solution!");
      EXPECT_EQ(boxes.Shown[0].second,
                "Try at least one answer before looking at the solution.\nAfter answering, use the solution to "
                "check your accuracy.");
      EXPECT_EQ(form.Notebook1->PageIndex(), 0);
      EXPECT_TRUE(form.SpdBtnQuestion[0]->Down());
      form.BtnAnswerClick(form.AnswerButtons[form.ChoiceCount == 0 ? 4 : 1]);
      form.NotebookChangePageClick(form.SpdBtnSolution[0]);
      EXPECT_EQ(form.Notebook1->PageIndex(), 1);
      EXPECT_EQ(boxes.Shown.size(), 1u);
    }
    form.NotebookChangePageClick(form.SpdBtnTutorial[1]);
    EXPECT_EQ(form.Notebook1->PageIndex(), 2);
    EXPECT_TRUE(form.SpdBtnSolution[1]->Down());
    Close();
  }
}

TEST_F(MainFormTest, EnablesVideoButtonsOnlyForFilesOnTheDisc) {
  TMainForm& form = Open(1024, 768);
  bool checkedBoth = false;
  makedisc::ForEachLesson([&](int chapter, int number, const makedisc::Lesson& lesson) {
    if (checkedBoth || number > 4) return;
    if (form.LessonsMenuOpen) form.ClkLessonReturnButton();
    OpenLesson(chapter, number);
    EXPECT_TRUE(form.BtnVideoChapter[1]->Enabled());
    EXPECT_EQ(form.BtnVideoLesson[2]->Enabled(), !lesson.video.empty()) << chapter << "/" << number;
    form.BtnNotebookExitClick(form.BtnExitNotebook[0]);
    checkedBoth = checkedBoth || lesson.video.empty();
  });
  // A name whose file is missing leaves the buttons off.
  EXPECT_FALSE(VideoExists("NOSUCHVD"));
  EXPECT_FALSE(VideoExists(""));
}

// The chapter menu and the lessons panel as the window builds them: hints, tags and the
// fixed captions of their buttons and labels.
TEST_F(MainFormTest, TheMenusHoldTheirButtonsAndLabelsWithTheirTexts) {
  TMainForm& form = Open(1024, 768);
  std::vector<TControlRow> chapters, lessons = {
      {"ChapterNameLabel", "TKwLabel", "", "Current Chapter Name"},
      {"ReturnLabel", "TKwLabel", "Return to Chapter Menu", "Click the button on the left to return to the Chapter Menu"},
      {"ReturnButton", "TKwShapeButton", "", "Click here to return to the Chapter Menu"}};
  for (int n = 1; n <= 5; ++n) {
    const QString number = QString::number(n);
    chapters.push_back({"ChapterLabel" + number, "TKwLabel", QString::fromUtf8(ChapterTitles[n - 1].data(), qsizetype(ChapterTitles[n - 1].size())),
                        "Click the button on the left to open this Chapter", n});
    chapters.push_back({"ChapterButton" + number, "TKwShapeButton", "", "Click here to select Chapter " + number, n});
  }
  for (int n = 1; n <= 4; ++n) {
    const QString number = QString::number(n);
    lessons.push_back({"LessonButton" + number, "TKwShapeButton", "", "Click here to select Lesson " + number, n});
    lessons.push_back(
        {"LessonLabel" + number, "TKwLabel", "", "Click the button on the left to open this Lesson", n, true, false});
  }
  EXPECT_EQ(ControlTableDifferences(*form.MainPanel, chapters), "");
  EXPECT_EQ(ControlTableDifferences(*form.PnlLessonsSubMenu, lessons), "");
}

// Each page's own controls: kind, caption, hint, tag and state as a lesson first finds them.
TEST_F(MainFormTest, TheLessonPagesHoldTheirControlsWithTheirTexts) {
  TMainForm& form = Open(1024, 768);
  const char* const bit = "vcl::TBitBtn";
  const char* const speed = "vcl::TSpeedButton";
  const std::vector<TControlRow> question = {
      {"PnlInstructions", "vcl::TPanel"},
      {"PnlQstAns", "vcl::TPanel"},
      {"BtnInstructions", bit, "", "Click here to listen to the instructions"},
      {"BtnQstPrev", bit, "Previous", "Click here to move to the previous question", 10001},
      {"BtnQstNext", bit, "Next ", "Click here to move to the next question", 10002},
      {"LedQuestionNum", "TLedText", "", "Question number X of X total questions in this lesson"},
      {"BitBtnAnswerA", bit, "A", "Click here if \"A\" is correct"},
      {"BitBtnAnswerB", bit, "B", "Click here if answer \"B\" is correct"},
      {"BitBtnAnswerC", bit, "C", "Click here if answer \"C\" is correct"},
      {"BitBtnAnswerD", bit, "D", "Click here if answer \"D\" is correct"},
      {"BitBtnAnswerTrue", bit, "True", "Click here if the answer is \"True\"...", 0, false, false},
      {"BitBtnAnswerFalse", bit, "False", "Click here if the answer is \"False\"...", 0, false, false},
  };
  const std::array<std::array<QString, 3>, 3> pageHints = {{
      {"This is what you are now viewing", "Click here to view the solution", "Click here to view the tutorial"},
      {"Click here to view the Question and Answers", "This is what you are now viewing",
       "Click here to view the Tutorial"},
      {"Click here to view the Question and Answers", "Click here to view the Solution",
       "This is what you are now viewing"},
  }};
  const QStringList pageNames = {"Question", "Solution", "Tutorial"};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    const QString n = QString::number(page);
    std::vector<TControlRow> rows = page == 0 ? question : std::vector<TControlRow>{};
    rows.push_back({"TiledImage" + n, "abc::TTiledImage"});
    rows.push_back({"SpdPnl" + n, "vcl::TPanel"});
    for (int target = 0; target < 3; ++target)
      rows.push_back({"SpdBtn" + pageNames[target] + n, speed, pageNames[target], pageHints[page][target], target});
    rows.push_back({"BtnVideoChapter" + n, bit, "Chapter", "Play the Chapter Introduction video", 100});
    rows.push_back({"BtnVideoLesson" + n, bit, "Lesson", "Play the Lesson Introduction video", 101});
    rows.push_back({"BtnVideoTutorial" + n, bit, "Tutorial", "Play the Tutorial video", 102});
    rows.push_back({"BtnExitNotebook" + n, bit, "Exit",
                    page == 1 ? "Click here to return to the Lessons Menu" : "Click here to return to the Lessons menu"});
    EXPECT_EQ(ControlTableDifferences(*form.Notebook1->Page(page), rows), "");
    EXPECT_EQ(form.Notebook1->Page(page)->Caption(), pageNames[page]);
    EXPECT_TRUE(Find<vcl::TSpeedButton>(qPrintable("SpdBtn" + pageNames[page] + n)).Down());
  }
  EXPECT_EQ(form.LedQuestionNum->Text(), "1 OF 1");
  const std::tuple<const char*, int, int> views[] = {
      {"MwpInstruct", 0, 211}, {"MwpQuestion", 0, 222}, {"MwpSolution", 1, 233}, {"MwpTutorial", 2, 244}};
  for (const auto& [name, page, tag] : views) {
    auto& view = Find<richtext::TUdcMWPStandard>(name);
    EXPECT_EQ(view.Tag, tag) << name;
    EXPECT_TRUE(form.Notebook1->Page(page)->isAncestorOf(&view)) << name;
  }
}

// The menu bar item by item, in order: caption with its accelerator, hint, short-cut
// and state.
TEST_F(MainFormTest, TheMenuHoldsItsItemsWithTheirTextsAndStates) {
  TMainForm& form = Open(1024, 768);
  struct Item {
    const char* Name;
    QString Caption, Hint, ShortCut;
    bool Enabled, Visible;
  };
  const Item items[] = {
      {"MainMenu_File", "&File", "", "", true, true},
      {"FileMenu_PrintSetup", "P&rint Setup...", "Select or setup a particular printer...", "Ctrl+R", true, true},
      {"FileMenu_PrintContents", "&Print Contents...", "Print Lessons, Tutorials, or Table of Contents...", "Ctrl+P",
       true, true},
      {"FileMenu_PrintProgress", "Print Progress", "Print your progress report...", "F10", false, true},
      {"N2", "-", "", "", true, true},
      {"FileMenu_Exit", "E&xit", "Close this program and return to Windows...", "Ctrl+X", true, true},
      {"MainMenu_Credit", "Credit By Exam", "", "", false, false},
      {"CreditMenu_Video", "&Video Introduction", "", "", false, false},
      {"CreditMenu_Who", "&Who should consider credit by examination?", "", "", false, false},
      {"CreditMenu_How", "&How to apply for the examination", "", "", false, false},
      {"CreditMenu_Print", "&Print application for credit by examination", "", "", false, false},
      {"MainMenu_Options", "&Options", "", "", true, true},
      {"OptionsMenu_SoundRightAnswer", "Turn &Correct Answer Sound Off", "", "", true, true},
      {"OptionsMenu_SoundWrongAnswer", "Turn &Incorrect Answer Sound Off", "", "", true, true},
      {"OptionsMenu_SoundButtonClick", "Turn &Button Click Sound Off", "", "", true, true},
      {"MainMenu_Help", "&Help...", "", "", true, true},
      {"HelpMenu_Contents", "&Contents", "Open Help Window and display a list of main topics...", "", false, false},
      {"HelpMenu_Search", "&Search for Help On...", "Open Help Window to a specific topic...", "F1", false, false},
      {"HelpMenu_HowToUseHelp", "&How to Use Help", "Open Help Window and display instructions for using Help...", "",
       false, false},
      {"N3", "-", "", "", false, false},
      {"HelpMenu_About", "&About...", "Displays program and system information...", "", true, true},
      {"MainMenu_Test", "&Test Version Only...", "", "", false, false},
      {"TestMenu_BuildPrintouts", "&Build Printouts", "", "", false, false},
  };
  QStringList order, expectedOrder;
  for (int top = 0; top < form.MainMenu1->Items()->Count(); ++top) {
    const vcl::TMenuItem* menu = form.MainMenu1->Items()->Items(top);
    order << menu->Name();
    for (int i = 0; i < menu->Count(); ++i) order << menu->Items(i)->Name();
  }
  for (const Item& item : items) expectedOrder << item.Name;
  EXPECT_EQ(order.join(' ').toStdString(), expectedOrder.join(' ').toStdString());
  for (const Item& want : items) {
    const vcl::TMenuItem* item = form.MainMenu1->FindItem(want.Name);
    ASSERT_TRUE(item) << want.Name;
    EXPECT_EQ(item->Caption().toStdString(), want.Caption.toStdString()) << want.Name;
    EXPECT_EQ(item->Hint().toStdString(), want.Hint.toStdString()) << want.Name;
    EXPECT_EQ(item->ShortCut().toStdString(), want.ShortCut.toStdString()) << want.Name;
    EXPECT_EQ(item->Enabled(), want.Enabled) << want.Name;
    EXPECT_EQ(item->Visible(), want.Visible) << want.Name;
  }
}

TEST_F(MainFormTest, MenuCommandsKeepTheirItemsAndTurnSoundsOffAndOn) {
  TSoundSystem sounds;
  SoundSystem = &sounds;
  TMainForm& form = Open(1024, 768);
  EXPECT_EQ(form.FileMenu_PrintSetup->ShortCut(), "Ctrl+R");
  EXPECT_EQ(form.FileMenu_PrintProgress->ShortCut(), "F10");
  EXPECT_FALSE(form.FileMenu_PrintProgress->Enabled());
  EXPECT_TRUE(form.FileMenu_PrintProgress->Visible());
  EXPECT_FALSE(form.MainMenu_Credit->Visible());
  EXPECT_FALSE(form.MainMenu_Test->Visible());
  EXPECT_FALSE(form.HelpMenu_Search->Visible());
  EXPECT_TRUE(form.HelpMenu_About->Visible());
  EXPECT_EQ(form.FileMenu_Exit->Hint(), "Close this program and return to Windows...");
  for (int click = 1; click <= 2; ++click) {
    form.ClkOptionsMenu_WrongAnswer(form.OptionsMenu_SoundWrongAnswer);
    EXPECT_EQ(SoundSystem->WrongAnswerSoundOn, click == 2);
    EXPECT_EQ(form.OptionsMenu_SoundWrongAnswer->Caption(),
              click == 2 ? "Turn &Incorrect Answer Sound Off" : "Turn &Incorrect Answer Sound On");
  }
  form.ClkOptionsMenu_ButtonClick(form.OptionsMenu_SoundButtonClick);
  EXPECT_FALSE(SoundSystem->ClickSoundOn);
  EXPECT_EQ(form.OptionsMenu_SoundButtonClick->Caption(), "Turn &Button Click Sound On");
  Close();
  SoundSystem = nullptr;
}

TEST_F(MainFormTest, TheFirstLessonEnablesPrintProgress) {
  TMainForm& form = Open(1024, 768);
  OpenLesson(3, 1);
  EXPECT_FALSE(form.FileMenu_PrintProgress->Enabled());  // the student was set beforehand
  Close();
  TMainForm& again = Open(1024, 768);
  again.ClkChaptersButton(again.ChapterButtons[2]);
  // The student choice is a modal dialog; cancelling it gives the built-in student.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<vcl::TForm*>(window); dialog && dialog->Modal()) dialog->Close();
    }
  });
  again.ClkLessonButton(again.LessonSlots[0].Button);
  EXPECT_TRUE(ScoreKeeper->HasStudent());
  EXPECT_TRUE(again.FileMenu_PrintProgress->Enabled());
  EXPECT_TRUE(again.Notebook1->isVisibleTo(&again));
}

}  // namespace
