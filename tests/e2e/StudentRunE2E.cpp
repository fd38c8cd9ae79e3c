#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "course/ChapterTables.h"
#include "course/cwMainLayoutTables.h"
#include "tests/xserver/XServer.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/DiscPalette.h"

// A student's whole server in each program, as the student meets it on a real X
// server: start, splash and theme, the student chosen, a lesson answered wrong and
// right, its pages and its ends, the videos, the progress record, the printouts, the
// sound options, the about box and the end. Afterwards the student tables hold exactly
// what the server did, and nothing else on the disc or in the student folder changed.

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// --- What the disc holds ----------------------------------------------------------

QImage CoursePicture(int number) {
  static const std::vector<makedisc::PictureRecord> records =
      makedisc::CoursePictureRecords(ProgramColourTable());
  for (const makedisc::PictureRecord& record : records)
    if (record.number == number) return QImage::fromData(record.bmp, "BMP").convertToFormat(QImage::Format_RGB32);
  return {};
}

const makedisc::Lesson& CourseLesson(int chapter, int lesson) {
  return makedisc::CourseChapters()[std::size_t(chapter - 1)].lessons[std::size_t(lesson - 1)];
}

// A text of the course as a printout shows it: without the author's marks, blanks
// run together.
QString Plain(const std::string& text) {
  QString plain = QString::fromStdString(text);
  plain.remove('*').remove('_');
  return plain.simplified();
}

// Every file below a folder with a digest of its bytes, by path inside the folder.
std::map<std::string, QByteArray> FileDigests(const fs::path& folder) {
  std::map<std::string, QByteArray> digests;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    QFile file(QString::fromStdString(entry.path().string()));
    file.open(QIODevice::ReadOnly);
    digests[fs::relative(entry.path(), folder).string()] =
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
  }
  return digests;
}

long long DayNumberToday() {
  using namespace std::chrono;
  return (floor<days>(system_clock::now()) - sys_days(year(1600) / January / 1)).count();
}

// --- The student tables as xbdump reads them ---------------------------------------

using TRecord = std::map<std::string, std::string>;

struct TTableDump {
  std::vector<TRecord> Records;                       // in record order
  std::map<std::string, std::vector<int>> Orders;     // record numbers by tag name
};

TTableDump DumpTable(const fs::path& table) {
  QProcess dump;
  dump.start(QString::fromStdString(BuiltFile("tools/xbdump/xbdump").string()),
             {QString::fromStdString(table.string())});
  dump.waitForFinished(20000);
  TTableDump result;
  const QString text = QString::fromUtf8(dump.readAllStandardOutput());
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith("record ")) {
      TRecord record;
      const QStringList parts = line.split(" | ");
      for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        QString value = parts[i].mid(equals + 1);
        if (value.startsWith('"')) value = value.mid(1, value.size() - 2);
        record[parts[i].left(equals).toStdString()] = value.trimmed().toStdString();
      }
      result.Records.push_back(record);
    } else if (line.startsWith("order ")) {
      const QStringList words = line.split(' ');
      std::vector<int> numbers;
      for (const QString& n : line.mid(line.indexOf(" :") + 2).split(' ', Qt::SkipEmptyParts)) numbers.push_back(n.toInt());
      result.Orders[words[3].toStdString()] = numbers;
    }
  }
  return result;
}

// A tag lists every record once, in the order of its key.
template <class Key>
void ExpectTagOrder(const TTableDump& table, const std::string& tag, Key key) {
  const auto found = table.Orders.find(tag);
  ASSERT_NE(found, table.Orders.end()) << "tag " << tag;
  std::vector<int> numbers = found->second;
  std::vector<int> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all(table.Records.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i) + 1;
  EXPECT_EQ(sorted, all) << "tag " << tag << " does not list every record once";
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end(), [&](int a, int b) {
    return key(table.Records[std::size_t(a - 1)]) < key(table.Records[std::size_t(b - 1)]);
  })) << "tag " << tag << " is out of order";
}

int Int(const TRecord& r, const char* field) { return std::stoi(r.at(field)); }

QString Upper(const std::string& text) { return QString::fromStdString(text).toUpper(); }

void ExpectStudentTags(const TTableDump& students) {
  // The keys compare the fields as stored, blank-padded; the dump's values are trimmed,
  // which keeps their order as long as names hold no characters below the blank.
  ExpectTagOrder(students, "FIRSTLAST", [](const TRecord& r) {
    return Upper(r.at("C_FRSTNAME")).leftJustified(20) + Upper(r.at("C_LASTNAME"));
  });
  ExpectTagOrder(students, "LASTFIRST", [](const TRecord& r) {
    return Upper(r.at("C_LASTNAME")).leftJustified(25) + Upper(r.at("C_FRSTNAME"));
  });
  ExpectTagOrder(students, "STDNTNUM", [](const TRecord& r) { return Int(r, "I_STDNTNUM"); });
  ExpectTagOrder(students, "INTERNAL", [](const TRecord& r) { return Int(r, "I_INTERNAL"); });
}

