/*
 * Runs a modal dialog where the user picks chapters, lessons and kinds of printout, then prints
 * the choice from inside the OK button's handler. That handler covers the options with a status
 * panel, creates one hidden view and loops over chapters and lessons; each printout goes from its
 * number to a temporary file, into the view and on to the printer. Between steps the run pumps
 * messages, which lets a click on Cancel arrive and set the shared cancel flag. The print methods
 * use the view without checking it, so they may run only between its creation and its release in
 * that handler.
 */
#include "course/cwPrint.h"

#include <QEvent>
#include <QMouseEvent>
#include <filesystem>
#include <system_error>

#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/abc/AbcErrors.h"
#include "platform/orpheus/OvcPictureField.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrls.h"
#include "startup/DiscLocator.h"
#include "startup/MsgPump.h"
#include "startup/ProgPalette.h"

TCwPrintForm* CwPrintForm = nullptr;

namespace {

// The hidden view of a run: it lives only while the OK handler prints.
richtext::TUdcMWPStandard* MwpPrint = nullptr;

// These are joined to folder_ without a separator, so folder_ has to end with one. Each kind of
// printout has one fixed name, which every lesson of a run uses again.
const char* const ContentsFileName = "TMP$PRNT.RTF";
const char* const TutorialFileName = "TMPRN__T.RTF";
const char* const QuestionsFileName = "TMPRN__Q.RTF";
const char* const SolutionsFileName = "TMPRN_QS.RTF";

constexpr int LastLessonOfAll = 4;

QString Num(std::int32_t n) { return QString::number(n); }

template <class Control>
Control* Make(QWidget* parent, const char* name, const QString& caption, QRect bounds,
              const QString& hint = {}) {
  auto* control = vcl::PlaceControl<Control>(parent, name, bounds, hint);
  control->SetCaption(caption);
  return control;
}

// A label of fixed bounds, its text aligned in them.
vcl::TLabel* MakeFixedLabel(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                            vcl::TAlignment alignment) {
  auto* label = vcl::PlaceControl<vcl::TLabel>(parent, name, bounds, {});
  // Alignment works within the label's width, so a label that shrank to its text would show no
  // centring or right alignment.
  label->SetAutoSize(false);
  label->SetAlignment(alignment);
  label->SetCaption(caption);
  return label;
}

// The field starts disabled to match its "one only" radio button, which starts unchecked. The
// upper limit of 10 is just a starting value: ShowOptions replaces it for chapters,
// OvcPFldChapterNumOnExit for lessons.
orpheus::TOvcPictureField* MakeNumberField(QWidget* parent, const char* name, QRect bounds) {
  auto* field = vcl::PlaceControl<orpheus::TOvcPictureField>(parent, name, bounds, {});
  field->SetDataType(orpheus::TPictureDataType::pftLongInt);
  field->SetPictureMask("99");
  field->SetRangeLo("1");
  field->SetRangeHi("10");
  field->AutoSelect = true;
  field->setEnabled(false);
  return field;
}

void RemoveFile(const std::string& fileName) {
  // With an error_code, remove reports file system errors there instead of throwing. LoadAndPrint
  // relies on this: it calls RemoveFile while handling an exception, and a second one would take
  // the place of the error being reported.
  std::error_code ignored;
  std::filesystem::remove(fileName, ignored);
}

}  // namespace

// Top and bottom margins and the font are left as they were, and the side margins set here are
// overwritten by SetPrintMarginsAndFont, so that call has to come second.
void SetPrintPageDefaults(richtext::TUdcMWPStandard& view) {
  view.SetSpaceBefore(0);
  view.SetSpaceAfter(0);
  view.SetPaperType(richtext::ptLetter);
  view.SetLeftMargin(1);
  view.SetRightMargin(1);
  view.SetDefaultTabStop(0.3);
  view.SetAutoPageBreaks(true);
  view.SetWordWrap(true);
  view.SetStyles(false);
  view.SetReadOnly(false);
  view.SetHeaderMargin(0);
  view.SetHasHeader(false);
  view.SetFooterMargin(0);
  view.SetHasFooter(false);
  view.SetHeaderFooterOnFirstPage(false);
}

