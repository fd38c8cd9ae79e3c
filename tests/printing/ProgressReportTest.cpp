// The progress report on the sample course's student tables: the window, the rows it
// composes and the pages it prints.
#include <gtest/gtest.h>

#include "tests/support/LabelsHoldText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>

#include "controls/ProgBar.h"
#include "controls/kwLabel.h"
#include "course/ProgRpt.h"
#include "platform/dates/Dates.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "startup/ProgPalette.h"
#include "tests/printing/PrintingCourse.h"

namespace {

TEST(ProgressFormats, PercentRoundsAsMulDivClampsAndPadsToFour) {
  struct Case {
    std::int32_t whole, part;
    const char* text;
  };
  const Case cases[] = {{3, 1, " 33%"}, {3, 2, " 67%"},  {8, 1, " 13%"},  {4, 3, " 75%"}, {1, 1, "100%"},
                        {2, 5, "100%"}, {0, 5, "  0%"},  {5, 0, "  0%"},  {1, -1, "  0%"}, {200, 1, "  1%"}};
  for (const Case& c : cases) EXPECT_EQ(FormatPercent(c.whole, c.part), c.text) << c.whole << " " << c.part;
}

TEST(ProgressFormats, MulDivRoundsHalfAwayFromZeroAndFailsAsWindowsDoes) {
  EXPECT_EQ(MulDiv(1, 100, 8), 13);
  EXPECT_EQ(MulDiv(-1, 100, 8), -13);
  EXPECT_EQ(MulDiv(1, 100, -8), -13);
  EXPECT_EQ(MulDiv(5, 100, 0), -1);
  EXPECT_EQ(MulDiv(0x7FFFFFFF, 4, 2), -1);
}

TEST(ProgressFormats, CountPadsASingleCharacter) {
  EXPECT_EQ(FormatCount(5), " 5");
  EXPECT_EQ(FormatCount(12), "12");
  EXPECT_EQ(FormatCount(-1), "-1");
}

struct Visit {
  std::int32_t internal;
  dates::TStDate date;
  std::int32_t chapter, lesson, answered, right, firstTry;
};

class ProgressReport : public PrintingCourse {
 protected:
  void SetUp() override {
    MakeFreshDisc();
    PrintingCourse::SetUp();
    keeper.FirstName = "Ada";
    keeper.LastName = "Lovelace";
    keeper.StudentNumber = 1234;
    keeper.InternalNumber = 7;
    ScoreKeeper = &keeper;
  }
  void TearDown() override {
    form.reset();
    ScoreKeeper = nullptr;
    PrintingCourse::TearDown();
  }

  static void Append(const Visit& v) {
    TTableTriple& table = ProgressTable;
    table.Table->Append();
    table.Apollo->Replace("I_INTERNAL", xbase::R_INTEGER, v.internal);
    table.Apollo->Replace("I_CDNUM", xbase::R_INTEGER, 3);
    table.Apollo->Replace("I_STDATE", xbase::R_INTEGER, v.date);
    table.Apollo->Replace("I_CHAPNUM", xbase::R_INTEGER, v.chapter);
    table.Apollo->Replace("I_SUBNUM", xbase::R_INTEGER, v.lesson);
    table.Apollo->Replace("I_ANSWERED", xbase::R_INTEGER, v.answered);
    table.Apollo->Replace("I_NUMRIGHT", xbase::R_INTEGER, v.right);
    table.Apollo->Replace("I_FIRSTTRY", xbase::R_INTEGER, v.firstTry);
    table.Table->Post();
  }

  void Open() { form = vcl::MakeForm<TProgRptForm>(); }
  // Presses Print and waits for what it does.
  void Print() { form->BtnPrint->Click(); }

  QStringList ReportLines() const { return form->ReportView()->PlainText().split('\n'); }

