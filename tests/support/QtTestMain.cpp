#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/vcl/Application.h"

// Suites run without a display or a sound device unless told otherwise, also when
// CTest lists their cases at build time.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  vcl::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
