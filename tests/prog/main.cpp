#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "PROG32/MainBlock.h"
#include "media/MssWrap.h"
#include "startup/DiscLocator.h"
#include "startup/ScrnUtil.h"
#include "startup/SingleInst.h"
#include "tests/harness/ChildRun.h"

namespace {
std::map<std::string, std::string> ProgramState() {
  return {
      {"ProofReadMode", std::to_string(ProofReadMode)},
#ifdef SCOLAR16
      {"NoSound", std::to_string(NoSound)},
#else
      {"SlowerVideo", std::to_string(SlowerVideo)},
#endif
      {"ResolutionClass", std::to_string(ResolutionClass)},
      {"DiscRoot", DiscRoot},
      {"StudentFolder", StudentFolder},
      {"LayoutDirection", QGuiApplication::isRightToLeft() ? "right to left" : "left to right"},
  };
}
}  // namespace

// Run as a child, this program runs the player; else it runs the cases, each of
// which starts such children. The children of one run share a runtime folder of
// their own, so that the single-instance lock is this run's alone.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int status = 0;
  if (RunAsChild(argc, argv, RunProgram, ProgramState, &status)) return status;

  // The maker draws the course's pictures off screen.
  QGuiApplication application(argc, argv);
  QTemporaryDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
