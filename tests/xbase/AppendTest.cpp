// Records appended by the engine must read back in key order in every tag, also when
// two programs append to the same table at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <variant>

#include "platform/xbase/Apollo.h"
#include "platform/xbase/NsxIndex.h"
#include "platform/xbase/WorkArea.h"
#include "tests/xbase/TableFiles.h"
#include "tests/xbase/TagOrder.h"

namespace xbase::testing {
namespace {

// Draws a length from 1 to longest, then the letters, of which about one in four is a capital. The
// mixed case matters: a tag on the plain name and one on its upper-case form then sort the same
// records differently. The generator is passed by reference, so each call continues the sequence.
std::string RandomName(std::mt19937& random, int longest) {
  std::uniform_int_distribution<int> length(1, longest), letter(0, 25), upper(0, 3);
  std::string name;
  for (int i = length(random); i > 0; --i) name += static_cast<char>((upper(random) == 0 ? 'A' : 'a') + letter(random));
  return name;
}

// Appends a student as the student dialog does: an empty record posted, then edited.
void AppendStudent(TTable& table, TApollo& apollo, const std::string& first, const std::string& last,
                   std::int32_t number, std::int32_t internal) {
  // The first Post stores a blank record, so the second one changes a record that is already in
  // the tags. Each student thus tests an insert and a move of keys.
  table.Append();
  table.Post();
  table.Edit();
  apollo.Replace("C_FRSTNAME", R_CHAR, first);
  apollo.Replace("C_LASTNAME", R_CHAR, last);
  apollo.Replace("I_STDNTNUM", R_INTEGER, number);
  apollo.Replace("I_INTERNAL", R_INTEGER, internal);
  table.Post();
}

struct OpenTable {
  explicit OpenTable(const std::string& folder, const std::string& file, const std::string& tag) {
    // Folder, file, tag and access are set before Open, and the table, the source and the engine
    // object are linked by then as well.
    table.SetDatabaseName(folder);
    table.SetTableName(file);
    table.SetIndexName(tag);
    table.SetReadOnly(false);
    source.SetDataSet(&table);
    apollo.SetDataSource(&source);
    table.Open();
    // Many appends in a row; whether each reaches the disk is checked elsewhere.
    table.Area().SetSyncWrites(false);
  }
  // Members are destroyed in reverse order, so apollo and source go before the table that they
  // refer to.
  TTable table;
  TDataSource source;
  TApollo apollo;
};

TEST(Append, StudentsAppendedAsTheDialogDoesReadBackInEveryTag) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("STUDENTS");
  {
    // The inner block destroys the table before the tags are checked, so the check reads what the
    // writer left in the files.
    OpenTable students(dir.Path().string(), "STUDENTS.DBF", "FIRSTLAST");
    // The seed is fixed, so every run of the same build appends the same names and a failure can
    // be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i)
      AppendStudent(students.table, students.apollo, RandomName(random, 15), RandomName(random, 25),
                    static_cast<std::int32_t>(random() % 1000), 8 + i);
    // The copied table has 7 students with internal numbers up to 7. The 400 new ones get 8 + 0 to
    // 8 + 399, so both the count and the highest number become 407.
    EXPECT_EQ(students.table.Area().RecordCount(), 407u);
    // The last record in order 4 holds the highest internal number.
    students.apollo.SetOrder(4);
    students.apollo.GoBottom();
    EXPECT_EQ(students.table.FieldByName("I_INTERNAL").AsInteger(), 407);
  }
  ExpectTagsInKeyOrder(path, StudentRules());
}

TEST(Append, ProgressRecordsReadBackInBothTags) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("PROGRESS");
  {
    OpenTable progress(dir.Path().string(), "PROGRESS.DBF", "DATECHAP");
    std::mt19937 random(11);
    // fields[f] and values[f] belong together, so a change of order or number in one array needs
    // the same in the other and in the loop's 8.
    const char* fields[] = {"I_INTERNAL", "I_CDNUM", "I_STDATE", "I_CHAPNUM", "I_SUBNUM", "I_ANSWERED", "I_NUMRIGHT", "I_FIRSTTRY"};
    for (int i = 0; i < 600; ++i) {
      progress.table.Append();
      progress.table.Post();
      progress.table.Edit();
      // The small ranges repeat values often over 600 records, so the tags have to cope with many
      // records that look alike.
      const std::int32_t values[] = {static_cast<std::int32_t>(random() % 9), 3, 155000 + static_cast<std::int32_t>(random() % 90),
                                     1 + static_cast<std::int32_t>(random() % 5), 1 + static_cast<std::int32_t>(random() % 4), 4, 2, 1};
      for (int f = 0; f < 8; ++f) progress.apollo.Replace(fields[f], R_INTEGER, values[f]);
      progress.table.Post();
    }
  }
  ExpectTagsInKeyOrder(path, ProgressRules());
}

