#include "tools/makedisc/CourseRtf.h"

#include <cstdio>

#include "course/ChapterTables.h"
#include "tools/makedisc/CoursePictures.h"

namespace makedisc {

namespace {

// Font and colour numbers of the header every document starts with.
constexpr const char* Header =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0"
    "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
    "{\\f2\\fmodern\\fcharset0 Courier New;}}"
    "{\\colortbl;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green128\\blue128;"
    "\\red0\\green0\\blue0;}\n";
constexpr int Navy = 1, Maroon = 2, Teal = 3;

// The narrowest text width a course text meets, in twips: the lesson pages' views
// keep 1 inch on the left and 2.8 inches on the right of a Letter page (8.5 inches).
constexpr int TextWidth = 6768;

std::string Escaped(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x80) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\'%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// *bold* and _italic_ marks become RTF groups.
std::string Marked(std::string_view text) {
  std::string out;
  bool bold = false, italic = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '*' && text[i] != '_') continue;
    out += Escaped(text.substr(start, i - start));
    if (i < text.size()) {
      bool& on = text[i] == '*' ? bold : italic;
      out += on ? "}" : (text[i] == '*' ? "{\\b " : "{\\i ");
      on = !on;
    }
    start = i + 1;
  }
  return out;
}

class RtfDocument {
 public:
  RtfDocument() : text_(Header) {}

  void Title(std::string_view title, int halfPoints = 32, int colour = Navy) {
    text_ += "\\pard\\qc\\sb120\\sa240{\\f1\\fs" + std::to_string(halfPoints) + "\\b\\cf" +
             std::to_string(colour) + " " + Escaped(title) + "}\\par\n";
  }
  void Subtitle(std::string_view subtitle) {
    text_ += "\\pard\\qc\\sa240{\\f0\\fs28\\i " + Escaped(subtitle) + "}\\par\n";
  }
  void Paragraph(std::string_view marked) {
    text_ += "\\pard\\sa120\\f0\\fs24 " + Marked(marked) + "\\par\n";
  }
  void Formula(std::string_view formula) {
    text_ += "\\pard\\li1440\\sb60\\sa180{\\f2\\fs24\\i\\cf" + std::to_string(Maroon) + " " +
             Escaped(formula) + "}\\par\n";
  }
  void Terms(const std::vector<std::pair<std::string, std::string>>& terms) {
    for (const auto& [word, meaning] : terms)
      text_ += "\\pard\\li360\\tx2520\\sa60\\f0\\fs24{\\b " + Escaped(word) + "}\\tab " +
               Escaped(meaning) + "\\par\n";
    text_ += "\\pard\\sa120\\par\n";
  }
  void Table(const std::vector<std::vector<std::string>>& rows) {
    const int columns = static_cast<int>(rows.front().size());
    // Indented by a quarter inch, with room on the right for the borders and the
    // cells' gaps.
    const int cellWidth = (TextWidth - 1080) / columns;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      text_ += "\\trowd\\trgaph108\\trleft360";
      for (int c = 1; c <= columns; ++c)
        text_ += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                 std::to_string(360 + c * cellWidth);
      text_ += "\n";
      for (const auto& cell : rows[r])
        text_ += "\\pard\\intbl\\f0\\fs22" + std::string(r == 0 ? "\\b " : " ") + Escaped(cell) +
                 (r == 0 ? "\\b0" : "") + "\\cell ";
      text_ += "\\row\n";
    }
    text_ += "\\pard\\sa120\\par\n";
  }
  void Picture(const QByteArray& png, int width, int height) {
    text_ += "\\pard\\qc\\sa120{\\pict\\pngblip\\picw" + std::to_string(width) + "\\pich" +
             std::to_string(height) + "\\picwgoal" + std::to_string(width * 15) + "\\pichgoal" +
             std::to_string(height * 15) + "\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) text_ += hex.mid(i, 128).toStdString() + "\n";
    text_ += "}\\par\n";
  }
  void Answers(const std::vector<std::string>& answers) {
    char letter = 'A';
    for (const auto& answer : answers)
      text_ += "\\pard\\li1080\\fi-540\\tx1080\\sa80\\f0\\fs24{\\b " + std::string(1, letter++) +
               ".}\\tab " + Marked(answer) + "\\par\n";
  }
  void Centred(std::string_view marked, int halfPoints = 24) {
    text_ +=
        "\\pard\\qc\\sa120\\f0\\fs" + std::to_string(halfPoints) + " " + Marked(marked) + "\\par\n";
  }
  void Raw(std::string_view rtf) { text_ += rtf; }
  void PageBreak() { text_ += "\\page\n"; }

  std::string Finish() { return text_ + "}\n"; }

 private:
  std::string text_;
};

