#pragma once
// The course and student tables: the engine settings, the nine table objects, their
// opening and closing, and the table operations the rest of the program calls; the
// relation simulator that keeps the dependent course tables on the current question;
// the score keeper with its progress records; and the choice of the student.
#include <QObject>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/abc/AbcErrors.h"
#include "platform/gdi/Colors.h"
#include "platform/vcl/MemoryStream.h"

namespace xbase {
class TTable;
class TDataSource;
class TApollo;
class TApolloEnv;
class TField;
}  // namespace xbase
namespace gdi {
class TBitmap;
}
namespace richtext {
class TUdcMWPStandard;
}

// A course or student table that cannot be opened; the message names the file and the
// likely cause, the details what the engine reported.
class EDbfOpenError : public abc::EOverrideSysError {
 public:
  using abc::EOverrideSysError::EOverrideSysError;
};

// One table object: the table, its data source and the engine operations on it.
struct TTableTriple {
  std::unique_ptr<xbase::TTable> Table;
  std::unique_ptr<xbase::TDataSource> Source;
  std::unique_ptr<xbase::TApollo> Apollo;
  TTableTriple();
  ~TTableTriple();
  TTableTriple(TTableTriple&&) noexcept;
  TTableTriple& operator=(TTableTriple&&) noexcept;
  bool Exists() const { return Table != nullptr; }
};

extern std::unique_ptr<xbase::TApolloEnv> ApolloEnv;
extern TTableTriple LessonsTable, QuestionTable, TutorialTable, SolutionTable, InstructTable,
    AudioTable, ImagesTable, StudentsTable, ProgressTable;

// While set, every table open shows the hourglass cursor.
extern bool TableOpenHourglass;

class TRelationSimulator;
extern TRelationSimulator* RelationSimulator;

// --- Creating, opening, closing (the main window calls these)
// The owner frees the engine settings, the Students table and the relation simulator.
void CreateCourseTables(QObject* owner);
TTableTriple CreateTableTriple(const std::string& folder);

void OpenCourseTables();
void OpenStudentTables();
void OpenCourseTable(TTableTriple& table, const std::string* folder, const std::string& tag,
                     const std::string& file);
void OpenStudentTable(TTableTriple& table, const std::string* folder, const std::string& tag,
                      const std::string& file);

void OpenLessonsTable();
void OpenQuestionTable();
void OpenTutorialTable();
void OpenSolutionTable();
void OpenInstructTable();
void OpenAudioTable();
void OpenImagesTable();
void OpenStudentsTable();
void OpenProgressTable();

void CloseLessonsTable();
void CloseQuestionTable();
void CloseTutorialTable();
void CloseSolutionTable();
void CloseInstructTable();
void CloseAudioTable();
void CloseImagesTable();
void CloseProgressTable();
void CloseTableTriple(TTableTriple& table);

// --- Operations of the lesson pages, menus, printing and sound
void LoadImageRecord(int32_t number, gdi::TBitmap& graphic);
void QueryLessonQuestions(int32_t chapter, int32_t lesson);
// True when the table holds the number.
bool SeekTutorial(int32_t number);
// Raises abc::EOverrideSysError when the table lacks the number; a file that could not
// be written whole is removed.
void SaveTutorialText(int32_t number, const std::string& fileName);
int32_t LessonCount(int32_t chapter);
// Loads the memo that the viewer's tag selects (211, 222, 233, 244) from the current
// record of its table. Raises abc::EOverrideSysError when the viewer cannot take it.
void LoadMemoText(richtext::TUdcMWPStandard& viewer, int sizeIndex);

// Spoken waves of the Audio table.
int32_t AudioCurrentWaveNum();
void AudioSeekWave(int32_t number);
// Sizes the stream to the current record's wave and copies the wave into it; the
// stream's position is left as it was.
void AudioReadWave(vcl::TMemoryStream& stream);
void LoadAudioWave(int32_t number, vcl::TMemoryStream& stream);