TEST(Append, BigTableKeepsItsDescendingAndForTagsInOrder) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("BIG");
  {
    WorkArea big(path, Access::ReadWrite, Sharing::Shared);
    big.SetSyncWrites(false);
    std::mt19937 random(3);
    for (int i = 0; i < 1500; ++i) {
      RecordBuffer record = big.BlankBuffer();
      // A field is looked up by name for each record, and RequireField gives the index that
      // SetField works with.
      big.SetField(record, big.RequireField("NAME"), Value::Char(RandomName(random, 18)));
      big.SetField(record, big.RequireField("CODE"), Value::Number(static_cast<double>(random() % 3000)));
      // The remainder becomes an int before the subtraction, because unsigned arithmetic would
      // wrap below zero. Amounts run from (0 - 1000000) / 100 = -10000.00 to (1999999 - 1000000) /
      // 100 = 9999.99.
      big.SetField(record, big.RequireField("AMOUNT"), Value::Number(static_cast<double>(static_cast<int>(random() % 2000000) - 1000000) / 100));
      // Days stop at 28, so every drawn date exists in every month.
      big.SetField(record, big.RequireField("DAY"), Value::Date(JulianFromYmd(2000 + static_cast<int>(random() % 10), 1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28))));
      // About one record in three is set, so a tag that takes records by this flag leaves out most
      // of them.
      big.SetField(record, big.RequireField("FLAG"), Value::Logical(random() % 3 == 0));
      // Every fifth record gets a memo one byte longer than its number i: 1 byte for i = 0, 6 for
      // i = 5, up to 1496 for i = 1495. The others keep an empty memo.
      if (i % 5 == 0) record.memos[big.RequireField("NOTE")] = std::vector<std::uint8_t>(static_cast<std::size_t>(i + 1), static_cast<std::uint8_t>(i));
      big.Append(record);
      const std::size_t memoLength = i % 5 == 0 ? static_cast<std::size_t>(i + 1) : 0;
      // Memo is read without any move, so Append must leave the new record as the current one.
      EXPECT_EQ(big.Memo(big.RequireField("NOTE")).size(), memoLength);
    }
  }
  ExpectTagsInKeyOrder(path, BigRules());
}

// Starts programs (child processes) that each run the work on the shared table;
// their ids, to wait for.
std::vector<pid_t> StartPrograms(const std::string& path, int count,
                                 const std::function<void(WorkArea& students, int program)>& work) {
  std::vector<pid_t> children;
  for (int program = 0; program < count; ++program) {
    // Each child opens its own WorkArea after the fork, so it works through its own file handles,
    // as a separate program would, and not through inherited ones.
    const pid_t pid = fork();
    if (pid < 0) {
      ADD_FAILURE() << "no program started";
      // The children already started are still returned, so the caller can wait for them.
      break;
    }
    if (pid == 0) {
      int status = 0;
      // No exception may leave the child's branch, or the child would go on running the parent's
      // tests. The WorkArea is destroyed at the end of this block, before the process ends.
      try {
        WorkArea students(path, Access::ReadWrite, Sharing::Shared);
        work(students, program);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "program %d failed: %s\n", program, error.what());
        status = 1;
      }
      // _exit ends the child without the exit handlers and buffered output that it copied from the
      // parent.
      _exit(status);
    }
    children.push_back(pid);
  }
  return children;
}

