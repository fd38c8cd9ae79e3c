#include "tools/makedisc/CourseTables.h"

#include <algorithm>

#include "platform/xbase/WorkArea.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/CourseRtf.h"
#include "tools/makedisc/CourseSounds.h"

namespace makedisc {

namespace {

QByteArray Memo(const std::string& text) { return QByteArray::fromStdString(text); }

DiscTable Lessons() {
  DiscTable table{"LESSONS.DBF",
                  {{"IX_CHAPNUM", 'N', 3},
                   {"IX_SUBNUM", 'N', 3},
                   {"C_SUBNAME", 'C', 40},
                   {"C_INTROAVI", 'C', 12}},
                  {{"CHAPTERNUM", "IX_CHAPNUM"}},
                  {}};
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    table.records.push_back({{chapter, number, lesson.title, lesson.video}});
  });
  return table;
}

DiscTable Questions() {
  DiscTable table{"QUESTION.DBF",
                  {{"IX_CHAPNUM", 'N', 3},
                   {"IX_SUBNUM", 'N', 3},
                   {"IX_QSTNUM", 'N', 4},
                   {"L_CHOICES", 'N', 2},
                   {"C_RIGHTANS", 'C', 1},
                   {"IX_INSTNUM", 'N', 6},
                   {"IX_SOLTNUM", 'N', 6},
                   {"IX_TUTORNO", 'N', 6},
                   {"M_QUESTANS", 'M', 10}},
                  {{"CHAPTERNUM", "IX_CHAPNUM * 100000 + IX_SUBNUM * 1000 + IX_QSTNUM"}},
                  {}};
  ForEachLesson([&](int chapter, int lesson, const Lesson& content) {
    for (std::size_t q = 0; q < content.questions.size(); ++q) {
      const Question& question = content.questions[q];
      const int number = int(q) + 1;
      table.records.push_back(
          {{chapter, lesson, number, question.choices, std::string(1, question.rightAnswer),
            InstructionNumberFor(question), SolutionNumber(chapter, lesson, number),
            TutorialNumber(chapter, lesson, question.tutorial), Memo(QuestionRtf(question))}});
    }
  });
  std::reverse(table.records.begin(), table.records.end());
  return table;
}

DiscTable Tutorials() {
  DiscTable table{"TUTORIAL.DBF",
                  {{"IX_TUTORNO", 'N', 8}, {"C_TUTORAVI", 'C', 12}, {"M_TUTORTXT", 'M', 10}},
                  {{"TUTORIALNO", "IX_TUTORNO"}},
                  {}};
  table.records.push_back({{ContentsPrintoutNumber, std::string(), Memo(ContentsPrintout())}});
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    for (std::size_t t = 0; t < lesson.tutorials.size(); ++t)
      table.records.push_back({{TutorialNumber(chapter, number, int(t)), lesson.tutorials[t].video,
                                Memo(TutorialRtf(lesson.tutorials[t]))}});
    // The printouts go under the tutorial number of the lesson's first question.
    const int first = TutorialNumber(chapter, number, lesson.questions.front().tutorial);
    table.records.push_back(
        {{TutorialPrintoutOffset + first, std::string(), Memo(TutorialPrintout(chapter, number))}});
    table.records.push_back({{QuestionPrintoutOffset + first, std::string(),
                              Memo(QuestionPrintout(chapter, number, false))}});
    table.records.push_back({{SolutionPrintoutOffset + first, std::string(),
                              Memo(QuestionPrintout(chapter, number, true))}});
  });
  return table;
}

DiscTable Solutions() {
  DiscTable table{"SOLUTNS.DBF",
                  {{"IX_SOLTNUM", 'N', 6}, {"M_SOLVETXT", 'M', 10}},
                  {{"SOLUTIONNO", "IX_SOLTNUM"}},
                  {}};
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    for (std::size_t q = 0; q < lesson.questions.size(); ++q)
      table.records.push_back(
          {{SolutionNumber(chapter, number, int(q) + 1), Memo(SolutionRtf(lesson.questions[q]))}});
  });
  return table;
}