// --- Relation simulator
class TRelationSimulator : public QObject {
  Q_OBJECT
 public:
  explicit TRelationSimulator(QObject* owner);

  void QuestionChanged(xbase::TDataSource* sender, xbase::TField* field);
  void InstructionChanged(xbase::TDataSource* sender, xbase::TField* field);
  void ScopeLessons(int32_t chapter);

  // The numbers of the current Question record, and those whose texts are on show
  // (-1: none yet).
  int32_t CurrentInstruction = 0;
  int32_t CurrentTutorial = 0;
  int32_t CurrentSolution = 0;
  int32_t ShownInstruction = -1;
  int32_t ShownTutorial = -1;
  int32_t ShownSolution = -1;
};

// --- Student record
enum TStudentState : uint16_t {
  ssNothingChosen = 0,
  ssChosenFromList = 1,
  ssAddNew = 2,
  ssCancelled = 3,
  ssNewSaved = 4
};

inline constexpr int FirstNameLength = 15;
inline constexpr int LastNameLength = 25;

struct TStudentRecord {
  std::string FirstName;
  std::string LastName;
  uint16_t State = ssNothingChosen;
  int32_t StudentNumber = 0;
  int32_t InternalNumber = 0;
};

// The built-in student: "unknown" "unknown", state 3, numbers 0.
TStudentRecord BuiltInStudent();
// The first count characters of a name (characters, not bytes).
std::string FirstChars(const std::string& text, int count);

// --- Score keeper
#ifdef SCOLAR16
using TScoreInt = int16_t;
#else
using TScoreInt = int32_t;
#endif

class TScoreKeeper {
 public:
  TScoreKeeper();

  void SetStudent(const TStudentRecord& student);
  bool HasStudent() const { return InternalNumber != -1; }

  void StartLesson(TScoreInt chapter, TScoreInt lesson, TScoreInt count, char letter);
  void SetQuestion(TScoreInt number, char letter);
  bool JudgeAnswer(char letter);
  bool Answered() const { return TestBit(AnsweredBit); }
  bool AnsweredRight() const { return TestBit(AnsweredRightBit); }
  gdi::TColor AnswerColor(int buttonIndex) const;
  void WriteProgress();

  static int LetterBit(char letter);
  static int ButtonBit(int buttonIndex);

  static constexpr int AnsweredBit = 14;
  static constexpr int AnsweredRightBit = 15;

  std::string FirstName;
  std::string LastName;
  int32_t StudentNumber = 0;
  int32_t InternalNumber = -1;
  TScoreInt CDNumber = 3;
  TScoreInt Chapter = 0;
  TScoreInt Lesson = 0;
  TScoreInt CurrentQuestion = 0;
  TScoreInt QuestionCount = 0;
  TScoreInt NumAnswered = 0;
  TScoreInt NumRight = 0;
  uint16_t NumFirstTry = 0;

  // The answer word of a question (1-based); 0 outside the lesson's questions.
  uint16_t AnswerWord(int question) const;

 private:
  void SetBit(int bit);
  bool TestBit(int bit) const;
  void FreeAnswers();
  // The current question's word, or none when the current number lies outside
  // 1..QuestionCount.
  uint16_t* CurrentWord();
  const uint16_t* CurrentWord() const;

  std::vector<uint16_t> answers_;
  std::array<gdi::TColor, 2> answerColors_;
};

extern TScoreKeeper* ScoreKeeper;

// --- Student choice
class TStudentInfo {
 public:
  TStudentInfo();

  int32_t ReadHighestInternal();
  void ChooseStudent(TStudentRecord& student);
  void AppendStudent();

  std::string FirstName;
  std::string LastName;
  int32_t StudentNumber = 0;
  int32_t InternalNumber = 0;
  int32_t HighestInternal = 0;

 private:
  void ClearRecord();
  void ShowStudentList();
  void ShowNewStudent();

  TStudentRecord record_;
};