// Waits for all the children even after one has failed, so none is left behind. A child ended by a
// signal counts as failed too, since WIFEXITED is then false.
void ExpectProgramsSucceed(const std::vector<pid_t>& children) {
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// The internal numbers of the students in their tag's order.
std::vector<std::int32_t> InternalNumbers(WorkArea& students) {
  students.SetOrder(4);
  std::vector<std::int32_t> internals;
  for (students.GoTop(); !students.Eof();) {
    internals.push_back(static_cast<std::int32_t>(students.FieldValue(students.RequireField("I_INTERNAL")).number));
    // Skip returns how many records it moved, so 0 means that there is no next one. The walk ends
    // then even if Eof has not been set.
    if (students.Skip(1) == 0) break;
  }
  return internals;
}

TEST(Append, TwoProgramsAppendingAtOnceLoseAndDoubleNothing) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("STUDENTS");
  constexpr int kEach = 1000;
  const auto children = StartPrograms(path, 2, [](WorkArea& students, int program) {
    students.SetSyncWrites(false);
    for (int i = 0; i < kEach; ++i) {
      RecordBuffer record = students.BlankBuffer();
      // The two programs use separate ranges, 1000 to 1999 and 2000 to 2999, both above the 7
      // numbers already there. A number found twice can therefore only come from a fault in the
      // tag.
      const std::int32_t internal = 1000 + program * kEach + i;
      students.SetField(record, students.RequireField("C_FRSTNAME"), Value::Char("P" + std::to_string(program)));
      students.SetField(record, students.RequireField("C_LASTNAME"), Value::Char("N" + std::to_string(internal)));
      students.SetField(record, students.RequireField("I_INTERNAL"), Value::Number(internal));
      // Only 17 different numbers, so both programs keep inserting equal keys into the same tag.
      students.SetField(record, students.RequireField("I_STDNTNUM"), Value::Number(i % 17));
      students.Append(record);
    }
  });
  {
    // A reader meanwhile sees the table grow, never a half-written tag.
    WorkArea reader(path, Access::ReadOnly, Sharing::Shared);
    reader.SetOrder(4);
    std::uint32_t seen = 0;
    // Ends when all 7 + 2000 records are seen, or after 400 looks if the writers are slower than
    // the reader.
    for (int look = 0; look < 400 && seen < 7u + 2 * kEach; ++look) {
      const std::uint32_t count = reader.Count();
      EXPECT_GE(count, seen);
      seen = count;
      // Goes to the end, a little back and to the start, so the tag is read from both sides while
      // its pages change.
      reader.GoBottom();
      reader.Skip(-5);
      reader.GoTop();
      // GoTop already stands on the first record, so the count of the walk starts at 1.
      std::uint32_t walked = 1;
      while (reader.Skip(1) == 1) ++walked;
      // The count was taken before the walk. Records added since then may make the walk longer,
      // but never shorter.
      EXPECT_GE(walked, count);
    }
  }
  // Both writers have to be finished before the totals are checked.
  ExpectProgramsSucceed(children);
  WorkArea students(path, Access::ReadOnly, Sharing::Shared);
  EXPECT_EQ(students.RecordCount(), 7u + 2 * kEach);
  for (int order = 1; order <= 4; ++order) {
    // A walk gives record numbers in key order. Sorted, they must be exactly 1 to 2007: a lost
    // record leaves a gap, and a doubled one shifts all that follow.
    auto walked = WalkTag(students, order);
    std::sort(walked.begin(), walked.end());
    std::vector<std::uint32_t> all(students.RecordCount());
    std::iota(all.begin(), all.end(), 1u);
    EXPECT_EQ(walked, all) << "tag " << order;
  }
  const auto internals = InternalNumbers(students);
  // The list is in tag order, so equal numbers would be neighbours and adjacent_find is enough to
  // find them.
  EXPECT_TRUE(std::adjacent_find(internals.begin(), internals.end()) == internals.end());
  ExpectTagsInKeyOrder(path, StudentRules());
}

TEST(Append, TwoProgramsNumberingUnderTheTableLockNeverGiveANumberTwice) {
  // Each reads the highest internal number and appends the next, as a new student is
  // numbered; under the table lock no other append comes between the two.
  ScratchDir dir;
  const std::string path = dir.CopyTable("STUDENTS");
  constexpr int kEach = 150;
  ExpectProgramsSucceed(StartPrograms(path, 2, [](WorkArea& students, int program) {
    // GoBottom lands on the highest internal number only while this tag is the current order.
    students.SetOrder(4);
    const int internal = students.RequireField("I_INTERNAL");
    for (int i = 0; i < kEach; ++i) {
      // The lock is taken before the highest number is read and kept until the record is appended.
      // If it came after GoBottom, both programs could read 7 and both append 8.
      students.LockTable();
      students.GoBottom();
      const double highest = students.FieldValue(internal).number;
      RecordBuffer record = students.BlankBuffer();
      students.SetField(record, internal, Value::Number(highest + 1));
      students.SetField(record, students.RequireField("C_FRSTNAME"), Value::Char("P" + std::to_string(program)));
      // The append is made while this program holds the table lock itself, so it must not wait for
      // that lock.
      students.Append(record);
      students.UnlockTable();
    }
  }));
  WorkArea students(path, Access::ReadOnly, Sharing::Shared);
  EXPECT_EQ(students.RecordCount(), 7u + 2 * kEach);
  const auto internals = InternalNumbers(students);
  EXPECT_TRUE(std::adjacent_find(internals.begin(), internals.end()) == internals.end());
  // 300 records were added to the 7, and the highest number is 307. With no number given twice,
  // this also means that none was left out.
  EXPECT_EQ(internals.back(), 7 + 2 * kEach);
  EXPECT_THROW(WorkArea(path, Access::ReadOnly, Sharing::Shared).LockTable(), EApolloError) << "a read-only table";
}

