#include <gtest/gtest.h>

#include "tests/xserver/XServer.h"

namespace {

// Both programs start on the sample disc, show the course's window on the real
// server and end cleanly when the user closes it.
class StartupE2E : public ::testing::TestWithParam<const char*> {};

TEST_P(StartupE2E, ShowsTheCourseWindowAndEndsWhenClosed) {
  TCourseStart start({}, GetParam());
  ASSERT_EQ(start.Failure(), "");
  TProgramRun& program = start.Program();
  EXPECT_EQ(start.Server().Screenshot().size(), QSize(1024, 768));
  start.Server().Key("alt+F4");
  EXPECT_TRUE(program.WaitForExit(20s));
  EXPECT_EQ(program.ExitCode(), 0) << program.Output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, StartupE2E, ::testing::Values("PROG32/SCOLAR32", "PROG16/SCOLAR16"),
                         [](const auto& info) { return std::string(info.index == 0 ? "SCOLAR32" : "SCOLAR16"); });

}  // namespace
