#include "tests/course/CourseDisc.h"

#include <QBuffer>
#include <QImage>
#include <fstream>

#include "course/cwTables.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "platform/xbase/WorkArea.h"
#include "startup/DiscLocator.h"

namespace fs = std::filesystem;

namespace {

const fs::path Fixtures = fs::path(SCOLAR_TEST_FIXTURES) / "xbase";

struct MemoRecord {
  int32_t number;
  QByteArray memo;
  std::string text;          // C_TUTORAVI, or none
  int32_t extra = 0;         // IX_WAVENUM of an instruction
};

void MakeTable(const fs::path& folder, const std::string& file, const std::string& tag,
               const std::vector<xbase::FieldDef>& fields, const std::vector<MemoRecord>& records) {
  const std::string& keyField = fields.front().Name;
  xbase::WorkArea::CreateTable((folder / file).string(), fields, {{tag, keyField, "", false}});
  xbase::TTable table;
  table.SetDatabaseName(folder.string());
  table.SetTableName(file);
  table.SetIndexName(tag);
  table.SetReadOnly(false);
  table.Open();
  xbase::TDataSource source;
  source.SetDataSet(&table);
  xbase::TApollo apollo;
  apollo.SetDataSource(&source);
  for (const MemoRecord& record : records) {
    table.Append();
    apollo.Replace(keyField, xbase::R_INTEGER, record.number);
    for (const xbase::FieldDef& field : fields) {
      if (field.Type == 'M') {
        apollo.PutBlob(field.Name, std::span(reinterpret_cast<const uint8_t*>(record.memo.constData()),
                                             static_cast<size_t>(record.memo.size())));
      } else if (field.Type == 'C') {
        apollo.Replace(field.Name, xbase::R_CHAR, record.text);
      } else if (field.Name != keyField) {
        apollo.Replace(field.Name, xbase::R_INTEGER, record.extra);
      }
    }
    table.Post();
  }
  table.Close();
}

void CopyFixture(const std::string& base, const fs::path& to) {
  for (const char* ext : {".DBF", ".NSX", ".SMT"}) {
    const fs::path from = Fixtures / (base + ext);
    if (fs::exists(from)) fs::copy_file(from, to / (base + ext));
  }
}

}  // namespace

CourseDisc::CourseDisc() : owner_(std::make_unique<QObject>()) {
  fs::create_directories(Root());
  fs::create_directories(Students());
  for (const char* base : {"LESSONS", "QUESTION"}) CopyFixture(base, Root());
  for (const char* base : {"STUDENTS", "PROGRESS"}) CopyFixture(base, Students());

  std::vector<MemoRecord> tutorials, solutions, instructions, waves, pictures;
  for (int32_t n = 300; n <= 310; ++n) {
    tutorials.push_back({n, Rtf("Tutorial " + std::to_string(n)), n % 2 ? "T" + std::to_string(n) : ""});
  }
  tutorials.push_back({10300, Rtf("Printout of tutorial 300"), ""});
  for (int32_t n = 201; n <= 240; ++n) solutions.push_back({n, Rtf("Solution " + std::to_string(n)), ""});
  solutions.push_back({241, {}, ""});
  solutions.push_back({242, "this is not rich text", ""});
  for (int32_t n = 101; n <= 140; ++n) {
    instructions.push_back({n, Rtf("Instruction " + std::to_string(n)), "", WaveOfInstruction(n)});
  }
  for (int32_t wave : {2, 3, 7}) waves.push_back({wave, WaveImage(wave), ""});
  for (int32_t n : {1, 2}) pictures.push_back({n, Picture(n), ""});
  pictures.push_back({3, "no picture here", ""});

  MakeTable(Root(), "TUTORIAL.DBF", "TUTORIALNO",
            {{"IX_TUTORNO", 'N', 8, 0}, {"C_TUTORAVI", 'C', 12, 0}, {"M_TUTORTXT", 'M', 10, 0}}, tutorials);
  MakeTable(Root(), "SOLUTNS.DBF", "SOLUTIONNO", {{"IX_SOLTNUM", 'N', 8, 0}, {"M_SOLVETXT", 'M', 10, 0}},
            solutions);
  MakeTable(Root(), "INSTRUCT.DBF", "INSTRUCTNO",
            {{"IX_INSTNUM", 'N', 8, 0}, {"IX_WAVENUM", 'N', 8, 0}, {"M_INSTTEXT", 'M', 10, 0}}, instructions);
  MakeTable(Root(), "AUDIO.DBF", "WAVENUMBER", {{"IX_WAVENUM", 'N', 8, 0}, {"M_WAVEFILE", 'M', 10, 0}}, waves);
  MakeTable(Root(), "IMAGES.DBF", "IMAGENUM", {{"IX_IMAGENO", 'N', 8, 0}, {"M_IMAGEBMP", 'M', 10, 0}},
            pictures);
  DiscRoot = Root().string() + "/";
  StudentFolder = Students().string() + "/";
}

