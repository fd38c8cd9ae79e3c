// The lesson pages: walking the questions, the answer buttons, placing the texts,
// judging answers, the page buttons, videos, the spoken instruction and leaving.
#include <algorithm>
#include <cmath>

#include "controls/LedText.h"
#include "course/ChapterTables.h"
#include "course/cwMain.h"
#include "course/cwTables.h"
#include "media/SmkVideo.h"
#include "media/SoundSys.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/sysutils/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/xbase/Apollo.h"
#include "startup/ColorDepth.h"
#include "startup/DiscLocator.h"
#include "startup/MsgPump.h"
#include "startup/ScrnUtil.h"
#include "startup/SingleInst.h"
#ifdef SCOLAR16
#include "media/MssWrap.h"
#endif

namespace {

// Measured heights from which a text gets 0, 1, 2, ... empty lines before it.
constexpr std::array<int, 6> QuestionLineBounds = {203, 185, 165, 128, 92, 55};
constexpr std::array<int, 9> SolutionLineBounds = {330, 294, 275, 238, 202, 165, 128, 92, 55};

// Returns the index of the first bound that h reaches, so the bounds must stay in descending
// order. A question height of 170 misses 203 and 185 but reaches 165, giving 2 lines; a height of
// 40 reaches none and gives all 6. Short texts are thus pushed further down.
template <std::size_t N>
int LinesFor(const std::array<int, N>& bounds, int h) {
  for (std::size_t n = 0; n < N; ++n) {
    if (h >= bounds[n]) return static_cast<int>(n);
  }
  return static_cast<int>(N);
}

}  // namespace

// The factors fall as the resolution class rises, so the same text counts as shorter on a larger
// page and gets more empty lines. With small fonts, 2.0 inches measure 172 in class 0, which gives
// a question 2 lines, but 116 in class 2, which gives it 4.
int MeasuredTextHeight(double inches, bool largeFonts, int resolutionClass) {
  static constexpr std::array<std::array<double, 3>, 2> Factors = {{{86.0, 70.0, 58.0}, {111.0, 90.0, 75.0}}};
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(inches * Factors[largeFonts ? 1 : 0][static_cast<std::size_t>(resolutionClass)]));
}

int QuestionSpaceLines(int h) { return LinesFor(QuestionLineBounds, h); }
int SolutionSpaceLines(int h) { return LinesFor(SolutionLineBounds, h); }

// Reduces the count to 0, 2, 3 or 4, where 0 means a question with the two word buttons instead of
// letters. A count of 1 or above 5 becomes 4; 5 or a negative count becomes 0.
int RepairedChoiceCount(int choices) {
  if (choices == 1 || choices > 5) return 4;
  if (choices == 5 || choices < 0) return 0;
  return choices;
}

// Entries 0 to 3 are the letter buttons, 4 and 5 the two word buttons. With two choices, C and D
// are disabled but keep the visibility the previous question gave them: greyed after a four-choice
// question, hidden after a word question.
std::array<TAnswerButtonState, 6> AnswerButtonStates(int repairedChoices) {
  constexpr TAnswerButtonState On = {true, TButtonShow::Show};
  constexpr TAnswerButtonState Off = {false, TButtonShow::Hide};
  constexpr TAnswerButtonState Greyed = {false, TButtonShow::Keep};
  switch (repairedChoices) {
    case 2: return {On, On, Greyed, Greyed, Off, Off};
    case 3: return {On, On, On, Off, Off, Off};
    case 4: return {On, On, On, On, Off, Off};
    default: return {Off, Off, Off, Off, On, On};
  }
}

// The first letters of these captions matter: BtnAnswerClick sends the caption's first letter to
// be judged. An empty right answer arrives as a zero character and gets Yes and No.
std::array<QString, 2> TrueFalseCaptions(char rightAnswer) {
  if (rightAnswer == 'T' || rightAnswer == 'F') return {"True", "False"};
  return {"Yes", "No"};
}

// The beginning is tested first, so if both flags are set only Next is enabled.
TMoveButtons MoveButtonsAfter(bool bof, bool eof) {
  if (bof) return {false, true};
  if (eof) return {true, false};
  return {true, true};
}

// Keeps at most three characters: 1234 becomes 123.
QString NumberText(std::int64_t number) { return QString::number(number).left(3); }

std::string VideoFileOf(const std::string& baseName) { return VideoFolder + baseName + ".SMK"; }

// An empty name is refused before the disk is asked, since it would otherwise test for a file
// named only .SMK.
bool VideoExists(const std::string& baseName) {
  return !baseName.empty() && sysutils::FileExists(VideoFileOf(baseName));
}

