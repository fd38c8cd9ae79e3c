#pragma once
// The failed start of the sound driver, shared by the suites of both builds: each
// compiles it against its own build of the wrapper.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/MssWrap.h"
#include "platform/vcl/Application.h"
#include "tests/soundsupport/SoundTest.h"

namespace soundtest {

// Stands for the device: fails with the text for the first failures tries, then opens.
struct DeviceFault {
  std::string text;
  int failures = 0;
  int tries = 0;
  void Install() {
    mss::SetDeviceOpenFault([this] { return ++tries <= failures ? text : std::string(); });
  }
};

inline bool FailsAfterTriesWithTheFirstStartBox(const std::string& text, int expectedTries) {
  DeviceFault fault{text, 1'000'000};
  fault.Install();
  MessageBoxes boxes;
  const TMssWrapper wrapper;
  vcl::Application->ProcessMessages();
  std::string capitals = text;
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::fprintf(stderr, "tries %d, boxes %zu\n", fault.tries, boxes.Shown.size());
  return !wrapper.Started() && wrapper.RestartState() == 0 && wrapper.DriverHandle() == 0 &&
         fault.tries == expectedTries && boxes.Shown.size() == 1 &&
         boxes.Shown[0].first == "Unable to Initialize Sound System" && boxes.Shown[0].second.toStdString() == capitals &&
         vcl::Application->Terminated();
}

// In a process of its own, since the application is told to terminate: the start
// fails after the given tries with the box of the first start, the library's text
// in capitals, and the request to terminate. The process ends at once, so that
// nothing run at exit changes its status.
inline void ExpectFailedStart(const std::string& text, int expectedTries) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(FailsAfterTriesWithTheFirstStartBox(text, expectedTries) ? 0 : 1),
              ::testing::ExitedWithCode(0), "")
      << text;
}

}  // namespace soundtest