void ExpectProgressTags(const TTableDump& progress) {
  ExpectTagOrder(progress, "STUDENT", [](const TRecord& r) { return Int(r, "I_INTERNAL"); });
  ExpectTagOrder(progress, "DATECHAP", [](const TRecord& r) {
    return std::tuple(Int(r, "I_STDATE"), Int(r, "I_CHAPNUM"), Int(r, "I_SUBNUM"));
  });
}

TRecord ProgressRecord(int internal, int chapter, int lesson, int answered, int right, int firstTry) {
  return {{"I_INTERNAL", std::to_string(internal)}, {"I_CDNUM", "3"},
          {"I_STDATE", std::to_string(DayNumberToday())}, {"I_CHAPNUM", std::to_string(chapter)},
          {"I_SUBNUM", std::to_string(lesson)}, {"I_ANSWERED", std::to_string(answered)},
          {"I_NUMRIGHT", std::to_string(right)}, {"I_FIRSTTRY", std::to_string(firstTry)}};
}

// --- The run ---------------------------------------------------------------------

enum class TStudentWay { FromList, New, BuiltIn };

struct TRunCase {
  const char* Name;
  const char* Program;
  TScreenSize Screen;
  const char* FakeScreen;  // SCOLAR_SCREEN, or empty
  TStudentWay Way;
  int Chapter;
  int Lesson;
  bool NoSound;  // SCOLAR16's switch in KvrFixer.INI
};

// The student tables of another program of the course family: seven students, among
// them a first name of 20 characters, and their progress in several courses.
const fs::path FamilyTables = fs::path(SCOLAR_TEST_FIXTURES) / "xbase";

class TStudentRun {
 public:
  explicit TStudentRun(const TRunCase& c) : case_(c), server_(c.Screen) {
    const int width = c.Screen.Width;
    class_ = width < 800 ? 0 : width < 1024 ? 1 : 2;
    deepColour_ = !QString(c.FakeScreen).endsWith("x8");
  }

  const TRunCase& Case() const { return case_; }
  TXServer& Server() { return server_; }
  TSampleDisc& Disc() { return disc_; }
  TProgramRun& Program() { return *program_; }
  int Class() const { return class_; }

  bool Prepare() {
    if (!server_.Ready() || !disc_.Made()) return false;
    if (case_.Way == TStudentWay::FromList)
      for (const char* file : {"STUDENTS.DBF", "STUDENTS.NSX", "PROGRESS.DBF", "PROGRESS.NSX"})
        fs::copy_file(FamilyTables / file, disc_.Students() / file, fs::copy_options::overwrite_existing);
    if (case_.NoSound) std::ofstream(disc_.Profile() / "KvrFixer.INI") << "[Quellar132]\nQuellarNoSound=1\n";
    discBefore_ = FileDigests(disc_.Disc());
    studentsBefore_ = FileDigests(disc_.Students());
    studentTables_ = DumpTable(disc_.Students() / "STUDENTS.DBF");
    progressTables_ = DumpTable(disc_.Students() / "PROGRESS.DBF");
    return true;
  }

  void Start() {
    QProcessEnvironment extra;
    if (*case_.FakeScreen) extra.insert("SCOLAR_SCREEN", case_.FakeScreen);
    program_ = std::make_unique<TProgramRun>(server_, disc_, case_.Program, QStringList{}, extra);
  }

  // The splash picture of the screen's class and colours, seen whole before the main
  // window comes.
  bool SawSplash() {
    const char* names[2][3] = {{"SplSysSm.bmp", "SplSysMd.bmp", "SplSysLg.bmp"},
                               {"SplAdpSm.bmp", "SplAdpMd.bmp", "SplAdpLg.bmp"}};
    const QImage splash(QString::fromStdString((disc_.Disc() / "IMAGES" / names[deepColour_][class_]).string()));
    // The splash shows only while the main window is made: the screen is read as often
    // as it can be, and the window list only now and then.
    bool seen = false;
    const auto end = std::chrono::steady_clock::now() + 30s;
    for (int look = 0; !seen && std::chrono::steady_clock::now() < end; ++look) {
      seen = !FindPicture(server_.QuickScreenshot(), splash, 24).empty();
      if (!seen && look % 8 == 7 && !server_.Windows("^Voltaine, Ferrovane$").empty()) break;
    }
    return seen;
  }

  std::optional<unsigned long> WaitForMainWindow() {
    window_ = server_.WaitForWindow("^Voltaine, Ferrovane$", 30s);
    return window_;
  }
  unsigned long Window() const { return *window_; }

