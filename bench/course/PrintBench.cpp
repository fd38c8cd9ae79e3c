// Printing on the sample course: a progress report of 10,000 rows composed in the
// hidden view (goal: 1 s), and every prebuilt printout of the course handed to the
// printer (goal: 2 s). Printouts become PDF files in a temporary folder, or, with
// CUPS_SERVER set (scripts/test-printer.sh), jobs of that scheduler's printer.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "course/ProgRpt.h"
#include "course/cwPrint.h"
#include "course/cwTables.h"
#include "platform/dates/Dates.h"
#include "platform/richtext/Printers.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "startup/DiscLocator.h"
#include "tools/makedisc/MakeDisc.h"

namespace {

constexpr int ReportRows = 10000;

// The sample course with its tables open, printing into a temporary folder.
class Course {
 public:
  Course() {
    TDiscOptions options;
    options.Course = true;
    const TDiscLayout layout = MakeDisc(folder_.path().toStdString(), options);
    DiscRoot = layout.Disc.string() + "/";
    StudentFolder = layout.Students.string() + "/";
    StudentFolderShort = StudentFolder;
    CreateCourseTables(&owner_);
    OpenCourseTables();
    OpenStudentTables();
    richtext::Printer().SetPdfOnly(qEnvironmentVariableIsEmpty("CUPS_SERVER"));
    richtext::Printer().SetPdfFolder(pdfs_.path());
    richtext::Printer().SetPdfNoticeShown(true);
  }

  // A student's visits, one a day.
  static void AddVisits(std::int32_t internal, int count) {
    const dates::TStDate start = dates::DMYtoStDate(1, 1, 1998);
    for (int n = 0; n < count; ++n) {
      ProgressTable.Table->Append();
      xbase::TApollo& apollo = *ProgressTable.Apollo;
      apollo.Replace("I_INTERNAL", xbase::R_INTEGER, internal);
      apollo.Replace("I_CDNUM", xbase::R_INTEGER, 3);
      apollo.Replace("I_STDATE", xbase::R_INTEGER, start + n);
      apollo.Replace("I_CHAPNUM", xbase::R_INTEGER, 1 + n % 5);
      apollo.Replace("I_SUBNUM", xbase::R_INTEGER, 1 + n % 4);
      apollo.Replace("I_ANSWERED", xbase::R_INTEGER, 3 + n % 7);
      apollo.Replace("I_NUMRIGHT", xbase::R_INTEGER, 2 + n % 2);
      apollo.Replace("I_FIRSTTRY", xbase::R_INTEGER, 1);
      ProgressTable.Table->Post();
    }
  }

 private:
  QTemporaryDir folder_;
  QTemporaryDir pdfs_;
  QObject owner_;
};

Course& SampleCourse() {
  static Course course;
  return course;
}

void ComposeProgressReport(benchmark::State& state) {
  SampleCourse();
  static const bool visits = (Course::AddVisits(7, ReportRows), true);
  (void)visits;
  TScoreKeeper keeper;
  keeper.FirstName = "Ada";
  keeper.LastName = "Lovelace";
  keeper.InternalNumber = 7;
  ScoreKeeper = &keeper;
  auto form = vcl::MakeForm<TProgRptForm>();
  for (auto _ : state) form->ComposeReport();
  if (form->RecordCount() != ReportRows) state.SkipWithError("the report did not hold every visit");
  ScoreKeeper = nullptr;
}
BENCHMARK(ComposeProgressReport)->Unit(benchmark::kMillisecond);

void PrintEveryPrebuiltPrintout(benchmark::State& state) {
  SampleCourse();
  auto* form = vcl::NewForm<TCwPrintForm>();
  for (auto _ : state) {
    QTimer::singleShot(0, [form] { form->BitBtnOK->Click(); });
    form->ShowOptions(5);
  }
  vcl::FreeForm(form);
}
BENCHMARK(PrintEveryPrebuiltPrintout)->Unit(benchmark::kMillisecond);

}  // namespace
