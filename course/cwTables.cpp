/*
 * Keeps the course's database tables and what is built on them: memo, image and sound loading,
 * lesson scoring and the choice of a student. CreateCourseTables() makes the table triples, the
 * Open functions open them, and the rest works on the current record of these shared globals, so a
 * seek or scope in one function affects the next reader. Moving to another question makes
 * TRelationSimulator scope the instruction, solution and tutorial tables, and a change of
 * instruction scopes the audio table. TStudentInfo settles who the student is, and TScoreKeeper
 * gathers answers in memory until WriteProgress() appends the totals.
 */
#include "course/cwTables.h"

#include <QImage>
#include <QString>
#include <filesystem>
#include <optional>
#include <system_error>

#include "course/cwMain.h"
#include "course/cwStdnts.h"
#include "course/cwStudnt.h"
#include "media/SoundSys.h"
#include "platform/dates/Dates.h"
#include "platform/gdi/Bitmap.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/sysutils/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "startup/ColorDepth.h"
#include "startup/DiscLocator.h"
#include "startup/MsgPump.h"
#include "startup/ProgPalette.h"
#ifdef SCOLAR16
#include "platform/mss/Mss.h"
#endif

std::unique_ptr<xbase::TApolloEnv> ApolloEnv;
TTableTriple LessonsTable, QuestionTable, TutorialTable, SolutionTable, InstructTable, AudioTable,
    ImagesTable, StudentsTable, ProgressTable;
bool TableOpenHourglass = true;
TRelationSimulator* RelationSimulator = nullptr;
TScoreKeeper* ScoreKeeper = nullptr;

// Defined here, where the xbase types are complete, because the unique_ptr members need that to
// delete their objects.
TTableTriple::TTableTriple() = default;
TTableTriple::~TTableTriple() = default;
TTableTriple::TTableTriple(TTableTriple&&) noexcept = default;
TTableTriple& TTableTriple::operator=(TTableTriple&&) noexcept = default;