void SetPrintMarginsAndFont(richtext::TUdcMWPStandard& view, double left, double right, double top,
                            double bottom) {
  view.SetLeftMargin(left);
  view.SetRightMargin(right);
  view.SetTopMargin(top);
  view.SetBottomMargin(bottom);
  view.SetFont("Times New Roman", 12, Qt::black, 0);
  if (view.Magnification() != 100) view.SetMagnification(100);
}

TCwPrintForm::TCwPrintForm(QWidget* owner) : TForm(owner) {
  setObjectName("CwPrintForm");
  SetCaption("Print Options");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetColor(gdi::clSilver);
  gdi::TFont font = Font();
  font.SetName("Arial");
  Font().Assign(font);
  SetShowHint(true);
  SetClientSize(540, 457);
  MakeChoiceControls();
  MakeStatusPanel();

  BitBtnOK = Make<vcl::TBitBtn>(this, "BitBtnOK", "OK", {112, 396, 130, 44}, "Print the currently selected items");
  BitBtnOK->SetModalResult(vcl::mrOk);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = Make<vcl::TBitBtn>(this, "BitBtnCancel", "Cancel", {298, 396, 130, 44}, "Don't print anything");
  BitBtnCancel->SetModalResult(vcl::mrCancel);
  BitBtnCancel->SetCancel(true);
  BitBtnOK->OnClick = [this](QObject*) { BtnOkOnClick(); };
  BitBtnCancel->OnClick = [this](QObject*) { BtnCancelOnClick(); };
  for (vcl::TBitBtn* button : {BitBtnOK, BitBtnCancel})
    button->OnMouseDown = [this](QObject*, vcl::TMouseButton, int, int) { ButtonOnMouseDown(); };

  // PrintFormOnCreate uses the number fields and the status panel, so both Make methods must have
  // built them before it runs.
  OnCreate = [this](QObject*) { PrintFormOnCreate(); };
  OnDestroy = [this](QObject*) { PrintFormOnDestroy(); };
}

void TCwPrintForm::MakeChoiceControls() {
  GBoxPrintWhat = Make<vcl::TGroupBox>(this, "GBoxPrintWhat", "Print What?", {16, 10, 508, 96});
  RBtnAllChapters = Make<vcl::TRadioButton>(GBoxPrintWhat, "RBtnAllChapters", "Print All Chapters",
                                            {16, 24, 220, 24}, "Print all the Chapters");
  RBtnOneChapter = Make<vcl::TRadioButton>(GBoxPrintWhat, "RBtnOneChapter", "Print One Chapter Only",
                                           {16, 58, 220, 24}, "Print the Chapter number listed to the right");
  LblChapterNum = Make<vcl::TLabel>(GBoxPrintWhat, "LblChapterNum", ".........Chapter Number:", {244, 62, 170, 18});
  LblChapterNum->SetEnabled(false);
  OvcPFldChapterNum = MakeNumberField(GBoxPrintWhat, "OvcPFldChapterNum", {420, 56, 40, 26});
  // The starting choices are checked before the click handlers are attached further down, so no
  // handler runs for them. That is why the label and field of the unchosen option are disabled
  // explicitly.
  RBtnAllChapters->SetChecked(true);

  GBoxIncludeWhat = Make<vcl::TGroupBox>(this, "GBoxIncludeWhat", "Include What?", {16, 118, 508, 262});
  RBtnAllLessons = Make<vcl::TRadioButton>(GBoxIncludeWhat, "RBtnAllLessons", "Print All Lessons",
                                           {16, 24, 220, 24}, "Print all the lessons in the specified Chapter(s)");
  RBtnOneLesson = Make<vcl::TRadioButton>(GBoxIncludeWhat, "RBtnOneLesson", "Print One Lesson Only",
                                          {16, 58, 220, 24}, "Print the Lesson number listed to the right");
  LblLessonNum = Make<vcl::TLabel>(GBoxIncludeWhat, "LblLessonNum", ".........Lesson Number:", {244, 62, 170, 18});
  LblLessonNum->SetEnabled(false);
  OvcPFldLessonNum = MakeNumberField(GBoxIncludeWhat, "OvcPFldLessonNum", {420, 56, 40, 26});
  RBtnAllLessons->SetChecked(true);
  CBoxIncludeContents = Make<vcl::TCheckBox>(GBoxIncludeWhat, "CBoxIncludeContents", "Include Table of Contents",
                                             {16, 104, 300, 24});
  CBoxIncludeTutorials = Make<vcl::TCheckBox>(GBoxIncludeWhat, "CBoxIncludeTutorials", "Include Tutorials",
                                              {16, 140, 300, 24}, "Include the Tutorials in the printout");
  CBoxIncludeQuestions = Make<vcl::TCheckBox>(GBoxIncludeWhat, "CBoxIncludeQuestions", "Include Questions",
                                              {16, 176, 300, 24}, "Include the Questions in the printout");
  // Indented by 28 pixels (44 against 16) because it depends on the questions box above it.
  CBoxIncludeSolutions = Make<vcl::TCheckBox>(GBoxIncludeWhat, "CBoxIncludeSolutions", "Include Solutions",
                                              {44, 212, 300, 24}, "Include the Solutions for each Question");
  for (vcl::TCheckBox* box : {CBoxIncludeContents, CBoxIncludeTutorials, CBoxIncludeQuestions, CBoxIncludeSolutions})
    box->SetChecked(true);

  for (vcl::TControl* control : {static_cast<vcl::TControl*>(RBtnAllChapters), static_cast<vcl::TControl*>(RBtnOneChapter),
                                 static_cast<vcl::TControl*>(GBoxPrintWhat), static_cast<vcl::TControl*>(GBoxIncludeWhat)})
    control->OnClick = [this](QObject*) { RBtnChapterOnClick(); };
  for (vcl::TRadioButton* button : {RBtnAllLessons, RBtnOneLesson})
    button->OnClick = [this](QObject*) { RBtnLessonOnClick(); };
  OvcPFldChapterNum->OnExit = [this](orpheus::TOvcPictureField*) { OvcPFldChapterNumOnExit(); };
  CBoxIncludeQuestions->OnClick = [this](QObject*) { IncludeQuestionsOnClick(); };
}