CourseDisc::~CourseDisc() {
  for (void (*close)() : {CloseProgressTable, CloseImagesTable, CloseAudioTable, CloseInstructTable,
                          CloseSolutionTable, CloseTutorialTable, CloseQuestionTable, CloseLessonsTable}) {
    close();
  }
  owner_.reset();
  for (TTableTriple* table : {&LessonsTable, &QuestionTable, &TutorialTable, &SolutionTable, &InstructTable,
                              &AudioTable, &ImagesTable, &StudentsTable, &ProgressTable}) {
    *table = TTableTriple();
  }
  DiscRoot.clear();
  StudentFolder.clear();
}

fs::path CourseDisc::Root() const { return fs::path(folder_.path().toStdString()) / "disc"; }
fs::path CourseDisc::Students() const { return fs::path(folder_.path().toStdString()) / "students"; }

void CourseDisc::CreateTables() { CreateCourseTables(owner_.get()); }

void CourseDisc::OpenAll() {
  CreateTables();
  OpenCourseTables();
  OpenStudentTables();
}

void CourseDisc::RemoveFile(const std::string& file) const {
  fs::remove(Root() / file);
  fs::remove(Students() / file);
}

void CourseDisc::WriteFile(const std::string& file, const QByteArray& bytes) const {
  const fs::path path = fs::exists(Root() / file) ? Root() / file : Students() / file;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
}

void CourseDisc::EmptyStudents(int numberDecimals) const {
  const int numberLength = numberDecimals > 0 ? 11 + numberDecimals : 10;
  xbase::WorkArea::CreateTable((Students() / "STUDENTS.DBF").string(),
                               {{"C_FRSTNAME", 'C', 20, 0}, {"C_LASTNAME", 'C', 25, 0},
                                {"I_STDNTNUM", 'N', numberLength, numberDecimals},
                                {"I_INTERNAL", 'N', numberLength, numberDecimals}},
                               {{"FIRSTLAST", "Upper( C_FRSTNAME + C_LASTNAME )", "", false},
                                {"LASTFIRST", "Upper( C_LASTNAME + C_FRSTNAME )", "", false},
                                {"STDNTNUM", "I_STDNTNUM", "", false},
                                {"INTERNAL", "I_INTERNAL", "", false}});
}

int32_t CourseDisc::WaveOfInstruction(int32_t instruction) {
  switch (instruction % 3) {
    case 0: return 0;
    case 1: return 2;
    default: return 7;
  }
}

QByteArray CourseDisc::Rtf(const std::string& text) {
  return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ") + text.c_str() + "\\par}";
}

QByteArray CourseDisc::WaveImage(int32_t wave) {
  QByteArray pcm(200 + wave, static_cast<char>(wave));
  QByteArray header("RIFF");
  auto put32 = [&header](uint32_t v) { for (int i = 0; i < 4; ++i) header.append(static_cast<char>(v >> (8 * i))); };
  auto put16 = [&header](uint16_t v) { for (int i = 0; i < 2; ++i) header.append(static_cast<char>(v >> (8 * i))); };
  put32(static_cast<uint32_t>(36 + pcm.size()));
  header.append("WAVEfmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(11025);
  put32(22050);
  put16(2);
  put16(16);
  header.append("data");
  put32(static_cast<uint32_t>(pcm.size()));
  return header + pcm;
}

QByteArray CourseDisc::Picture(int32_t number) {
  // An 8-bit picture whose every pixel takes colour-table entry 5, stored as (number, 2, 3).
  QImage image(4, 4, QImage::Format_Indexed8);
  QList<QRgb> colors(256, qRgb(200, 200, 200));
  colors[5] = qRgb(number, 2, 3);
  image.setColorTable(colors);
  image.fill(5);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

std::unique_ptr<xbase::TTable> OpenForReading(const fs::path& folder, const std::string& file,
                                              const std::string& tag) {
  auto table = std::make_unique<xbase::TTable>();
  table->SetDatabaseName(folder.string());
  table->SetTableName(file);
  table->SetIndexName(tag);
  table->SetReadOnly(true);
  table->Open();
  return table;
}