namespace {

bool Terminated() { return vcl::Application->Terminated(); }

// The 16-bit sound library needs its service call while long work holds the thread.
void ServiceSound() {
#ifdef SCOLAR16
  mss::AIL_SERVE();
#endif
}

void PumpAndService() {
  ServiceSound();
  PumpMessages();
}

std::string Decimal(int32_t number) { return std::to_string(number); }

void ScopeTo(TTableTriple& table, int32_t number) {
  table.Apollo->SetScope(Decimal(number), std::nullopt);
}

int32_t IntegerField(TTableTriple& table, const char* field) {
  return table.Table->FieldByName(field).AsInteger();
}

// The current record's memo, read as the raw bytes of its stored length.
void ReadMemo(TTableTriple& table, const char* field, vcl::TMemoryStream& stream) {
  // The stream gets its size first so that Memory() has room for the whole memo. An empty memo
  // leaves an empty stream, and no blob is fetched.
  const uint32_t length = table.Apollo->GetBlobLength(field);
  stream.SetSize(length);
  if (length > 0) table.Apollo->GetBlob(field, stream.Memory(), length);
}

// A null folder keeps the one set by CreateTableTriple(). Folder, file and index have to be set
// before Open(). Whatever std::exception arises on the way, message handling included, leaves as
// EDbfOpenError with the caller's text and the cause.
void OpenTable(TTableTriple& table, const std::string* folder, const std::string& tag,
               const std::string& file, const std::string& failure) {
  try {
    PumpAndService();
    if (folder) table.Table->SetDatabaseName(*folder);
    table.Table->SetTableName(file);
    table.Table->SetIndexName(tag);
    table.Table->Open();
    if (TableOpenHourglass) vcl::Screen().SetCursor(vcl::crHourGlass);
    PumpAndService();
    table.Apollo->SetTranslate(false);
  } catch (const std::exception& caught) {
    throw EDbfOpenError(failure, caught);
  }
}

void CloseIfOpen(TTableTriple& table) {
  if (table.Exists() && table.Table->Active()) CloseTableTriple(table);
}

void LoadAnswerSound(int32_t wave, TMemStreamSample* sample) {
  LoadAudioWave(wave, sample->Stream());
  PumpAndService();
  sample->Load();
}

bool AnswerSoundsWanted() {
#ifdef SCOLAR16
  if (NoSound) return false;
#endif
  return SoundSystem != nullptr;
}

// What each viewer tag loads.
struct TMemoSource {
  TTableTriple* Table;
  const char* Field;
  const char* Kind;
  std::optional<int> FixedIndex;  // magnification index whatever size is asked
};

// The viewer's Tag picks the table and memo field. With size index 3, tag 211 still uses index 1,
// while 222, 233 and 244 use 3.
std::optional<TMemoSource> MemoSourceFor(int tag) {
  switch (tag) {
    case 211: return TMemoSource{&InstructTable, "M_INSTTEXT", "Instruction", 1};
    case 222: return TMemoSource{&QuestionTable, "M_QUESTANS", "Question", std::nullopt};
    case 233: return TMemoSource{&SolutionTable, "M_SOLVETXT", "Solution", std::nullopt};
    case 244: return TMemoSource{&TutorialTable, "M_TUTORTXT", "Tutorial", std::nullopt};
    default: return std::nullopt;
  }
}

// Appends one record filled by `fill`: it reaches the file whole, or not at all.
template <class Fill>
void AppendRecord(TTableTriple& table, Fill fill) {
  // Post() is inside the try as well, so a write that fails is cancelled like a fill that fails,
  // and the caller gets the exception.
  table.Table->Append();
  try {
    fill(*table.Apollo);
    table.Table->Post();
  } catch (...) {
    table.Table->Cancel();
    throw;
  }
}

// Holds a shared table's lock for one scope.
class TableLock {
 public:
  explicit TableLock(TTableTriple& table) : apollo_(*table.Apollo) { apollo_.LockTable(); }
  // A destructor must not let an exception out, least of all while another one is unwinding, so
  // this kind is caught here.
  ~TableLock() {
    try {
      apollo_.UnlockTable();
    } catch (const xbase::EApolloError&) {
      // the table was closed meanwhile, and its lock with it
    }
  }
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;

 private:
  xbase::TApollo& apollo_;
};

constexpr size_t MemoMessageLength = 99;
constexpr int PaletteDeviceMaxClass = 4;

}  // namespace

// --- Creating, opening and closing

TTableTriple CreateTableTriple(const std::string& folder) {
  // Apollo works through Source and Source through Table, by raw pointers. Moving the triple moves
  // the unique_ptrs but not the objects, so this wiring holds after the return.
  TTableTriple triple;
  triple.Table = std::make_unique<xbase::TTable>();
  triple.Table->SetDatabaseName(folder);
  triple.Table->SetTableType(xbase::ttSXNSX);
  triple.Table->SetExclusive(false);
  triple.Table->SetReadOnly(true);
  triple.Source = std::make_unique<xbase::TDataSource>();
  triple.Source->SetDataSet(triple.Table.get());
  triple.Source->SetAutoEdit(false);
  triple.Apollo = std::make_unique<xbase::TApollo>();
  triple.Apollo->SetDataSource(triple.Source.get());
  return triple;
}

void CreateCourseTables(QObject* owner) {
  ApolloEnv = std::make_unique<xbase::TApolloEnv>();
  ApolloEnv->SetErrorLevel(1);
  for (TTableTriple* table : {&LessonsTable, &QuestionTable, &TutorialTable, &SolutionTable,
                              &InstructTable, &AudioTable, &ImagesTable}) {
    *table = CreateTableTriple(DiscRoot);
  }
  StudentsTable = CreateTableTriple(StudentFolder);
  ProgressTable = CreateTableTriple(StudentFolder);
  RelationSimulator = new TRelationSimulator(owner);
  // Qt deletes RelationSimulator as the owner's child, so the pointer is just cleared. The audio
  // routines go first, and StudentsTable goes before the environment it was made under.
  QObject::connect(owner, &QObject::destroyed, [] {
    AudioWaveRoutines = {};
    RelationSimulator = nullptr;
    StudentsTable = TTableTriple();
    ApolloEnv.reset();
  });
  AudioWaveRoutines = {AudioCurrentWaveNum, AudioSeekWave, AudioReadWave};
}