// The panel covers exactly the area of the two group boxes: it starts at 10 and is 370 high, so it
// ends at 380, as GBoxIncludeWhat does (118 + 262). The buttons start at 396, which keeps Cancel
// within reach during a run. It has to be created after the group boxes, since Qt stacks later
// siblings on top.
void TCwPrintForm::MakeStatusPanel() {
  PnlPrintStatus = vcl::PlaceControl<vcl::TPanel>(this, "PnlPrintStatus", {16, 10, 508, 370}, {});
  gdi::TFont font = PnlPrintStatus->Font();
  font.SetName("Times New Roman");
  font.SetStyle(gdi::fsBold);
  font.SetHeight(-16);
  PnlPrintStatus->SetFont(font);
  LblPrintStatus = MakeFixedLabel(PnlPrintStatus, "LblPrintStatus", "Printing...", {4, 16, 500, 38}, vcl::taCenter);
  gdi::TFont big = LblPrintStatus->Font();
  big.SetHeight(-30);
  LblPrintStatus->SetFont(big);

  // A row holds the address of the form's label pointer, so the loop can store each new label
  // straight into its member.
  struct Row {
    const char* caption;
    const char* valueName;
    vcl::TLabel** value;
  };
  const Row rows[] = {{"Current Chapter Number:", "StatLblCurChapNum", &StatLblCurChapNum},
                      {"Current Lesson Number:", "StatLblCurLsnNum", &StatLblCurLsnNum},
                      {"Tutorial:", "StatLblTutorial", &StatLblTutorial},
                      {"Question:", "StatLblQuestion", &StatLblQuestion},
                      {"Solution:", "StatLblSolution", &StatLblSolution},
                      {"Current Question Number:", "StatLblQuestionNum", &StatLblQuestionNum},
                      {"Current Solution Number:", "StatLblSolutionNum", &StatLblSolutionNum}};
  // Seven rows in steps of 38 put the last one at 308; it ends at 332, inside the panel's height
  // of 370.
  int top = 80;
  for (const Row& row : rows) {
    MakeFixedLabel(PnlPrintStatus, "", row.caption, {16, top, 240, 24}, vcl::taRightJustify);
    *row.value = Make<vcl::TLabel>(PnlPrintStatus, row.valueName, "none", {268, top, 220, 24});
    gdi::TFont blue = (*row.value)->Font();
    blue.SetColor(gdi::clBlue);
    (*row.value)->SetFont(blue);
    top += 38;
  }
}