  TScoreKeeper keeper;
  vcl::TFormPtr<TProgRptForm> form;
};

TEST_F(ProgressReport, EveryLabelHoldsItsText) {
  Open();
  EXPECT_EQ(LabelsCuttingTheirText(*form), QStringList());
}

TEST_F(ProgressReport, NamesTheStudentInTheWindow) {
  struct Case {
    const char *first, *last, *caption;
  };
  const Case cases[] = {{"unknown", "unknown", "for Unknown Student"},
                        {"Unknown", "unknown", "for Unknown unknown"},
                        {"Ada", "Lovelace", "for Ada Lovelace"}};
  for (const Case& c : cases) {
    keeper.FirstName = c.first;
    keeper.LastName = c.last;
    Open();
    EXPECT_EQ(form->LblStudentName->Caption(), c.caption);
    EXPECT_EQ(form->Width(), 512);
    EXPECT_FALSE(form->ProgBar1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->LblProgRptStatus->isVisibleTo(form.get()));
    EXPECT_EQ(form->LblProgRptStatus->Caption(), "Building...");
  }
}

TEST_F(ProgressReport, PrintsTheStudentsVisitsInDateOrderWithTheirScores) {
  REQUIRE_TEST_PRINTER();
  const dates::TStDate june1 = dates::DMYtoStDate(1, 6, 1998);
  Append({7, june1 + 2, 2, 1, 4, 4, 4});
  Append({8, june1 + 10, 5, 3, 9, 1, 1});
  Append({7, june1, 1, 2, 3, 2, 1});
  Append({7, june1 + 1, 10, 3, 12, 9, 0});
  const std::int32_t allRecords = ProgressTable.Apollo->Count();
  Open();
  TTestPrinter printer;
  Print();
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join("\n").toStdString();

  // The rows, with their blanks, under the title block and the header.
  const QStringList lines = ReportLines();
  ASSERT_GE(lines.size(), 12);
  EXPECT_EQ(lines.mid(0, 4), QStringList({"Voltaine", "Student Progress Report", "", "Student Name:\t\tAda Lovelace"}));
  EXPECT_EQ(lines[4], "Student Number:\t1234");
  EXPECT_TRUE(lines[5].startsWith("Printed On:\t\t")) << lines[5].toStdString();
  EXPECT_EQ(lines[7], "  CD   Chapter Lesson Questions Answered  Correct On Score On  Final Date Last");
  EXPECT_EQ(lines[8], "Number Number  Number Answered  Correctly First Try  First Try Score  Worked ");
  EXPECT_EQ(lines.mid(9, 3),
            QStringList({"  3       1       2       3         2         1         33%     67%  06/01/1998",
                         "  3      10       3      12         9         0          0%     75%  06/02/1998",
                         "  3       2       1       4         4         4        100%    100%  06/03/1998"}));
  // 1 of 3 at the first try is in bold, 2 of 3 right is not.
  const QTextDocument& document = form->ReportView()->Document();
  const QTextBlock row = document.findBlockByNumber(9);
  const int bold = row.text().indexOf(" 33%");
  const int plain = row.text().indexOf(" 67%");
  EXPECT_EQ(QTextCursor(row).block().begin().fragment().charFormat().fontWeight(), QFont::Normal);
  auto weightAt = [&](int offset) {
    QTextCursor cursor(row);
    cursor.setPosition(row.position() + offset + 1);
    return cursor.charFormat().fontWeight();
  };
  EXPECT_EQ(weightAt(bold + 1), QFont::Bold);
  EXPECT_EQ(weightAt(plain + 1), QFont::Normal);

  // The page the printer made.
  const QStringList jobs = printer.NewJobs();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(PdfPageCount(jobs[0]), 1);
  const QString text = PdfText(jobs[0]).simplified();
  EXPECT_TRUE(QRegularExpression("^Voltaine Student Progress Report Student Name: Ada Lovelace Student Number: 1234 "
                                 "Printed On: \\w+, \\w+ \\d\\d, \\d{4}, at \\d{1,2}:\\d\\d [AP]M CD Chapter")
                  .match(text)
                  .hasMatch())
      << text.toStdString();
  EXPECT_TRUE(QRegularExpression("33% 67% 06/01/1998 .* 0% 75% 06/02/1998 .* 100% 100% 06/03/1998$").match(text).hasMatch())
      << text.toStdString();
  EXPECT_FALSE(text.contains("06/11/1998")) << "another student's visit";

  // The window's finished state, and the table as it was.
  EXPECT_EQ(form->RecordCount(), 3);
  EXPECT_EQ(form->ProgBar1->Value(), 3);
  EXPECT_EQ(form->ProgBar1->MaxValue(), 3);
  EXPECT_EQ(form->ProgBar1->ForeColor(), ColorTable.Lime);
  EXPECT_EQ(form->ProgBar1->Font().Color(), gdi::clBlack);
  EXPECT_EQ(form->LblProgRptStatus->Caption(), "Printing...");
  EXPECT_TRUE(form->BtnPrint->Enabled());
  EXPECT_TRUE(form->BtnExit->Enabled());
  EXPECT_EQ(ProgressTable.Table->IndexName(), "STUDENT");
  EXPECT_EQ(ProgressTable.Apollo->Count(), allRecords) << "no filter is left";
}

// The first page holds 49 rows and every later page 60, each under the header.
class ProgressReportPages : public ProgressReport, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ProgressReportPages, FillFortyNineRowsThenSixtyUnderARepeatedHeader) {
  const auto [records, pages] = GetParam();
  const dates::TStDate start = dates::DMYtoStDate(1, 1, 1999);
  for (int n = 0; n < records; ++n) Append({7, start + n, 1 + n % 5, 1 + n % 4, 3, 2, 1});
  PrintToPdfFiles();
  Open();
  Print();
  const QStringList files = PdfFiles();
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(PdfPageCount(files[0]), pages);
  for (int page = 1; page <= pages; ++page) {
    const QString text = RunTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), files[0], "-"});
    EXPECT_EQ(text.count("Score On"), 1) << "page " << page;
    const int rows = text.count(QRegularExpression("\\d\\d/\\d\\d/\\d{4}"));
    EXPECT_EQ(rows, page == 1 ? std::min(records, 49) : std::min(60, records - 49 - 60 * (page - 2)))
        << "page " << page;
  }
}