TEST(Append, WindowsTextRoundTripsAndUnknownCharactersBecomeQuestionMarks) {
  ScratchDir dir;
  dir.CopyTable("STUDENTS");
  OpenTable students(dir.Path().string(), "STUDENTS.DBF", "FIRSTLAST");
  AppendStudent(students.table, students.apollo, "Zoë Müller", "Łódź", 1, 8);
  EXPECT_EQ(students.apollo.GetTrimString("C_FRSTNAME"), "Zoë Müller");
  // The Windows Western character set has ó but neither Ł nor ź, so only the outer two letters are
  // replaced.
  EXPECT_EQ(students.apollo.GetTrimString("C_LASTNAME"), "?ód?");
  const std::string stored = students.table.Area().FieldBytes(students.table.Area().RequireField("C_FRSTNAME"));
  // Ten characters give ten bytes here, while the same text in UTF-8 takes twelve.
  EXPECT_EQ(stored.substr(0, 10), "Zo\xEB M\xFCller");  // one byte a character
  // The search text has Z and O as capitals but ë as it was stored, and it still finds the record.
  // The number 8 below confirms which one it is.
  EXPECT_TRUE(students.apollo.Seek("ZOë"));
  EXPECT_EQ(students.table.FieldByName("I_INTERNAL").AsInteger(), 8);
}

TEST(Append, ATableOpenedReadOnlyRefusesAndStaysAsItWas) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("PROGRESS");
  const auto before = std::filesystem::file_size(path);
  WorkArea progress(path, Access::ReadOnly, Sharing::Shared);
  // The refusal must come before anything is written, so the size on disk and the record count are
  // both compared afterwards.
  EXPECT_THROW(progress.Append(progress.BlankBuffer()), EApolloError);
  EXPECT_EQ(std::filesystem::file_size(path), before);
  EXPECT_EQ(progress.RecordCount(), 30u);
}


// A copy of STUDENTS whose third tag (STDNTNUM) has its root outside the file; the
// other tags are sound.
std::string StudentsWithBrokenThirdTag(const ScratchDir& dir) {
  const std::string path = dir.CopyTable("STUDENTS");
  std::fstream nsx(dir.Path() / "STUDENTS.NSX", std::ios::in | std::ios::out | std::ios::binary);
  // The third tag's header is at 0x1400, with its root address in the four bytes from offset 2,
  // low byte first. The bytes 0, 0, 0, 0x40 read as 0x40000000, far beyond the end of the file.
  nsx.seekp(0x1400 + 2);
  // The length is given explicitly because the text starts with zero bytes and would otherwise end
  // at once.
  nsx.write("\0\0\0\x40", 4);
  return path;
}

TEST(Append, AnAppendThatFailsInATagLeavesTheTableAsItWas) {
  ScratchDir dir;
  const std::string path = StudentsWithBrokenThirdTag(dir);
  const auto sizeBefore = std::filesystem::file_size(path);
  {
    WorkArea students(path, Access::ReadWrite, Sharing::Shared);
    RecordBuffer record = students.BlankBuffer();
    students.SetField(record, students.RequireField("C_FRSTNAME"), Value::Char("Half"));
    students.SetField(record, students.RequireField("I_INTERNAL"), Value::Number(8));
    // Tags 1 and 2 are sound and stand before the broken one. A key put into them before the
    // failure has to be gone again, which the walks below show by their 7 records.
    EXPECT_THROW(students.Append(record), EApolloError);
  }
  EXPECT_EQ(std::filesystem::file_size(path), sizeBefore);
  WorkArea students(path, Access::ReadOnly, Sharing::Shared);
  EXPECT_EQ(students.RecordCount(), 7u);
  // Tag 3 is left out, as its root cannot be read.
  for (int order : {1, 2, 4}) EXPECT_EQ(WalkTag(students, order).size(), 7u) << "tag " << order;
}


