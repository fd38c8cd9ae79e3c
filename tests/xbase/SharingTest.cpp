// Sharing a table with the format's other programs: their locks and ours exclude each
// other, a walk sees the keys they add, and a record they have written but not yet
// counted counts for us as it does for them. A program of theirs is played here by a
// process taking plain record locks (of the process, not of the open) at the offsets
// of their scheme.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/xbase/NsxIndex.h"
#include "platform/xbase/WorkArea.h"
#include "tests/xbase/TableFiles.h"
#include "tests/xbase/TagOrder.h"

namespace xbase::testing {
namespace {

namespace fs = std::filesystem;

constexpr off_t kLock = 1000000000;

// A lock as the other programs take it; false when another program holds the byte.
bool PeerLock(int fd, off_t offset, short type, bool wait = false) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = offset;
  lock.l_len = 1;
  return fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock) == 0;
}

std::string Writable(const ScratchDir& dir, const char* table) {
  const std::string path = dir.CopyTable(table);
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  return path;
}

const std::vector<std::string> kStudent = {"C_FRSTNAME=Ann", "C_LASTNAME=Lee", "I_STDNTNUM=5", "I_INTERNAL=8"};

TEST(Sharing, WhileWeAppendTheOtherProgramsLocksOfTableIndexAndNewRecordAreRefused) {
  ScratchDir dir;
  const std::string path = Writable(dir, "STUDENTS");
  // Stopped before its second write: the journal is written, the table not yet.
  const pid_t writer = StartAppend(path, kStudent, {.pauseAt = 2});
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, WUNTRACED), writer);
  ASSERT_TRUE(WIFSTOPPED(status));
  // The other program's probes run in a child of their own: a process's own locks
  // never conflict with each other.
  const pid_t peer = fork();
  if (peer == 0) {
    const int dbf = open(path.c_str(), O_RDWR);
    const int nsx = open((dir.Path() / "STUDENTS.NSX").c_str(), O_RDWR);
    int refused = 0;
    refused += !PeerLock(dbf, kLock, F_WRLCK);      // the header lock, for an append
    refused += !PeerLock(dbf, kLock + 8, F_WRLCK);  // the lock of the new record
    refused += !PeerLock(nsx, kLock, F_WRLCK);      // writing the index
    refused += !PeerLock(nsx, kLock, F_RDLCK);      // reading the index
    refused += PeerLock(dbf, kLock + 3, F_WRLCK) ? 0 : 10;  // another record stays free
    _exit(refused);
  }
  const int refused = FinishAppend(peer);
  kill(writer, SIGCONT);
  EXPECT_EQ(FinishAppend(writer), 0);
  EXPECT_EQ(refused, 4);
  WorkArea students(path, Access::ReadOnly, Sharing::Shared);
  EXPECT_EQ(students.RecordCount(), 8u);
}

TEST(Sharing, AnAppendWaitsWhileTheOtherProgramHoldsTheHeaderOrTheIndexLock) {
  for (const char* file : {"STUDENTS.DBF", "STUDENTS.NSX"}) {
    ScratchDir dir;
    const std::string path = Writable(dir, "STUDENTS");
    const int fd = open((dir.Path() / file).c_str(), O_RDWR);
    ASSERT_TRUE(PeerLock(fd, kLock, F_WRLCK));
    const std::string trace = (dir.Path() / "trace.txt").string();
    const pid_t writer = StartAppend(path, kStudent, {.trace = trace});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(writer, &status, WNOHANG), 0) << file << ": the append did not wait";
    std::ifstream written(trace);
    const std::string log((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log.find("write"), std::string::npos) << file << ": the append wrote while the lock was held";
    ASSERT_TRUE(PeerLock(fd, kLock, F_UNLCK));
    EXPECT_EQ(FinishAppend(writer), 0);
    close(fd);
    WorkArea students(path, Access::ReadOnly, Sharing::Shared);
    EXPECT_EQ(students.RecordCount(), 8u) << file;
  }
}

TEST(Sharing, ASkipInsideACachedPageLandsOnAKeyAnotherProgramAddedRightAfter) {
  ScratchDir dir;
  const std::string path = Writable(dir, "STUDENTS");
  WorkArea reader(path, Access::ReadOnly, Sharing::Shared);
  reader.SetOrder(4);  // internal number
  ASSERT_TRUE(reader.Seek("3", false));
  const std::uint32_t third = reader.RecNo();
  {
    // Another open of the table is another program to the locks and the caches. The
    // new key equals the current one and sorts after it by its record number.
    WorkArea writer(path, Access::ReadWrite, Sharing::Shared);
    RecordBuffer record = writer.BlankBuffer();
    writer.SetField(record, writer.RequireField("I_INTERNAL"), Value::Number(3));
    writer.SetField(record, writer.RequireField("C_FRSTNAME"), Value::Char("New"));
    writer.Append(record);
  }
  EXPECT_EQ(reader.RecNo(), third);
  EXPECT_EQ(reader.Skip(1), 1);
  EXPECT_EQ(reader.RecNo(), 8u);
  EXPECT_EQ(Text(reader, "C_FRSTNAME").substr(0, 3), "New");
  EXPECT_EQ(reader.Skip(1), 1);
  EXPECT_EQ(Number(reader, "I_INTERNAL"), 4);
}