// Opens the lesson before touching any page or menu, so a refusal only has the caption to undo and
// leaves the menus in place. The answer colours come from the score keeper, so they are set after
// OpenLesson has started the lesson there.
void TMainForm::ShowLesson(const QString& lessonText) {
  SetCaption("Ferrovane,  " + lessonText);
  try {
    OpenLesson(CurChapter, CurLesson);
  } catch (...) {
    // A lesson refused (no questions, a text that would not load) shows no pages.
    SetCaption(MainCaption);
    throw;
  }
  ColorAnswerButtons();
  Notebook1->SetPageIndex(2);
  BtnQstPrev->SetEnabled(false);
  BtnQstNext->SetEnabled(true);
  LedQuestionNum->SetText("1 OF " + QuestionCountText);
  LedQuestionNum->SetHint("Question number 1 of " + QuestionCountText + " total questions in this lesson.");
  ShowMainMenus(false);
  Notebook1->Show();
  // The notebook covers both menus, which the class library would not paint again
  // under it; kept out of view, they are not painted under every change of a page.
  MainPanel->Hide();
  // LessonsMenuOpen is left as it is, so BtnNotebookExitClick knows whether to bring this panel
  // back.
  PnlLessonsSubMenu->Hide();
  if (GetColorDepthClass() == PaletteDisplayClass) {
    PumpMessages();
    RealizeMainPalette();
  }
}

// The order matters: ReadQuestion sets RightAnswer, which StartLesson needs, and the texts come
// last, so a lesson refused by an exception loads none.
void TMainForm::OpenLesson(std::int32_t chapter, std::int32_t lesson) {
  QueryLessonQuestions(chapter, lesson);
  // A negative count would turn into a huge number in the unsigned field, so it is raised to 0
  // first.
  QuestionCount = static_cast<std::uint32_t>(std::max(0, QuestionTable.Apollo->Count()));
  // No question record: nothing to read; the score keeper refuses the lesson below.
  if (QuestionCount > 0) ReadQuestion();
  // The name is clamped and cut exactly as in VideoBtnClick, so the buttons are enabled for the
  // same file that a click would play.
  EnableVideoButtons(BtnVideoChapter, FirstChars(std::string(ChapterVideoNames[static_cast<std::size_t>(
                                                     std::clamp(chapter, 1, 5) - 1)]),
                                                 8));
  EnableVideoButtons(BtnVideoLesson, LessonSlot(lesson).VideoName);
  ScoreKeeper->StartLesson(static_cast<TScoreInt>(chapter), static_cast<TScoreInt>(lesson),
                           static_cast<TScoreInt>(QuestionCount), RightAnswer);
  ShowQuestionTexts();
}

// Reads the current record only; the caller positions the table. RightAnswer must be set before
// SetupAnswerButtons runs, because the True/False or Yes/No captions depend on it.
void TMainForm::ReadQuestion() {
  xbase::TApollo& questions = *QuestionTable.Apollo;
  CurQuestionNum = questions.GetLong("IX_QSTNUM");
  ChoiceCount = questions.GetLong("L_CHOICES");
  const std::string right = questions.GetTrimString("C_RIGHTANS");
  // An empty right answer gives no letter, which makes no answer right.
  RightAnswer = right.empty() ? '\0' : right.front();
  QuestionCountText = NumberText(QuestionCount);
  QuestionNumText = NumberText(CurQuestionNum);
  SetupAnswerButtons();
}

void TMainForm::SetupAnswerButtons() {
  // The repaired count replaces the raw one, because ColorAnswerButtons relies on seeing only 0,
  // 2, 3 or 4.
  ChoiceCount = RepairedChoiceCount(ChoiceCount);
  const std::array<TAnswerButtonState, 6> states = AnswerButtonStates(ChoiceCount);
  for (std::size_t i = 0; i < AnswerButtons.size(); ++i) {
    vcl::TBitBtn& button = *AnswerButtons[i];
    button.SetEnabled(states[i].Enabled);
    if (states[i].Visible != TButtonShow::Keep) button.SetVisible(states[i].Visible == TButtonShow::Show);
  }
  if (ChoiceCount == 0) {
    const std::array<QString, 2> captions = TrueFalseCaptions(RightAnswer);
    AnswerButtons[4]->SetCaption(captions[0]);
    AnswerButtons[5]->SetCaption(captions[1]);
  }
}