  // The chapter menu drawn: five chapter buttons, and the top left of the chapter
  // background, which is the top left of every lesson page.
  bool FindChapterMenu() {
    const QImage button = CoursePicture(layout::ButtonPicture(layout::ChapterButtonPictures, class_, 1));
    const QImage background =
        CoursePicture(layout::InColorSet(layout::ChapterBackgroundPicture + class_, deepColour_));
    return WaitUntil(
        [&] {
          const QImage shot = server_.Screenshot();
          chapterButtons_ = Centres(FindPicture(shot, button), button.size());
          // The background's gradient runs downwards: its corner is found at one
          // height, and the panel starts at the client's left.
          const QImage corner = background.copy(0, 0, 32, 32);
          const QRect client = server_.ClientGeometry(Window());
          const std::vector<QPoint> corners = FindPicture(shot.copy(client.x(), client.y(), 64, 96), corner, 32);
          if (corners.empty() || chapterButtons_.size() != 5) return false;
          const auto top = std::min_element(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
          origin_ = QPoint(client.x(), client.y() + top->y());
          park_ = origin_ + QPoint(2, 2);
          return true;
        },
        20s);
  }

  QPoint ChapterButton(int chapter) const { return chapterButtons_[std::size_t(chapter - 1)]; }

  std::vector<QPoint> WaitForLessonButtons(std::size_t count) {
    const QImage button = CoursePicture(layout::ButtonPicture(layout::LessonButtonPictures, class_, 1));
    std::vector<QPoint> found;
    WaitUntil([&] { return (found = Centres(FindPicture(server_.Screenshot(), button), button.size())).size() == count; },
              10s);
    return found;
  }

  std::optional<QPoint> ReturnButton() {
    const QImage button = CoursePicture(layout::ButtonPicture(layout::ReturnButtonPictures, class_, 1));
    const auto found = Centres(FindPicture(server_.Screenshot(), button), button.size());
    if (found.size() != 1) return std::nullopt;
    return found.front();
  }

  // A place of the lesson pages, from the layout of the class.
  QRect OnPage(layout::TBounds b) const { return {origin_.x() + b.Left, origin_.y() + b.Top, b.Width, b.Height}; }
  // A click, then the mouse rests where no control shows a hint over the screen.
  void Click(QPoint p) {
    server_.Click(p.x(), p.y());
    server_.MoveMouse(park_.x(), park_.y());
  }
  void Click(const QRect& r) { Click(r.center()); }
  QImage Shot(const QRect& r) { return server_.Screenshot().copy(r); }

  QRect PageButton(int page) const {
    const layout::TBounds panel = layout::PageButtonPanelRects[class_];
    layout::TBounds b = layout::PageButtonRects[std::size_t(page)][class_];
    b.Left += panel.Left;
    b.Top += panel.Top;
    return OnPage(b);
  }
  QRect QuestionView() const { return OnPage(layout::QuestionPanelRects[class_]); }
  QRect TextView() const { return OnPage(layout::TextPageRects[class_]); }
  QRect Led() const { return OnPage(layout::LedRects[class_]); }
  QRect Previous() const { return OnPage(layout::PreviousButtonRects[class_]); }
  QRect Next() const { return OnPage(layout::NextButtonRects[class_]); }
  QRect Exit() const { return OnPage(layout::ExitButtonRects[class_]); }
  QRect Instructions() const { return OnPage(layout::InstructionsButtonRects[class_]); }
  QRect VideoButton(int kind) const { return OnPage(layout::VideoButtonRects[std::size_t(kind)][class_]); }
  // The answer button of a letter, or of True/Yes (first) and False/No.
  QRect AnswerButton(const makedisc::Question& q, char letter) const {
    if (q.choices != 0) return OnPage(layout::AnswerButtonRects[std::size_t(letter - 'A')][class_]);
    const bool first = letter == 'T' || letter == 'Y';
    return OnPage(first ? layout::TrueButtonBounds(class_) : layout::FalseButtonBounds(class_));
  }

  // Pixels of a caption colour within a button.
  enum class TTint { Red, Green, Blue };
  int TintedPixels(const QRect& r, TTint tint) {
    const QImage shot = Shot(r);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        const int red = qRed(p), green = qGreen(p), blue = qBlue(p);
        if (tint == TTint::Red && red > 180 && green < 80 && blue < 80) ++count;
        if (tint == TTint::Green && green > 100 && red < 100 && blue < 100) ++count;
        if (tint == TTint::Blue && blue > 150 && red < 80 && green < 80) ++count;
      }
    return count;
  }
  bool WaitForTint(const QRect& r, TTint tint) {
    return WaitUntil([&] { return TintedPixels(r, tint) > 20; }, 5s);
  }

  // A part of the screen settles to a new picture (other than before), or stays.
  QImage WaitForChange(const QRect& r, const QImage& before) {
    QImage now;
    WaitUntil([&] { return (now = Shot(r)) != before; }, 5s);
    return now;
  }
  QImage Settled(const QRect& r) {
    std::this_thread::sleep_for(500ms);
    return Shot(r);
  }