DiscTable Instructions() {
  DiscTable table{"INSTRUCT.DBF",
                  {{"IX_INSTNUM", 'N', 6}, {"IX_WAVENUM", 'N', 6}, {"M_INSTTEXT", 'M', 10}},
                  {{"INSTRUCTNO", "IX_INSTNUM"}},
                  {}};
  for (const Instruction& instruction : CourseInstructions())
    table.records.push_back(
        {{instruction.number, instruction.wave, Memo(InstructionRtf(instruction))}});
  return table;
}

DiscTable Audio() {
  DiscTable table{"AUDIO.DBF",
                  {{"IX_WAVENUM", 'N', 6}, {"M_WAVEFILE", 'M', 10}},
                  {{"WAVENUMBER", "IX_WAVENUM"}},
                  {}};
  for (const WaveRecord& wave : CourseWaveRecords())
    table.records.push_back({{wave.number, wave.wav}});
  return table;
}

DiscTable Images(const QList<QRgb>& colourTable) {
  DiscTable table{"IMAGES.DBF",
                  {{"IX_IMAGENO", 'N', 6}, {"M_IMAGEBMP", 'M', 10}},
                  {{"IMAGENUM", "IX_IMAGENO"}},
                  {}};
  for (const PictureRecord& picture : CoursePictureRecords(colourTable))
    table.records.push_back({{picture.number, picture.bmp}});
  return table;
}

void WriteTable(const std::filesystem::path& folder, const DiscTable& table) {
  const std::string path = (folder / table.file).string();
  std::vector<xbase::FieldDef> fields;
  for (const TableField& f : table.fields) fields.push_back({f.name, f.type, f.length, 0});
  std::vector<xbase::TagDef> tags;
  for (const TableTag& t : table.tags) tags.push_back({t.name, t.expression, "", false});
  xbase::WorkArea::CreateTable(path, fields, tags);
  xbase::WorkArea area(path, xbase::Access::ReadWrite, xbase::Sharing::Exclusive);
  for (const TableRecord& record : table.records) {
    xbase::RecordBuffer buffer = area.BlankBuffer();
    for (std::size_t i = 0; i < record.values.size(); ++i) {
      const int field = static_cast<int>(i);
      if (const auto* number = std::get_if<std::int32_t>(&record.values[i]))
        area.SetField(buffer, field, xbase::Value::Number(*number));
      else if (const auto* text = std::get_if<std::string>(&record.values[i]))
        area.SetField(buffer, field, xbase::Value::Char(*text));
      else {
        const QByteArray& memo = std::get<QByteArray>(record.values[i]);
        buffer.memos[field].assign(memo.begin(), memo.end());
      }
    }
    area.Append(buffer);
  }
}

}  // namespace

std::vector<DiscTable> StudentTables() {
  return {{"STUDENTS.DBF",
           {{"C_FRSTNAME", 'C', 20},
            {"C_LASTNAME", 'C', 25},
            {"I_STDNTNUM", 'N', 10},
            {"I_INTERNAL", 'N', 10}},
           {{"FIRSTLAST", "Upper(C_FRSTNAME + C_LASTNAME)"},
            {"LASTFIRST", "Upper(C_LASTNAME + C_FRSTNAME)"},
            {"STDNTNUM", "I_STDNTNUM"},
            {"INTERNAL", "I_INTERNAL"}},
           {}},
          {"PROGRESS.DBF",
           {{"I_INTERNAL", 'N', 10},
            {"I_CDNUM", 'N', 4},
            {"I_STDATE", 'N', 8},
            {"I_CHAPNUM", 'N', 3},
            {"I_SUBNUM", 'N', 3},
            {"I_ANSWERED", 'N', 5},
            {"I_NUMRIGHT", 'N', 5},
            {"I_FIRSTTRY", 'N', 5}},
           {{"STUDENT", "I_INTERNAL"},
            {"DATECHAP", "Str(I_STDATE, 8) + Str(I_CHAPNUM, 3) + Str(I_SUBNUM, 3)"}},
           {}}};
}

void WriteTables(const std::filesystem::path& folder, const std::vector<DiscTable>& tables) {
  for (const DiscTable& table : tables) WriteTable(folder, table);
}

std::vector<DiscTable> CourseTables(const QList<QRgb>& colourTable) {
  return {Lessons(),      Questions(), Tutorials(),        Solutions(),
          Instructions(), Audio(),     Images(colourTable)};
}

}  // namespace makedisc
