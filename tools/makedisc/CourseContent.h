#pragma once
// The sample course itself: its chapters, lessons, tutorials, questions and
// instructions, and the record numbers under which the disc's tables hold them.
//
// Texts are plain ASCII with two marks a course author uses: *bold* and _italic_.

#include <functional>
#include <string>
#include <vector>

namespace makedisc {

struct Tutorial {
  std::string title;
  std::vector<std::string> paragraphs;
  std::string formula;                                     // shown indented; may be empty
  std::vector<std::pair<std::string, std::string>> terms;  // word, meaning (tab stops)
  std::vector<std::vector<std::string>> table;             // first row is the heading
  bool diagram = false;                                    // a circuit picture in the text
  std::string video;                                       // base name, empty = none
};

struct Question {
  int choices = 4;  // L_CHOICES: 0 True/False or Yes/No, else 2, 3 or 4 letters
  char rightAnswer = 'A';
  std::string stem;
  std::vector<std::string> answers;   // one per letter; empty for choices 0
  std::vector<std::string> solution;  // paragraphs
  int tutorial = 0;                   // index into the lesson's tutorials
  bool worked = false;                // a calculation: its own instruction
};

struct Lesson {
  std::string title;  // C_SUBNAME, at most 40 characters
  std::string video;  // C_INTROAVI, empty = none
  std::vector<Tutorial> tutorials;
  std::vector<Question> questions;
};

struct Chapter {
  std::vector<Lesson> lessons;  // the title is ChapterTitles of the chapter
};

struct Instruction {
  int number;
  std::string text;
  int wave;  // IX_WAVENUM, 0 = not spoken
};

// Chapters 1 to 5 in order.
const std::vector<Chapter>& CourseChapters();

// Every lesson of the course in order, with its chapter and lesson numbers (from 1).
void ForEachLesson(const std::function<void(int chapter, int number, const Lesson&)>& visit);

// Instructions in number order; every question uses one of them.
const std::vector<Instruction>& CourseInstructions();
int InstructionNumberFor(const Question& question);

// Record numbers; chapter, lesson and question count from 1, the tutorial index from 0.
int TutorialNumber(int chapter, int lesson, int tutorialIndex);
int SolutionNumber(int chapter, int lesson, int question);

// Reserved tutorial numbers of the printouts.
inline constexpr int ContentsPrintoutNumber = 1000000;
inline constexpr int TutorialPrintoutOffset = 10000;
inline constexpr int QuestionPrintoutOffset = 20000;
inline constexpr int SolutionPrintoutOffset = 30000;

// Wave numbers of the answer sounds.
inline constexpr int RightAnswerWave = 2;
inline constexpr int WrongAnswerWave = 3;

}  // namespace makedisc
