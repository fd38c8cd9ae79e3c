#include <gtest/gtest.h>

#include "tests/course/CourseTestSupport.h"
#include "course/cwTables.h"
#include "platform/sysutils/SysUtils.h"

namespace {

constexpr int Blue = 0, Red = 1, Lime = 2;

int ColorName(gdi::TColor color) {
  if (color == ColorTable.Blue) return Blue;
  if (color == ColorTable.Red) return Red;
  if (color == ColorTable.Lime) return Lime;
  return -1;
}

std::vector<int> ButtonColors(const TScoreKeeper& keeper) {
  std::vector<int> colors;
  for (int button = 0; button < 6; ++button) colors.push_back(ColorName(keeper.AnswerColor(button)));
  return colors;
}

TEST(ScoreKeeper, StartsWithoutStudentOnCdThree) {
  TScoreKeeper keeper;
  EXPECT_FALSE(keeper.HasStudent());
  EXPECT_EQ(keeper.CDNumber, 3);
  keeper.SetStudent(BuiltInStudent());
  EXPECT_TRUE(keeper.HasStudent());
  EXPECT_EQ(keeper.FirstName, "unknown");
  EXPECT_EQ(keeper.InternalNumber, 0);
}

TEST(ScoreKeeper, StudentNamesAreCutToTheirLengths) {
  TScoreKeeper keeper;
  keeper.SetStudent({"Annabelle-Josephine", "Abcdefghijklmnopqrstuvwxyz0", ssChosenFromList, 12, 7});
  EXPECT_EQ(keeper.FirstName, "Annabelle-Josep");
  EXPECT_EQ(keeper.LastName, "Abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(keeper.StudentNumber, 12);
  EXPECT_EQ(keeper.InternalNumber, 7);
}

TEST(ScoreKeeper, WrongThenRightAnswer) {
  TScoreKeeper keeper;
  keeper.StartLesson(2, 3, 4, 'C');
  EXPECT_EQ(ButtonColors(keeper), (std::vector<int>{Blue, Blue, Blue, Blue, Blue, Blue}));
  EXPECT_FALSE(keeper.JudgeAnswer('B'));
  EXPECT_TRUE(keeper.Answered());
  EXPECT_FALSE(keeper.AnsweredRight());
  EXPECT_EQ(ButtonColors(keeper), (std::vector<int>{Blue, Red, Blue, Blue, Blue, Blue}));
  EXPECT_TRUE(keeper.JudgeAnswer('C'));
  EXPECT_TRUE(keeper.AnsweredRight());
  EXPECT_EQ(keeper.AnswerWord(1), (1 << 2) | (1 << 14) | (1 << 4) | (1 << 15) | (1 << 5));
  EXPECT_EQ(ButtonColors(keeper), (std::vector<int>{Blue, Red, Lime, Blue, Blue, Blue}));
  EXPECT_EQ(keeper.NumAnswered, 1);
  EXPECT_EQ(keeper.NumRight, 1);
  EXPECT_EQ(keeper.NumFirstTry, 0);
}

TEST(ScoreKeeper, RightAtTheFirstClickCountsThreeTimes) {
  TScoreKeeper keeper;
  keeper.StartLesson(1, 1, 2, 'A');
  EXPECT_TRUE(keeper.JudgeAnswer('A'));
  keeper.SetQuestion(2, 'D');
  EXPECT_FALSE(keeper.Answered());
  EXPECT_TRUE(keeper.JudgeAnswer('D'));
  EXPECT_EQ(keeper.NumAnswered, 2);
  EXPECT_EQ(keeper.NumRight, 2);
  EXPECT_EQ(keeper.NumFirstTry, 2);
}

TEST(ScoreKeeper, TrueAndYesShareBitsAsFalseAndNoDo) {
  TScoreKeeper keeper;
  keeper.StartLesson(1, 1, 2, 'Y');
  EXPECT_TRUE(keeper.JudgeAnswer('T'));
  EXPECT_EQ(keeper.AnswerWord(1) & 0x0FFF, (1 << 8) | (1 << 9));
  EXPECT_EQ(ColorName(keeper.AnswerColor(4)), Lime);
  keeper.SetQuestion(2, 'F');
  EXPECT_TRUE(keeper.JudgeAnswer('N'));
  EXPECT_EQ(keeper.AnswerWord(2) & 0x0FFF, (1 << 10) | (1 << 11));
  EXPECT_EQ(ColorName(keeper.AnswerColor(5)), Lime);
}

TEST(ScoreKeeper, LowerCaseRightLetterCannotBeAnswered) {
  TScoreKeeper keeper;
  keeper.StartLesson(1, 1, 1, 'b');
  EXPECT_EQ(keeper.AnswerWord(1), 1 << 13);
  for (char letter : {'A', 'B', 'C', 'D', 'T', 'F'}) EXPECT_FALSE(keeper.JudgeAnswer(letter)) << letter;
  EXPECT_EQ(keeper.NumAnswered, 1);
  EXPECT_EQ(keeper.NumRight, 0);
}

TEST(ScoreKeeper, ShowingAQuestionAgainKeepsItsWord) {
  TScoreKeeper keeper;
  keeper.StartLesson(1, 1, 2, 'A');
  keeper.JudgeAnswer('B');
  keeper.SetQuestion(2, 'C');
  keeper.SetQuestion(1, 'A');
  EXPECT_EQ(ButtonColors(keeper), (std::vector<int>{Blue, Red, Blue, Blue, Blue, Blue}));
  keeper.StartLesson(1, 1, 2, 'A');
  EXPECT_FALSE(keeper.Answered());
  EXPECT_EQ(keeper.NumAnswered, 0);
}

TEST(ScoreKeeper, LettersAndButtonsMapToTheirBits) {
  EXPECT_EQ(TScoreKeeper::LetterBit('A'), 0);
  EXPECT_EQ(TScoreKeeper::LetterBit('D'), 6);
  EXPECT_EQ(TScoreKeeper::LetterBit('Y'), 8);
  EXPECT_EQ(TScoreKeeper::LetterBit('N'), 10);
  EXPECT_EQ(TScoreKeeper::LetterBit('a'), 12);
  EXPECT_EQ(TScoreKeeper::LetterBit('E'), 12);
  for (int button = 0; button < 6; ++button) EXPECT_EQ(TScoreKeeper::ButtonBit(button), 2 * button);
  EXPECT_EQ(TScoreKeeper::ButtonBit(6), 12);
  EXPECT_EQ(TScoreKeeper::ButtonBit(-1), 12);
}

TEST(ScoreKeeper, LessonWithoutQuestionsCannotStart) {
  TScoreKeeper keeper;
  try {
    keeper.StartLesson(1, 1, 0, 'A');
    FAIL() << "no error";
  } catch (const sysutils::EOutOfMemory& e) {
    EXPECT_STREQ(e.what(), "Unable to allocate requested memory!");
  }
  EXPECT_FALSE(keeper.JudgeAnswer('A'));
  EXPECT_EQ(keeper.NumAnswered, 0);
}

TEST(ScoreKeeper, QuestionNumbersOutsideTheLessonTouchNoWord) {
  TScoreKeeper keeper;
  keeper.StartLesson(1, 1, 2, 'A');
  for (TScoreInt number : {TScoreInt{0}, TScoreInt{3}, TScoreInt{-1}}) {
    keeper.SetQuestion(number, 'A');
    EXPECT_FALSE(keeper.JudgeAnswer('A'));
    EXPECT_EQ(ColorName(keeper.AnswerColor(0)), Blue);
  }
  EXPECT_EQ(keeper.AnswerWord(1), 1 << 1);
  EXPECT_EQ(keeper.AnswerWord(2), 0);
  EXPECT_EQ(keeper.NumAnswered, 0);
}

TEST(ScoreKeeper, AnswerColoursFollowThePaletteAtCreation) {
  PaletteState keep;
  ColorTable.Red = gdi::RGB(200, 1, 1);
  ColorTable.Lime = gdi::RGB(1, 200, 1);
  ColorTable.Blue = gdi::RGB(1, 1, 200);
  TScoreKeeper keeper;
  keeper.StartLesson(1, 1, 1, 'A');
  keeper.JudgeAnswer('B');
  keeper.JudgeAnswer('A');
  EXPECT_EQ(keeper.AnswerColor(0), gdi::RGB(1, 200, 1));
  EXPECT_EQ(keeper.AnswerColor(1), gdi::RGB(200, 1, 1));
  EXPECT_EQ(keeper.AnswerColor(2), gdi::RGB(1, 1, 200));
}

}  // namespace
