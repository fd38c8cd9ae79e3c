// The component layer as the course tables use it: moves with their begin- and
// end-of-file states, data-change events, and what a damaged or missing file gives.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/xbase/Apollo.h"
#include "platform/xbase/WorkArea.h"
#include "tests/xbase/TableFiles.h"

namespace xbase::testing {
namespace {

// A read-only view of the fixture table, so the tests can use the original file without copying
// it. The event handler holds this object's address, so a Question must stay where it was built.
struct Question {
  Question() {
    table.SetDatabaseName(FixtureDir().string() + "/");
    table.SetTableName("QUESTION.DBF");
    table.SetIndexName("CHAPTERNUM");
    table.SetReadOnly(true);
    source.SetDataSet(&table);
    // Attached before Open, so the event raised by opening is the first one counted.
    source.OnDataChange = [this](TDataSource*, TField*) { ++changes; };
    apollo.SetDataSource(&source);
    table.Open();
  }
  TTable table;
  TDataSource source;
  TApollo apollo;
  int changes = 0;
};

// One step and the state expected after it: the distance asked for, the signed distance really
// moved, the record reached and the two end flags. For example {-5, -1, 32, true, false} asks for
// five back, gets one and stops on record 32 at the start.
struct Move {
  int by;
  int moved;
  std::uint32_t rec;
  bool bof, eof;
};

// Each move starts where the one before it ended, so the order of the list is part of the test.
void RunMoves(Question& q, const std::vector<Move>& moves) {
  for (const Move& m : moves) {
    EXPECT_EQ(q.table.MoveBy(m.by), m.moved) << "move " << m.by << " to " << m.rec;
    EXPECT_EQ(q.table.RecNo(), m.rec);
    EXPECT_EQ(q.table.Bof(), m.bof);
    EXPECT_EQ(q.table.Eof(), m.eof);
  }
}

TEST(Moves, OneRecordSetKeepsItsRecordAndSetsTheStateOfTheFailedMove) {
  Question q;
  q.apollo.Query("IX_CHAPNUM=2 .and. IX_SUBNUM=1 .and. IX_QSTNUM=3");
  EXPECT_EQ(q.table.RecordCount(), 1);
  EXPECT_EQ(q.table.RecNo(), 30u);
  // With one record in the set no move can succeed, so each returns 0 and stays on record 30. The
  // flag follows the latest attempt: a move back sets Bof and clears Eof, a move forward does the
  // reverse.
  RunMoves(q, {{-1, 0, 30, true, false}, {1, 0, 30, false, true}, {1, 0, 30, false, true}, {-1, 0, 30, true, false}});
}

TEST(Moves, ThreeRecordSetMovesUntilItsEnds) {
  Question q;
  q.apollo.Query("IX_CHAPNUM=2 .AND. IX_SUBNUM=1 .and. .not. IX_QSTNUM=2");
  EXPECT_EQ(q.apollo.Count(), 3);
  EXPECT_EQ(q.table.RecNo(), 32u);  // question 1 comes first in the tag
  // The set is 32, 30, 29 in tag order. Reaching 29 does not set Eof; only the next move, which
  // finds nothing, does. The move back to 30 clears it, and the last move goes from 32 over 30 to
  // 29 without setting it.
  RunMoves(q, {{1, 1, 30, false, false}, {1, 1, 29, false, false}, {1, 0, 29, false, true},
               {-1, -1, 30, false, false}, {-5, -1, 32, true, false}, {2, 2, 29, false, false}});
}

TEST(Events, OpeningMovingScopingAndFilteringRaiseDataChange) {
  Question q;
  EXPECT_EQ(q.changes, 1);  // opened
  q.apollo.Query("IX_CHAPNUM=1");
  EXPECT_EQ(q.changes, 2);
  // MoveBy(1) reaches another record and raises one event, while MoveBy(0) stays and raises none.
  q.table.MoveBy(1);
  EXPECT_EQ(q.changes, 3);
  q.table.MoveBy(0);
  EXPECT_EQ(q.changes, 3);  // no other record
  q.table.SetRecNo(17);
  EXPECT_EQ(q.changes, 4);
  EXPECT_EQ(q.table.FieldByName("IX_QSTNUM").AsInteger(), 4);
  q.apollo.Query("");
  q.apollo.SetScope(std::string("502004"), std::nullopt);
  // Clearing the filter and setting the scope raise one event each: 4 + 2 = 6.
  EXPECT_EQ(q.changes, 6);
  EXPECT_EQ(q.table.RecNo(), 1u);
  EXPECT_EQ(q.apollo.GetTrimString("C_RIGHTANS"), "A");
  EXPECT_EQ(q.table.FieldByName("IX_INSTNUM").AsInteger(), 140);
}

TEST(Memos, LengthBufferAndFileAgree) {
  Question q;
  q.apollo.SetScope(std::string("102003"), std::nullopt);
  const std::uint32_t length = q.apollo.GetBlobLength("M_QUESTANS");
  // An assertion, since the buffer and the comparisons below depend on this length.
  ASSERT_EQ(length, 6600u);
  std::vector<char> buffer(length);
  EXPECT_EQ(q.apollo.GetBlob("M_QUESTANS", buffer.data(), length), length);
  ScratchDir dir;
  const std::string file = (dir.Path() / "memo.rtf").string();
  EXPECT_TRUE(q.apollo.BlobToFile("M_QUESTANS", file));
  // Binary mode keeps the bytes as they are on every platform, so they can be compared with the
  // buffer.
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being read as the
  // declaration of a function.
  const std::vector<char> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, buffer);
}

TEST(Expressions, ABadExpressionNamesItself) {
  Question q;
  try {
    q.apollo.Query("IX_CHAPNUM = = 2");
    // Reached only if the query raised nothing.
    FAIL() << "no error";
  } catch (const EApolloError& error) {
    EXPECT_NE(std::string(error.what()).find("IX_CHAPNUM = = 2"), std::string::npos);
  }
  // The same object takes these queries after the failed one, so a bad expression must not leave
  // it unusable.
  for (const char* good : {"STR(IX_CHAPNUM,3)+STR(IX_SUBNUM,3) == '  2  1'", "'A' $ C_RIGHTANS .OR. RECNO() > 38",
                           "LEFT(UPPER(C_RIGHTANS),1) <> 'Q' .and. !DELETED() .and. LEN(TRIM(C_RIGHTANS)) = 1",
                           "IIF(VAL(STR(IX_QSTNUM)) >= 2, .T., .F.) .AND. SUBSTR(PADL(C_RIGHTANS, 3), 3, 1) # 'Z'"}) {
    EXPECT_NO_THROW(q.apollo.Query(good)) << good;
  }
  // STR pads to three places, so chapter 2 and part 1 give '  2' and '  1', joined to '  2  1'.
  q.apollo.Query("STR(IX_CHAPNUM,3)+STR(IX_SUBNUM,3) == '  2  1'");
  EXPECT_EQ(q.apollo.Count(), 4);
  q.apollo.Query("'A' $ C_RIGHTANS .OR. RECNO() > 38");
  EXPECT_EQ(q.apollo.Count(), 7);  // five "A" answers and records 39 and 40
  // STR at its edges: one digit, a sign that rounds away, a number too wide.
  q.apollo.Query("STR(IX_CHAPNUM,1) == '2' .and. STR(-0.4) == '         0' .and. STR(IX_TUTORNO,2) == '**'");
  EXPECT_EQ(q.apollo.Count(), 8);
}

// ---------------------------------------------------------------------------------
// Damaged files: an engine error naming the file, never a crash.

struct Damage {
  const char* name;
  const char* table;
  const char* file;  // the file to change, in the scratch folder
  // Empty when the file is to be removed instead of changed.
  std::function<void(const std::filesystem::path&)> change;
};

void Put(std::fstream& f, std::streamoff at, std::initializer_list<unsigned char> bytes) {
  f.seekp(at);
  for (unsigned char b : bytes) f.put(static_cast<char>(b));
}

// Returns the change for later instead of making it now, as the file to change is copied only when
// the test runs.
std::function<void(const std::filesystem::path&)> Poke(std::streamoff at, std::initializer_list<unsigned char> bytes) {
  // An initializer_list does not own its values, and they are gone by the time the lambda runs, so
  // the lambda keeps a vector of its own.
  const std::vector<unsigned char> copy(bytes);
  return [at, copy](const std::filesystem::path& path) {
    // Opened for reading as well as writing, because writing alone would empty the file first.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    for (unsigned char b : copy) f.put(static_cast<char>(b));
  };
}

// GoogleTest finds this function by the type of its argument and uses it to describe the case;
// otherwise it would print the bytes of the object.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name << " in " << d.file; }
class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, RaisesAnEngineErrorNamingTheFile) {
  const Damage& d = GetParam();
  ScratchDir dir;
  const std::string path = dir.CopyTable(d.table);
  const auto target = dir.Path() / d.file;
  if (d.change) {
    d.change(target);
  } else {
    std::filesystem::remove(target);
  }
  // Some damage shows on opening, some on walking a tag and some on reading a memo, so all these
  // steps are within the try.
  try {
    TTable table;
    table.SetDatabaseName(dir.Path().string());
    table.SetTableName(std::string(d.table) + ".DBF");
    table.SetIndexName(d.table == std::string("BIG") ? "CODE" : "CHAPTERNUM");
    table.SetReadOnly(true);
    table.Open();
    TDataSource source;
    source.SetDataSet(&table);
    TApollo apollo;
    apollo.SetDataSource(&source);
    for (int order = 1; order <= table.Area().TagCount(); ++order) {
      apollo.SetOrder(order);
      apollo.Count();
      // The work is done in the condition. The walk ends at the last record, or by the exception
      // when a damaged page is met.
      for (apollo.GoTop(); !apollo.Eof() && apollo.Skip(1) == 1;) {
      }
    }
    // The loop left the last tag current, so the first is chosen again before the scope is set.
    apollo.SetOrder(1);
    apollo.SetScope(std::string("102003"), std::nullopt);
    // Opening and walking do not ask for a memo, so a bad memo address needs this step to show. A
    // length of 0 asks for no bytes, hence the null buffer.
    apollo.GetBlob("M_QUESTANS", nullptr, 0);
    FAIL() << "no error";
  } catch (const EApolloError& error) {
    // The name looked for is that of the damaged file, which for a memo or an index differs from
    // the table that was opened.
    EXPECT_NE(std::string(error.what()).find(d.file), std::string::npos) << error.what();
  }
}