void OpenCourseTable(TTableTriple& table, const std::string* folder, const std::string& tag,
                     const std::string& file) {
  OpenTable(table, folder, tag, file,
            "Unable to open " + file + ".  Usually caused by a dirty CD-ROM disc or drive.");
}

void OpenStudentTable(TTableTriple& table, const std::string* folder, const std::string& tag,
                      const std::string& file) {
  OpenTable(table, folder, tag, file,
            "Unable to open " + file +
                ".  Usually caused by a corrupted file, or a file from an older version.");
}

// The tag decides what a seek or scope number means: LESSONS.DBF goes by chapter, TUTORIAL.DBF by
// tutorial number, AUDIO.DBF by wave number. The null folder leaves DiscRoot in force.
void OpenLessonsTable() { OpenCourseTable(LessonsTable, nullptr, "CHAPTERNUM", "LESSONS.DBF"); }
void OpenQuestionTable() { OpenCourseTable(QuestionTable, nullptr, "CHAPTERNUM", "QUESTION.DBF"); }
void OpenTutorialTable() { OpenCourseTable(TutorialTable, nullptr, "TUTORIALNO", "TUTORIAL.DBF"); }
void OpenSolutionTable() { OpenCourseTable(SolutionTable, nullptr, "SOLUTIONNO", "SOLUTNS.DBF"); }
void OpenInstructTable() { OpenCourseTable(InstructTable, nullptr, "INSTRUCTNO", "INSTRUCT.DBF"); }
void OpenAudioTable() { OpenCourseTable(AudioTable, nullptr, "WAVENUMBER", "AUDIO.DBF"); }
void OpenImagesTable() { OpenCourseTable(ImagesTable, nullptr, "IMAGENUM", "IMAGES.DBF"); }

void OpenStudentsTable() {
  StudentsTable.Table->SetReadOnly(false);
  OpenStudentTable(StudentsTable, &StudentFolder, "FIRSTLAST", "STUDENTS.DBF");
}

void OpenProgressTable() {
  ProgressTable.Table->SetReadOnly(false);
  OpenStudentTable(ProgressTable, &StudentFolder, "DATECHAP", "PROGRESS.DBF");
}

void OpenCourseTables() {
  ServiceSound();
  // The audio table is opened twice: here for the two answer sounds, then again in the loop.
  // Close() on the Table alone keeps the triple, which the second open needs.
  OpenAudioTable();
  if (Terminated()) return;
  if (AnswerSoundsWanted()) {
    LoadAnswerSound(2, SoundSystem->RightAnswerSample());
    LoadAnswerSound(3, SoundSystem->WrongAnswerSample());
  }
  PumpAndService();
  AudioTable.Table->Close();
  PumpAndService();
  QuestionTable.Source->OnDataChange = [](xbase::TDataSource* sender, xbase::TField* field) {
    RelationSimulator->QuestionChanged(sender, field);
  };
  PumpAndService();
  InstructTable.Source->OnDataChange = [](xbase::TDataSource* sender, xbase::TField* field) {
    RelationSimulator->InstructionChanged(sender, field);
  };
  PumpAndService();
  // A table whose hook scopes others opens after them: audio before instructions, and
  // instructions, solutions and tutorials before questions. Another order could scope a table that
  // is not open yet.
  for (void (*open)() : {OpenLessonsTable, OpenAudioTable, OpenInstructTable, OpenSolutionTable,
                         OpenTutorialTable, OpenQuestionTable, OpenImagesTable}) {
    open();
    if (Terminated()) return;
  }
}

