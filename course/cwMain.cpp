// The main window as a whole: its controls, creation, first showing, first activation,
// destruction, palette and size limits.
#include "course/cwMain.h"

#include <functional>
#include <utility>

#include "controls/HlpCloud.h"
#include "controls/LedText.h"
#include "course/cwMainLayoutTables.h"
#include "course/cwSplash.h"
#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/abc/AppException.h"
#include "platform/abc/TiledImage.h"
#include "platform/gdi/Palette.h"
#include "platform/richtext/Printers.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"
#include "startup/ColorDepth.h"
#include "startup/MsgPump.h"
#include "startup/ProgPalette.h"
#include "startup/ScrnUtil.h"
#include "startup/SingleInst.h"
#ifdef SCOLAR16
#include "media/MssWrap.h"
#include "platform/mss/Mss.h"
#endif

using vcl::Application;

// Zero until SelectWorkingSize has run. The create handler and the size limits read both, so that
// call has to come before the form is created.
std::int32_t WorkingWidth = 0, WorkingHeight = 0;
TMainForm* MainForm = nullptr;
// Set while the form is created, with a mark in front in proofreading mode, and emptied again when
// the form is destroyed.
QString MainCaption;

namespace {

const QString CourseCaption = "Voltaine, Ferrovane";

// Through the class library's free, so that the splash's destroy handler runs.
void FreeSplashForm() {
  // The global is nulled before the form is freed, so code that runs during the freeing, such as
  // AppOnException, finds no splash instead of a dying one.
  vcl::FreeForm(std::exchange(SplashForm, nullptr));
}

// The 16-bit sound driver is serviced between the longer steps of the window's start.
void ServeSound() {
#ifdef SCOLAR16
  mss::AIL_SERVE();
#endif
}

// The tags are those SetTags gives the views: 222 question, 233 solution, 244 tutorial. The
// instructions view, 211, takes the default of 2.7.
double RightMarginForTag(int tag) {
  switch (tag) {
    case 222: return 2.6;
    case 233:
    case 244: return 2.8;
    default: return 2.7;
  }
}

// Applies a setting when it differs, noting that something changed.
template <class Value, class Setter>
void Adjust(bool& changed, const Value& current, const Value& wanted, Setter set) {
  // The comparison is exact, for doubles too. Both values share one template type, so a caller
  // must write 0.0, not 0, for a double setting.
  if (current == wanted) return;
  set(wanted);
  // The flag is set but never cleared here, so one variable can collect the outcome of a whole run
  // of calls.
  changed = true;
}

// Glyphs of the lesson pages' buttons, drawn here: on an olive ground, which the
// buttons take as transparent (the bottom-left pixel's colour).
gdi::TBitmap NewGlyph(int width, int height) {
  // The brush is still olive on return, so a caller has to choose its own before filling a shape,
  // and has to leave the bottom-left pixel untouched.
  gdi::TBitmap glyph(width, height);
  glyph.Canvas().SetBrushColor(gdi::clOlive);
  glyph.Canvas().FillRect({0, 0, width, height});
  glyph.Canvas().SetPenColor(gdi::clBlack);
  return glyph;
}

// The two triangles mirror each other across the 16-pixel width: x becomes 15 - x, so 11 turns
// into 4 and 3 into 12.
gdi::TBitmap ArrowGlyph(bool right) {
  gdi::TBitmap glyph = NewGlyph(16, 16);
  glyph.Canvas().SetBrushColor(gdi::clNavy);
  const std::array<gdi::TPoint, 3> left = {{{11, 2}, {3, 8}, {11, 14}}};
  const std::array<gdi::TPoint, 3> toRight = {{{4, 2}, {12, 8}, {4, 14}}};
  glyph.Canvas().Polygon(right ? toRight : left);
  return glyph;
}

gdi::TBitmap SpeakerGlyph() {
  gdi::TBitmap glyph = NewGlyph(24, 24);
  gdi::TCanvas& canvas = glyph.Canvas();
  canvas.SetBrushColor(gdi::clGray);
  const std::array<gdi::TPoint, 6> cone = {{{3, 9}, {8, 9}, {14, 3}, {14, 20}, {8, 14}, {3, 14}}};
  canvas.Polygon(cone);
  for (int wave = 0; wave < 2; ++wave) {
    canvas.MoveTo(17 + 3 * wave, 7 - 2 * wave);
    canvas.LineTo(17 + 3 * wave, 17 + 2 * wave);
  }
  return glyph;
}

gdi::TBitmap FilmGlyph() {
  gdi::TBitmap glyph = NewGlyph(24, 20);
  gdi::TCanvas& canvas = glyph.Canvas();
  canvas.SetBrushColor(gdi::clBlack);
  canvas.Rectangle(1, 1, 23, 19);
  canvas.SetBrushColor(gdi::clAqua);
  canvas.Rectangle(5, 4, 19, 16);
  canvas.SetBrushColor(gdi::clWhite);
  // The holes are 2 pixels high and 4 apart, at y = 2, 6, 10 and 14, in a column on either side of
  // the aqua picture.
  for (int hole = 0; hole < 4; ++hole) {
    canvas.FillRect({2, 2 + 4 * hole, 4, 4 + 4 * hole});
    canvas.FillRect({20, 2 + 4 * hole, 22, 4 + 4 * hole});
  }
  return glyph;
}

gdi::TBitmap DoorGlyph() {
  gdi::TBitmap glyph = NewGlyph(24, 24);
  gdi::TCanvas& canvas = glyph.Canvas();
  canvas.SetBrushColor(gdi::clMaroon);
  canvas.Rectangle(5, 2, 17, 22);
  canvas.SetBrushColor(gdi::clYellow);
  canvas.Ellipse(13, 11, 16, 14);
  canvas.SetBrushColor(gdi::clGreen);
  const std::array<gdi::TPoint, 3> arrow = {{{18, 8}, {23, 12}, {18, 16}}};
  canvas.Polygon(arrow);
  return glyph;
}

// Sets no bounds: a button made here still has to be placed by the layout. The parent owns it, as
// Qt parents do.
template <class Button>
Button* NewButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
  auto* button = new Button(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->SetHint(hint);
  return button;
}

richtext::TUdcMWPStandard* NewView(vcl::TPanel* panel, const QString& name, bool scrolls) {
  auto* view = new richtext::TUdcMWPStandard(panel);
  view->setObjectName(name);
  if (scrolls) view->SetScrollBars(richtext::ssVertical);
  return view;
}

vcl::TPanel* NewTextPanel(QWidget* page, const QString& name) {
  auto* panel = new vcl::TPanel(page);
  panel->setObjectName(name);
  panel->SetBevelOuter(vcl::bvLowered);
  return panel;
}

// The texts of the page buttons by page (Question, Solution, Tutorial pages).
const QString Viewing = "This is what you are now viewing";
// Indexed by the page shown, then by the page a button leads to, so [1][0] is the Question button
// on the Solution page and the diagonal is the current page. It copies Viewing during start-up and
// must stay below it, because globals in one source file are initialised in order of definition.
const std::array<std::array<QString, 3>, 3> PageButtonHints = {{
    {Viewing, "Click here to view the solution", "Click here to view the tutorial"},
    {"Click here to view the Question and Answers", Viewing, "Click here to view the Tutorial"},
    {"Click here to view the Question and Answers", "Click here to view the Solution", Viewing},
}};
// The order fixes the notebook's page indexes, and with them the rows and columns of the hint
// table and the tags 0, 1 and 2 of the page buttons.
const std::array<QString, 3> PageNames = {"Question", "Solution", "Tutorial"};

struct TAnswerButtonText {
  const char* Name;
  const char* Caption;
  const char* Hint;
  int FontHeight;
};
// Runs parallel to AnswerButtons: entry i describes button i. CreateLessonPages relies on True and
// False being entries 4 and 5.
const std::array<TAnswerButtonText, 6> AnswerButtonTexts = {{
    {"BitBtnAnswerA", "A", "Click here if \"A\" is correct", -35},
    {"BitBtnAnswerB", "B", "Click here if answer \"B\" is correct", -29},
    {"BitBtnAnswerC", "C", "Click here if answer \"C\" is correct", -29},
    {"BitBtnAnswerD", "D", "Click here if answer \"D\" is correct", -29},
    {"BitBtnAnswerTrue", "True", "Click here if the answer is \"True\"...", -23},
    {"BitBtnAnswerFalse", "False", "Click here if the answer is \"False\"...", -25},
}};

}  // namespace

