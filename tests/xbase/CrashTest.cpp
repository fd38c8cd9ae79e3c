// An append killed before any one of its writes, and the table opened again: every
// record that was there is in every tag, and the new record is wholly there (fields,
// memo, every key) or wholly absent. The writer is the dump command under a shim that
// ends it before its Nth write; every N of one append is tried.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "platform/xbase/WorkArea.h"
#include "tests/xbase/TableFiles.h"
#include "tests/xbase/TagOrder.h"

namespace xbase::testing {
namespace {

namespace fs = std::filesystem;

void CopyFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from))
    fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// What a reader sees of the table: the records of each tag in order, and the records.
struct Snapshot {
  std::uint32_t count = 0;
  std::vector<std::vector<std::uint32_t>> tags;
  std::vector<std::string> records;
  std::vector<std::vector<std::uint8_t>> memos;

  bool operator==(const Snapshot&) const = default;
};

Snapshot Read(const std::string& path) {
  WorkArea table(path, Access::ReadOnly, Sharing::Shared);
  Snapshot shot;
  shot.count = table.RecordCount();
  for (int order = 1; order <= table.TagCount(); ++order) {
    shot.tags.push_back(WalkTag(table, order));
    EXPECT_EQ(table.Count(), shot.tags.back().size()) << "tag " << order;
  }
  table.SetOrder(0);
  int memo = -1;
  for (std::size_t f = 0; f < table.Fields().size(); ++f)
    if (table.Fields()[f].Type == 'M') memo = static_cast<int>(f);
  for (std::uint32_t rec = 1; rec <= table.RecordCount(); ++rec) {
    table.GoTo(rec);
    shot.records.emplace_back(table.Record().begin(), table.Record().end());
    if (memo >= 0) shot.memos.push_back(table.Memo(memo));
  }
  return shot;
}

struct Case {
  const char* table;
  std::vector<std::string> fields;  // the appended record
  std::vector<std::string> filler;  // records added first until the append splits a page
  std::vector<TagRule> (*rules)();
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.table; }

// Adds filler records (at most `most`) until appending the case's record would split a
// page of some tag, so that the append under test writes new pages too.
void FillUntilTheAppendSplits(const Case& c, const fs::path& base, int most) {
  const std::string dbf = (base / (std::string(c.table) + ".DBF")).string();
  const std::string nsx = (base / (std::string(c.table) + ".NSX")).string();
  for (int i = 0; i < most; ++i) {
    ScratchDir trial;
    CopyFolder(base, trial.Path());
    const std::string trialDbf = (trial.Path() / (std::string(c.table) + ".DBF")).string();
    ASSERT_EQ(RunAppend(trialDbf, c.fields), 0);
    if (fs::file_size(trial.Path() / (std::string(c.table) + ".NSX")) > fs::file_size(nsx)) return;
    WorkArea table(dbf, Access::ReadWrite, Sharing::Shared);
    table.SetSyncWrites(false);
    RecordBuffer record = table.BlankBuffer();
    for (const std::string& assignment : c.filler) {
      const auto equals = assignment.find('=');
      const int field = table.RequireField(assignment.substr(0, equals));
      std::string value = assignment.substr(equals + 1);
      if (table.Fields()[static_cast<std::size_t>(field)].Type == 'N')
        table.SetField(record, field, Value::Number(std::stod(value) + i));
      else
        table.SetField(record, field, Value::Char(value + std::to_string(i)));
    }
    table.Append(record);
  }
  FAIL() << "no filler record made the append split a page";
}

class Crash : public ::testing::TestWithParam<Case> {};

TEST_P(Crash, AnAppendKilledBeforeAnyOfItsWritesIsWhollyThereOrWhollyAbsent) {
  const Case& c = GetParam();
  ScratchDir base;
  base.CopyTable(c.table);
  for (const auto& entry : fs::directory_iterator(base.Path()))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  if (!c.filler.empty()) FillUntilTheAppendSplits(c, base.Path(), 400);
  const std::string name = std::string(c.table) + ".DBF";

  const Snapshot before = Read((base.Path() / name).string());
  ScratchDir whole;
  CopyFolder(base.Path(), whole.Path());
  ASSERT_EQ(RunAppend((whole.Path() / name).string(), c.fields), 0);
  const Snapshot after = Read((whole.Path() / name).string());
  ASSERT_EQ(after.count, before.count + 1);
  ExpectTagsInKeyOrder((whole.Path() / name).string(), c.rules());

  std::map<std::string, int> outcomes;
  long point = 1;
  for (;; ++point) {
    ScratchDir dir;
    CopyFolder(base.Path(), dir.Path());
    const std::string path = (dir.Path() / name).string();
    const int status = RunAppend(path, c.fields, {.crashAt = point});
    if (status == 0) break;
    ASSERT_EQ(status, kCrashed) << "write " << point;
    { const WorkArea reopened(path, Access::ReadWrite, Sharing::Shared); }
    const Snapshot now = Read(path);
    if (now == before) ++outcomes["absent"];
    else if (now == after) ++outcomes["there"];
    else ADD_FAILURE() << "killed before write " << point << ": the table is neither as it was nor with the record";
  }
  RecordProperty("writes", static_cast<int>(point - 1));
  RecordProperty("absent", outcomes["absent"]);
  RecordProperty("there", outcomes["there"]);
  // The append wrote the journal, the record, memo and pages, and closed the journal.
  EXPECT_GE(point, 8);
  EXPECT_EQ(outcomes["absent"] + outcomes["there"], point - 1);
  EXPECT_GE(outcomes["absent"], 1);
}