void TCwPrintForm::PrintFormOnCreate() {
  Scaled = false;
  SetWidth(548);
  SetHeight(488);
  OvcPFldChapterNum->SetAsInteger(1);
  OvcPFldLessonNum->SetAsInteger(1);
  // A hidden panel also means that no run is going on; BtnCancelOnClick decides by it.
  PnlPrintStatus->Hide();
  // A copy, so the clean-up in PrintFormOnDestroy looks in the same folder the files were written
  // to.
  folder_ = StudentFolderShort;
  contentsFile_ = folder_ + ContentsFileName;
}

void TCwPrintForm::PrintFormOnDestroy() {
  // Printouts that succeed leave their files in place, so all four names are tried here, whether
  // or not they were used. The folder may be cleared only after this loop.
  for (const char* name : {ContentsFileName, TutorialFileName, QuestionsFileName, SolutionsFileName})
    RemoveFile(folder_ + name);
  folder_.clear();
  contentsFile_.clear();
}

void TCwPrintForm::ShowOptions(std::uint16_t chapterCount) {
  // The form is reused, so these lines undo what an earlier run may have left: OK disabled, the
  // hint about cancelling, a set flag and the coloured caption. The user's own checks and numbers
  // carry over.
  BitBtnOK->SetEnabled(true);
  BitBtnCancel->SetHint("Don't print anything");
  cancelFlag_ = false;
  LblPrintStatus->SetCaption("Printing...");
  gdi::TFont font = LblPrintStatus->Font();
  font.SetColor(gdi::clBlack);
  LblPrintStatus->SetFont(font);

  chapterCount_ = chapterCount;
  OvcPFldChapterNum->SetRangeHi(Num(chapterCount));
  const QString chapterHint = "Chapter number to print ( from 1 to " + Num(chapterCount) + " )...";
  OvcPFldChapterNum->setToolTip(chapterHint);
  LblChapterNum->SetHint(chapterHint);
  // No range is given yet because it depends on the chapter; OvcPFldChapterNumOnExit adds it when
  // the chapter field is left.
  OvcPFldLessonNum->setToolTip("Lesson number to print...");
  LblLessonNum->SetHint("Lesson number to print...");
  // A print run takes place inside this call, so it is over when ShowOptions returns.
  ShowModal();
}

// Serves both chapter buttons and both group boxes, so it reads the state of the button and not
// the sender.
void TCwPrintForm::RBtnChapterOnClick() {
  const bool one = RBtnOneChapter->Checked();
  // Enabling comes before setFocus, since Qt gives no focus to a disabled widget.
  OvcPFldChapterNum->setEnabled(one);
  LblChapterNum->SetEnabled(one);
  if (one) OvcPFldChapterNum->setFocus();
}

void TCwPrintForm::RBtnLessonOnClick() {
  const bool one = RBtnOneLesson->Checked();
  OvcPFldLessonNum->setEnabled(one);
  LblLessonNum->SetEnabled(one);
  if (one) OvcPFldLessonNum->setFocus();
}

// If LessonCount gives 3 for the chapter entered, the lesson field's upper limit becomes 3 and
// both hints read "from 1 to 3".
void TCwPrintForm::OvcPFldChapterNumOnExit() {
  const std::int32_t lessons = LessonCount(OvcPFldChapterNum->AsInteger());
  OvcPFldLessonNum->SetRangeHi(Num(lessons));
  const QString hint = "Lesson number to print ( from 1 to " + Num(lessons) + " )...";
  OvcPFldLessonNum->setToolTip(hint);
  LblLessonNum->SetHint(hint);
}

// Disabling the solutions box leaves its check mark as it is. That has no effect on a run, because
// PrintLessons reads it only when questions are included.
void TCwPrintForm::IncludeQuestionsOnClick() { CBoxIncludeSolutions->SetEnabled(CBoxIncludeQuestions->Checked()); }

void TCwPrintForm::ButtonOnMouseDown() {
  if (SoundSystem) SoundSystem->PlayClick();
}

