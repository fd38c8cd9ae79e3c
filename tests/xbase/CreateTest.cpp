// Tables made through the create API, as the sample-course maker makes the course and
// student tables, read back with their fields, memos and tags.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/xbase/Apollo.h"
#include "platform/xbase/WorkArea.h"
#include "tests/xbase/TableFiles.h"

namespace xbase::testing {
namespace {

const std::vector<FieldDef> kFields = {{"IX_NUMBER", 'N', 6, 0}, {"C_TITLE", 'C', 20, 0}, {"N_PRICE", 'N', 9, 2},
                                       {"D_WHEN", 'D', 8, 0},    {"L_SHOWN", 'L', 1, 0},  {"M_TEXT", 'M', 10, 0},
                                       {"M_BYTES", 'M', 10, 0}};
const std::vector<TagDef> kTags = {{"NUMBER", "IX_NUMBER", "", false}, {"TITLE", "UPPER(C_TITLE)", "", false},
                                   {"SHOWN", "C_TITLE", "L_SHOWN", false}, {"NEWEST", "D_WHEN", "", true}};

struct Made {
  Made() : path((dir.Path() / "COURSE.DBF").string()) {
    WorkArea::CreateTable(path, kFields, kTags);
    table.SetDatabaseName(dir.Path().string());
    table.SetTableName("course.dbf");  // found whatever the case on disk
    table.SetIndexName("NUMBER");
    source.SetDataSet(&table);
    apollo.SetDataSource(&source);
  }
  ScratchDir dir;
  std::string path;
  TTable table;
  TDataSource source;
  TApollo apollo;
};

std::vector<std::uint8_t> Bytes(int n) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

TEST(Create, FieldsMemosAndTagsReadBack) {
  Made m;
  m.table.Open();
  EXPECT_EQ(m.table.RecordCount(), 0);
  EXPECT_TRUE(m.table.Bof() && m.table.Eof());
  const char* titles[] = {"Volts", "amperes", "Ohm's law", "Watts"};
  for (int i = 0; i < 4; ++i) {
    m.table.Append();
    m.table.FieldByName("IX_NUMBER").SetAsInteger(100 - i);
    m.apollo.Replace("C_TITLE", R_CHAR, std::string(titles[i]));
    m.table.FieldByName("N_PRICE").SetAsString(i == 2 ? "-12.5" : "3.25");
    m.table.FieldByName("D_WHEN").SetAsString("2001010" + std::to_string(i + 1));
    m.table.FieldByName("L_SHOWN").SetAsString(i % 2 == 0 ? "T" : "F");
    const std::string rtf = "{\\rtf1 lesson " + std::to_string(i) + "}";
    m.apollo.PutBlob("M_TEXT", std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
    if (i != 3) m.apollo.PutBlob("M_BYTES", Bytes(1000 * (i + 1)));
    m.table.Post();
  }
  m.table.Close();

  m.table.SetReadOnly(true);
  m.table.Open();
  EXPECT_EQ(m.table.RecordCount(), 4);
  EXPECT_EQ(m.table.IndexName(), "NUMBER");
  EXPECT_EQ(m.table.RecNo(), 4u);  // the lowest number comes first
  m.apollo.Seek("98");
  EXPECT_EQ(m.apollo.GetTrimString("C_TITLE"), "Ohm's law");
  EXPECT_EQ(m.table.FieldByName("N_PRICE").AsString(), "-12.50");
  EXPECT_EQ(m.table.FieldByName("D_WHEN").AsString(), "20010103");
  EXPECT_EQ(m.table.FieldByName("L_SHOWN").AsString(), "T");
  EXPECT_EQ(m.apollo.GetBlobLength("M_TEXT"), std::string("{\\rtf1 lesson 2}").size());
  std::vector<std::uint8_t> bytes(3000);
  EXPECT_EQ(m.apollo.GetBlob("M_BYTES", bytes.data(), 3000), 3000u);
  EXPECT_EQ(bytes, Bytes(3000));
  m.apollo.Seek("97");
  EXPECT_EQ(m.apollo.GetBlobLength("M_BYTES"), 0u);  // never given: empty

  m.apollo.SetOrder(2);
  EXPECT_EQ(m.table.IndexName(), "TITLE");
  std::vector<std::string> byTitle;
  for (m.apollo.GoTop(); !m.apollo.Eof(); m.apollo.Skip(1)) {
    byTitle.push_back(m.apollo.GetTrimString("C_TITLE"));
    if (m.apollo.RecNo() == 4) break;
  }
  EXPECT_EQ(byTitle, (std::vector<std::string>{"amperes", "Ohm's law", "Volts", "Watts"}));
  m.apollo.SetOrder(3);
  EXPECT_EQ(m.apollo.Count(), 2);  // the FOR condition takes the shown ones
  m.apollo.SetOrder(4);
  m.apollo.GoTop();
  EXPECT_EQ(m.apollo.GetTrimString("C_TITLE"), "Watts");  // descending: the newest first
  m.apollo.SetScope(std::string("20010102"), std::nullopt);
  EXPECT_EQ(m.apollo.Count(), 1);
  EXPECT_EQ(m.apollo.GetTrimString("C_TITLE"), "amperes");
}

TEST(Create, ASharedReaderSeesWhatAnotherProgramAppended) {
  Made m;
  m.table.SetReadOnly(true);
  m.table.Open();
  EXPECT_EQ(m.apollo.Count(), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int status = 0;
    try {
      WorkArea writer(m.path, Access::ReadWrite, Sharing::Shared);
      RecordBuffer record = writer.BlankBuffer();
      writer.SetField(record, 0, Value::Number(5));
      writer.SetField(record, 1, Value::Char("Later"));
      writer.Append(record);
    } catch (...) {
      status = 1;
    }
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(m.apollo.Count(), 1);
  EXPECT_TRUE(m.apollo.Seek("5"));
  EXPECT_EQ(m.apollo.GetTrimString("C_TITLE"), "Later");
}

TEST(Create, AnExclusiveOpenShutsOutOthers) {
  Made m;
  m.table.SetExclusive(true);
  m.table.Open();
  TTable other;
  other.SetDatabaseName(m.dir.Path().string());
  other.SetTableName("COURSE.DBF");
  EXPECT_THROW(other.Open(), EApolloError);
}

}  // namespace
}  // namespace xbase::testing