// The order of the writes and syncs of one append, as the shim saw them: the journal
// is on the disk before the table's files change, and each changed file is on the disk
// before the append returns.
TEST(Durability, AnAppendThatReturnedHasReachedTheDiskJournalFirst) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("BIG");
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  const std::string trace = (dir.Path() / "trace.txt").string();
  ASSERT_EQ(RunAppend(path, {"NAME=Kept", "CODE=3", "NOTE=on the disk"}, {.trace = trace}), 0);
  std::ifstream in(trace);
  std::vector<std::pair<std::string, std::string>> events;  // (write|sync, file name)
  for (std::string what, file, rest; in >> what >> file;) {
    if (what == "write") std::getline(in, rest);
    events.emplace_back(what, fs::path(file).filename().string());
  }
  auto first = [&](const std::string& what, const std::string& file) {
    return std::find(events.begin(), events.end(), std::pair(what, file)) - events.begin();
  };
  auto last = [&](const std::string& what, const std::string& file) {
    const auto at = std::find(events.rbegin(), events.rend(), std::pair(what, file));
    return at == events.rend() ? -1 : events.rend() - at - 1;
  };
  const auto journalSynced = first("sync", "BIG.JNL");
  ASSERT_LT(journalSynced, static_cast<std::ptrdiff_t>(events.size()));
  EXPECT_LT(first("write", "BIG.JNL"), journalSynced);
  for (const char* file : {"BIG.DBF", "BIG.NSX", "BIG.SMT"}) {
    EXPECT_GT(first("write", file), journalSynced) << file;
    EXPECT_GT(last("sync", file), last("write", file)) << file << " is not synced after its last write";
  }
}

// A reader that looks at the table between a crash and the recovery, and then again:
// it sees the table as the recovery left it, not the pages of the change taken back.
TEST(Recovery, AReaderThatSawTheInterruptedChangeSeesTheTableAsRecovered) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("STUDENTS");
  const std::vector<std::string> student = {"C_FRSTNAME=Ann", "C_LASTNAME=Lee", "I_STDNTNUM=5", "I_INTERNAL=99"};
  // The writes of one append, to find the last one before the index's header.
  ScratchDir probe;
  CopyFolder(dir.Path(), probe.Path());
  const std::string trace = (probe.Path() / "trace.txt").string();
  ASSERT_EQ(RunAppend((probe.Path() / "STUDENTS.DBF").string(), student, {.trace = trace}), 0);
  std::ifstream in(trace);
  long writes = 0, header = 0;
  for (std::string what, file, offset, length; in >> what >> file;) {
    if (what != "write") continue;
    in >> offset >> length;
    ++writes;
    if (fs::path(file).filename() == "STUDENTS.NSX" && offset == "4") header = writes;
  }
  ASSERT_GT(header, 2);
  ASSERT_EQ(RunAppend(path, student, {.crashAt = header}), kCrashed);

  WorkArea reader(path, Access::ReadOnly, Sharing::Shared);
  EXPECT_EQ(WalkTag(reader, 4).size(), 8u);  // the key of the record cut short is in its page
  { const WorkArea recovery(path, Access::ReadWrite, Sharing::Shared); }
  EXPECT_EQ(reader.RecordCount(), 8u);  // as last seen; the walk refreshes it
  EXPECT_EQ(WalkTag(reader, 4).size(), 7u);
  EXPECT_EQ(reader.RecordCount(), 7u);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Crash,
    ::testing::Values(
        Case{"BIG", {"NAME=Zz", "CODE=17", "AMOUNT=1.5", "DAY=20010101", "FLAG=T", "NOTE=a memo that comes along"}, {}, BigRules},
        Case{"STUDENTS", {"C_FRSTNAME=Ann", "C_LASTNAME=Lee", "I_STDNTNUM=5", "I_INTERNAL=8"},
             {"C_FRSTNAME=Ann", "C_LASTNAME=Fill", "I_STDNTNUM=5", "I_INTERNAL=100"}, StudentRules},
        Case{"PROGRESS", {"I_INTERNAL=3", "I_CDNUM=3", "I_STDATE=155060", "I_CHAPNUM=2", "I_SUBNUM=3", "I_ANSWERED=4", "I_NUMRIGHT=2", "I_FIRSTTRY=1"},
             {"I_INTERNAL=3", "I_CDNUM=3", "I_STDATE=155000", "I_CHAPNUM=2", "I_SUBNUM=3", "I_ANSWERED=4", "I_NUMRIGHT=2", "I_FIRSTTRY=1"},
             ProgressRules}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.table); });

}  // namespace
}  // namespace xbase::testing