  // --- Sound: the raw samples that reached the device since a point of the capture.
  std::uintmax_t SoundMark() const {
    std::error_code ignored;
    const auto size = fs::file_size(program_->SoundCapture(), ignored);
    return ignored ? 0 : size;
  }
  bool SoundSince(std::uintmax_t mark) const {
    std::ifstream in(program_->SoundCapture(), std::ios::binary);
    if (!in) return false;
    in.seekg(std::streamoff(mark & ~std::uintmax_t(1)));
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto sample = std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
      if (std::abs(int(sample)) > 64) return true;
    }
    return false;
  }
  bool HearsSoundWithin(std::uintmax_t mark, milliseconds timeout = 4s) const {
    return WaitUntil([&] { return SoundSince(mark); }, timeout);
  }
  bool StaysSilent(milliseconds span = 1200ms) const {
    const std::uintmax_t mark = SoundMark();
    std::this_thread::sleep_for(span);
    return SoundMark() > mark && !SoundSince(mark);
  }
  // The theme has faded out and nothing else plays.
  bool WaitForSilence() const {
    return WaitUntil([&] { return StaysSilent(700ms); }, 40s);
  }

  // --- Dialogs by keyboard, as a student without a mouse would.
  // A window shown and given the keyboard.
  bool WaitFor(const QString& title, milliseconds timeout = 15s) {
    return server_.WaitForActiveWindow(title, timeout).has_value();
  }
  bool WaitGone(const QString& title, milliseconds timeout = 15s) { return server_.WaitForNoWindow(title, timeout); }

  std::vector<fs::path> Printouts() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(program_->PrintFolder()))
      if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::optional<fs::path> WaitForPrintout(const QString& titlePart) {
    std::optional<fs::path> found;
    WaitUntil(
        [&] {
          for (const fs::path& file : Printouts())
            if (QString::fromStdString(file.filename().string()).contains(titlePart) && fs::file_size(file) > 0)
              found = file;
          return found.has_value();
        },
        30s);
    // The file is complete when its size stays.
    if (found) WaitUntil([&, size = std::uintmax_t(0)]() mutable {
      const auto now = fs::file_size(*found);
      std::this_thread::sleep_for(200ms);
      return now == fs::file_size(*found) && (size = now) > 0;
    }, 10s);
    return found;
  }
  static QString PdfText(const fs::path& file) {
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
    text.waitForFinished(20000);
    return QString::fromUtf8(text.readAllStandardOutput());
  }

  // --- After the run.
  std::map<std::string, QByteArray> DiscBefore() const { return discBefore_; }
  std::map<std::string, QByteArray> StudentsBefore() const { return studentsBefore_; }
  const TTableDump& StudentsAtStart() const { return studentTables_; }
  const TTableDump& ProgressAtStart() const { return progressTables_; }

  void SaveShot(const char* what) {
    server_.SaveScreenshot(QString("/tmp/e2e-server-") + case_.Name + "-" + what + ".png");
  }

 private:
  static std::vector<QPoint> Centres(std::vector<QPoint> places, QSize size) {
    std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    for (QPoint& p : places) p += QPoint(size.width() / 2, size.height() / 2);
    return places;
  }

  TRunCase case_;
  TXServer server_;
  TSampleDisc disc_;
  std::unique_ptr<TProgramRun> program_;
  std::optional<unsigned long> window_;
  int class_ = 2;
  bool deepColour_ = true;
  std::vector<QPoint> chapterButtons_;
  QPoint origin_, park_;
  std::map<std::string, QByteArray> discBefore_, studentsBefore_;
  TTableDump studentTables_, progressTables_;
};

// The student of each way, as the program must record and print them.
struct TStudent {
  std::string First, Last;
  int Number, Internal;
  QString Printed;  // the name on the progress report
};

TStudent ExpectedStudent(TStudentWay way) {
  switch (way) {
    case TStudentWay::FromList: return {"Annabelle-Josep", "Pkryzmf", 0, 3, "Annabelle-Josep Pkryzmf"};
    case TStudentWay::New: return {"Ada", "Lovelace", 1815, 1, "Ada Lovelace"};
    case TStudentWay::BuiltIn: break;
  }
  return {"unknown", "unknown", 0, 0, "Unknown Student"};
}

char WrongLetter(const makedisc::Question& q) {
  if (q.choices == 0) {
    const std::string pair = q.rightAnswer == 'T' || q.rightAnswer == 'F' ? "TF" : "YN";
    return pair[pair[0] == q.rightAnswer ? 1 : 0];
  }
  return q.rightAnswer == 'A' ? 'B' : 'A';
}

void PrintTo(const TRunCase& c, std::ostream* out) { *out << c.Name; }

class StudentRunE2E : public ::testing::TestWithParam<TRunCase> {};