// The question text is loaded on each call, while the instruction, solution and tutorial are
// loaded only when their number differs from the one shown. Each shown number is stored after its
// load has succeeded, so a text that failed is tried again on the next call.
void TMainForm::ShowQuestionTexts() {
  const int k = ClassOfWidth();
  TRelationSimulator& relations = *RelationSimulator;
  if (relations.CurrentInstruction != relations.ShownInstruction) {
    LoadMemoText(*MwpInstruct, k);
    relations.ShownInstruction = relations.CurrentInstruction;
  }
  // Drawing stays off until PlaceQuestionText has set the spacing, so the text does not appear
  // first at the top and then jump.
  MwpQuestion->SetUpdateDisplay(false);
  try {
    LoadMemoText(*MwpQuestion, k);
  } catch (...) {
    // A question text that could not be loaded still leaves its view drawing.
    MwpQuestion->SetUpdateDisplay(true);
    throw;
  }
  PlaceQuestionText(k);
  if (relations.CurrentSolution != relations.ShownSolution) {
    LoadMemoText(*MwpSolution, k);
    PlaceSolutionText(k);
    relations.ShownSolution = relations.CurrentSolution;
  }
  if (relations.CurrentTutorial != relations.ShownTutorial) {
    LoadMemoText(*MwpTutorial, k);
    PlaceTutorialText();
    // The video name belongs to the tutorial record, so its buttons change only when the tutorial
    // does.
    EnableVideoButtons(BtnVideoTutorial, FirstChars(TutorialTable.Apollo->GetTrimString("C_TUTORAVI"), 8));
    relations.ShownTutorial = relations.CurrentTutorial;
  }
}

namespace {

// The caret goes to the start first, so that the spacing is set there. Read-only is lifted just
// for the change and is on again afterwards.
void SpaceBefore(richtext::TUdcMWPStandard& view, int lines) {
  view.CaretToStart();
  view.SetReadOnly(false);
  view.SetBeforeSpacing(lines);
  view.SetReadOnly(true);
}

}  // namespace

// Also ends the drawing pause begun in ShowQuestionTexts, so it has to follow each successful load
// of the question.
void TMainForm::PlaceQuestionText(int resolutionClass) {
  const int h = MeasuredTextHeight(MwpQuestion->TextHeightInches(), LargeFonts, resolutionClass);
  SpaceBefore(*MwpQuestion, QuestionSpaceLines(h));
  MwpQuestion->SetUpdateDisplay(true);
}

// Uses the longer table of the solution page: a height of 100 gives 7 lines here, but 4 on the
// question page.
void TMainForm::PlaceSolutionText(int resolutionClass) {
  const int h = MeasuredTextHeight(MwpSolution->TextHeightInches(), LargeFonts, resolutionClass);
  SpaceBefore(*MwpSolution, SolutionSpaceLines(h));
}

void TMainForm::PlaceTutorialText() { SpaceBefore(*MwpTutorial, 1); }

// Colours only the buttons in use; the others keep their old colour. The index into AnswerButtons
// is also the number the score keeper knows the button by, so both must keep the same order.
void TMainForm::ColorAnswerButtons() {
  const auto color = [&](int button) { AnswerButtons[button]->Font().SetColor(ScoreKeeper->AnswerColor(button)); };
  if (ChoiceCount == 0) {
    color(4);
    color(5);
    return;
  }
  color(0);
  color(1);
  if (ChoiceCount > 2) color(2);
  if (ChoiceCount > 3) color(3);
}

void TMainForm::AnswerFirstWarning() {
  PlayAlertSound();
  vcl::Application->MessageBox(
      "Try at least one answer before looking at the solution.\nAfter answering, use the solution to check your "
      "accuracy.",
      "Answer the Question Before Viewing the Solution!", vcl::MB_OK);
}

// Once the question is answered right, further clicks do nothing. The answer is the caption's
// first letter, so True is judged as T, and changing a caption changes the answer given.
void TMainForm::BtnAnswerClick(QObject* sender) {
  if (ScoreKeeper->AnsweredRight()) return;
  const auto* button = qobject_cast<vcl::TControl*>(sender);
  const QString caption = button ? button->Caption() : QString();
  if (caption.isEmpty()) return;
  const bool right = ScoreKeeper->JudgeAnswer(caption.front().toLatin1());
  // Colours are refreshed before the sound checks, since those leave the method early when there
  // is no sound.
  ColorAnswerButtons();
#ifdef SCOLAR16
  if (NoSound) return;
#endif
  if (!SoundSystem) return;
  if (right) {
    SoundSystem->PlayRightAnswer();
  } else {
    SoundSystem->PlayWrongAnswer();
  }
}

