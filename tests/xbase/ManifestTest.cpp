// The fixtures were written by an independent implementation of the formats; what the
// engine reads from them must agree with their manifest line for line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/xbase/WorkArea.h"
#include "tests/xbase/TableFiles.h"
#include "tools/xbdump/Manifest.h"

namespace xbase::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct DumpCase {
  const char* table;
  bool blobs;
  std::optional<std::uint32_t> records;
};

void PrintTo(const DumpCase& c, std::ostream* out) { *out << c.table; }
class ManifestDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(ManifestDump, OrdersRecordsAndBlobsMatchTheManifest) {
  const DumpCase& c = GetParam();
  WorkArea table((FixtureDir() / (std::string(c.table) + ".DBF")).string(), Access::ReadOnly, Sharing::Shared);
  std::ostringstream out;
  xbdump::WriteOrders(out, table, c.table);
  if (c.blobs) xbdump::WriteBlobs(out, table, c.table);
  else xbdump::WriteRecords(out, table, c.table, c.records);
  const std::string name = c.table;
  const auto expected = Concat(ManifestLines("order " + name + " "),
                               ManifestLines((c.blobs ? "blob " : "record ") + name + " "));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Lines(out.str()), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ManifestDump,
                         ::testing::Values(DumpCase{"LESSONS", false, {}}, DumpCase{"QUESTION", false, {}},
                                           DumpCase{"AUDIO", true, {}}, DumpCase{"STUDENTS", false, {}},
                                           DumpCase{"PROGRESS", false, {}}, DumpCase{"BIG", false, 200}),
                         [](const auto& info) { return std::string(info.param.table); });

TEST(Manifest, EverySeekAndSoftSeekFindsWhatTheManifestSays) {
  WorkArea big((FixtureDir() / "BIG.DBF").string(), Access::ReadOnly, Sharing::Shared);
  const auto expected = Concat(ManifestLines("seek BIG "), ManifestLines("softseek BIG "));
  ASSERT_FALSE(expected.empty());
  for (const std::string& line : expected) {
    std::istringstream words(line);
    std::string kind, table, tag, value;
    words >> kind >> table >> tag >> value;
    std::ostringstream out;
    xbdump::WriteSeek(out, big, table, tag, value, kind == "softseek");
    EXPECT_EQ(out.str(), line + "\n");
  }
}

TEST(Manifest, TheFilterLetsThroughTheRecordsItNames) {
  const auto filters = ManifestLines("filter QUESTION ");
  ASSERT_EQ(filters.size(), 1u);
  const std::string expression = filters[0].substr(std::string("filter QUESTION ").size());
  // The manifest's records that the expression names (IX_CHAPNUM=2 .and. IX_SUBNUM=1).
  std::vector<std::uint32_t> wanted;
  for (const std::string& line : ManifestLines("record QUESTION "))
    if (line.find("IX_CHAPNUM=  2 | IX_SUBNUM=  1 |") != std::string::npos)
      wanted.push_back(static_cast<std::uint32_t>(std::stoul(line.substr(16))));
  ASSERT_FALSE(wanted.empty());

  WorkArea question((FixtureDir() / "QUESTION.DBF").string(), Access::ReadOnly, Sharing::Shared);
  question.SetOrder("CHAPTERNUM");
  question.SetFilter(expression);
  EXPECT_EQ(question.Count(), wanted.size());
  std::vector<std::uint32_t> seen;
  for (question.GoTop(); !question.Eof();) {
    seen.push_back(question.RecNo());
    if (question.Skip(1) == 0) break;
  }
  std::sort(wanted.begin(), wanted.end(), std::greater<>());  // the tag runs from the last record back
  EXPECT_EQ(seen, wanted);
}

TEST(Manifest, ScopeOnAChapterHoldsExactlyItsLessonsFirstOneCurrent) {
  WorkArea lessons((FixtureDir() / "LESSONS.DBF").string(), Access::ReadOnly, Sharing::Shared);
  lessons.SetOrder("CHAPTERNUM");
  lessons.SetScope(std::string("2"), std::nullopt);
  EXPECT_EQ(lessons.RecNo(), 4u);
  EXPECT_EQ(lessons.Count(), 3u);
  std::vector<std::uint32_t> seen{lessons.RecNo()};
  while (lessons.Skip(1) == 1) seen.push_back(lessons.RecNo());
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{4, 5, 6}));
  EXPECT_TRUE(lessons.Eof());
  lessons.SetScope(std::string("9"), std::nullopt);
  EXPECT_EQ(lessons.Count(), 0u);
  EXPECT_TRUE(lessons.Eof() && lessons.Bof());
  lessons.SetScope(std::nullopt, std::nullopt);
  EXPECT_EQ(lessons.Count(), 14u);
}

}  // namespace
}  // namespace xbase::testing