void TCwPrintForm::NothingToPrint() {
  vcl::MessageBeep(vcl::MB_ICONASTERISK);
  vcl::Application->MessageBox("Please check at least Tutorials or Questions, or there is nothing to print.",
                               "Nothing to Print ?", vcl::MB_OK);
}

void TCwPrintForm::BtnOkOnClick() {
  // Solutions alone do not count, as they are printed only together with questions. The table of
  // contents alone is enough to go on.
  if (!CBoxIncludeContents->Checked() && !CBoxIncludeTutorials->Checked() && !CBoxIncludeQuestions->Checked()) {
    NothingToPrint();
    return;
  }
  // A failure is kept until the view is freed, the cursor restored and the dialog hidden, so the
  // error is reported only after the clean-up.
  std::exception_ptr failure;
  try {
    vcl::Screen().SetCursor(vcl::crHourGlass);
    // From here on Cancel stops the run instead of closing the dialog.
    PnlPrintStatus->Show();
    CreatePrintView();
    // The run pumps messages, so a second click on OK could otherwise start a nested run that
    // replaces the one shared view.
    BitBtnOK->SetEnabled(false);
    BitBtnCancel->SetHint("Cancel printing...");
    // The check for a cancel is needed here only before the contents; without them, PrintLessons
    // makes its own before the first printout.
    if (!CBoxIncludeContents->Checked() || !CancelRequested()) {
      if (CBoxIncludeContents->Checked()) PrintContents();
      PrintLessons();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached after success, cancel and failure alike. If creating the view failed, the pointer is
  // still null and the delete does nothing.
  FreePrintView();
  PnlPrintStatus->Hide();
  vcl::Screen().SetCursor(vcl::crDefault);
  // The result is mrOk even after a cancelled run; CancelFlag tells the two apart.
  SetModalResult(vcl::mrOk);
  hide();
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    vcl::Application->HandleException(e);
  }
}

void TCwPrintForm::PrintLessons() {
  const bool allChapters = RBtnAllChapters->Checked();
  const bool allLessons = RBtnAllLessons->Checked();
  const std::int32_t firstChapter = allChapters ? 1 : OvcPFldChapterNum->AsInteger();
  const std::int32_t lastChapter = allChapters ? chapterCount_ : firstChapter;
  const std::int32_t firstLesson = allLessons ? 1 : OvcPFldLessonNum->AsInteger();
  std::int32_t lastLesson = allLessons ? LastLessonOfAll : firstLesson;
  // With chapter 3 and all lessons chosen, and LessonCount(3) giving 2, the order is lesson 1
  // tutorial, lesson 1 questions, lesson 2 tutorial, lesson 2 questions. A single chapter or
  // lesson is a loop whose two limits are equal.
  for (std::int32_t chapter = firstChapter; chapter <= lastChapter; ++chapter) {
    StatLblCurChapNum->SetCaption(Num(chapter));
    if (CancelRequested()) return;
    // The count is looked up again for each chapter, since chapters may differ in length.
    if (allLessons) lastLesson = LessonCount(chapter);
    if (CancelRequested()) return;
    for (std::int32_t lesson = firstLesson; lesson <= lastLesson; ++lesson) {
      StatLblCurLsnNum->SetCaption(Num(lesson));
      if (CBoxIncludeTutorials->Checked()) {
        if (CancelRequested()) return;
        PrintTutorial(chapter, lesson);
      }
      if (CBoxIncludeQuestions->Checked()) {
        if (CancelRequested()) return;
        PrintQuestions(chapter, lesson, CBoxIncludeSolutions->Checked());
      }
    }
  }
}

// The flag is read after the pump, so a click handled in that very pump already counts. The second
// pump lets the new caption be painted before the caller winds up.
bool TCwPrintForm::CancelRequested() {
  PumpMessages();
  if (cancelFlag_) {
    LblPrintStatus->SetCaption("Cancelling, stand by...");
    gdi::TFont font = LblPrintStatus->Font();
    font.SetColor(ColorTable.Red);
    LblPrintStatus->SetFont(font);
    PumpMessages();
  }
  return cancelFlag_;
}

void TCwPrintForm::BtnCancelOnClick() {
  if (PnlPrintStatus->isVisible()) {
    cancelFlag_ = true;
    // Called for its caption change, so the user sees an answer at once. The run itself stops at
    // its next check, and a printout already under way is finished first.
    CancelRequested();
  } else {
    SetModalResult(vcl::mrCancel);
    hide();
  }
}

void TCwPrintForm::PrintContents() {
  LoadAndPrint(ContentsPrintout, contentsFile_, "Table of Contents", 0.5, 0.5);
}

void TCwPrintForm::PrintTutorial(std::int32_t chapter, std::int32_t lesson) {
  StatLblTutorial->SetCaption("Printing...");
  if (CancelRequested()) return;
  QueryLessonQuestions(chapter, lesson);
  // Read after QueryLessonQuestions, which is given the chapter and lesson. If the number is 120,
  // the tutorial is printout 10120, the questions 20120 and the questions with solutions 30120.
  // The ranges stay apart only while tutorial numbers are below 10000.
  const std::int32_t n = RelationSimulator->CurrentTutorial;
  LoadAndPrint(n + TutorialPrintoutOffset, folder_ + TutorialFileName,
               "Tutorials, Chapter " + Num(chapter) + " Lesson " + Num(lesson), 0.75, 0.75);
  StatLblTutorial->SetCaption("Done!");
}

void TCwPrintForm::PrintQuestions(std::int32_t chapter, std::int32_t lesson, bool withSolutions) {
  StatLblQuestion->SetCaption("Printing...");
  if (withSolutions) StatLblSolution->SetCaption("Printing...");
  StatLblQuestionNum->SetCaption("All");
  StatLblSolutionNum->SetCaption(withSolutions ? "All" : "None");
  // This only lets the captions be painted; a cancel that arrives here is noticed at the next
  // CancelRequested, after this printout.
  PumpMessages();
  QueryLessonQuestions(chapter, lesson);
  const std::int32_t n = RelationSimulator->CurrentTutorial;
  const QString where = ", Chapter " + Num(chapter) + " Lesson " + Num(lesson);
  // Solutions come as one combined printout that already contains the questions, so just one of
  // the two is printed.
  if (withSolutions)
    LoadAndPrint(n + SolutionPrintoutOffset, folder_ + SolutionsFileName, "Questions and Solutions" + where, 0.75,
                 0.75);
  else
    LoadAndPrint(n + QuestionPrintoutOffset, folder_ + QuestionsFileName, "Questions" + where, 0.75, 0.75);
  StatLblQuestion->SetCaption("Done!");
  if (withSolutions) StatLblSolution->SetCaption("Done!");
  PumpMessages();
}

void TCwPrintForm::LoadAndPrint(std::int32_t number, const std::string& fileName, const QString& title,
                                double top, double bottom) {
  try {
    SaveTutorialText(number, fileName);
    MwpPrint->Clear();
    // Set again for each printout because they share one view and differ in margins: 0.5 at top
    // and bottom for the contents, 0.75 for lessons.
    SetPrintPageDefaults(*MwpPrint);
    SetPrintMarginsAndFont(*MwpPrint, 1, 1, top, bottom);
    MwpPrint->LoadFromFile(QString::fromStdString(fileName));
    MwpPrint->Print(title);
    MwpPrint->Clear();
  } catch (const std::exception& caught) {
    RemoveFile(fileName);
    // The new exception passes through PrintLessons to the OK handler, so one failed printout ends
    // the whole run. The title makes the message specific, as in "Unable to print the Tutorials,
    // Chapter 2 Lesson 1."
    throw abc::EOverrideSysError("Unable to print the " + title.toStdString() + ".", caught);
  }
}

void TCwPrintForm::CreatePrintView() {
  // The form is the parent, but the view is normally deleted by FreePrintView at the end of the
  // run, long before the form goes.
  MwpPrint = new richtext::TUdcMWPStandard(this);
  MwpPrint->setObjectName("MwpPrint");
  MwpPrint->hide();
  MwpPrint->Loaded();
  MwpPrint->SetReadOnly(false);
  MwpPrint->SetForbidSelection(false);
}

void TCwPrintForm::FreePrintView() {
  // Deleting a Qt child also takes it off its parent's list, so the form will not delete it again.
  delete MwpPrint;
  MwpPrint = nullptr;
}
