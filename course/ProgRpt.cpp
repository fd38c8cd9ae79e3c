#include "course/ProgRpt.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "controls/ProgBar.h"
#include "controls/kwLabel.h"
#include "course/cwPrint.h"
#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/dates/Dates.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/xbase/Apollo.h"
#include "startup/MsgPump.h"
#include "startup/ProgPalette.h"

namespace {

using richtext::fsBold;
using richtext::fsUnderline;

const QString ReportFont = QStringLiteral("Times New Roman");
const QString HeaderFont = QStringLiteral("Courier New");

QString Text(const std::string& text) { return QString::fromStdString(text); }

void SetFontHeight(vcl::TControl& control, const QString& name, int pixels, gdi::TFontStyles styles) {
  gdi::TFont font = control.Font();
  font.SetName(name);
  font.SetHeight(-pixels);
  font.SetStyle(styles);
  control.SetFont(font);
}

void SetFontColor(vcl::TControl& control, gdi::TColor color) {
  gdi::TFont font = control.Font();
  font.SetColor(color);
  control.SetFont(font);
}

// The style first: choosing it puts in the style's own colours.
void SetRaised(TKwLabel& label) {
  label.SetclTextStyle(tsRaised);
  label.SetclTextColor(gdi::clBlue);
  label.SetclTextColorUpper(gdi::clAqua);
  label.SetclTextColorLower(gdi::clNavy);
  label.SetclTextDepth(1);
  label.SetclShadowed(true);
  label.SetclShadowColor(gdi::clGray);
}

// A text of the report with the style it asks for.
void Put(richtext::TUdcMWPStandard& view, const QString& text, richtext::TFontStyles styles = 0) {
  view.SetTextStyle(styles);
  view.InsertText(text);
}

// A stored day number as the report shows it.
std::string DateText(dates::TStDate date) { return dates::StDateToDateString("mm/dd/yyyy", date, true); }

// The report's view of PROGRESS.DBF: the student's records in tag DATECHAP order,
// the first one current. Order 1 and no filter come back however the report ends,
// also when setting the view up fails part-way.
class TProgressScope {
 public:
  explicit TProgressScope(xbase::TApollo& apollo, std::int32_t internalNumber) : apollo_(apollo) {
    try {
      apollo_.SetScope(std::nullopt, std::nullopt);
      apollo_.SetOrder(2);
      apollo_.Query("I_INTERNAL=" + std::to_string(internalNumber));
      apollo_.GoTop();
    } catch (...) {
      Restore();
      throw;
    }
  }
  ~TProgressScope() { Restore(); }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

 private:
  // Each step is tried on its own, so that a failing one leaves the other done; the
  // report's own failure is the one to tell.
  void Restore() noexcept {
    try {
      apollo_.Query("");
    } catch (...) {
    }
    try {
      apollo_.SetOrder(1);
    } catch (...) {
    }
  }

  xbase::TApollo& apollo_;
};

}  // namespace

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long magnitude = (std::llabs(product) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
  const long long result = (product < 0) != (c < 0) ? -magnitude : magnitude;
  if (result > std::numeric_limits<std::int32_t>::max() || result < std::numeric_limits<std::int32_t>::min()) return -1;
  return static_cast<std::int32_t>(result);
}

QString FormatCount(std::int32_t n) {
  const QString text = QString::number(n);
  return text.size() == 1 ? " " + text : text;
}

QString FormatPercent(std::int32_t whole, std::int32_t part) {
  const std::int32_t percent = std::clamp(MulDiv(part, 100, whole), 0, 100);
  return (QString::number(percent) + "%").rightJustified(4, ' ');
}

