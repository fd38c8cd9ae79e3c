// The main window's rules that a person cannot check at a glance: resize snapping,
// the spread and centring of the menus, the text placement tables, the answer buttons
// and the Previous/Next enabling.
#include <gtest/gtest.h>

#include "course/cwMain.h"
#include "course/cwMainLayoutTables.h"

namespace {

// One resize to check: the width before it, which stands for the old class, then the new size and
// the class 0 to 2 it must snap to.
struct SnapCase {
  int RememberedWidth, Width, Height, Class;
};

// A changed width decides by itself; the height counts only while the width equals the remembered
// one. From 640, sizes up to 800 or 600 give class 1 and anything larger gives 2. From 800,
// smaller gives 0 and larger 2. From 1024, below 800 or 600 gives 0, otherwise 1. So 800 to
// 1000x480 gives 2, although 480 alone would give 0.
TEST(MainFormResize, SnapsByTheChangedSideAndTheOldClass) {
  const SnapCase cases[] = {
      {640, 700, 480, 1},   {640, 641, 480, 1},  {640, 800, 480, 1},
      {640, 801, 480, 2},   {640, 900, 480, 2},  {640, 640, 481, 1},
      {640, 640, 600, 1},   {640, 640, 601, 2},  {800, 799, 600, 0},
      {800, 801, 600, 2},   {800, 800, 590, 0},  {800, 800, 700, 2},
      {1024, 799, 768, 0},  {1024, 900, 768, 1}, {1024, 1024, 599, 0},
      {1024, 1024, 700, 1},
      // Width and height changed together: the width alone decides.
      {800, 1000, 480, 2},  {1024, 700, 768 + 10, 0},
  };
  for (const SnapCase& c : cases) {
    EXPECT_EQ(SnappedClass(c.RememberedWidth, c.Width, c.Height), c.Class)
        << c.RememberedWidth << " wide -> " << c.Width << "x" << c.Height;
  }
}

// The offset is half the free space, rounded down, so 801 against 800 gives 0. A window larger
// than the screen gets 0, never a negative offset.
TEST(MainFormResize, CentresOnTheScreenOrSticksToTheCorner) {
  EXPECT_EQ(CentredOffset(1280, 1024), 128);
  EXPECT_EQ(CentredOffset(1024, 1024 - 256), 128);
  EXPECT_EQ(CentredOffset(640, 640), 0);
  EXPECT_EQ(CentredOffset(640, 800), 0);
  EXPECT_EQ(CentredOffset(801, 800), 0);
}

// The free height is split into one more gap than there are rows, and the larger half of the
// remainder goes above the first row. For 460 pixels and five rows of 60, 160 is free: six gaps of
// 26 with 4 left over, so the first top is 26 + 2 = 28 and the step is 86.
TEST(MenuSpread, PutsTheOddPixelAboveTheFirstRow) {
  // 10 pixels free for two rows of 20: gaps of 3, one pixel left over.
  EXPECT_EQ(SpreadTops(100, 50, 2, 20), (std::vector<int>{104, 127}));
  // The chapter menu: five buttons in the client height, from the top.
  EXPECT_EQ(SpreadTops(0, 480 - 20, 5, 60), (std::vector<int>{28, 114, 200, 286, 372}));
  // A remainder of 5 puts 3 pixels on top: 10 + 3 = 13.
  EXPECT_EQ(SpreadTops(0, 5 * 60 + 6 * 10 + 5, 5, 60), (std::vector<int>{13, 83, 153, 223, 293}));
  EXPECT_TRUE(SpreadTops(0, 100, 0, 20).empty());
}

// Four rows of 40 need 160 pixels but the band has 100, so the rows overlap: the first keeps the
// band's top and the last ends at its bottom, 70 + 40 = 110. A single row that is too tall stays
// at the top.
TEST(MenuSpread, KeepsRowsOfATooLowBandInsideIt) {
  const std::vector<int> tops = SpreadTops(10, 100, 4, 40);
  // This must be an ASSERT, since front() and back() on an empty vector are undefined.
  ASSERT_EQ(tops.size(), 4u);
  EXPECT_EQ(tops.front(), 10);
  EXPECT_EQ(tops.back(), 10 + 60);
  EXPECT_EQ(SpreadTops(10, 30, 1, 40), (std::vector<int>{10}));
}

TEST(MenuSpread, CentresButtonGapAndLabel) {
  EXPECT_EQ(CentredRowLeft(450, 60, 6, 200), 225 - 133);
  EXPECT_EQ(CentredRowLeft(451, 61, 6, 200), 225 - 133);
  // A label wider than the area puts the row's left outside it, as the arithmetic says.
  EXPECT_EQ(CentredRowLeft(100, 60, 6, 300), 50 - 183);
}

// Quarters are exact in binary, so these products are true ties. 14.5 going to 14 rules out
// rounding half up, and 43.5 going to 44 rules out rounding half down.
TEST(TextPlacement, RoundsMeasuredHeightsHalfToEven) {
  EXPECT_EQ(MeasuredTextHeight(0.5, false, 0), 43);
  EXPECT_EQ(MeasuredTextHeight(1.0 / 4.0, false, 2), 14);   // 14.5
  EXPECT_EQ(MeasuredTextHeight(3.0 / 4.0, false, 2), 44);   // 43.5
  EXPECT_EQ(MeasuredTextHeight(2.0, true, 1), 180);
  EXPECT_EQ(MeasuredTextHeight(1.5, true, 2), 112);         // 112.5
}

// Each bound belongs to the smaller line count: 203 still gives 0 lines and 202 gives 1. The less
// height is passed, the more lines, up to 6 for a question and 9 for a solution, even for a
// negative height.
TEST(TextPlacement, LinesBeforeQuestionAndSolutionByTheirBounds) {
  const std::pair<int, int> question[] = {{203, 0}, {500, 0}, {202, 1}, {185, 1}, {184, 2}, {165, 2},
                                          {164, 3}, {128, 3}, {127, 4}, {92, 4},  {91, 5},  {55, 5},
                                          {54, 6},  {0, 6}};
  for (auto [h, lines] : question) EXPECT_EQ(QuestionSpaceLines(h), lines) << h;
  const std::pair<int, int> solution[] = {{330, 0}, {329, 1}, {294, 1}, {275, 2}, {238, 3}, {202, 4},
                                          {165, 5}, {128, 6}, {92, 7},  {55, 8},  {54, 9},  {-3, 9}};
  for (auto [h, lines] : solution) EXPECT_EQ(SolutionSpaceLines(h), lines) << h;
}

// Counts 2 to 4 pass unchanged and 1, 6 and 9 become 4, while 0, 5 and -1 become 0, the count that
// shows the last two buttons instead of the first four.
TEST(AnswerButtons, RepairsTheChoiceCount) {
  const std::pair<int, int> cases[] = {{1, 4}, {9, 4}, {6, 4}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {5, 0}, {-1, 0}};
  for (auto [given, repaired] : cases) EXPECT_EQ(RepairedChoiceCount(given), repaired) << given;
}

TEST(AnswerButtons, StatesByChoiceCount) {
  using enum TButtonShow;
  const TAnswerButtonState on{true, Show}, off{false, Hide}, greyed{false, Keep};
  using States = std::array<TAnswerButtonState, 6>;
  // With two choices the third and fourth buttons are disabled with Keep, whereas three choices
  // hide the fourth.
  EXPECT_EQ(AnswerButtonStates(2), (States{on, on, greyed, greyed, off, off}));
  EXPECT_EQ(AnswerButtonStates(3), (States{on, on, on, off, off, off}));
  EXPECT_EQ(AnswerButtonStates(4), (States{on, on, on, on, off, off}));
  EXPECT_EQ(AnswerButtonStates(0), (States{off, off, off, off, on, on}));
}

// Only capital T and F select True/False; any other letter tried here, even a small t or the null
// character, falls to Yes/No.
TEST(AnswerButtons, TrueFalseOrYesNoByTheRightLetter) {
  using Captions = std::array<QString, 2>;
  EXPECT_EQ(TrueFalseCaptions('T'), (Captions{"True", "False"}));
  EXPECT_EQ(TrueFalseCaptions('F'), (Captions{"True", "False"}));
  EXPECT_EQ(TrueFalseCaptions('Y'), (Captions{"Yes", "No"}));
  EXPECT_EQ(TrueFalseCaptions('N'), (Captions{"Yes", "No"}));
  EXPECT_EQ(TrueFalseCaptions('t'), (Captions{"Yes", "No"}));
  EXPECT_EQ(TrueFalseCaptions('\0'), (Captions{"Yes", "No"}));
}

// Each button is centred over a pair of letter buttons. A to B spans 84 to 162, 78 pixels, so a 70
// wide button starts 4 further in, at 88; from C at 168 the same inset gives 172.
TEST(AnswerButtons, TrueAndFalseCoverTheLetterRow) {
  // Class 0: A at 84, B ends at 162, C at 168.
  EXPECT_EQ(layout::TrueButtonBounds(0), (layout::TBounds{88, 404, 70, 36}));
  EXPECT_EQ(layout::FalseButtonBounds(0), (layout::TBounds{172, 404, 70, 36}));
  EXPECT_EQ(layout::TrueButtonBounds(2), (layout::TBounds{208, 648, 90, 44}));
}

// The first flag wins when both are set: Previous goes off and Next stays on.
TEST(QuestionMoves, EnablingFollowsTheTableStates) {
  EXPECT_EQ(MoveButtonsAfter(true, false), (TMoveButtons{false, true}));
  EXPECT_EQ(MoveButtonsAfter(true, true), (TMoveButtons{false, true}));
  EXPECT_EQ(MoveButtonsAfter(false, true), (TMoveButtons{true, false}));
  EXPECT_EQ(MoveButtonsAfter(false, false), (TMoveButtons{true, true}));
}

// The text is cut after three characters, so 1234 loses its last digit, and a minus sign uses up
// one of the three.
TEST(QuestionMoves, NumberTextsKeepThreeCharacters) {
  EXPECT_EQ(NumberText(7), "7");
  EXPECT_EQ(NumberText(123), "123");
  EXPECT_EQ(NumberText(1234), "123");
  EXPECT_EQ(NumberText(-12), "-12");
}

// The expected numbers are written out, so a changed table entry or picture base fails here
// instead of shifting both sides of the comparison.
TEST(LayoutPictures, NumbersByClassAndColourSet) {
  EXPECT_EQ(layout::InColorSet(layout::ChapterBackgroundPicture + 2, true), 603);
  EXPECT_EQ(layout::InColorSet(layout::PageTilePicture, false), 141);
  EXPECT_EQ(layout::ButtonPicture(layout::ReturnButtonPictures, 1, 3), 274);
  EXPECT_EQ(layout::LabelHeight(0, 2), -35);
  EXPECT_EQ(layout::LabelHeight(4, 0), -24);
}

}  // namespace