TEST_P(StudentRunE2E, AStudentsWholeRun) {
  TStudentRun run(GetParam());
  const TRunCase& c = run.Case();
  TXServer& x = run.Server();
  ASSERT_TRUE(run.Prepare());
  const bool sound = !c.NoSound;
  const makedisc::Lesson& lesson = CourseLesson(c.Chapter, c.Lesson);
  const std::size_t lessonCount = makedisc::CourseChapters()[std::size_t(c.Chapter - 1)].lessons.size();
  const TStudent student = ExpectedStudent(c.Way);
  const bool is16 = QString(c.Program).contains("16");

  // Start: the splash picture with its theme, then the main window at the working
  // size, filling the screen of its class.
  run.Start();
  ASSERT_TRUE(run.Program().Started());
  EXPECT_TRUE(run.SawSplash()) << "no splash picture seen";
  ASSERT_TRUE(run.WaitForMainWindow()) << run.Program().Output().toStdString();
  if (sound) {
    EXPECT_TRUE(run.HearsSoundWithin(0, 5s)) << "no theme music";
  }
  const layout::TSize working = layout::WindowSizes[run.Class()];
  EXPECT_TRUE(WaitUntil([&] { return x.FrameGeometry(run.Window()) == QRect(0, 0, working.Width, working.Height); }, 10s))
      << "frame " << x.FrameGeometry(run.Window()).width() << " x " << x.FrameGeometry(run.Window()).height();
  ASSERT_TRUE(run.FindChapterMenu()) << (run.SaveShot("menu"), "chapter menu not found");
  if (sound) {
    EXPECT_TRUE(run.WaitForSilence()) << "the theme does not fade out";
  }

  // A chapter, its lessons, a lesson: the student is asked for.
  run.Click(run.ChapterButton(c.Chapter));
  std::vector<QPoint> lessons = run.WaitForLessonButtons(lessonCount);
  ASSERT_EQ(lessons.size(), lessonCount) << (run.SaveShot("lessons"), "lesson buttons");
  run.Click(lessons[std::size_t(c.Lesson - 1)]);
  switch (c.Way) {
    case TStudentWay::FromList:
      ASSERT_TRUE(run.WaitFor("^Choose Your Name$")) << (run.SaveShot("list"), "");
      x.Key("Return");  // Select Current: the first row in first-last order
      break;
    case TStudentWay::New:
      ASSERT_TRUE(run.WaitFor("^New Student Info$")) << (run.SaveShot("new"), "");
      x.Type("Ada");
      x.Key("Tab");
      x.Type("Lovelace");
      x.Key("Tab");
      x.Type("1815");
      x.Key("Return");
      break;
    case TStudentWay::BuiltIn:
      ASSERT_TRUE(run.WaitFor("^New Student Info$")) << (run.SaveShot("new"), "");
      x.Key("Escape");
      break;
  }
  const QString lessonTitle = QString("^Ferrovane,  Chapter %1, Lesson %2\\.$").arg(c.Chapter).arg(c.Lesson);
  ASSERT_TRUE(run.WaitFor(lessonTitle)) << (run.SaveShot("lesson"), "");

  // The lesson opens on its tutorial; the question page shows the first question.
  const QImage tutorial = run.Settled(run.TextView());
  run.Click(run.PageButton(0));
  const QImage firstQuestion = run.WaitForChange(run.QuestionView(), run.Shot(run.QuestionView()));
  const QImage firstLed = run.Shot(run.Led());
  const QImage previousOff = run.Shot(run.Previous());
  const QImage nextOn = run.Shot(run.Next());

  // The solution is refused until the question has been tried.
  run.Click(run.PageButton(1));
  EXPECT_TRUE(run.WaitFor("^Answer the Question Before Viewing the Solution!$")) << (run.SaveShot("refusal"), "");
  x.Key("Return");
  EXPECT_TRUE(run.WaitGone("^Answer the Question Before Viewing the Solution!$"));
  EXPECT_EQ(run.Settled(run.QuestionView()), firstQuestion) << "the question page did not stay";

  // The spoken instruction.
  if (sound && lesson.questions[0].choices != 3) {
    const auto mark = run.SoundMark();
    run.Click(run.Instructions());
    EXPECT_TRUE(run.HearsSoundWithin(mark)) << "no spoken instruction";
    EXPECT_TRUE(run.WaitForSilence());
  }

  // Every question: a wrong answer turns red, the right one green; the last is right at
  // once. Next walks on; at the last question Next keeps it and turns itself off.
  std::vector<QImage> questions;
  for (std::size_t i = 0; i < lesson.questions.size(); ++i) {
    const makedisc::Question& q = lesson.questions[i];
    if (i > 0) {
      run.Click(run.Next());
      questions.push_back(run.WaitForChange(run.QuestionView(), questions.back()));
    } else {
      questions.push_back(firstQuestion);
    }
    const QRect right = run.AnswerButton(q, q.rightAnswer);
    if (i + 1 < lesson.questions.size()) {
      const QRect wrong = run.AnswerButton(q, WrongLetter(q));
      const auto mark = run.SoundMark();
      run.Click(wrong);
      EXPECT_TRUE(run.WaitForTint(wrong, TStudentRun::TTint::Red)) << (run.SaveShot("wrong"), "question ") << i;
      if (sound && i == 0) {
        EXPECT_TRUE(run.HearsSoundWithin(mark)) << "no wrong-answer sound";
      }
    }
    const auto mark = run.SoundMark();
    run.Click(right);
    EXPECT_TRUE(run.WaitForTint(right, TStudentRun::TTint::Green)) << (run.SaveShot("right"), "question ") << i;
    if (sound && i == 0) {
      EXPECT_TRUE(run.HearsSoundWithin(mark)) << "no right-answer sound";
    }
    if (i == 0) {
      // Once tried, the solution and the tutorial open.
      run.Click(run.PageButton(1));
      const QImage solution = run.WaitForChange(run.TextView(), run.Shot(run.TextView()));
      EXPECT_TRUE(x.Windows("^Answer the Question").empty());
      EXPECT_NE(solution, tutorial);
      run.Click(run.PageButton(2));
      EXPECT_EQ(run.WaitForChange(run.TextView(), solution), tutorial);
      run.Click(run.PageButton(0));
      EXPECT_EQ(run.WaitForChange(run.QuestionView(), run.Shot(run.QuestionView())), firstQuestion);
      // The chapter's, the lesson's and the tutorial's videos, where the course has them,
      // each with its sound, each closed by Esc.
      const bool videos[] = {true, !lesson.video.empty(), !lesson.tutorials[std::size_t(q.tutorial)].video.empty()};
      const char* titles[] = {"^Chapter Introduction Video$", "^Lesson Introduction Video$", "^Tutorial Video$"};
      for (int kind = 0; kind < 3; ++kind) {
        if (!videos[kind]) continue;
        const auto heard = run.SoundMark();
        run.Click(run.VideoButton(kind));
        EXPECT_TRUE(run.WaitFor(titles[kind])) << (run.SaveShot("video"), titles[kind]);
        if (sound) {
          EXPECT_TRUE(run.HearsSoundWithin(heard, 8s)) << "no sound with " << titles[kind];
        }
        x.Key("Escape");
        EXPECT_TRUE(run.WaitGone(titles[kind]));
      }
    }
  }
  const QImage nextBeforeEnd = run.Shot(run.Next());
  EXPECT_EQ(nextBeforeEnd, nextOn) << "Next is off before the end was tried";
  run.Click(run.Next());
  EXPECT_EQ(run.Settled(run.QuestionView()), questions.back()) << "Next left the last question";
  EXPECT_NE(run.Shot(run.Next()), nextOn) << "Next stays on at the end";
  for (std::size_t i = lesson.questions.size() - 1; i-- > 0;) {
    run.Click(run.Previous());
    EXPECT_EQ(run.WaitForChange(run.QuestionView(), questions[i + 1]), questions[i]) << "question " << i;
  }
  EXPECT_EQ(run.Shot(run.Led()), firstLed);
  run.Click(run.Previous());
  EXPECT_EQ(run.Settled(run.QuestionView()), firstQuestion) << "Previous left the first question";
  EXPECT_EQ(run.Shot(run.Previous()), previousOff) << "Previous stays on at the start";
  // An answer after the right one changes nothing.
  EXPECT_GT(run.TintedPixels(run.AnswerButton(lesson.questions[0], lesson.questions[0].rightAnswer),
                             TStudentRun::TTint::Green), 20);

  // Exit: back to the lessons menu of the chapter; one progress record.
  run.Click(run.Exit());
  ASSERT_TRUE(run.WaitFor("^Voltaine, Ferrovane$")) << (run.SaveShot("exit"), "");
  EXPECT_EQ(run.WaitForLessonButtons(lessonCount).size(), lessonCount);
  const int count = int(lesson.questions.size());
  std::vector<TRecord> visits = {ProgressRecord(student.Internal, c.Chapter, c.Lesson, count, count, 1)};

  // The three sound options off: a wrong answer and the buttons' clicks are silent; a
  // second visit of one wrong answer is recorded too. Then all on again.
  if (sound) {
    for (const char* item : {"c", "i", "b"}) {
      x.Key("alt+o");
      x.Key(item);
    }
    run.Click(lessons[std::size_t(c.Lesson - 1)]);
    ASSERT_TRUE(run.WaitFor(lessonTitle));
    run.Click(run.PageButton(0));
    std::this_thread::sleep_for(500ms);
    const QRect wrong = run.AnswerButton(lesson.questions[0], WrongLetter(lesson.questions[0]));
    const auto mark = run.SoundMark();
    run.Click(wrong);
    EXPECT_TRUE(run.WaitForTint(wrong, TStudentRun::TTint::Red));
    run.Click(run.Next());
    std::this_thread::sleep_for(1000ms);
    EXPECT_FALSE(run.SoundSince(mark)) << "a sound played with the sound options off";
    run.Click(run.Exit());
    ASSERT_TRUE(run.WaitFor("^Voltaine, Ferrovane$"));
    visits.push_back(ProgressRecord(student.Internal, c.Chapter, c.Lesson, 1, 0, 0));
    for (const char* item : {"c", "i", "b"}) {
      x.Key("alt+o");
      x.Key(item);
    }
  }
  // Back to the chapter menu.
  const auto back = run.ReturnButton();
  ASSERT_TRUE(back) << (run.SaveShot("return"), "no return button");
  run.Click(*back);
  EXPECT_TRUE(WaitUntil([&] { return run.WaitForLessonButtons(0).empty(); }, 5s));

  // Print Contents of the lesson: its tutorial and its questions with solutions.
  x.Key("ctrl+p");
  ASSERT_TRUE(run.WaitFor("^Print Options$")) << (run.SaveShot("print"), "");
  x.Key("Tab");
  x.Key("space");  // Print One Chapter Only, its number
  x.Key("ctrl+a");
  x.Type(QString::number(c.Chapter));
  x.Key("Tab");
  x.Key("Tab");
  x.Key("space");  // Print One Lesson Only, its number
  x.Key("ctrl+a");
  x.Type(QString::number(c.Lesson));
  x.Key("Tab");
  x.Key("space");  // no table of contents
  x.Key("Return");
  EXPECT_TRUE(run.WaitFor("^Printout Saved as PDF$", 30s)) << (run.SaveShot("pdfbox"), "");
  x.Key("Return");
  const QString where = QString("Chapter %1 Lesson %2").arg(c.Chapter).arg(c.Lesson);
  const auto tutorialPrintout = run.WaitForPrintout("Tutorials");
  const auto questionPrintout = run.WaitForPrintout("Questions and Solutions");
  ASSERT_TRUE(tutorialPrintout && questionPrintout) << (run.SaveShot("printouts"), "");
  EXPECT_TRUE(QString::fromStdString(tutorialPrintout->filename().string()).contains(where));
  const QString tutorialText = TStudentRun::PdfText(*tutorialPrintout).simplified();
  for (const makedisc::Tutorial& t : lesson.tutorials) EXPECT_TRUE(tutorialText.contains(Plain(t.title))) << t.title;
  const QString questionText = TStudentRun::PdfText(*questionPrintout).simplified();
  for (const makedisc::Question& q : lesson.questions) {
    EXPECT_TRUE(questionText.contains(Plain(q.stem).left(40))) << q.stem;
    EXPECT_TRUE(questionText.contains(Plain(q.solution[0]).left(30))) << q.solution[0];
  }
  EXPECT_EQ(run.Printouts().size(), 2u) << "only the two printouts of the lesson";
  EXPECT_TRUE(run.WaitGone("^Print Options$"));
  ASSERT_TRUE(run.WaitFor("^Voltaine, Ferrovane$"));

  // Print Progress: the student's report.
  x.Key("F10");
  ASSERT_TRUE(run.WaitFor("^Student Progress Report$")) << (run.SaveShot("report"), "");
  x.Key("alt+p");
  const auto report = run.WaitForPrintout("Student Progress Report");
  ASSERT_TRUE(report);
  const QString reportText = TStudentRun::PdfText(*report);
  EXPECT_TRUE(reportText.contains(QRegularExpression("Student Name: +" + QRegularExpression::escape(student.Printed) + "\n")))
      << reportText.toStdString();
  const auto row = [&](int answered, int right, int firstTry, const QString& first, const QString& final) {
    return QRegularExpression(QString("\\n +3 +%1 +%2 +%3 +%4 +%5 +%6 +%7 +\\d\\d/\\d\\d/\\d{4}")
                                  .arg(c.Chapter).arg(c.Lesson).arg(answered).arg(right).arg(firstTry)
                                  .arg(QRegularExpression::escape(first), QRegularExpression::escape(final)));
  };
  const QString firstScore = QString::number(int(100.0 / count + 0.5)) + "%";
  EXPECT_TRUE(reportText.contains(row(count, count, 1, firstScore, "100%"))) << reportText.toStdString();
  if (sound) {
    EXPECT_TRUE(reportText.contains(row(1, 0, 0, "0%", "0%"))) << reportText.toStdString();
  }
  x.Key("alt+x");
  EXPECT_TRUE(run.WaitGone("^Student Progress Report$"));
  ASSERT_TRUE(run.WaitFor("^Voltaine, Ferrovane$"));

  // Help, About: the credits in place of the versions and back, the system's window.
  x.Key("alt+h");
  x.Key("a");
  const QString about = is16 ? "^About 16-Bit Voltaine$" : "^About 32-Bit Voltaine$";
  const auto aboutBox = x.WaitForActiveWindow(about, 15s);
  ASSERT_TRUE(aboutBox) << (run.SaveShot("about"), "");
  std::this_thread::sleep_for(500ms);
  const QRect aboutArea = x.ClientGeometry(*aboutBox);
  const QImage versions = run.Shot(aboutArea);
  x.Key("Tab");
  x.Key("space");  // Credits
  const QImage credits = run.WaitForChange(aboutArea, versions);
  EXPECT_NE(credits, versions);
  x.Key("space");  // Credits again: the versions
  run.WaitForChange(aboutArea, credits);
  x.Key("Tab");
  x.Key("space");  // Sys Info
  EXPECT_TRUE(run.WaitFor("^System Information$")) << (run.SaveShot("sysinfo"), "");
  x.Key("Return");
  EXPECT_TRUE(run.WaitGone("^System Information$"));
  ASSERT_TRUE(run.WaitFor(about));
  x.Key("Tab");
  x.Key("space");  // OK
  EXPECT_TRUE(run.WaitGone(about));
  ASSERT_TRUE(run.WaitFor("^Voltaine, Ferrovane$"));

  // File, Exit.
  x.Key("alt+f");
  x.Key("x");
  ASSERT_TRUE(run.Program().WaitForExit(20s)) << (run.SaveShot("end"), "still running");
  EXPECT_EQ(run.Program().ExitCode(), 0) << run.Program().Output().toStdString();
  if (!sound) {
    EXPECT_FALSE(run.SoundSince(0)) << "a sound reached the device with the no-sound switch";
  }
  if (HasFailure()) run.SaveShot("failure");

  // The student tables hold what the server did, and their tags list every record.
  const TTableDump students = DumpTable(run.Disc().Students() / "STUDENTS.DBF");
  std::vector<TRecord> expectedStudents = run.StudentsAtStart().Records;
  if (c.Way == TStudentWay::New)
    expectedStudents.push_back({{"C_FRSTNAME", student.First}, {"C_LASTNAME", student.Last},
                                {"I_STDNTNUM", std::to_string(student.Number)}, {"I_INTERNAL", "1"}});
  EXPECT_EQ(students.Records, expectedStudents);
  ExpectStudentTags(students);
  const TTableDump progress = DumpTable(run.Disc().Students() / "PROGRESS.DBF");
  std::vector<TRecord> expectedProgress = run.ProgressAtStart().Records;
  expectedProgress.insert(expectedProgress.end(), visits.begin(), visits.end());
  EXPECT_EQ(progress.Records, expectedProgress);
  ExpectProgressTags(progress);

  // Nothing else changed: the disc not at all, the student folder only in the two
  // tables (and the engine's journals beside them); the printouts' files are gone.
  EXPECT_EQ(FileDigests(run.Disc().Disc()), run.DiscBefore());
  std::map<std::string, QByteArray> folder = FileDigests(run.Disc().Students());
  std::map<std::string, QByteArray> before = run.StudentsBefore();
  for (auto* files : {&folder, &before})
    std::erase_if(*files, [](const auto& file) {
      return QString::fromStdString(file.first).contains(QRegularExpression("^(STUDENTS|PROGRESS)\\.(DBF|NSX|JNL)$"));
    });
  EXPECT_EQ(folder, before);
}