void AddTutorial(RtfDocument& doc, const Tutorial& tutorial) {
  doc.Title(tutorial.title);
  for (const auto& paragraph : tutorial.paragraphs) doc.Paragraph(paragraph);
  if (!tutorial.formula.empty()) doc.Formula(tutorial.formula);
  if (!tutorial.terms.empty()) doc.Terms(tutorial.terms);
  if (!tutorial.table.empty()) doc.Table(tutorial.table);
  if (tutorial.diagram) {
    const DiagramPicture diagram = CircuitDiagram();
    doc.Picture(diagram.png, diagram.width, diagram.height);
    doc.Centred("_A battery, a switch and a lamp in series._", 20);
  }
}

void AddQuestion(RtfDocument& doc, const Question& question) {
  doc.Paragraph(question.stem);
  if (question.choices == 0)
    doc.Centred(question.rightAnswer == 'T' || question.rightAnswer == 'F' ? "_True or false?_"
                                                                           : "_Yes or no?_");
  else
    doc.Answers(question.answers);
}

void AddSolution(RtfDocument& doc, const Question& question) {
  doc.Title("Solution", 28, Maroon);
  for (const auto& paragraph : question.solution) doc.Paragraph(paragraph);
}

// A document holding one part of the course.
template <class Part>
std::string Document(void (*add)(RtfDocument&, const Part&), const Part& part) {
  RtfDocument doc;
  add(doc, part);
  return doc.Finish();
}

// The first page of a printout: course, chapter, lesson and what the printout holds.
void AddCoverPage(RtfDocument& doc, int chapter, int lesson, std::string_view what) {
  const Lesson& l = CourseChapters()[chapter - 1].lessons[lesson - 1];
  doc.Title("Voltaine", 44);
  doc.Subtitle("Ferrovane");
  doc.Title("Chapter " + std::to_string(chapter) + ": " + std::string(ChapterTitles[chapter - 1]),
            32, Teal);
  doc.Title("Lesson " + std::to_string(lesson) + ": " + l.title, 28, Teal);
  doc.Centred(what, 28);
  doc.PageBreak();
}

}  // namespace

std::string QuestionRtf(const Question& question) { return Document(AddQuestion, question); }

std::string SolutionRtf(const Question& question) { return Document(AddSolution, question); }

std::string TutorialRtf(const Tutorial& tutorial) { return Document(AddTutorial, tutorial); }

std::string InstructionRtf(const Instruction& instruction) {
  RtfDocument doc;
  doc.Raw("\\pard\\qc\\f1\\fs22\\cf" + std::to_string(Navy) + " " + Marked(instruction.text) +
          "\\par\n");
  return doc.Finish();
}

std::string ContentsPrintout() {
  RtfDocument doc;
  doc.Title("Voltaine", 56);
  doc.Subtitle("Ferrovane");
  doc.Centred("A course in electricity and magnetism in five chapters.", 28);
  doc.PageBreak();
  doc.Title("Table of Contents", 36);
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    if (number == 1)
      doc.Raw("\\pard\\sb240\\sa120\\tx1440{\\f1\\fs28\\b\\cf" + std::to_string(Teal) +
              " Chapter " + std::to_string(chapter) + "\\tab " +
              Escaped(ChapterTitles[chapter - 1]) + "}\\par\n");
    const std::size_t questions = lesson.questions.size();
    doc.Raw("\\pard\\li1440\\sa60\\tqr\\tldot\\tx9000\\f0\\fs24 Lesson " + std::to_string(number) +
            ": " + Escaped(lesson.title) + "\\tab " + std::to_string(questions) +
            (questions == 1 ? " question" : " questions") + "\\par\n");
  });
  return doc.Finish();
}

std::string TutorialPrintout(int chapter, int lesson) {
  RtfDocument doc;
  AddCoverPage(doc, chapter, lesson, "Tutorials");
  const auto& tutorials = CourseChapters()[chapter - 1].lessons[lesson - 1].tutorials;
  for (std::size_t t = 0; t < tutorials.size(); ++t) {
    if (t > 0) doc.PageBreak();
    AddTutorial(doc, tutorials[t]);
  }
  return doc.Finish();
}

std::string QuestionPrintout(int chapter, int lesson, bool withSolutions) {
  RtfDocument doc;
  AddCoverPage(doc, chapter, lesson, withSolutions ? "Questions with Solutions" : "Questions");
  const auto& questions = CourseChapters()[chapter - 1].lessons[lesson - 1].questions;
  for (std::size_t q = 0; q < questions.size(); ++q) {
    if (q > 0) doc.PageBreak();
    doc.Title("Question " + std::to_string(q + 1), 28);
    AddQuestion(doc, questions[q]);
    if (withSolutions) AddSolution(doc, questions[q]);
  }
  return doc.Finish();
}

}  // namespace makedisc
