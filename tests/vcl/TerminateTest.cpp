#include <gtest/gtest.h>

#include "platform/vcl/Application.h"

using namespace vcl;

// The quit request counts only once a loop has taken it from the queue. The
// application object lives for the whole process, so this case comes last: its file
// sorts after the others of the folder.
TEST(ApplicationTerminate, CountsOnlyOnceAMessageLoopTookTheRequest) {
  ASSERT_FALSE(Application->Terminated());
  Application->Terminate();
  EXPECT_FALSE(Application->Terminated());
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}