TEST(Sharing, ARecordWrittenButNotYetCountedIsKeptAndCountedAsTheOtherProgramsDo) {
  ScratchDir dir;
  const std::string path = Writable(dir, "PROGRESS");
  std::vector<std::uint8_t> uncounted;
  {
    WorkArea progress(path, Access::ReadOnly, Sharing::Shared);
    ASSERT_EQ(progress.RecordCount(), 30u);
    progress.GoTo(30);
    uncounted = progress.Record();
  }
  uncounted[1] = '7';  // a record of its own
  // Another program's append so far: the record's bytes after the last one, the
  // count in the header not yet raised.
  const auto size = fs::file_size(path);
  {
    std::fstream dbf(path, std::ios::in | std::ios::out | std::ios::binary);
    dbf.seekp(static_cast<std::streamoff>(size - 1));
    dbf.write(reinterpret_cast<const char*>(uncounted.data()), static_cast<std::streamsize>(uncounted.size()));
    dbf.put('\x1A');
  }
  WorkArea progress(path, Access::ReadWrite, Sharing::Shared);
  EXPECT_EQ(progress.RecordCount(), 31u);
  RecordBuffer record = progress.BlankBuffer();
  progress.SetField(record, progress.RequireField("I_INTERNAL"), Value::Number(9));
  progress.Append(record);
  EXPECT_EQ(progress.RecNo(), 32u);
  progress.GoTo(31);
  EXPECT_EQ(progress.Record(), uncounted);
  progress.GoTo(32);
  EXPECT_EQ(Number(progress, "I_INTERNAL"), 9);
  std::ifstream dbf(path, std::ios::binary);
  dbf.seekg(4);
  std::uint8_t count[4];
  dbf.read(reinterpret_cast<char*>(count), 4);
  EXPECT_EQ(count[0] | count[1] << 8 | count[2] << 16 | count[3] << 24, 32);
}

// The other program's append as its shared mode makes it: under the header lock it
// counts the records the file holds and writes the new one after them, under the
// index's write lock it adds the keys, and only then, under the header lock again, it
// raises the count in the header. Meanwhile this engine appends from another process.
TEST(Sharing, AppendsOfTheOtherProgramAndOursAtOnceLeaveEveryRecordInEveryTag) {
  ScratchDir dir;
  const std::string path = Writable(dir, "STUDENTS");
  const std::string nsxPath = (dir.Path() / "STUDENTS.NSX").string();
  constexpr int kEach = 300;
  auto student = [&path](WorkArea* area, DbfFile* table, std::vector<std::uint8_t>& bytes, int internal) {
    const auto& fields = area ? area->Fields() : table->Fields();
    auto field = [&](const char* name) {
      for (const FieldInfo& f : fields)
        if (f.Name == name) return f;
      throw std::runtime_error(name);
    };
    EncodeField(field("C_FRSTNAME"), Value::Char(area ? "Ours" : "Theirs"), bytes, path);
    EncodeField(field("C_LASTNAME"), Value::Char("N" + std::to_string(internal)), bytes, path);
    EncodeField(field("I_INTERNAL"), Value::Number(internal), bytes, path);
    EncodeField(field("I_STDNTNUM"), Value::Number(internal % 13), bytes, path);
  };
  const pid_t theirs = fork();
  if (theirs == 0) {
    int failed = 0;
    try {
      const int dbf = open(path.c_str(), O_RDWR);
      const int nsx = open(nsxPath.c_str(), O_RDWR);
      DbfFile table(path, Access::ReadWrite, Sharing::Shared);
      NsxIndex index(nsxPath, Access::ReadWrite, Sharing::Shared, table.Fields());
      for (int i = 0; i < kEach; ++i) {
        std::vector<std::uint8_t> bytes = table.BlankRecord();
        student(nullptr, &table, bytes, 1000 + i);
        PeerLock(dbf, kLock, F_WRLCK, true);
        table.RefreshCount();
        const std::uint32_t rec = table.RecordCount() + 1;
        PeerLock(dbf, kLock + rec, F_WRLCK, true);
        table.WriteRecord(rec, bytes);
        PeerLock(dbf, kLock, F_UNLCK);
        PeerLock(nsx, kLock, F_WRLCK, true);
        index.Refresh();
        for (int t = 0; t < index.TagCount(); ++t) {
          NsxTag& tag = index.Tag(t);
          const EvalContext record{bytes, rec};
          if (tag.Takes(record)) tag.Insert(tag.KeyOf(record), rec);
        }
        index.CommitChanges();
        PeerLock(nsx, kLock, F_UNLCK);
        PeerLock(dbf, kLock, F_WRLCK, true);
        const std::uint8_t count[4] = {static_cast<std::uint8_t>(rec), static_cast<std::uint8_t>(rec >> 8), 0, 0};
        pwrite(dbf, count, 4, 4);
        PeerLock(dbf, kLock, F_UNLCK);
        PeerLock(dbf, kLock + rec, F_UNLCK);
      }
    } catch (const std::exception& error) {
      std::fprintf(stderr, "the other program failed: %s\n", error.what());
      failed = 1;
    }
    _exit(failed);
  }
  {
    WorkArea ours(path, Access::ReadWrite, Sharing::Shared);
    ours.SetSyncWrites(false);
    for (int i = 0; i < kEach; ++i) {
      RecordBuffer record = ours.BlankBuffer();
      student(&ours, nullptr, record.bytes, 5000 + i);
      ours.Append(record);
    }
  }
  EXPECT_EQ(FinishAppend(theirs), 0);
  ExpectTagsInKeyOrder(path, StudentRules());
  WorkArea students(path, Access::ReadOnly, Sharing::Shared);
  EXPECT_EQ(students.RecordCount(), 7u + 2 * kEach);
  std::set<int> internals;
  for (std::uint32_t rec = 1; rec <= students.RecordCount(); ++rec) {
    students.GoTo(rec);
    internals.insert(static_cast<int>(Number(students, "I_INTERNAL")));
  }
  EXPECT_EQ(internals.size(), 7u + 2 * kEach);
}

}  // namespace
}  // namespace xbase::testing