void OpenStudentTables() {
  ServiceSound();
  OpenStudentsTable();
  if (!Terminated()) OpenProgressTable();
}

// Taken down in the reverse of the wiring, so nothing is left pointing at a freed object.
// Afterwards the triple is empty and needs CreateTableTriple() before another open.
void CloseTableTriple(TTableTriple& table) {
  table.Apollo.reset();
  table.Source.reset();
  table.Table->Close();
  table.Table.reset();
}

void CloseLessonsTable() { CloseIfOpen(LessonsTable); }
void CloseQuestionTable() { CloseIfOpen(QuestionTable); }
void CloseTutorialTable() { CloseIfOpen(TutorialTable); }
void CloseSolutionTable() { CloseIfOpen(SolutionTable); }
void CloseInstructTable() { CloseIfOpen(InstructTable); }
void CloseAudioTable() { CloseIfOpen(AudioTable); }
void CloseImagesTable() { CloseIfOpen(ImagesTable); }
void CloseProgressTable() { CloseIfOpen(ProgressTable); }

// --- Operations of the other units

void LoadImageRecord(int32_t number, gdi::TBitmap& graphic) {
  if (Terminated()) return;
  ImagesTable.Apollo->Seek(Decimal(number));
  vcl::TMemoryStream stream;
  ReadMemo(ImagesTable, "M_IMAGEBMP", stream);
  if (GetColorDepthClass() <= PaletteDeviceMaxClass) {
    PatchBitmapColors(stream);
  } else {
    stream.SetPosition(0);
  }
  QImage image;
  if (image.loadFromData(stream.Memory(), static_cast<int>(stream.Size()), "BMP")) {
    graphic.LoadFromImage(image);
  }
}

void QueryLessonQuestions(int32_t chapter, int32_t lesson) {
  // Chapter 3, lesson 2 gives "IX_CHAPNUM=3 .and. IX_SUBNUM=2". GoTop() then stands on the first
  // record that matches.
  QuestionTable.Apollo->Query("IX_CHAPNUM=" + Decimal(chapter) + " .and. " + "IX_SUBNUM" + "=" +
                              Decimal(lesson));
  QuestionTable.Apollo->GoTop();
}

bool SeekTutorial(int32_t number) {
  // QuestionChanged() scopes this table to one tutorial, and a seek would miss numbers outside
  // that. The scope stays lifted afterwards.
  TutorialTable.Apollo->SetScope(std::nullopt, std::nullopt);
  return TutorialTable.Apollo->Seek(Decimal(number));
}

void SaveTutorialText(int32_t number, const std::string& fileName) {
  // A number the table lacks would write whatever record the seek left current.
  if (!SeekTutorial(number))
    throw abc::EOverrideSysError("Tutorial text " + Decimal(number) + " is not in TUTORIAL.DBF.");
  try {
    TutorialTable.Apollo->BlobToFile("M_TUTORTXT", fileName);
  } catch (...) {
    // A file cut short by a full or read-only folder is not left to be printed later.
    std::error_code ignored;
    std::filesystem::remove(fileName, ignored);
    throw;
  }
}

int32_t LessonCount(int32_t chapter) {
  RelationSimulator->ScopeLessons(chapter);
  LessonsTable.Apollo->GoTop();
  return LessonsTable.Apollo->Count();
}

