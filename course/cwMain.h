#pragma once
// The course player's one main window: the chapter menu, the lessons menu of a
// chapter and the lesson notebook with its Question, Solution and Tutorial pages, laid
// out for one of three fixed sizes, with the menu bar of the program's commands.
//
// Definitions by concern: cwMain.cpp (creation, showing, activation, destruction,
// palette, size limits), cwMainLayout.cpp (the layout by resolution class),
// cwMainMenus.cpp (chapter and lesson menus), cwMainLessons.cpp (lesson pages and
// answering), cwMainCommands.cpp (menu bar and its commands); the tables of the layout
// are in cwMainLayoutTables.
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"

namespace richtext {
class TUdcMWPStandard;
class TPrinterSetupDialog;
}  // namespace richtext
namespace gdi {
class TLogicalPalette;
}
namespace abc {
class TAppException;
class TTiledImage;
}  // namespace abc
namespace vcl {
class TPanel;
class TImage;
class TNotebook;
class TSpeedButton;
class TBitBtn;
class TMainMenu;
class TMenuItem;
class TControl;
struct TMinMaxInfo;
}  // namespace vcl
class TKwLabel;
class TKwShapeButton;
class TLedText;
class THelpCloud;

extern std::int32_t WorkingWidth, WorkingHeight;
// The main window's caption outside a lesson.
extern QString MainCaption;

// The unit's start-up code: 640 x 480 below 800 pixels of screen width, 800 x 600
// below 1024, else 1024 x 768.
void SelectWorkingSize();

// --- Rules of the layout and the lessons, apart from the controls they drive.

// (screen - window) / 2, or 0 where that is not positive.
int CentredOffset(int screenSize, int windowSize);
// The class a resize snaps to: the width decides when it changed, else the height.
int SnappedClass(int rememberedWidth, int width, int height);
// Tops of count rows of rowHeight spread over a band: equal gaps above, between and
// below, the odd pixel of the rest above the first row. Rows that do not fit overlap
// evenly and stay inside the band.
std::vector<int> SpreadTops(int bandTop, int bandHeight, int count, int rowHeight);
// Left of a button of buttonWidth that, with the gap and a label of labelWidth beside
// it, is centred in areaWidth.
int CentredRowLeft(int areaWidth, int buttonWidth, int gap, int labelWidth);
// A text's measured height for the placement tables: inches times the factor of the
// large-fonts flag and the class, halves rounded to the even neighbour.
int MeasuredTextHeight(double inches, bool largeFonts, int resolutionClass);
// Empty lines before a question or a solution text of measured height h.
int QuestionSpaceLines(int h);
int SolutionSpaceLines(int h);

// L_CHOICES as the answer buttons use it: 1 or above 5 become 4; 5 and negative
// values, which the course data does not hold, become 0 (the True/False pair).
int RepairedChoiceCount(int choices);
// What the set-up does to an answer button (A, B, C, D, True, False).
enum class TButtonShow : std::uint8_t { Keep, Show, Hide };
struct TAnswerButtonState {
  bool Enabled;
  TButtonShow Visible;
  friend bool operator==(const TAnswerButtonState&, const TAnswerButtonState&) = default;
};
std::array<TAnswerButtonState, 6> AnswerButtonStates(int repairedChoices);
// Captions of the True/False pair for the right answer's letter.
std::array<QString, 2> TrueFalseCaptions(char rightAnswer);
// Previous and Next enabled after a move that left these states.
struct TMoveButtons {
  bool Previous;
  bool Next;
  friend bool operator==(const TMoveButtons&, const TMoveButtons&) = default;
};
TMoveButtons MoveButtonsAfter(bool bof, bool eof);
// A number in decimal, cut to its first three characters.
QString NumberText(std::int64_t number);
// The video file of a base name: the video folder, the name and ".SMK".
std::string VideoFileOf(const std::string& baseName);
// True when the name is not empty and its video file exists, whatever its case.
bool VideoExists(const std::string& baseName);

// Colour-depth class of a 256-colour display, the one with a palette of its own.
inline constexpr int PaletteDisplayClass = 4;

// The tag of the control that sent an event (0 for anything else).
int TagOf(QObject* sender);

// Runs the work under the hourglass cursor, which returns to the default however the
// work ends.
void UnderHourglass(const std::function<void()>& work);

struct TLessonSlot {
  TKwShapeButton* Button = nullptr;
  TKwLabel* Label = nullptr;
  std::string VideoName;
};

class TMainForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* owner = nullptr);
  ~TMainForm() override;

  // --- The window as a whole
  void MainFormOnCreate(QObject* sender);
  void AppOnException();
  void MainFormOnShow(QObject* sender);
  void MainFormOnActivate(QObject* sender);
  void MainFormOnDestroy(QObject* sender);
  void ApplicationOnRestore(QObject* sender);
  void RealizeMainPalette();
  const gdi::TLogicalPalette* GetPalette() const { return palette_.get(); }
  void WMGetMinMaxInfo(vcl::TMinMaxInfo& info) override;
  void CloseAllTables();

  // --- Layout by resolution class
  void MainFormOnResize(QObject* sender);
  void Relayout(int resolutionClass);
  void LoadChapterBackground(int resolutionClass);
  void LoadPageBackgrounds();
  void LayoutLessonsPanel(int resolutionClass);
  void LoadButtonPictures(int resolutionClass, TKwShapeButton& button, int base);
  void LayoutChapterMenu(int resolutionClass);
  void LayoutLessonsHeader(int resolutionClass);
  void LayoutPages(int resolutionClass);
  void SetViewerMagnification(richtext::TUdcMWPStandard& view, int resolutionClass);

  // --- Chapter and lesson menus
  void BuildMenus(int resolutionClass);
  void ClkChaptersButton(QObject* sender);
  void ListLessons();
  void ClkLessonButton(QObject* sender);
  void ClkLessonReturnButton();
  void HideLessonButtons();
  void ShowLessonButtons();
  void FlashChapterButtons();
  void FlashLessonButtons();
  void RepaintMenus(bool withBackgrounds);
  void RepaintAll();
  void ShowMainMenus(bool visible);

  // --- Lesson pages and answering
  void OpenLesson(std::int32_t chapter, std::int32_t lesson);
  void ReadQuestion();
  void SetupAnswerButtons();
  void ShowQuestionTexts();
  void PlaceQuestionText(int resolutionClass);
  void PlaceSolutionText(int resolutionClass);
  void PlaceTutorialText();
  void ColorAnswerButtons();
  void AnswerFirstWarning();
  void BtnAnswerClick(QObject* sender);
  void ChangeQuestionClick(QObject* sender);
  void NotebookChangePageClick(QObject* sender);
  void VideoBtnClick(QObject* sender);
  void InstructionsClick(QObject* sender);
  void BtnNotebookExitClick(QObject* sender);
  void ButtonOnMouseDown(QObject* sender);

  // --- Menu commands
  void ClkFileMenu_PrintSetup(QObject* sender);
  void ClkFileMenu_PrintContents(QObject* sender);
  void ClkFileMenu_PrintProgress(QObject* sender);
  void ClkFileMenu_Exit(QObject* sender);
  void ClkOptionsMenu_RightSound(QObject* sender);
  void ClkOptionsMenu_WrongAnswer(QObject* sender);
  void ClkOptionsMenu_ButtonClick(QObject* sender);
  void ClkHelpMenu_About(QObject* sender);
  void ClkCreditMenu_Video(QObject* sender);
  void ClkCreditMenu_Who(QObject* sender);
  void ClkCreditMenu_How(QObject* sender);
  void ClkCreditMenu_Print(QObject* sender);
  void ClkHelpMenu_Contents(QObject* sender);
  void ClkHelpMenu_Search(QObject* sender);
  void ClkHelpMenu_HowToUseHelp(QObject* sender);
  void ClkTestMenu_BuildPrintouts(QObject* sender);

  // --- Controls of the form
  vcl::TPanel* MainPanel = nullptr;
  vcl::TImage* ImageChapterBackground = nullptr;
  vcl::TPanel* PnlLessonsSubMenu = nullptr;
  vcl::TImage* ImageLessonsBackground = nullptr;
  vcl::TNotebook* Notebook1 = nullptr;
  std::array<abc::TTiledImage*, 3> TiledImages{};
  vcl::TPanel* PnlInstructions = nullptr;
  vcl::TPanel* PnlQstAns = nullptr;
  vcl::TPanel* PnlSolution = nullptr;
  vcl::TPanel* PnlTutorial = nullptr;
  richtext::TUdcMWPStandard* MwpInstruct = nullptr;
  richtext::TUdcMWPStandard* MwpQuestion = nullptr;
  richtext::TUdcMWPStandard* MwpSolution = nullptr;
  richtext::TUdcMWPStandard* MwpTutorial = nullptr;
  // By page; on each page the Question, Solution and Tutorial buttons.
  std::array<vcl::TPanel*, 3> SpdPnls{};
  std::array<vcl::TSpeedButton*, 3> SpdBtnQuestion{};
  std::array<vcl::TSpeedButton*, 3> SpdBtnSolution{};
  std::array<vcl::TSpeedButton*, 3> SpdBtnTutorial{};
  // A, B, C, D, True, False.
  std::array<vcl::TBitBtn*, 6> AnswerButtons{};
  vcl::TBitBtn* BtnQstPrev = nullptr;
  vcl::TBitBtn* BtnQstNext = nullptr;
  vcl::TBitBtn* BtnInstructions = nullptr;
  // By page.
  std::array<vcl::TBitBtn*, 3> BtnVideoChapter{};
  std::array<vcl::TBitBtn*, 3> BtnVideoLesson{};
  std::array<vcl::TBitBtn*, 3> BtnVideoTutorial{};
  std::array<vcl::TBitBtn*, 3> BtnExitNotebook{};
  TLedText* LedQuestionNum = nullptr;
  abc::TAppException* AppException1 = nullptr;
  THelpCloud* HelpCloud1 = nullptr;
  richtext::TPrinterSetupDialog* PrinterSetupDialog = nullptr;

  vcl::TMainMenu* MainMenu1 = nullptr;
  vcl::TMenuItem* MainMenu_File = nullptr;
  vcl::TMenuItem* FileMenu_PrintSetup = nullptr;
  vcl::TMenuItem* FileMenu_PrintContents = nullptr;
  vcl::TMenuItem* FileMenu_PrintProgress = nullptr;
  vcl::TMenuItem* N2 = nullptr;
  vcl::TMenuItem* FileMenu_Exit = nullptr;
  vcl::TMenuItem* MainMenu_Credit = nullptr;
  vcl::TMenuItem* CreditMenu_Video = nullptr;
  vcl::TMenuItem* CreditMenu_Who = nullptr;
  vcl::TMenuItem* CreditMenu_How = nullptr;
  vcl::TMenuItem* CreditMenu_Print = nullptr;
  vcl::TMenuItem* MainMenu_Options = nullptr;
  vcl::TMenuItem* OptionsMenu_SoundRightAnswer = nullptr;
  vcl::TMenuItem* OptionsMenu_SoundWrongAnswer = nullptr;
  vcl::TMenuItem* OptionsMenu_SoundButtonClick = nullptr;
  vcl::TMenuItem* MainMenu_Help = nullptr;
  vcl::TMenuItem* HelpMenu_Contents = nullptr;
  vcl::TMenuItem* HelpMenu_Search = nullptr;
  vcl::TMenuItem* HelpMenu_HowToUseHelp = nullptr;
  vcl::TMenuItem* N3 = nullptr;
  vcl::TMenuItem* HelpMenu_About = nullptr;
  vcl::TMenuItem* MainMenu_Test = nullptr;
  vcl::TMenuItem* TestMenu_BuildPrintouts = nullptr;

  // --- Controls made at run time for the menus (chapters 1..5 at index 0..4)
  std::array<TKwShapeButton*, 5> ChapterButtons{};
  std::array<TKwLabel*, 5> ChapterLabels{};
  TKwLabel* ChapterNameLabel = nullptr;
  TKwLabel* ReturnLabel = nullptr;
  TKwShapeButton* ReturnButton = nullptr;
  // Lessons 1..4 at index 0..3.
  std::array<TLessonSlot, 4> LessonSlots{};

  // --- State of the window, the menus and the lesson
  std::int32_t RememberedWidth = 0;
  std::int32_t RememberedHeight = 0;
  bool LessonsMenuOpen = false;
  std::uint16_t PrevChapter = 1;
  std::uint16_t PrevLesson = 1;
  bool VideoSizePending = true;
  bool FirstShowDone = false;
  std::uint16_t MenuLessonCount = 0;
  std::uint16_t LessonAreaTop = 0;
  std::uint16_t LessonAreaHeight = 0;
  std::int32_t CurChapter = 0;
  std::int32_t CurLesson = 0;
  std::int32_t CurQuestionNum = 0;
  std::uint32_t QuestionCount = 0;
  QString QuestionNumText;
  QString QuestionCountText;
  std::int32_t ChoiceCount = 0;
  char RightAnswer = '\0';

 protected:
  // The client area settles once the window manager has framed the window; the chapter
  // menu and the lessons panel follow it.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void CreateLessonPages();
  void CreatePage(int page);
  void CreateMainMenu();
  void SetTags();
  void HideUnusedMenus();
  // The creation handler's table steps; false when the application was told to
  // terminate while they pumped messages.
  bool OpenTables();
  int ClassOfWidth() const;
  void SnapToClass();
  void ShowLesson(const QString& lessonText);
  TKwLabel* ChapterLabel(int chapter) const;
  TKwShapeButton* ChapterButton(int chapter) const;
  TLessonSlot& LessonSlot(int lesson);
  void SetLessonLabelColors(int lesson, bool selected);
  void SetChapterLabelColors(int chapter, bool selected);
  void EnableVideoButtons(const std::array<vcl::TBitBtn*, 3>& buttons, const std::string& baseName);
  void SizeVideoWindowOnce();

  std::unique_ptr<gdi::TLogicalPalette> palette_;
  // The client size the chapter menu was laid out for (empty before the first layout).
  QSize laidOutClient_;
  // Set while a resize is snapped and laid out again.
  bool snapping_ = false;
};

extern TMainForm* MainForm;

// The display set-up of a rich-text view: spacing, margins (the right one by the view's
// tag), tab stop, font, and for a view that is not editable read-only with selection
// forbidden. True when a setting changed.
bool PrepareViewer(richtext::TUdcMWPStandard& viewer, bool editable);