// Tag 10001 goes back one question and 10002 forward; another tag moves by 0 and shows the same
// question again. ReadQuestion must run before SetQuestion, which takes the number and right
// answer it has read, and the colours follow once the score keeper has the new question.
void TMainForm::ChangeQuestionClick(QObject* sender) {
  UnderHourglass([&] {
    const int tag = TagOf(sender);
    const int move = tag == 10001 ? -1 : tag == 10002 ? 1 : 0;
    xbase::TApollo& questions = *QuestionTable.Apollo;
    questions.Skip(move);
    const TMoveButtons enabled = MoveButtonsAfter(questions.Bof(), questions.Eof());
    BtnQstPrev->SetEnabled(enabled.Previous);
    BtnQstNext->SetEnabled(enabled.Next);
    ShowQuestionTexts();
    ReadQuestion();
    ScoreKeeper->SetQuestion(static_cast<TScoreInt>(CurQuestionNum), RightAnswer);
    ColorAnswerButtons();
    LedQuestionNum->SetText(QuestionNumText + " OF " + QuestionCountText);
    LedQuestionNum->SetHint("Question number " + QuestionNumText + " of " + QuestionCountText +
                            " total questions in this lesson.");
  });
}

void TMainForm::NotebookChangePageClick(QObject* sender) {
  int page = std::clamp(TagOf(sender), 0, 2);
  // The solution opens only after an answer, unless proofreading; otherwise the student is warned
  // and sent to the question page.
  if (page == 1 && !ProofReadMode && !ScoreKeeper->Answered()) {
    AnswerFirstWarning();
    page = 0;
  }
  Notebook1->SetPageIndex(page);
  // Each notebook page has its own row of buttons, indexed by page. The click pressed a button on
  // the page being left, so each page gets its own button pressed again, ready for when it is next
  // shown.
  SpdBtnQuestion[0]->SetDown(true);
  SpdBtnSolution[1]->SetDown(true);
  SpdBtnTutorial[2]->SetDown(true);
}

// Tags 100, 101 and 102 stand for the chapter, lesson and tutorial video. An unknown tag leaves
// the name empty, so nothing is played.
void TMainForm::VideoBtnClick(QObject* sender) {
  const int kind = TagOf(sender);
  std::string name;
  switch (kind) {
    case 100: name = FirstChars(std::string(ChapterVideoNames[static_cast<std::size_t>(std::clamp(CurChapter, 1, 5) - 1)]), 8); break;
    case 101: name = LessonSlot(CurLesson).VideoName; break;
    case 102: name = FirstChars(TutorialTable.Apollo->GetTrimString("C_TUTORAVI"), 8); break;
    default: break;
  }
  if (name.empty()) return;
  SizeVideoWindowOnce();
  if (VideoForm) VideoForm->PlayVideo(VideoFileOf(name), kind);
}

// Runs its work once, before the first video, so the window is sized only when a video is really
// wanted.
void TMainForm::SizeVideoWindowOnce() {
  if (!VideoSizePending) return;
  if (VideoForm) VideoForm->SizeForResolution(ClassOfWidth());
  VideoSizePending = false;
}

void TMainForm::InstructionsClick(QObject*) {
#ifdef SCOLAR16
  if (NoSound) return;
#endif
  // The wave number comes from the instruction record on which the table stands now.
  if (SoundSystem) SoundSystem->PlayInstruction(InstructTable.Apollo->GetLong("IX_WAVENUM"));
}

// Undoes ShowLesson. The panels are shown before the notebook goes, so the menus are already in
// place behind it, and the repaint comes last, when everything is visible again.
void TMainForm::BtnNotebookExitClick(QObject*) {
  SetCaption(MainCaption);
  MainPanel->Show();
  PnlLessonsSubMenu->SetVisible(LessonsMenuOpen);
  Notebook1->Hide();
  ShowMainMenus(true);
  ScoreKeeper->WriteProgress();
  RepaintMenus(true);
}

void TMainForm::ButtonOnMouseDown(QObject*) {
  if (SoundSystem) SoundSystem->PlayClick();
}

// One disk lookup decides for all three buttons; an empty name disables them.
void TMainForm::EnableVideoButtons(const std::array<vcl::TBitBtn*, 3>& buttons, const std::string& baseName) {
  const bool exists = VideoExists(baseName);
  for (vcl::TBitBtn* button : buttons) button->SetEnabled(exists);
}
