// The sample course holds what the player's lesson pages and menus expect of a course.
#include <gtest/gtest.h>

#include <set>

#include "course/ChapterTables.h"
#include "tools/makedisc/CourseContent.h"

using namespace makedisc;

namespace {

bool RightAnswerFits(const Question& q) {
  if (q.choices == 0) return std::string("TFYN").find(q.rightAnswer) != std::string::npos;
  return q.rightAnswer >= 'A' && q.rightAnswer < 'A' + q.choices;
}

}  // namespace

TEST(CourseContent, ChapterTitlesHaveTheCoursesLengths) {
  const std::size_t lengths[] = {14, 29, 22, 28, 24};
  for (std::size_t c = 0; c < 5; ++c)
    EXPECT_EQ(ChapterTitles[c].size(), lengths[c]) << ChapterTitles[c];
}

TEST(CourseContent, EveryQuestionCanBeShownAndAnswered) {
  for (const Chapter& chapter : CourseChapters())
    for (const Lesson& lesson : chapter.lessons) {
      EXPECT_LE(lesson.title.size(), 40u) << lesson.title;
      EXPECT_LE(lesson.video.size(), 8u) << lesson.video;
      ASSERT_FALSE(lesson.questions.empty()) << lesson.title;
      for (const Question& q : lesson.questions) {
        EXPECT_TRUE(q.choices == 0 || (q.choices >= 2 && q.choices <= 4)) << q.stem;
        EXPECT_EQ(q.answers.size(), static_cast<std::size_t>(q.choices)) << q.stem;
        EXPECT_TRUE(RightAnswerFits(q)) << q.stem;
        EXPECT_LT(static_cast<std::size_t>(q.tutorial), lesson.tutorials.size()) << q.stem;
        EXPECT_FALSE(q.solution.empty()) << q.stem;
      }
      for (const Tutorial& t : lesson.tutorials) EXPECT_LE(t.video.size(), 8u) << t.title;
    }
}

TEST(CourseContent, CoversEveryShapeOfLessonAndQuestion) {
  std::set<std::size_t> lessonCounts, questionCounts;
  std::set<std::string> kinds;
  bool sharedTutorial = false, lessonWithoutVideo = false, tutorialWithoutVideo = false;
  for (const Chapter& chapter : CourseChapters()) {
    lessonCounts.insert(chapter.lessons.size());
    EXPECT_LE(chapter.lessons.size(), 4u);
    for (const Lesson& lesson : chapter.lessons) {
      questionCounts.insert(lesson.questions.size());
      lessonWithoutVideo |= lesson.video.empty();
      for (const Tutorial& t : lesson.tutorials) tutorialWithoutVideo |= t.video.empty();
      for (std::size_t i = 0; i < lesson.questions.size(); ++i) {
        const Question& q = lesson.questions[i];
        kinds.insert(q.choices == 0 ? std::string(1, q.rightAnswer) : std::to_string(q.choices));
        sharedTutorial |= i > 0 && lesson.questions[i - 1].tutorial == q.tutorial;
      }
    }
  }
  EXPECT_EQ(CourseChapters().size(), 5u);
  EXPECT_EQ(lessonCounts, (std::set<std::size_t>{2, 3, 4}));
  EXPECT_TRUE(questionCounts.contains(1));
  EXPECT_GT(*questionCounts.rbegin(), 1u);
  EXPECT_EQ(kinds, (std::set<std::string>{"T", "F", "Y", "N", "2", "3", "4"}));
  EXPECT_TRUE(sharedTutorial);
  EXPECT_TRUE(lessonWithoutVideo);
  EXPECT_TRUE(tutorialWithoutVideo);
}

TEST(CourseContent, InstructionsAreSpokenOrSilentAndTutorialsStayClearOfThePrintouts) {
  std::set<int> used;
  bool silent = false, spoken = false;
  for (const Instruction& i : CourseInstructions()) {
    silent |= i.wave == 0;
    spoken |= i.wave != 0;
    EXPECT_NE(i.wave, RightAnswerWave);
    EXPECT_NE(i.wave, WrongAnswerWave);
  }
  EXPECT_TRUE(silent);
  EXPECT_TRUE(spoken);
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    for (std::size_t t = 0; t < lesson.tutorials.size(); ++t) {
      const int n = TutorialNumber(chapter, number, int(t));
      EXPECT_TRUE(used.insert(n).second) << n;
      EXPECT_LT(n, TutorialPrintoutOffset);
    }
  });
}
