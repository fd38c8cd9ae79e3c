#pragma once
// The print-options dialog: prints the course's prebuilt printouts (the table of
// contents, and each lesson's tutorial, questions, and questions with solutions),
// which TUTORIAL.DBF holds as rich-text memos under reserved numbers. Each printout is
// written to a temporary file of the student folder, loaded into a hidden print view
// and printed from there. Created once at start-up, shown by ShowOptions.
#include <cstdint>
#include <string>

#include "platform/vcl/Forms.h"

namespace vcl {
class TBitBtn;
class TCheckBox;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioButton;
}  // namespace vcl
namespace orpheus {
class TOvcPictureField;
}
namespace richtext {
class TUdcMWPStandard;
}

// Reserved TUTORIAL.DBF numbers: the table of contents, and the offsets added to the
// tutorial number of a lesson's first question.
inline constexpr std::int32_t ContentsPrintout = 1000000;
inline constexpr std::int32_t TutorialPrintoutOffset = 10000;
inline constexpr std::int32_t QuestionPrintoutOffset = 20000;
inline constexpr std::int32_t SolutionPrintoutOffset = 30000;

// The page set-up every printout starts from: no paragraph spacing, Letter paper,
// 1-inch side margins, 0.3-inch tabs, automatic page breaks, word wrap, no styles,
// editable, no header or footer.
void SetPrintPageDefaults(richtext::TUdcMWPStandard& view);
// Then the printout's own margins in inches, Times New Roman 12 points black as the
// view's font, and 100 % magnification.
void SetPrintMarginsAndFont(richtext::TUdcMWPStandard& view, double left, double right, double top,
                            double bottom);

class TCwPrintForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TCwPrintForm(QWidget* owner = nullptr);

  // Resets the dialog for a run over chapterCount chapters and shows it modally.
  void ShowOptions(std::uint16_t chapterCount);

  vcl::TGroupBox* GBoxPrintWhat;
  vcl::TRadioButton* RBtnAllChapters;
  vcl::TRadioButton* RBtnOneChapter;
  vcl::TLabel* LblChapterNum;
  orpheus::TOvcPictureField* OvcPFldChapterNum;
  vcl::TGroupBox* GBoxIncludeWhat;
  vcl::TRadioButton* RBtnAllLessons;
  vcl::TRadioButton* RBtnOneLesson;
  vcl::TLabel* LblLessonNum;
  orpheus::TOvcPictureField* OvcPFldLessonNum;
  vcl::TCheckBox* CBoxIncludeContents;
  vcl::TCheckBox* CBoxIncludeTutorials;
  vcl::TCheckBox* CBoxIncludeQuestions;
  vcl::TCheckBox* CBoxIncludeSolutions;
  vcl::TBitBtn* BitBtnOK;
  vcl::TBitBtn* BitBtnCancel;
  vcl::TPanel* PnlPrintStatus;
  vcl::TLabel* LblPrintStatus;
  vcl::TLabel* StatLblCurChapNum;
  vcl::TLabel* StatLblCurLsnNum;
  vcl::TLabel* StatLblTutorial;
  vcl::TLabel* StatLblQuestion;
  vcl::TLabel* StatLblSolution;
  vcl::TLabel* StatLblQuestionNum;
  vcl::TLabel* StatLblSolutionNum;

  // Event handlers.
  void PrintFormOnCreate();
  void PrintFormOnDestroy();
  void RBtnChapterOnClick();
  void RBtnLessonOnClick();
  void OvcPFldChapterNumOnExit();
  void IncludeQuestionsOnClick();
  void BtnOkOnClick();
  void BtnCancelOnClick();
  void ButtonOnMouseDown();

  bool CancelFlag() const { return cancelFlag_; }

 private:
  void MakeChoiceControls();
  void MakeStatusPanel();
  void PrintContents();
  void PrintTutorial(std::int32_t chapter, std::int32_t lesson);
  void PrintQuestions(std::int32_t chapter, std::int32_t lesson, bool withSolutions);
  bool CancelRequested();
  void NothingToPrint();
  // The chapter and lesson loops of a run, after the table of contents.
  void PrintLessons();
  // Writes the printout under number to the file, loads it into the print view with
  // the margins and prints it. A failure leaves no file of it behind.
  void LoadAndPrint(std::int32_t number, const std::string& fileName, const QString& title,
                    double top, double bottom);
  void CreatePrintView();
  void FreePrintView();

  std::int32_t chapterCount_ = 0;
  bool cancelFlag_ = false;
  std::string folder_;
  std::string contentsFile_;
};

extern TCwPrintForm* CwPrintForm;
