// The course's rich texts are whole RTF documents with the author's formatting.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QTextTable>

#include "course/ChapterTables.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/Units.h"
#include "tools/makedisc/CourseRtf.h"

using namespace makedisc;

namespace {

// Groups close where they open, ignoring escaped braces.
bool Balanced(const std::string& rtf) {
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
    if (depth < 0 || (depth == 0 && i + 2 < rtf.size())) return false;
  }
  return depth == 0;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const Lesson& LessonAt(int chapter, int lesson) {
  return CourseChapters()[chapter - 1].lessons[lesson - 1];
}

}  // namespace

TEST(CourseRtf, MarksBecomeBoldAndItalicAndSpecialCharactersAreEscaped) {
  Question q;
  q.choices = 2;
  q.stem = "Is *this* {braced} _or_ caf\xe9 \\ here?";
  q.answers = {"*Bold* one", "two"};
  const std::string rtf = QuestionRtf(q);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
  EXPECT_TRUE(Balanced(rtf));
  EXPECT_NE(rtf.find("Is {\\b this} \\{braced\\} {\\i or} caf\\'e9 \\\\ here?"), std::string::npos);
  EXPECT_NE(rtf.find("{\\b A.}\\tab {\\b Bold} one"), std::string::npos);
  EXPECT_NE(rtf.find("{\\b B.}\\tab two"), std::string::npos);
}

TEST(CourseRtf, EveryMemoOfTheCourseIsAWholeDocument) {
  for (const Chapter& chapter : CourseChapters())
    for (const Lesson& lesson : chapter.lessons) {
      for (const Tutorial& t : lesson.tutorials) EXPECT_TRUE(Balanced(TutorialRtf(t))) << t.title;
      for (const Question& q : lesson.questions) {
        EXPECT_TRUE(Balanced(QuestionRtf(q))) << q.stem;
        EXPECT_TRUE(Balanced(SolutionRtf(q))) << q.stem;
      }
    }
  for (const Instruction& i : CourseInstructions())
    EXPECT_TRUE(Balanced(InstructionRtf(i))) << i.text;
}

TEST(CourseRtf, TutorialsCarryTheAuthorsFormatting) {
  std::string all;
  for (const Chapter& chapter : CourseChapters())
    for (const Lesson& lesson : chapter.lessons)
      for (const Tutorial& t : lesson.tutorials) all += TutorialRtf(t);
  for (const char* control : {"\\qc", "\\b", "\\i ", "\\cf", "\\fs", "\\li", "\\tx", "\\trowd",
                              "\\cell", "\\row", "\\pngblip", "\\f1", "\\f2"})
    EXPECT_NE(all.find(control), std::string::npos) << control;
}

TEST(CourseRtf, PrintoutsHaveATitlePageAndOnePagePerPart) {
  const std::string contents = ContentsPrintout();
  EXPECT_TRUE(Balanced(contents));
  EXPECT_GE(Count(contents, "\\page"), 1u);
  for (const auto& title : ChapterTitles)
    EXPECT_NE(contents.find(title), std::string::npos) << title;
  EXPECT_NE(contents.find("Lesson 4: " + LessonAt(3, 4).title), std::string::npos);

  // Chapter 2, lesson 2 has two tutorials and three questions.
  const std::string tutorials = TutorialPrintout(2, 2);
  EXPECT_TRUE(Balanced(tutorials));
  EXPECT_EQ(Count(tutorials, "\\page"), 2u);
  for (const Tutorial& t : LessonAt(2, 2).tutorials)
    EXPECT_NE(tutorials.find(t.title), std::string::npos);

  const std::string questions = QuestionPrintout(2, 2, false);
  const std::string solved = QuestionPrintout(2, 2, true);
  EXPECT_EQ(Count(questions, "\\page"), 3u);
  EXPECT_EQ(Count(solved, "\\page"), 3u);
  EXPECT_EQ(Count(questions, "Solution"), 0u);
  EXPECT_EQ(Count(solved, "Solution}"), 3u);
  EXPECT_NE(solved.find("Questions with Solutions"), std::string::npos);
}

namespace {

std::unique_ptr<QTextDocument> Read(const std::string& rtf) {
  auto document = std::make_unique<QTextDocument>();
  richtext::ReadRtf(QByteArray::fromStdString(rtf), *document, {});
  return document;
}

struct Found {
  bool bold = false, italic = false, centred = false, table = false, image = false;
};

Found Look(const QTextDocument& document) {
  Found found;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    found.centred |= block.blockFormat().alignment() & Qt::AlignHCenter;
    found.table |= QTextCursor(block).currentTable() != nullptr;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      found.bold |= format.fontWeight() >= QFont::Bold;
      found.italic |= format.fontItalic();
      found.image |= format.isImageFormat();
    }
  }
  return found;
}

}  // namespace

TEST(CourseRtf, ThePlayersReaderShowsEveryTextWithItsFormatting) {
  Found all;
  for (const Chapter& chapter : CourseChapters())
    for (const Lesson& lesson : chapter.lessons) {
      for (const Tutorial& t : lesson.tutorials) {
        const auto document = Read(TutorialRtf(t));
        EXPECT_TRUE(document->toPlainText().startsWith(QString::fromStdString(t.title))) << t.title;
        const Found found = Look(*document);
        EXPECT_EQ(found.table, !t.table.empty()) << t.title;
        EXPECT_EQ(found.image, t.diagram) << t.title;
        all.bold |= found.bold, all.italic |= found.italic, all.centred |= found.centred;
      }
      for (const Question& q : lesson.questions) {
        const QString text = Read(QuestionRtf(q))->toPlainText();
        EXPECT_FALSE(text.contains('*') || text.contains('_')) << q.stem;
        for (const std::string& answer : q.answers)
          EXPECT_TRUE(text.contains(QString::fromStdString(answer).remove('*'))) << answer;
        EXPECT_TRUE(Read(SolutionRtf(q))->toPlainText().startsWith("Solution")) << q.stem;
      }
    }
  EXPECT_TRUE(all.bold && all.italic && all.centred);
}

// A tutorial's table fits the tutorial page's view, whose text runs 4.7 inches wide
// (a Letter page less its margins of 1 and 2.8 inches): no column is cut off.
TEST(CourseRtf, TutorialTablesFitTheLessonPage) {
  const double textWidth = richtext::InchesToUnits(4.7);
  int tables = 0;
  for (const Chapter& chapter : CourseChapters())
    for (const Lesson& lesson : chapter.lessons)
      for (const Tutorial& t : lesson.tutorials) {
        if (t.table.empty()) continue;
        const auto document = Read(TutorialRtf(t));
        document->setTextWidth(textWidth);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
          if (QTextTable* table = QTextCursor(block).currentTable()) {
            ++tables;
            EXPECT_LE(document->documentLayout()->frameBoundingRect(table).right(), textWidth) << t.title;
            break;
          }
        }
      }
  EXPECT_GT(tables, 0);
}