INSTANTIATE_TEST_SUITE_P(RecordCounts, ProgressReportPages,
                         ::testing::Values(std::pair{49, 1}, std::pair{50, 2}, std::pair{109, 2}, std::pair{110, 3}),
                         [](const auto& info) { return std::to_string(info.param.first) + "Records"; });

TEST_F(ProgressReport, TheUnknownStudentWithoutRecordsGetsTheTitleBlockAndOneHeader) {
  keeper.FirstName = "unknown";
  keeper.LastName = "unknown";
  keeper.StudentNumber = 0;
  keeper.InternalNumber = 0;
  Append({7, dates::DMYtoStDate(1, 6, 1998), 1, 1, 3, 2, 1});
  PrintToPdfFiles();
  Open();
  Print();
  const QStringList files = PdfFiles();
  ASSERT_EQ(files.size(), 1);
  const QString text = PdfText(files[0]).simplified();
  EXPECT_TRUE(text.startsWith("Voltaine Student Progress Report Student Name: Unknown Student Student Number: 0"))
      << text.toStdString();
  EXPECT_EQ(text.count("Score On"), 1);
  EXPECT_TRUE(text.endsWith("Score Worked")) << text.toStdString();
  // The bar shows the report as done.
  EXPECT_EQ(form->RecordCount(), 0);
  EXPECT_EQ(form->ProgBar1->Value(), form->ProgBar1->MaxValue());
  EXPECT_GT(form->ProgBar1->MaxValue(), form->ProgBar1->MinValue());
}

TEST_F(ProgressReport, ExitClosesTheWindowWithOk) {
  Open();
  QTimer::singleShot(0, [this] { form->BtnExit->Click(); });
  EXPECT_EQ(form->ShowModal(), vcl::mrOk);
  EXPECT_FALSE(form->isVisible());
}

}  // namespace

namespace {

TEST_F(ProgressReport, ATableFailureIsReportedAndLeavesTheTableAndButtonsAsTheyWere) {
  for (int n = 0; n < 5; ++n) Append({7, dates::DMYtoStDate(1, 6, 1998) + n, 1, 1, 3, 2, 1});
  PrintToPdfFiles();
  Open();
  // The file loses its records under the open table.
  std::filesystem::resize_file(layout_.Students / "PROGRESS.DBF", 200);
  Print();
  ASSERT_EQ(errors_.size(), 1);
  EXPECT_TRUE(errors_[0].contains("PROGRESS.DBF")) << errors_[0].toStdString();
  EXPECT_TRUE(PdfFiles().isEmpty());
  EXPECT_TRUE(form->BtnPrint->Enabled());
  EXPECT_TRUE(form->BtnExit->Enabled());
  EXPECT_EQ(ProgressTable.Table->IndexName(), "STUDENT");
}

}  // namespace
