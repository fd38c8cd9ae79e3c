// The xbdump command as people run it: dump, append one record, seek it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "tests/xbase/TableFiles.h"

namespace xbase::testing {
namespace {

std::string RunXbdump(const std::string& arguments, int& status) {
  const std::string command = std::string(XBDUMP) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  status = pclose(pipe);
  return out;
}

TEST(Xbdump, AppendsARecordThatTheSeekThenFinds) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("PROGRESS");
  int status = 0;
  EXPECT_EQ(RunXbdump("--append " + path + " I_INTERNAL=9 I_CDNUM=3 I_STDATE=155100 I_CHAPNUM=2 I_SUBNUM=1", status), "31\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RunXbdump("--seek STUDENT 9 --softseek DATECHAP '  155100' " + path, status),
            "seek PROGRESS STUDENT 9 -> 31\nsoftseek PROGRESS DATECHAP   155100 -> found 31\n");
  const std::string dump = RunXbdump(path, status);
  EXPECT_NE(dump.find("record PROGRESS 31 | I_INTERNAL=         9 | I_CDNUM=   3 | I_STDATE=  155100"), std::string::npos);
  EXPECT_NE(dump.find(" 16 28 30 31\n"), std::string::npos);  // last in the order of tag STUDENT
}

TEST(Xbdump, CheckFindsARecordThatTheTagsLack) {
  ScratchDir dir;
  const std::string path = dir.CopyTable("BIG");
  int status = 0;
  std::string out = RunXbdump("--check " + path, status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("check BIG FLAGGED keys "), std::string::npos);
  EXPECT_NE(out.find("check BIG sound\n"), std::string::npos);
  // A copy of record 2 after the last one, in the file but in no tag; record 2 is
  // flagged, so the FOR tag lacks it too.
  {
    std::fstream dbf(path, std::ios::in | std::ios::out | std::ios::binary);
    dbf.seekg(8);
    std::uint8_t sizes[4];
    dbf.read(reinterpret_cast<char*>(sizes), 4);
    const std::size_t header = sizes[0] | sizes[1] << 8, record = sizes[2] | sizes[3] << 8;
    std::vector<char> bytes(record);
    dbf.seekg(static_cast<std::streamoff>(header + record));
    dbf.read(bytes.data(), static_cast<std::streamsize>(record));
    dbf.seekp(0, std::ios::end);
    dbf.seekp(-1, std::ios::cur);
    dbf.write(bytes.data(), static_cast<std::streamsize>(record));
    dbf.put('\x1A');
  }
  out = RunXbdump("--check " + path, status);
  EXPECT_NE(status, 0);
  const std::pair<const char*, int> tags[] = {{"NAME", 20000}, {"CODE", 20000}, {"AMOUNT", 20000},
                                              {"DAYCODE", 20000}, {"DAY", 20000}, {"FLAGGED", 9952}};
  for (const auto& [tag, keys] : tags)
    EXPECT_NE(out.find("check BIG " + std::string(tag) + " keys " + std::to_string(keys) + " missing 1 wrong 0"),
              std::string::npos) << out;
  EXPECT_NE(out.find("check BIG damaged\n"), std::string::npos);
}

TEST(Xbdump, ABrokenTableIsReportedNotDumped) {
  int status = 0;
  const std::string out = RunXbdump("/nonexistent/NOTHERE.DBF", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("NOTHERE.DBF"), std::string::npos);
}

}  // namespace
}  // namespace xbase::testing