void LoadMemoText(richtext::TUdcMWPStandard& viewer, int sizeIndex) {
  if (Terminated()) return;
  // Becomes the text of the exception, so it is made more exact once kind and length are known: a
  // Question memo of 5120 bytes gives "UDC error loading Question, Size 5120".
  std::string message = "UDC LMFD setting up...";
  try {
    viewer.Clear();
    const std::optional<TMemoSource> source = MemoSourceFor(viewer.Tag);
    TTableTriple& table = source ? *source->Table : QuestionTable;
    const char* field = source ? source->Field : "";
    const std::string kind = source ? source->Kind : "Question (non-valid ID tag )";
    const int magnification =
        source ? MagnificationFor(source->FixedIndex.value_or(sizeIndex)) : 100;
    const uint32_t length = table.Apollo->GetBlobLength(field);
    if (length == 0) return;
    message = ("UDC error loading " + kind + ", Size " + std::to_string(length))
                  .substr(0, MemoMessageLength);
    vcl::TMemoryStream stream;
    ReadMemo(table, field, stream);
    viewer.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(stream.Memory()),
                                    static_cast<qsizetype>(stream.Size())));
    if (viewer.Magnification() != magnification) viewer.SetMagnification(magnification);
    PrepareViewer(viewer, false);
  } catch (const std::exception& caught) {
    throw abc::EOverrideSysError(message, caught);
  }
}

int32_t AudioCurrentWaveNum() { return IntegerField(AudioTable, "IX_WAVENUM"); }

void AudioSeekWave(int32_t number) { AudioTable.Apollo->Seek(Decimal(number)); }

void AudioReadWave(vcl::TMemoryStream& stream) { ReadMemo(AudioTable, "M_WAVEFILE", stream); }

// The read takes the current record, so the seek has to come first.
void LoadAudioWave(int32_t number, vcl::TMemoryStream& stream) {
  AudioSeekWave(number);
  AudioReadWave(stream);
}

// --- Relation simulator

TRelationSimulator::TRelationSimulator(QObject* owner) : QObject(owner) {}

// Runs when the current question record changes. A number equal to the one shown leaves its table
// alone: with ShownInstruction 12, a question with instruction 12 keeps the scope and one with 13
// scopes InstructTable to 13.
void TRelationSimulator::QuestionChanged(xbase::TDataSource*, xbase::TField*) {
  CurrentInstruction = IntegerField(QuestionTable, "IX_INSTNUM");
  if (CurrentInstruction != ShownInstruction) ScopeTo(InstructTable, CurrentInstruction);
  CurrentSolution = IntegerField(QuestionTable, "IX_SOLTNUM");
  if (CurrentSolution != ShownSolution) ScopeTo(SolutionTable, CurrentSolution);
  CurrentTutorial = IntegerField(QuestionTable, "IX_TUTORNO");
  if (CurrentTutorial != ShownTutorial) ScopeTo(TutorialTable, CurrentTutorial);
}

void TRelationSimulator::InstructionChanged(xbase::TDataSource*, xbase::TField*) {
  ScopeTo(AudioTable, IntegerField(InstructTable, "IX_WAVENUM"));
}

void TRelationSimulator::ScopeLessons(int32_t chapter) { ScopeTo(LessonsTable, chapter); }

// --- Student record

TStudentRecord BuiltInStudent() { return {"unknown", "unknown", ssCancelled, 0, 0}; }

// Counts UTF-16 units rather than bytes, so an accented letter of two UTF-8 bytes counts as one
// and is not cut in half. Shorter text comes back whole.
std::string FirstChars(const std::string& text, int count) {
  return QString::fromStdString(text).left(count).toStdString();
}

// --- Score keeper

TScoreKeeper::TScoreKeeper() : answerColors_{ColorTable.Red, ColorTable.Lime} {}

void TScoreKeeper::SetStudent(const TStudentRecord& student) {
  FirstName = FirstChars(student.FirstName, FirstNameLength);
  LastName = FirstChars(student.LastName, LastNameLength);
  StudentNumber = student.StudentNumber;
  InternalNumber = student.InternalNumber;
}

