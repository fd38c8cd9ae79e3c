#pragma once
// The student progress report: one line per lesson visit that PROGRESS.DBF holds for
// the current student, under a title block, composed in a hidden rich-text view while
// a bar counts the rows, then printed.
#include <cstdint>
#include <QString>

#include "platform/vcl/Forms.h"

class TKwLabel;
class TProgBar;
namespace vcl {
class TBitBtn;
class TLabel;
}  // namespace vcl
namespace richtext {
class TUdcMWPStandard;
}

// n in decimal, with a leading blank when that is one character.
QString FormatCount(std::int32_t n);
// part in percent of whole, rounded as Windows' MulDiv does (-1 for a zero whole),
// clamped to 0..100, "%" after it, blanks before it up to 4 characters.
QString FormatPercent(std::int32_t whole, std::int32_t part);
// Windows' MulDiv: a * b / c rounded half away from zero; -1 when c is 0 or the result
// does not fit.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// Rows under the header on the first page and on each later one.
inline constexpr int FirstPageRows = 49;
inline constexpr int LaterPageRows = 60;

class TProgRptForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TProgRptForm(QWidget* owner = nullptr);

  TKwLabel* KwLabel1;
  TKwLabel* LblStudentName;
  vcl::TLabel* LblProgRptStatus;
  TProgBar* ProgBar1;
  vcl::TBitBtn* BtnPrint;
  vcl::TBitBtn* BtnExit;

  void FormOnCreate();
  void FormOnDestroy();
  void BtnPrintOnClick();
  void BtnExitOnClick();

  // Composes the report in the view as Print does, without printing it.
  void ComposeReport();

  // The report view (the window owns it) and what the report said last.
  richtext::TUdcMWPStandard* ReportView() const { return view_; }
  std::int32_t RecordCount() const { return recordCount_; }

 private:
  void BuildReport();
  void WriteHeader();
  void WriteTitleBlock();
  void WriteRow();

  QString name_;
  std::int32_t studentNumber_ = 0;
  std::int32_t internalNumber_ = 0;
  std::int32_t recordCount_ = 0;
  std::int32_t rowsDone_ = 0;
  richtext::TUdcMWPStandard* view_ = nullptr;
};