// Numbers in these files have their low byte first. In the index, the root bytes {0, 4, 0, 0} read
// as 4 * 256 = 1024, the place of the tag's own header, and {0, 0, 0, 0x40} as 0x40000000, past
// the end. In the table, {0xFF, 0xFF, 0, 0} at byte 4 claims 65535 records.
INSTANTIATE_TEST_SUITE_P(
    Tables, DamagedFile,
    ::testing::Values(
        Damage{"MissingTable", "QUESTION", "QUESTION.DBF", nullptr},
        Damage{"MissingMemo", "QUESTION", "QUESTION.SMT", nullptr},
        Damage{"MissingIndex", "QUESTION", "QUESTION.NSX", nullptr},
        Damage{"ShortHeader", "QUESTION", "QUESTION.DBF", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 20); }},
        Damage{"TooManyRecords", "QUESTION", "QUESTION.DBF", Poke(4, {0xFF, 0xFF, 0, 0})},
        Damage{"BadFieldType", "QUESTION", "QUESTION.DBF", Poke(32 + 11, {'X'})},
        Damage{"RootOutsideFile", "QUESTION", "QUESTION.NSX", Poke(1024 + 2, {0, 0, 0, 0x40})},
        Damage{"RootIsItsHeader", "QUESTION", "QUESTION.NSX", Poke(1024 + 2, {0, 4, 0, 0})},
        Damage{"KeyLongerThanTag", "QUESTION", "QUESTION.NSX", Poke(1024 + 8, {0xFF, 0})},
        Damage{"MemoOutsideFile", "QUESTION", "QUESTION.DBF", Poke(322 + 42 * 33 + 36, {0xFF, 0xFF, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedIndex, PagePointersThatLoopAreReported) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("BIG");
  {
    // Point the first child of tag CODE's root back at the root itself.
    std::fstream f(dir.Path() / "BIG.NSX", std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[8];
    // The root's address stands 2 bytes into the header of tag CODE.
    f.seekg(0x2e800 + 2);
    f.read(reinterpret_cast<char*>(header), 4);
    // Puts the address together from its low byte up. The top byte is made unsigned first, since
    // shifting a value of 128 or more by 24 would not fit an int.
    const std::uint32_t root = header[0] | header[1] << 8 | header[2] << 16 | static_cast<std::uint32_t>(header[3]) << 24;
    // The first child's address stands 4 bytes into the page. Put seeks before it writes, which a
    // stream needs between reading and writing.
    Put(f, root + 4, {header[0], header[1], header[2], header[3]});
  }
  WorkArea big(path, Access::ReadOnly, Sharing::Shared);
  big.SetOrder("CODE");
  try {
    // GoTop goes down from the root by first children, so this page would lead to itself forever
    // if the walk were not checked.
    big.GoTop();
    FAIL() << "no error";
  } catch (const EApolloError& error) {
    EXPECT_NE(std::string(error.what()).find("loop"), std::string::npos) << error.what();
  }
}

TEST(DamagedIndex, TwoTagsSharingAPageAreReported) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("STUDENTS");
  {
    // The third tag (numbers, 8-byte keys) now has the first tag's root (45-byte keys).
    std::fstream f(dir.Path() / "STUDENTS.NSX", std::ios::in | std::ios::out | std::ios::binary);
    char root[4];
    f.seekg(0x400 + 2);
    f.read(root, 4);
    f.seekp(0x1400 + 2);
    f.write(root, 4);
  }
  WorkArea students(path, Access::ReadWrite, Sharing::Shared);
  // Tag 1 is read first, so the shared page is already in use by one tag when tag 3 comes to it.
  students.SetOrder(1);
  students.GoTop();
  // The error may come when tag 3 is read or only when a record is added to the tags, so both are
  // within the try.
  try {
    students.SetOrder(3);
    students.GoTop();
    RecordBuffer record = students.BlankBuffer();
    students.Append(record);
    FAIL() << "no error";
  } catch (const EApolloError& error) {
    EXPECT_NE(std::string(error.what()).find("belongs to tags"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace xbase::testing
