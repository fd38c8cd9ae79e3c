// The print-options dialog on the sample course: what each choice prints, in which
// order, read back from the pages the printer made.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "course/cwPrint.h"
#include "platform/orpheus/OvcPictureField.h"
#include "platform/richtext/PrintStatusDialog.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "startup/ProgPalette.h"
#include "tests/printing/PrintingCourse.h"
#include "tests/support/ControlTable.h"
#include "tests/support/LabelsHoldText.h"
#include "tools/makedisc/CourseContent.h"

namespace fs = std::filesystem;

namespace {

QStringList Kinds(const QStringList& pdfs) {
  QStringList result;
  for (const QString& pdf : pdfs) result << PrintoutKind(pdf);
  return result;
}

int LessonsOf(int chapter) { return static_cast<int>(makedisc::CourseChapters()[chapter - 1].lessons.size()); }

struct Choice {
  const char* name;
  bool allChapters;
  int chapter;
  bool allLessons;
  int lesson;
  bool contents, tutorials, questions, solutions;
};

class PrintOptions : public PrintingCourse {
 protected:
  void SetUp() override {
    PrintingCourse::SetUp();
    form = vcl::NewForm<TCwPrintForm>();
  }
  void TearDown() override {
    if (form) vcl::FreeForm(form);
    PrintingCourse::TearDown();
  }

  void Choose(const Choice& c) {
    (c.allChapters ? form->RBtnAllChapters : form->RBtnOneChapter)->SetChecked(true);
    form->OvcPFldChapterNum->SetAsInteger(c.chapter);
    (c.allLessons ? form->RBtnAllLessons : form->RBtnOneLesson)->SetChecked(true);
    form->OvcPFldLessonNum->SetAsInteger(c.lesson);
    form->CBoxIncludeContents->SetChecked(c.contents);
    form->CBoxIncludeTutorials->SetChecked(c.tutorials);
    form->CBoxIncludeQuestions->SetChecked(c.questions);
    form->CBoxIncludeSolutions->SetChecked(c.solutions);
  }

  // Shows the dialog for five chapters and presses OK once it is up; returns once the
  // dialog has closed.
  void RunWithOk(const std::function<void()>& duringShow = {}) {
    QTimer::singleShot(0, [this, duringShow] {
      if (duringShow) duringShow();
      form->BitBtnOK->Click();
    });
    form->ShowOptions(5);
  }

  bool TempFile(const char* name) const { return fs::exists(StudentFolderShort + name); }

  TCwPrintForm* form = nullptr;
};

// The printouts in the order they print in: the contents first, then per chapter and
// lesson the tutorial before the questions.
QStringList Expected(const Choice& c) {
  QStringList expected;
  if (c.contents) expected << "contents";
  const int firstChapter = c.allChapters ? 1 : c.chapter;
  const int lastChapter = c.allChapters ? 5 : c.chapter;
  for (int ch = firstChapter; ch <= lastChapter; ++ch) {
    const int first = c.allLessons ? 1 : c.lesson;
    const int last = c.allLessons ? LessonsOf(ch) : c.lesson;
    for (int ls = first; ls <= last; ++ls) {
      const QString where = QString("C%1L%2 ").arg(ch).arg(ls);
      if (c.tutorials) expected << where + "Tutorials";
      if (c.questions) expected << where + (c.solutions ? "Questions with Solutions" : "Questions");
    }
  }
  return expected;
}

void PrintTo(const Choice& c, std::ostream* out) { *out << c.name; }
class PrintOptionsChoices : public PrintOptions, public ::testing::WithParamInterface<Choice> {};

TEST_P(PrintOptionsChoices, PrintEachChosenPrintoutOnceInOrder) {
  REQUIRE_TEST_PRINTER();
  const Choice& c = GetParam();
  TTestPrinter printer;
  Choose(c);
  RunWithOk();
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join("\n").toStdString();
  EXPECT_EQ(Kinds(printer.NewJobs()), Expected(c));
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->ModalResult(), vcl::mrOk);
  EXPECT_FALSE(form->PnlPrintStatus->isVisibleTo(form));
  EXPECT_EQ(form->findChild<richtext::TUdcMWPStandard*>("MwpPrint"), nullptr) << "the print view is freed";
}