void TScoreKeeper::StartLesson(TScoreInt chapter, TScoreInt lesson, TScoreInt count, char letter) {
  // Old answers go before the count is tested, so after the exception below no question has an
  // answer word.
  FreeAnswers();
  Chapter = chapter;
  Lesson = lesson;
  QuestionCount = count;
  NumAnswered = 0;
  NumRight = 0;
  NumFirstTry = 0;
  // A lesson without questions would need an empty block, which cannot be allocated.
  if (count <= 0) throw sysutils::EOutOfMemory("Unable to allocate requested memory!");
  answers_.assign(static_cast<size_t>(count), 0);
  SetQuestion(1, letter);
}

// The letter is the right answer. Its mark goes in the odd bit beside the letter's own: C has bit
// 4, so bit 5 is set. CurrentQuestion must be set first, as SetBit() works on that question's
// word.
void TScoreKeeper::SetQuestion(TScoreInt number, char letter) {
  CurrentQuestion = number;
  SetBit(LetterBit(letter) + 1);
}

// With C right, a first try of A sets bit 0, finds bit 1 clear and counts as answered only. C then
// sets bit 4, finds bit 5 set and adds to NumRight, but not to NumFirstTry.
bool TScoreKeeper::JudgeAnswer(char letter) {
  if (!CurrentWord()) return false;
  // Read before AnsweredBit is set, or a first try could not be told from a later one.
  const bool answeredBefore = TestBit(AnsweredBit);
  const int tried = LetterBit(letter);
  SetBit(tried);
  SetBit(AnsweredBit);
  const bool right = TestBit(tried + 1);
  if (right) SetBit(AnsweredRightBit);
  if (!answeredBefore) {
    ++NumAnswered;
    if (right) {
      ++NumRight;
      ++NumFirstTry;
    }
  } else if (right) {
    ++NumRight;
  }
  return right;
}

// Blue until the question is answered, and for buttons not tried. A tried button gets the first
// colour, red, when wrong and the second, lime, when right.
gdi::TColor TScoreKeeper::AnswerColor(int buttonIndex) const {
  if (!Answered()) return ColorTable.Blue;
  const int tried = ButtonBit(buttonIndex);
  if (!TestBit(tried)) return ColorTable.Blue;
  return answerColors_[TestBit(tried + 1) ? 1 : 0];
}

void TScoreKeeper::WriteProgress() {
  if (NumAnswered == 0) return;
  const dates::TStDate today = dates::CurrentDate();
  AppendRecord(ProgressTable, [&](xbase::TApollo& apollo) {
    apollo.Replace("I_INTERNAL", xbase::R_INTEGER, InternalNumber);
    apollo.Replace("I_CDNUM", xbase::R_INTEGER, CDNumber);
    apollo.Replace("I_STDATE", xbase::R_INTEGER, today);
    apollo.Replace("I_CHAPNUM", xbase::R_INTEGER, Chapter);
    apollo.Replace("I_SUBNUM", xbase::R_INTEGER, Lesson);
    apollo.Replace("I_ANSWERED", xbase::R_INTEGER, NumAnswered);
    apollo.Replace("I_NUMRIGHT", xbase::R_INTEGER, NumRight);
    apollo.Replace("I_FIRSTTRY", xbase::R_INTEGER, NumFirstTry);
  });
}

// Tried bits are even, leaving the odd bit above each for the right-answer mark. T shares a pair
// with Y and F with N; other characters get 12.
int TScoreKeeper::LetterBit(char letter) {
  switch (letter) {
    case 'A': return 0;
    case 'B': return 2;
    case 'C': return 4;
    case 'D': return 6;
    case 'T':
    case 'Y': return 8;
    case 'F':
    case 'N': return 10;
    default: return 12;
  }
}

// Buttons 0 to 5 land on the bits of A, B, C, D, T/Y and F/N, so button 2 gives 4 like C.
int TScoreKeeper::ButtonBit(int buttonIndex) {
  return buttonIndex >= 0 && buttonIndex <= 5 ? buttonIndex * 2 : 12;
}

uint16_t TScoreKeeper::AnswerWord(int question) const {
  return question >= 1 && question <= static_cast<int>(answers_.size())
             ? answers_[static_cast<size_t>(question - 1)]
             : 0;
}