TProgRptForm::TProgRptForm(QWidget* owner) : TForm(owner) {
  setObjectName("ProgRptForm");
  SetCaption("Student Progress Report");
  SetPosition(vcl::poScreenCenter);
  SetColor(gdi::clSilver);

  KwLabel1 = vcl::PlaceControl<TKwLabel>(this, "KwLabel1", {24, 8, 464, 42}, {});
  SetFontHeight(*KwLabel1, "Arial", 33, gdi::fsBold);
  SetRaised(*KwLabel1);
  KwLabel1->SetCaption("Student Progress Report");
  KwLabel1->SetLeft((512 - 8 - KwLabel1->Width()) / 2);
  LblStudentName = vcl::PlaceControl<TKwLabel>(this, "LblStudentName", {24, 54, 464, 33}, {});
  LblStudentName->SetAutoSize(false);
  LblStudentName->SetAlignment(vcl::taCenter);
  SetFontHeight(*LblStudentName, "Arial", 23, gdi::fsBold);
  SetRaised(*LblStudentName);
  LblProgRptStatus = vcl::PlaceControl<vcl::TLabel>(this, "LblProgRptStatus", {24, 96, 464, 32}, {});
  LblProgRptStatus->SetAutoSize(false);
  LblProgRptStatus->SetAlignment(vcl::taCenter);
  SetFontHeight(*LblProgRptStatus, "Times New Roman", 27, gdi::fsBold);
  ProgBar1 = vcl::PlaceControl<TProgBar>(this, "ProgBar1", {24, 134, 465, 41}, {});
  ProgBar1->SetBackColor(gdi::clTeal);
  ProgBar1->SetBevelWidth(2);
  ProgBar1->SetBrushStyle(gdi::bsSolid);
  SetFontHeight(*ProgBar1, "Arial", 20, gdi::fsBold);
  BtnPrint = vcl::PlaceControl<vcl::TBitBtn>(this, "BtnPrint", {96, 196, 130, 44}, {});
  BtnPrint->SetCaption("&Print");
  BtnPrint->SetDefault(true);
  BtnExit = vcl::PlaceControl<vcl::TBitBtn>(this, "BtnExit", {286, 196, 130, 44}, {});
  BtnExit->SetCaption("E&xit");
  BtnExit->SetCancel(true);
  BtnPrint->OnClick = [this](QObject*) { BtnPrintOnClick(); };
  BtnExit->OnClick = [this](QObject*) { BtnExitOnClick(); };

  OnCreate = [this](QObject*) { FormOnCreate(); };
  OnDestroy = [this](QObject*) { FormOnDestroy(); };
}

void TProgRptForm::FormOnCreate() {
  Scaled = false;
  SetWidth(512);
  SetHeight(306);

  view_ = new richtext::TUdcMWPStandard(this);
  view_->setObjectName("MwpReport");
  view_->hide();
  view_->Loaded();
  view_->SetReadOnly(false);
  view_->SetForbidSelection(false);

  const std::string first = ScoreKeeper ? ScoreKeeper->FirstName : std::string();
  const std::string last = ScoreKeeper ? ScoreKeeper->LastName : std::string();
  name_ = first == last && first == "unknown" ? "Unknown Student" : Text(first + " " + last);
  LblStudentName->SetCaption("for " + name_);
  studentNumber_ = ScoreKeeper ? ScoreKeeper->StudentNumber : 0;
  internalNumber_ = ScoreKeeper ? ScoreKeeper->InternalNumber : 0;

  LblProgRptStatus->SetCaption("Building...");
  LblProgRptStatus->Hide();
  ProgBar1->SetValue(0);
  ProgBar1->SetMinValue(0);
  ProgBar1->SetMaxValue(100);
  ProgBar1->SetForeColor(ColorTable.Blue);
  SetFontColor(*ProgBar1, ColorTable.Yellow);
  ProgBar1->Hide();
}

void TProgRptForm::FormOnDestroy() {
  if (!view_) return;
  view_->Clear();
  delete view_;
  view_ = nullptr;
}

void TProgRptForm::BtnPrintOnClick() {
  if (SoundSystem) SoundSystem->PlayClick();
  BtnPrint->SetEnabled(false);
  BtnExit->SetEnabled(false);
  LblProgRptStatus->Show();
  ProgBar1->Show();
  PumpMessages();
  try {
    BuildReport();
  } catch (const std::exception& e) {
    BtnPrint->SetEnabled(true);
    BtnExit->SetEnabled(true);
    vcl::Application->HandleException(e);
    return;
  }
  BtnPrint->SetEnabled(true);
  BtnExit->SetEnabled(true);
}

void TProgRptForm::BtnExitOnClick() {
  if (SoundSystem) SoundSystem->PlayClick();
  SetModalResult(vcl::mrOk);
  hide();
}

void TProgRptForm::BuildReport() {
  struct Hourglass {
    Hourglass() { vcl::Screen().SetCursor(vcl::crHourGlass); }
    ~Hourglass() { vcl::Screen().SetCursor(vcl::crDefault); }
  } hourglass;
  ComposeReport();
  ProgBar1->SetValue(ProgBar1->MaxValue());
  ProgBar1->SetForeColor(ColorTable.Lime);
  SetFontColor(*ProgBar1, gdi::clBlack);
  LblProgRptStatus->SetCaption("Printing...");
  PumpMessages();
  view_->Print("Student Progress Report");
  PumpMessages();
}