TEST(Update, ChangedKeysMoveWithinTheTagsOfAnIndexWrittenElsewhere) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("BIG");
  {
    WorkArea big(path, Access::ReadWrite, Sharing::Shared);
    big.SetSyncWrites(false);
    std::mt19937 random(5);
    // Every record that a branch page names, and many more, gets a new CODE and NAME.
    for (std::uint32_t rec = 1; rec <= big.RecordCount(); rec += 7) {
      big.GoTo(rec);
      // The buffer starts from the stored record, so the fields not set below keep their values.
      RecordBuffer record = big.CurrentBuffer();
      big.SetField(record, big.RequireField("CODE"), Value::Number(static_cast<double>(random() % 5000)));
      big.SetField(record, big.RequireField("NAME"), Value::Char(RandomName(random, 18)));
      big.Update(record);
    }
  }
  // Each rule gives a tag's order and computes the expected key from the record itself. Tag 4
  // joins the day with the code padded to 8 places, so a new CODE moves the record there too. Tag
  // 6 has a second function, which tells the records that belong in it.
  ExpectTagsInKeyOrder(path, {{1, [](WorkArea& t) { return Key(Upper(Text(t, "NAME"))); }},
                              {2, [](WorkArea& t) { return Key(Number(t, "CODE")); }},
                              {4, [](WorkArea& t) { return Key(Text(t, "DAY") + Str(Number(t, "CODE"), 8)); }},
                              {6, [](WorkArea& t) { return Key(Text(t, "NAME")); },
                               [](WorkArea& t) { return t.FieldValue(t.RequireField("FLAG")).logical; }}});
}


TEST(Update, KeysSharingLongPrefixesSurviveChangesOfTheBranchKeysBeforeThem) {
  ScratchDir dir;
  const std::string path = (dir.Path() / "CODES.DBF").string();
  WorkArea::CreateTable(path, {{"C_CODE", 'C', 14, 0}}, {{"CODE", "C_CODE", "", false}});
  std::mt19937 random(13);
  auto code = [&] {
    std::string s;
    // With two letters and 14 places there are only 2^14 = 16384 codes. Among 3000 records,
    // neighbours in the tag therefore share long beginnings.
    for (int i = 0; i < 14; ++i) s += random() % 2 ? 'A' : 'B';
    return s;
  };
  {
    WorkArea table(path, Access::ReadWrite, Sharing::Shared);
    table.SetSyncWrites(false);
    for (int i = 0; i < 3000; ++i) {
      RecordBuffer record = table.BlankBuffer();
      table.SetField(record, 0, Value::Char(code()));
      table.Append(record);
    }
    // The changed keys move past all others, so that the leaves they leave behind are
    // not written again for other reasons.
    for (int i = 0; i < 1500; ++i) {
      // A record can be drawn more than once; its key then starts with C already and moves again
      // among the changed ones.
      table.GoTo(1 + static_cast<std::uint32_t>(random() % 3000));
      RecordBuffer record = table.CurrentBuffer();
      table.SetField(record, 0, Value::Char("C" + code()));
      table.Update(record);
    }
  }
  ExpectTagsInKeyOrder(path, {{1, [](WorkArea& t) { return Key(Text(t, "C_CODE")); }}});
}


TEST(Update, AChangeThatFailsInATagLeavesTheOtherTagsAsTheyWere) {
  ScratchDir dir;
  const std::string path = StudentsWithBrokenThirdTag(dir);
  {
    WorkArea students(path, Access::ReadWrite, Sharing::Shared);
    students.GoTo(3);
    RecordBuffer record = students.CurrentBuffer();
    students.SetField(record, students.RequireField("C_FRSTNAME"), Value::Char("Renamed"));
    students.SetField(record, students.RequireField("C_LASTNAME"), Value::Char("Student"));
    // The broken tag is keyed on this number, so its key has to change as well for the update to
    // need that tag.
    students.SetField(record, students.RequireField("I_STDNTNUM"), Value::Number(4711));
    // The names are part of the same update, so the sound tags had new keys to take and must show
    // none of them afterwards.
    EXPECT_THROW(students.Update(record), EApolloError);
  }
  WorkArea students(path, Access::ReadOnly, Sharing::Shared);
  students.GoTo(3);
  // The record itself also keeps its old bytes, not only the tags.
  EXPECT_EQ(students.FieldBytes(students.RequireField("C_FRSTNAME")), "Annabelle-Josephine-");
  for (int order : {1, 2, 4}) {
    ExpectStoredKeysIntact(students, order);
    EXPECT_EQ(WalkTag(students, order).size(), 7u) << "tag " << order;
  }
  // The order is written out because 7 records alone would not reveal a key that had moved to
  // another place.
  EXPECT_EQ(WalkTag(students, 1), (std::vector<std::uint32_t>{3, 6, 7, 2, 5, 1, 4}));
}

}  // namespace
}  // namespace xbase::testing