const Choice Choices[] = {
    {"Everything", true, 1, true, 1, true, true, true, true},
    {"OneChapterOneLesson", false, 3, false, 2, false, true, true, false},
    {"OneLessonOfEveryChapter", true, 1, false, 2, false, false, true, true},
    {"SolutionsWithoutQuestionsPrintNoSolutions", false, 2, true, 1, false, true, false, true},
    {"OnlyTheTableOfContents", true, 1, true, 1, true, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Choices, PrintOptionsChoices, ::testing::ValuesIn(Choices),
                         [](const auto& info) { return std::string(info.param.name); });

// The choices as the dialog opens them: kind, caption, hint and state of each control.
TEST_F(PrintOptions, HoldsItsChoicesWithTheirTexts) {
  const char* const radio = "vcl::TRadioButton";
  const char* const check = "vcl::TCheckBox";
  const char* const field = "orpheus::TOvcPictureField";
  EXPECT_EQ(ControlTableDifferences(*form->GBoxPrintWhat,
                                    {{"RBtnAllChapters", radio, "Print All Chapters", "Print all the Chapters"},
                                     {"RBtnOneChapter", radio, "Print One Chapter Only",
                                      "Print the Chapter number listed to the right"},
                                     {"LblChapterNum", "vcl::TLabel", ".........Chapter Number:", "", 0, false},
                                     {"OvcPFldChapterNum", field, "", "", 0, false}}),
            "");
  EXPECT_EQ(ControlTableDifferences(
                *form->GBoxIncludeWhat,
                {{"RBtnAllLessons", radio, "Print All Lessons", "Print all the lessons in the specified Chapter(s)"},
                 {"RBtnOneLesson", radio, "Print One Lesson Only", "Print the Lesson number listed to the right"},
                 {"LblLessonNum", "vcl::TLabel", ".........Lesson Number:", "", 0, false},
                 {"OvcPFldLessonNum", field, "", "", 0, false},
                 {"CBoxIncludeContents", check, "Include Table of Contents", ""},
                 {"CBoxIncludeTutorials", check, "Include Tutorials", "Include the Tutorials in the printout"},
                 {"CBoxIncludeQuestions", check, "Include Questions", "Include the Questions in the printout"},
                 {"CBoxIncludeSolutions", check, "Include Solutions", "Include the Solutions for each Question"}}),
            "");
  EXPECT_EQ(ControlTableDifferences(*form, {{"GBoxPrintWhat", "vcl::TGroupBox", "Print What?", ""},
                                            {"GBoxIncludeWhat", "vcl::TGroupBox", "Include What?", ""},
                                            {"BitBtnOK", "vcl::TBitBtn", "OK", "Print the currently selected items"},
                                            {"BitBtnCancel", "vcl::TBitBtn", "Cancel", "Don't print anything"},
                                            {"PnlPrintStatus", "vcl::TPanel", "", "", 0, true, false}}),
            "");
  EXPECT_EQ(form->Caption(), "Print Options");
  EXPECT_TRUE(form->RBtnAllChapters->Checked() && form->RBtnAllLessons->Checked());
  for (const vcl::TCheckBox* box : form->GBoxIncludeWhat->findChildren<vcl::TCheckBox*>())
    EXPECT_TRUE(box->Checked()) << box->objectName().toStdString();
  QStringList status;
  for (const vcl::TLabel* label : form->PnlPrintStatus->findChildren<vcl::TLabel*>()) status << label->Caption();
  EXPECT_EQ(status.join('|').toStdString(),
            "Printing...|Current Chapter Number:|none|Current Lesson Number:|none|Tutorial:|none|Question:|none|"
            "Solution:|none|Current Question Number:|none|Current Solution Number:|none");
}

TEST_F(PrintOptions, EveryLabelHoldsItsText) { EXPECT_EQ(LabelsCuttingTheirText(*form), QStringList()); }

TEST_F(PrintOptions, OnlyTheTableOfContentsStillWalksTheLessonsOnTheStatusPanel) {
  Choose({"", true, 1, true, 1, true, false, false, false});
  PrintToPdfFiles();
  RunWithOk();
  EXPECT_EQ(PdfFiles().size(), 1);
  EXPECT_EQ(form->StatLblCurChapNum->Caption(), "5");
  EXPECT_EQ(form->StatLblCurLsnNum->Caption(), QString::number(LessonsOf(5)));
  EXPECT_EQ(form->StatLblTutorial->Caption(), "none");
  EXPECT_TRUE(TempFile("TMP$PRNT.RTF"));
  EXPECT_FALSE(TempFile("TMPRN__T.RTF"));
}

TEST_F(PrintOptions, WithoutAPrinterEveryPrintoutIsAPdfFileAndTheFirstSaysWhere) {
  Choose({"", false, 1, false, 1, false, true, true, true});
  PrintToPdfFiles();
  RunWithOk();
  const QStringList files = PdfFiles();
  ASSERT_EQ(files.size(), 2);
  QStringList kinds = Kinds(files);
  kinds.sort();
  EXPECT_EQ(kinds, QStringList({"C1L1 Questions with Solutions", "C1L1 Tutorials"}));
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_TRUE(boxes_[0].startsWith("Printout Saved as PDF: ")) << boxes_[0].toStdString();
  EXPECT_TRUE(boxes_[0].contains(pdfFolder_.path())) << boxes_[0].toStdString();
}

TEST_F(PrintOptions, CancelDuringTheSecondPrintoutFinishesItShowsRedAndPrintsNothingMore) {
  REQUIRE_TEST_PRINTER();
  TTestPrinter printer;
  Choose({"", true, 1, true, 1, true, true, true, true});
  // Cancel is pressed while the pack prints the second printout's pages.
  QTimer watch;
  int printouts = 0;
  bool pressed = false;
  richtext::TPrintStatusDialog* seen = nullptr;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* status = qobject_cast<richtext::TPrintStatusDialog*>(QApplication::activeModalWidget());
    if (!status || status == seen) return;
    seen = status;
    if (++printouts == 2 && !pressed) {
      pressed = true;
      form->BitBtnCancel->Click();
      EXPECT_EQ(form->LblPrintStatus->Caption(), "Cancelling, stand by...");
      EXPECT_EQ(form->LblPrintStatus->Font().Color(), ColorTable.Red);
    }
  });
  watch.start(1);
  RunWithOk();
  ASSERT_TRUE(pressed);
  EXPECT_EQ(Kinds(printer.NewJobs()), QStringList({"contents", "C1L1 Tutorials"}));
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(form->CancelFlag());

  // The next use starts afresh, with the choices of the last.
  QTimer::singleShot(0, [this] {
    EXPECT_TRUE(form->BitBtnOK->Enabled());
    EXPECT_EQ(form->LblPrintStatus->Caption(), "Printing...");
    EXPECT_EQ(form->LblPrintStatus->Font().Color(), gdi::clBlack);
    EXPECT_FALSE(form->CancelFlag());
    EXPECT_TRUE(form->CBoxIncludeSolutions->Checked());
    form->BitBtnCancel->Click();
  });
  form->ShowOptions(5);
  EXPECT_EQ(form->ModalResult(), vcl::mrCancel);
}