void TScoreKeeper::SetBit(int bit) {
  if (uint16_t* word = CurrentWord()) *word = static_cast<uint16_t>(*word | (1u << bit));
}

bool TScoreKeeper::TestBit(int bit) const {
  const uint16_t* word = CurrentWord();
  return word && (*word & (1u << bit)) != 0;
}

// CurrentQuestion stays as it is, but with no words left CurrentWord() gives null, so SetBit()
// does nothing and TestBit() returns false.
void TScoreKeeper::FreeAnswers() {
  answers_.clear();
  QuestionCount = 0;
}

uint16_t* TScoreKeeper::CurrentWord() {
  return const_cast<uint16_t*>(std::as_const(*this).CurrentWord());
}

const uint16_t* TScoreKeeper::CurrentWord() const {
  if (CurrentQuestion < 1 || CurrentQuestion > static_cast<int>(answers_.size())) return nullptr;
  return &answers_[static_cast<size_t>(CurrentQuestion - 1)];
}

// --- Student choice

TStudentInfo::TStudentInfo() {
  ClearRecord();
  HighestInternal = ReadHighestInternal();
}

void TStudentInfo::ClearRecord() { record_ = TStudentRecord(); }

// Order 4 puts the highest internal number at the bottom. The call changes the table's order and
// current record, and ChooseStudent() takes a result of 0 as no students yet.
int32_t TStudentInfo::ReadHighestInternal() {
  StudentsTable.Apollo->SetOrder(4);
  StudentsTable.Apollo->GoBottom();
  return IntegerField(StudentsTable, "I_INTERNAL");
}

// The state is tested step by step because each dialog may change it: the list can end in
// ssAddNew, which opens the form, and the form in ssCancelled, which brings in the built-in
// student. A highest number of 0 skips the list.
void TStudentInfo::ChooseStudent(TStudentRecord& student) {
  if (HighestInternal == 0) {
    record_.State = ssAddNew;
  } else {
    ShowStudentList();
  }
  if (record_.State == ssAddNew) ShowNewStudent();
  if (record_.State == ssCancelled) record_ = BuiltInStudent();
  FirstName = FirstChars(record_.FirstName, FirstNameLength);
  LastName = FirstChars(record_.LastName, LastNameLength);
  StudentNumber = record_.StudentNumber;
  InternalNumber = record_.InternalNumber;
  if (record_.State == ssNewSaved) {
    // Another course of the family may have added a student since the choice began:
    // the highest number is read again, and nobody writes before the append.
    const TableLock lock(StudentsTable);
    // With 17 as the highest number on file, the new student gets 18. The number goes into record_
    // too, so the caller receives it.
    HighestInternal = ReadHighestInternal() + 1;
    InternalNumber = HighestInternal;
    record_.InternalNumber = HighestInternal;
    AppendStudent();
  }
  student = record_;
}

void TStudentInfo::ShowStudentList() {
  TFormPickStudent form;
  form.SetStudentRecord(&record_);
  form.ShowModal();
}

void TStudentInfo::ShowNewStudent() {
  TNewStudentForm form;
  form.SetStudentRecord(&record_);
  form.ShowModal();
}

// Writes the members set by ChooseStudent(), which holds the table lock around the call. If it
// throws, the append is cancelled, the lock released and the caller's student not assigned.
void TStudentInfo::AppendStudent() {
  AppendRecord(StudentsTable, [&](xbase::TApollo& apollo) {
    apollo.Replace("C_FRSTNAME", xbase::R_CHAR, FirstName);
    apollo.Replace("C_LASTNAME", xbase::R_CHAR, LastName);
    apollo.Replace("I_STDNTNUM", xbase::R_INTEGER, StudentNumber);
    apollo.Replace("I_INTERNAL", xbase::R_INTEGER, InternalNumber);
  });
}