constexpr TScreenSize Large{1024, 768, 24};

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, StudentRunE2E,
    ::testing::Values(
        TRunCase{"SCOLAR32_FromList", "PROG32/SCOLAR32", Large, "", TStudentWay::FromList, 2, 2, false},
        TRunCase{"SCOLAR32_NewStudent", "PROG32/SCOLAR32", Large, "", TStudentWay::New, 1, 1, false},
        TRunCase{"SCOLAR32_BuiltIn", "PROG32/SCOLAR32", Large, "", TStudentWay::BuiltIn, 3, 4, false},
        TRunCase{"SCOLAR16_FromList", "PROG16/SCOLAR16", Large, "", TStudentWay::FromList, 4, 3, false},
        TRunCase{"SCOLAR16_NewStudent", "PROG16/SCOLAR16", Large, "", TStudentWay::New, 5, 1, false},
        TRunCase{"SCOLAR16_BuiltInNoSound", "PROG16/SCOLAR16", Large, "", TStudentWay::BuiltIn, 1, 1, true},
        TRunCase{"SCOLAR32_640x480", "PROG32/SCOLAR32", {640, 480, 24}, "", TStudentWay::New, 2, 1, false},
        TRunCase{"SCOLAR32_800x600_256Colours", "PROG32/SCOLAR32", {800, 600, 24}, "800x600x8",
                     TStudentWay::BuiltIn, 4, 1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A second copy started while the first runs waits for it, then ends without a
// window of its own; the first goes on.
TEST(SecondCopyE2E, WaitsThenEndsWhileTheFirstRuns) {
  TCourseStart start;
  ASSERT_EQ(start.Failure(), "");
  const TXServer& server = start.Server();
  TProgramRun& first = start.Program();

  QProcessEnvironment sameUser;
  sameUser.insert("XDG_RUNTIME_DIR", QString::fromStdString(first.RuntimeFolder().string()));
  const auto started = std::chrono::steady_clock::now();
  TProgramRun second(server, start.Disc(), "PROG32/SCOLAR32", {}, sameUser);
  ASSERT_TRUE(second.Started());
  bool oneWindow = true;
  const bool ended = WaitUntil(
      [&] {
        oneWindow = oneWindow && server.Windows("^Voltaine, Ferrovane$").size() <= 1;
        return second.WaitForExit(200ms);
      },
      30s);
  EXPECT_TRUE(ended);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 5500ms) << "the second copy did not wait";
  EXPECT_TRUE(oneWindow) << "the second copy showed a main window";
  EXPECT_TRUE(first.Running());
  ASSERT_TRUE(server.WaitForActiveWindow("^Voltaine, Ferrovane$"));
  server.Key("alt+F4");
  EXPECT_TRUE(first.WaitForExit(20s));
  EXPECT_EQ(first.ExitCode(), 0);
}

}  // namespace