TEST_F(PrintOptions, NothingCheckedBeepsSaysSoAndPrintsNothing) {
  PrintToPdfFiles();
  Choose({"", true, 1, true, 1, false, false, false, true});
  RunWithOk();
  EXPECT_EQ(boxes_, QStringList({"Nothing to Print ?: Please check at least Tutorials or Questions, or there is "
                                 "nothing to print."}));
  EXPECT_EQ(beeps_, QList<unsigned>({vcl::MB_ICONASTERISK}));
  EXPECT_TRUE(PdfFiles().isEmpty());
  EXPECT_FALSE(TempFile("TMP$PRNT.RTF"));
  EXPECT_EQ(form->ModalResult(), vcl::mrOk);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(PrintOptions, TheChapterFieldRangesTheLessonFieldWhenLeft) {
  QTimer::singleShot(0, [this] {
    EXPECT_EQ(form->OvcPFldChapterNum->RangeHi(), "5");
    EXPECT_EQ(form->OvcPFldChapterNum->toolTip(), "Chapter number to print ( from 1 to 5 )...");
    EXPECT_EQ(form->LblLessonNum->Hint(), "Lesson number to print...");
    EXPECT_FALSE(form->OvcPFldChapterNum->isEnabled());
    form->RBtnOneChapter->SetChecked(true);
    EXPECT_TRUE(form->OvcPFldChapterNum->isEnabled());
    EXPECT_TRUE(form->LblChapterNum->Enabled());
    // A chapter beyond the count is brought back into the range on leaving.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->OvcPFldChapterNum->setFocus();
    form->OvcPFldChapterNum->SetAsInteger(9);
    form->RBtnOneLesson->SetChecked(true);
    EXPECT_EQ(form->OvcPFldChapterNum->AsInteger(), 5);
    const QString lessons = QString::number(LessonsOf(5));
    EXPECT_EQ(form->OvcPFldLessonNum->RangeHi(), lessons);
    EXPECT_EQ(form->LblLessonNum->Hint(), "Lesson number to print ( from 1 to " + lessons + " )...");
    EXPECT_TRUE(form->OvcPFldLessonNum->hasFocus());
    form->RBtnAllChapters->SetChecked(true);
    EXPECT_FALSE(form->OvcPFldChapterNum->isEnabled());
    EXPECT_FALSE(form->LblChapterNum->Enabled());

    form->CBoxIncludeQuestions->SetChecked(false);
    EXPECT_FALSE(form->CBoxIncludeSolutions->Enabled());
    EXPECT_TRUE(form->CBoxIncludeSolutions->Checked());
    form->CBoxIncludeQuestions->SetChecked(true);
    EXPECT_TRUE(form->CBoxIncludeSolutions->Enabled());
    form->BitBtnCancel->Click();
  });
  form->ShowOptions(5);
  EXPECT_EQ(form->ModalResult(), vcl::mrCancel);
}

TEST_F(PrintOptions, TheTemporaryFilesGoWhenTheDialogIsFreed) {
  PrintToPdfFiles();
  Choose({"", false, 2, false, 1, true, true, true, false});
  RunWithOk();
  for (const char* name : {"TMP$PRNT.RTF", "TMPRN__T.RTF", "TMPRN__Q.RTF"}) EXPECT_TRUE(TempFile(name)) << name;
  vcl::FreeForm(form);
  form = nullptr;
  for (const char* name : {"TMP$PRNT.RTF", "TMPRN__T.RTF", "TMPRN__Q.RTF", "TMPRN_QS.RTF"})
    EXPECT_FALSE(TempFile(name)) << name;
}

// Bad input: each ends the run with a clear error through the error reporter, the
// dialog closed, the view freed and no file of the failed printout left.
class PrintOptionsFailures : public PrintOptions {
 protected:
  // Each case spoils the disc in its own way, so each gets a fresh one.
  void SetUp() override {
    MakeFreshDisc();
    PrintOptions::SetUp();
  }

  // Changes the contents printout's record of TUTORIAL.DBF, with the program's table
  // closed meanwhile.
  void EditContentsPrintout(const std::function<void(xbase::TApollo&)>& change) {
    TutorialTable.Table->Close();
    {
      xbase::TTable table;
      table.SetDatabaseName(DiscRoot);
      table.SetTableName("TUTORIAL.DBF");
      table.SetIndexName("TUTORIALNO");
      table.Open();
      xbase::TDataSource source;
      source.SetDataSet(&table);
      xbase::TApollo apollo;
      apollo.SetDataSource(&source);
      ASSERT_TRUE(apollo.Seek(std::to_string(ContentsPrintout)));
      table.Edit();
      change(apollo);
      table.Post();
    }
    TutorialTable.Table->Open();
  }

  void ExpectFailedRun(const QString& errorPart, const char* leftover) {
    PrintToPdfFiles();
    RunWithOk();
    ASSERT_EQ(errors_.size(), 1) << errors_.join("\n").toStdString();
    EXPECT_TRUE(errors_[0].contains(errorPart)) << errors_[0].toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->PnlPrintStatus->isVisibleTo(form));
    EXPECT_EQ(form->findChild<richtext::TUdcMWPStandard*>("MwpPrint"), nullptr);
    EXPECT_TRUE(PdfFiles().isEmpty());
    EXPECT_FALSE(fs::exists(StudentFolderShort + leftover));
  }
};