// Picks the largest of three sizes that the screen's width allows: 799 pixels gives 640 x 480, 800
// gives 800 x 600, and 1280 gives 1024 x 768.
void SelectWorkingSize() {
  const int width = vcl::Screen().Width();
  if (width < 800) {
    WorkingWidth = 640, WorkingHeight = 480;
  } else if (width < 1024) {
    WorkingWidth = 800, WorkingHeight = 600;
  } else {
    WorkingWidth = 1024, WorkingHeight = 768;
  }
  layout::RegisterMenuColors();
}

// Only builds the controls and hooks the events. The caption here is provisional; the create
// handler replaces it with MainCaption once the mode is known.
TMainForm::TMainForm(QWidget* owner) : TForm(owner) {
  setObjectName("MainForm");
  SetCaption("Main Form");
  SetColor(gdi::clSilver);
  Font().SetName("Arial");
  Font().SetHeight(-17);
  SetPosition(vcl::poScreenCenter);
  SetShowHint(true);
  CreateControls();
  OnCreate = [this](QObject* sender) { MainFormOnCreate(sender); };
  OnShow = [this](QObject* sender) { MainFormOnShow(sender); };
  OnActivate = [this](QObject* sender) { MainFormOnActivate(sender); };
  OnDestroy = [this](QObject* sender) { MainFormOnDestroy(sender); };
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateControls() {
  CreateMainMenu();
  QWidget* client = ClientArea();

  MainPanel = new vcl::TPanel(client);
  MainPanel->setObjectName("MainPanel");
  MainPanel->SetBevelOuter(vcl::bvNone);
  // MainPanel and the notebook both fill the client area. They can share it because the notebook
  // starts hidden, which leaves the chapter picture in view first.
  MainPanel->SetAlign(vcl::alClient);
  ImageChapterBackground = new vcl::TImage(MainPanel);
  ImageChapterBackground->setObjectName("ImageChapterBackground");
  ImageChapterBackground->SetAlign(vcl::alClient);

  PnlLessonsSubMenu = new vcl::TPanel(client);
  PnlLessonsSubMenu->setObjectName("PnlLessonsSubMenu");
  PnlLessonsSubMenu->SetBevelInner(vcl::bvRaised);
  PnlLessonsSubMenu->SetBevelWidth(2);
  PnlLessonsSubMenu->Hide();
  ImageLessonsBackground = new vcl::TImage(PnlLessonsSubMenu);
  ImageLessonsBackground->setObjectName("ImageLessonsBackground");
  ImageLessonsBackground->SetAlign(vcl::alClient);

  CreateLessonPages();

  AppException1 = new abc::TAppException(this);
  AppException1->setObjectName("AppException1");
  // Lets the form take the splash out of the way when an exception is reported.
  AppException1->OnException = [this] { AppOnException(); };

  HelpCloud1 = new THelpCloud(this);
  HelpCloud1->setObjectName("HelpCloud1");
  HelpCloud1->Bitmaps().SetTransparentColor(gdi::clOlive);
  HelpCloud1->SetColor(gdi::clYellow);
  HelpCloud1->SetCaptionWidth(150);
  HelpCloud1->SetStyle(Bubble);
  HelpCloud1->Font().SetName("Arial");
  HelpCloud1->Font().SetHeight(-15);
  HelpCloud1->SetAlignment(taCenter);
  HelpCloud1->SetCorner(UpperRight);
  HelpCloud1->SetShowhintCloud(true);

  PrinterSetupDialog = new richtext::TPrinterSetupDialog(this);
  PrinterSetupDialog->setObjectName("PrinterSetupDialog");
}

void TMainForm::CreateLessonPages() {
  Notebook1 = new vcl::TNotebook({PageNames.begin(), PageNames.end()}, ClientArea());
  Notebook1->setObjectName("Notebook1");
  Notebook1->SetAlign(vcl::alClient);
  Notebook1->Font().SetName("Arial");
  Notebook1->Font().SetHeight(-18);
  Notebook1->Hide();
  // The common controls come first because each page's tiled background is among them: Qt stacks
  // later children higher, so the panels and buttons made below lie on top of it.
  for (int page = 0; page < 3; ++page) CreatePage(page);

  QWidget* question = Notebook1->Page(0);
  PnlInstructions = NewTextPanel(question, "PnlInstructions");
  MwpInstruct = NewView(PnlInstructions, "MwpInstruct", false);
  PnlQstAns = NewTextPanel(question, "PnlQstAns");
  MwpQuestion = NewView(PnlQstAns, "MwpQuestion", false);
  PnlSolution = NewTextPanel(Notebook1->Page(1), "PnlSolution");
  // The solution and tutorial views scroll; the two on the question page do not.
  MwpSolution = NewView(PnlSolution, "MwpSolution", true);
  PnlTutorial = NewTextPanel(Notebook1->Page(2), "PnlTutorial");
  MwpTutorial = NewView(PnlTutorial, "MwpTutorial", true);

  BtnInstructions =
      NewButton<vcl::TBitBtn>(question, "BtnInstructions", "", "Click here to listen to the instructions");
  BtnInstructions->SetGlyph(SpeakerGlyph());
  BtnInstructions->SetDefault(true);
  BtnInstructions->OnClick = [this](QObject* sender) { InstructionsClick(sender); };

  BtnQstPrev = NewButton<vcl::TBitBtn>(question, "BtnQstPrev", "Previous",
                                       "Click here to move to the previous question");
  BtnQstPrev->SetGlyph(ArrowGlyph(false));
  BtnQstNext = NewButton<vcl::TBitBtn>(question, "BtnQstNext", "Next ", "Click here to move to the next question");
  BtnQstNext->SetGlyph(ArrowGlyph(true));
  BtnQstNext->SetLayout(vcl::blGlyphRight);
  // The two share one click handler. What tells them apart is the tag from SetTags, 10001 for back
  // and 10002 for forward.
  for (vcl::TBitBtn* button : {BtnQstPrev, BtnQstNext}) {
    button->OnClick = [this](QObject* sender) { ChangeQuestionClick(sender); };
    button->OnMouseDown = [this](QObject* sender, vcl::TMouseButton, int, int) { ButtonOnMouseDown(sender); };
  }

  LedQuestionNum = new TLedText(question);
  LedQuestionNum->setObjectName("LedQuestionNum");
  LedQuestionNum->SetNumSegments(8);
  LedQuestionNum->SetBackColor(gdi::clNavy);
  LedQuestionNum->SetForeColor(gdi::clLime);
  LedQuestionNum->SetBevelInner(vcl::bvLowered);
  LedQuestionNum->SetText("1 OF 1");
  LedQuestionNum->SetHint("Question number X of X total questions in this lesson");

  // Unlike the page, video and exit buttons, these get no mouse-down handler.
  for (std::size_t i = 0; i < AnswerButtons.size(); ++i) {
    const TAnswerButtonText& text = AnswerButtonTexts[i];
    vcl::TBitBtn* button = NewButton<vcl::TBitBtn>(question, text.Name, text.Caption, text.Hint);
    button->Font().SetName("Times New Roman");
    button->Font().SetHeight(text.FontHeight);
    button->Font().SetStyle(gdi::fsBold);
    button->Font().SetColor(gdi::clBlue);
    button->OnClick = [this](QObject* sender) { BtnAnswerClick(sender); };
    AnswerButtons[i] = button;
  }
  // The page starts out as a multiple-choice question: A to D are usable, True and False are both
  // disabled and hidden.
  for (vcl::TBitBtn* button : {AnswerButtons[4], AnswerButtons[5]}) {
    button->SetEnabled(false);
    button->Hide();
  }
}

// Builds the set of controls that is repeated on each page and stores it under the page's index.
// Object names end in that index, as in SpdBtnSolution0 for the Solution button on the Question
// page.
void TMainForm::CreatePage(int page) {
  QWidget* sheet = Notebook1->Page(page);
  const QString n = QString::number(page);
  TiledImages[page] = new abc::TTiledImage(sheet);
  TiledImages[page]->setObjectName("TiledImage" + n);
  TiledImages[page]->SetAlign(vcl::alClient);

  SpdPnls[page] = new vcl::TPanel(sheet);
  SpdPnls[page]->setObjectName("SpdPnl" + n);
  // Captures nothing but the form, so the copies held by the buttons stay valid after this method
  // returns.
  const auto onMouseDown = [this](QObject* sender, vcl::TMouseButton, int, int) { ButtonOnMouseDown(sender); };
  std::array<vcl::TSpeedButton*, 3> pageButtons{};
  for (int target = 0; target < 3; ++target) {
    auto* button = NewButton<vcl::TSpeedButton>(SpdPnls[page], "SpdBtn" + PageNames[target] + n, PageNames[target],
                                                PageButtonHints[page][target]);
    // A separate group for each page, 8880 to 8882, so that pressing a button releases its
    // neighbours on the same page and leaves the other pages alone.
    button->SetGroupIndex(8880 + page);
    button->OnClick = [this](QObject* sender) { NotebookChangePageClick(sender); };
    button->OnMouseDown = onMouseDown;
    pageButtons[target] = button;
  }
  SpdBtnQuestion[page] = pageButtons[0];
  SpdBtnSolution[page] = pageButtons[1];
  SpdBtnTutorial[page] = pageButtons[2];

  // The reference captures are fine for a helper that is called only within this method; the click
  // closure it hands to the button captures just the form.
  const auto videoButton = [&](const QString& kind, const QString& hint) {
    auto* button = NewButton<vcl::TBitBtn>(sheet, "BtnVideo" + kind + n, kind, hint);
    button->SetGlyph(FilmGlyph());
    button->SetLayout(vcl::blGlyphTop);
    button->OnClick = [this](QObject* sender) { VideoBtnClick(sender); };
    button->OnMouseDown = onMouseDown;
    return button;
  };
  BtnVideoChapter[page] = videoButton("Chapter", "Play the Chapter Introduction video");
  BtnVideoLesson[page] = videoButton("Lesson", "Play the Lesson Introduction video");
  BtnVideoTutorial[page] = videoButton("Tutorial", "Play the Tutorial video");

  auto* exit = NewButton<vcl::TBitBtn>(sheet, "BtnExitNotebook" + n, "Exit",
                                       page == 1 ? "Click here to return to the Lessons Menu"
                                                 : "Click here to return to the Lessons menu");
  exit->SetGlyph(DoorGlyph());
  exit->SetLayout(vcl::blGlyphTop);
  exit->OnClick = [this](QObject* sender) { BtnNotebookExitClick(sender); };
  exit->OnMouseDown = onMouseDown;
  BtnExitNotebook[page] = exit;
}

// Tags follow the kind of button, not its page: the three Chapter buttons all carry 100. Shared
// handlers can thus tell what was pressed wherever it was pressed.
void TMainForm::SetTags() {
  for (int page = 0; page < 3; ++page) {
    BtnVideoChapter[page]->Tag = 100;
    BtnVideoLesson[page]->Tag = 101;
    BtnVideoTutorial[page]->Tag = 102;
    SpdBtnQuestion[page]->Tag = 0;
    SpdBtnSolution[page]->Tag = 1;
    SpdBtnTutorial[page]->Tag = 2;
  }
  BtnQstPrev->Tag = 10001;
  BtnQstNext->Tag = 10002;
  MwpInstruct->Tag = 211;
  MwpQuestion->Tag = 222;
  MwpSolution->Tag = 233;
  MwpTutorial->Tag = 244;
  // On each page the button for that page itself is shown pressed. This matches the diagonal of
  // the hint table, whose text says the page is already in view.
  SpdBtnQuestion[0]->SetDown(true);
  SpdBtnSolution[1]->SetDown(true);
  SpdBtnTutorial[2]->SetDown(true);
}

void TMainForm::MainFormOnCreate(QObject*) {
  Scaled = false;
  // When the program is already ending, nothing below happens: no tables are opened, no menus are
  // built and no resize handler is hooked.
  if (Application->Terminated()) return;
  Application->Title = CourseCaption;
  SetIcon(Application->Icon);

  AppException1->Terminate = false;
  AppException1->Beep = true;
  AppException1->ShowMessage = true;
  // Taken before the proofreading mark goes in front of the title, so the error reporter shows the
  // plain course name.
  AppException1->Title = Application->Title;
  AppException1->Lines.append("Error Reporting System");

  MainCaption = (ProofReadMode ? "*ProofReading* " : "") + CourseCaption;
  Application->Title = MainCaption;
  SetCaption(MainCaption);

  const vcl::TScreen& screen = vcl::Screen();
  SetBounds(CentredOffset(screen.Width(), WorkingWidth), CentredOffset(screen.Height(), WorkingHeight),
            WorkingWidth, WorkingHeight);
  // Read back after SetBounds, so these hold the size the window really got rather than the one
  // asked for.
  RememberedWidth = Width();
  RememberedHeight = Height();

  Application->HintColor = ColorTable.Yellow;
  HelpCloud1->SetColor(ColorTable.Yellow);
  Application->OnRestore = [this](QObject* sender) { ApplicationOnRestore(sender); };

  // Has to come before the views are prepared, because PrepareViewer picks the right margin by
  // tag; with tags still 0 each view would get 2.7.
  SetTags();
  PrevChapter = 1;
  PrevLesson = 1;
  VideoSizePending = true;
  LessonsMenuOpen = false;

  // Derived from the form's width, so it must follow SetBounds.
  const int resolutionClass = ClassOfWidth();
  for (richtext::TUdcMWPStandard* view : {MwpInstruct, MwpQuestion, MwpSolution, MwpTutorial}) {
    PrepareViewer(*view, false);
  }
  // Owned through a plain pointer and deleted in MainFormOnDestroy.
  ScoreKeeper = new TScoreKeeper;
  ServeSound();

  // A quit during the opening ends the set-up here, before the steps that build pictures, panels
  // and menus.
  if (!OpenTables()) return;

  // On other displays palette_ stays null, and RealizeMainPalette passes that null on. The palette
  // is realised before the background pictures are loaded.
  if (GetColorDepthClass() == PaletteDisplayClass) {
    palette_ = CreateProgramPalette();
    RealizeMainPalette();
    PumpMessages();
  }
  ServeSound();
  LoadChapterBackground(resolutionClass);
  LoadPageBackgrounds();
  LayoutLessonsPanel(resolutionClass);
  BuildMenus(resolutionClass);
  ServeSound();
  HideUnusedMenus();
  // Hooked last, so that the SetBounds call above does not reach the resize handler while the
  // tables, pictures and menus are still missing.
  OnResize = [this](QObject* sender) { MainFormOnResize(sender); };
}

bool TMainForm::OpenTables() {
  // A table that cannot be opened ends the program through the error reporter.
  AppException1->Terminate = true;
  // The order counts: the table objects are created before the course tables and then the student
  // tables are opened. Wrapping them as functions lets the loop do the same upkeep after each
  // step.
  const std::function<void()> steps[] = {[this] { CreateCourseTables(this); }, OpenCourseTables,
                                         OpenStudentTables};
  for (const std::function<void()>& step : steps) {
    step();
    ServeSound();
    // Pending messages are handled between steps to keep the program responsive. A false result
    // stops the start: the splash is freed here, as the first showing that would normally do it is
    // not to be waited for.
    if (!PumpMessages()) {
      FreeSplashForm();
      return false;
    }
  }
  AppException1->Terminate = false;
  return true;
}

void TMainForm::AppOnException() {
  // The splash is only hidden, not freed, so the report is not covered by it and FreeSplashForm
  // can still release it later.
  if (SplashShowing && SplashForm) SplashForm->hide();
}

void TMainForm::MainFormOnShow(QObject*) {
  // The show event comes again whenever the form is shown after being hidden, but the splash and
  // the start's hourglass are to be ended just once.
  if (FirstShowDone) return;
  FreeSplashForm();
  FirstShowDone = true;
  TableOpenHourglass = false;
  vcl::Screen().SetCursor(vcl::crDefault);
  ServeSound();
}

void TMainForm::MainFormOnActivate(QObject*) {
  OnActivate = nullptr;
  RealizeMainPalette();
  ServeSound();
  FlashChapterButtons();
  ServeSound();
  // The theme fades out once the window is in use; MainFormOnDestroy, by contrast, stops it at
  // once. Either may run without a sound system, hence the test.
  if (SoundSystem) SoundSystem->FadeTheme();
}

void TMainForm::MainFormOnDestroy(QObject*) {
  if (SoundSystem) SoundSystem->StopTheme();
  CloseAllTables();
  delete ScoreKeeper;
  ScoreKeeper = nullptr;
  MainCaption.clear();
}

void TMainForm::CloseAllTables() {
  CloseProgressTable();
  CloseImagesTable();
  CloseAudioTable();
  CloseInstructTable();
  CloseSolutionTable();
  CloseTutorialTable();
  CloseQuestionTable();
  CloseLessonsTable();
}

// Calls the handler directly, so the layout is redone on a restore even when the window's size has
// not changed.
void TMainForm::ApplicationOnRestore(QObject* sender) { MainFormOnResize(sender); }

void TMainForm::RealizeMainPalette() { RealizeWindowPalette(*this, palette_.get(), false); }

// Keeps the user's resizing between 640 x 480 and the working size. With a working size of 640 x
// 480 the two limits meet and the window cannot be resized; at 1024 x 768 there is room between
// them. A maximised window is placed centred.
void TMainForm::WMGetMinMaxInfo(vcl::TMinMaxInfo& info) {
  if (Application->Terminated()) return;
  const vcl::TScreen& screen = vcl::Screen();
  info.ptMaxSize = {1024, 768};
  info.ptMaxTrackSize = {WorkingWidth, WorkingHeight};
  info.ptMinTrackSize = {640, 480};
  info.ptMaxPosition = {CentredOffset(screen.Width(), WorkingWidth), CentredOffset(screen.Height(), WorkingHeight)};
}

void UnderHourglass(const std::function<void()>& work) {
  struct TRestore {
    // Done in a destructor so that the cursor is reset even when the work throws. It becomes the
    // default cursor, not whatever was set before the call.
    ~TRestore() { vcl::Screen().SetCursor(vcl::crDefault); }
  } restore;
  vcl::Screen().SetCursor(vcl::crHourGlass);
  work();
}

// Gives 0 for a null sender or one that is not a vcl::TControl. The Question page buttons carry
// the tag 0 too, so a caller cannot take 0 as proof of a missing control.
int TagOf(QObject* sender) {
  const auto* control = qobject_cast<vcl::TControl*>(sender);
  return control ? control->Tag : 0;
}

int TMainForm::ClassOfWidth() const { return GetResolutionClass(Width(), 0); }

// Brings a view to the course's fixed settings, touching just those that differ, and tells whether
// one did. Editable turns on the end mark and the margins and turns off the two locks at the end.
bool PrepareViewer(richtext::TUdcMWPStandard& viewer, bool editable) {
  // The view's change event must not see the set-up.
  auto onChange = std::exchange(viewer.OnChange, nullptr);
  bool changed = false;
  Adjust(changed, viewer.LineSpacing(), richtext::lsSingle, [&](auto value) { viewer.SetLineSpacing(value); });
  Adjust(changed, viewer.SpaceAfter(), 0.0, [&](auto value) { viewer.SetSpaceAfter(value); });
  Adjust(changed, viewer.AutoPageBreaks(), false, [&](auto value) { viewer.SetAutoPageBreaks(value); });
  Adjust(changed, viewer.Styles(), false, [&](auto value) { viewer.SetStyles(value); });
  Adjust(changed, viewer.WordWrap(), true, [&](auto value) { viewer.SetWordWrap(value); });
  Adjust(changed, viewer.ShowEndOfDocument(), editable, [&](auto value) { viewer.SetShowEndOfDocument(value); });
  Adjust(changed, viewer.ShowMargins(), editable, [&](auto value) { viewer.SetShowMargins(value); });
  Adjust(changed, viewer.TopMargin(), 0.8, [&](auto value) { viewer.SetTopMargin(value); });
  Adjust(changed, viewer.BottomMargin(), 0.5, [&](auto value) { viewer.SetBottomMargin(value); });
  Adjust(changed, viewer.LeftMargin(), 1.0, [&](auto value) { viewer.SetLeftMargin(value); });
  Adjust(changed, viewer.RightMargin(), RightMarginForTag(viewer.Tag), [&](auto value) { viewer.SetRightMargin(value); });
  Adjust(changed, viewer.DefaultTabStop(), 0.3, [&](auto value) { viewer.SetDefaultTabStop(value); });
  Adjust(changed, viewer.LeftBufferWidth(), 10, [&](auto value) { viewer.SetLeftBufferWidth(value); });
  // Applied on each call and not counted in the result, so a false return does not mean that the
  // font was left alone.
  viewer.SetFont("Times New Roman", 12, QColor(Qt::black), 0);
  // The locks against typing and selecting are set after the font and the layout, as the last
  // settings before the change event is put back.
  Adjust(changed, viewer.ReadOnly(), !editable, [&](auto value) { viewer.SetReadOnly(value); });
  Adjust(changed, viewer.ForbidSelection(), !editable, [&](auto value) { viewer.SetForbidSelection(value); });
  viewer.OnChange = std::move(onChange);
  return changed;
}