void TProgRptForm::ComposeReport() {
  richtext::TUdcMWPStandard& view = *view_;
  view.Clear();
  SetPrintPageDefaults(view);
  SetPrintMarginsAndFont(view, 1, 1, 0.5, 0.5);
  // Each report counts its rows afresh.
  rowsDone_ = 0;
  ProgBar1->SetValue(0);

  xbase::TApollo& table = *ProgressTable.Apollo;
  TProgressScope scope(table, internalNumber_);
  recordCount_ = table.Count();
  // An empty report still gets a range the bar can show as finished.
  ProgBar1->SetMaxValue(std::max(recordCount_, 1));
  WriteTitleBlock();
  WriteHeader();
  int pageLimit = FirstPageRows;
  int row = 0;
  while (!table.Eof()) {
    if (++row > pageLimit) {
      pageLimit = LaterPageRows;
      row = 1;
      view.InsertPageBreak();
      WriteHeader();
    }
    if (rowsDone_ < recordCount_) ++rowsDone_;
    ProgBar1->SetValue(rowsDone_);
    PumpMessages();
    WriteRow();
    table.Skip(1);
  }
}

void TProgRptForm::WriteTitleBlock() {
  richtext::TUdcMWPStandard& view = *view_;
  view.SetTextFontName(ReportFont);
  view.SetTextFontSize(18);
  view.SetTextColor(Qt::black);
  view.SetParagraphAlignment(richtext::taCenter);
  Put(view, "Voltaine", fsBold);
  view.InsertParagraphEnd();
  Put(view, "Student Progress Report", fsBold);
  view.InsertParagraphEnd();

  view.SetParagraphAlignment(richtext::taLeftJustify);
  view.SetTextStyle(0);
  view.SetTextFontSize(14);
  view.InsertParagraphEnd();
  Put(view, "Student Name:");
  view.InsertTab();
  view.InsertTab();
  Put(view, name_, fsBold);
  view.InsertParagraphEnd();
  Put(view, "Student Number:");
  view.InsertTab();
  Put(view, QString::number(studentNumber_), fsBold);
  view.InsertParagraphEnd();
  Put(view, "Printed On:");
  view.InsertTab();
  view.InsertTab();
  const std::string today = dates::StDateToDateString("wwwwwwwww, nnnnnnnnn dd, yyyy", dates::CurrentDate(), true);
  const std::string now = dates::TimeToTimeString("hh:mm tt", dates::CurrentTime(), true);
  Put(view, Text(today + ", at " + now), fsBold);
  view.InsertParagraphEnd();
}

void TProgRptForm::WriteHeader() {
  richtext::TUdcMWPStandard& view = *view_;
  view.SetTextFontName(HeaderFont);
  view.SetTextFontSize(8);
  view.SetTextStyle(0);
  view.InsertParagraphEnd();
  Put(view, "  CD   Chapter Lesson Questions Answered  Correct On ");
  Put(view, "Score On ", fsBold);
  Put(view, " ");
  Put(view, "Final Date Last");
  view.InsertParagraphEnd();
  struct Piece {
    const char* text;
    richtext::TFontStyles styles;
  };
  static constexpr Piece Pieces[] = {{"Number", fsUnderline},    {"Number ", fsUnderline},   {"Number", fsUnderline},
                                     {"Answered ", fsUnderline}, {"Correctly", fsUnderline}, {"First Try ", fsUnderline},
                                     {"First Try", fsBold | fsUnderline}, {"Score", fsUnderline}};
  for (const Piece& piece : Pieces) {
    Put(view, piece.text, piece.styles);
    Put(view, " ");
  }
  Put(view, " Worked ", fsUnderline);
  view.SetTextStyle(0);
  view.InsertParagraphEnd();
}

void TProgRptForm::WriteRow() {
  richtext::TUdcMWPStandard& view = *view_;
  xbase::TApollo& table = *ProgressTable.Apollo;
  const std::int32_t date = table.GetLong("I_STDATE");
  const std::int32_t cd = table.GetLong("I_CDNUM");
  const std::int32_t chapter = table.GetLong("I_CHAPNUM");
  const std::int32_t lesson = table.GetLong("I_SUBNUM");
  const std::int32_t answered = table.GetLong("I_ANSWERED");
  const std::int32_t right = table.GetLong("I_NUMRIGHT");
  const std::int32_t firstTry = table.GetLong("I_FIRSTTRY");
  Put(view, "  " + QString::number(cd) + "      " + FormatCount(chapter) + "      " + FormatCount(lesson) + "      " +
                FormatCount(answered) + "        " + FormatCount(right) + "        " + FormatCount(firstTry) +
                "        ");
  Put(view, FormatPercent(answered, firstTry) + "    ", fsBold);
  Put(view, FormatPercent(answered, right) + "  " + Text(DateText(date)));
  view.InsertParagraphEnd();
}