TEST_F(PrintOptionsFailures, AReservedNumberMissingFromTheTutorials) {
  Choose({"", true, 1, true, 1, true, false, false, false});
  EditContentsPrintout([](xbase::TApollo& apollo) {
    apollo.Replace("IX_TUTORNO", xbase::R_INTEGER, ContentsPrintout + 1);
  });
  ExpectFailedRun("Unable to print the Table of Contents.\nTutorial text 1000000 is not in TUTORIAL.DBF.", "TMP$PRNT.RTF");
}

TEST_F(PrintOptionsFailures, AContentsMemoThatIsNotRichText) {
  Choose({"", true, 1, true, 1, true, true, false, false});
  EditContentsPrintout([](xbase::TApollo& apollo) {
    const std::string junk = "PK\x03\x04 not a text at all";
    apollo.PutBlob("M_TUTORTXT", {reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()});
  });
  ExpectFailedRun("Unable to print the Table of Contents.\nthe text is not RTF", "TMP$PRNT.RTF");
}

TEST_F(PrintOptionsFailures, AStudentFolderThatCannotBeWritten) {
  const std::string file = StudentFolder + "NOT_A_FOLDER";
  std::ofstream(file) << "x";
  StudentFolderShort = file + "/";
  vcl::FreeForm(form);
  form = vcl::NewForm<TCwPrintForm>();
  Choose({"", false, 1, false, 1, false, true, false, false});
  ExpectFailedRun("Unable to print the Tutorials, Chapter 1 Lesson 1.", "TMPRN__T.RTF");
}

}  // namespace
