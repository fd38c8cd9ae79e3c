// The xbdump command as people run it: dump, append one record, seek it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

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

TEST(Xbdump, ABrokenTableIsReportedNotDumped) {
  int status = 0;
  const std::string out = RunXbdump("/nonexistent/NOTHERE.DBF", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("NOTHERE.DBF"), std::string::npos);
}

}  // namespace
}  // namespace xbase::testing
