#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/instance/NamedMutex.h"
#include "startup/DiscLocator.h"
#include "tests/harness/ChildRun.h"
#include "tools/makedisc/MakeDisc.h"

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = std::filesystem;

namespace {

struct TRun {
  std::string Variant = "good";
  std::string Screen = "1024x768x32@96";
  QStringList Args = {};
  bool CloseBySystemMenu = false;
  // KvrFixer.INI in the profile folder, when not empty.
  std::string NoSoundProfile = {};
};

class ProgramTest : public ::testing::Test {
 protected:
  // Makes the run's disc (with the whole course) and the child's environment for it.
  QProcessEnvironment Prepare(const TRun& run) {
    TDiscOptions disc = *DiscVariant(run.Variant);
    disc.Course = true;
    const TDiscLayout layout = MakeDisc(fs::path(dir_.path().toStdString()) / std::to_string(runs_++), disc);
    if (!run.NoSoundProfile.empty()) std::ofstream(layout.Profile / "KvrFixer.INI") << run.NoSoundProfile;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SCOLAR_PROFILE_DIR", QString::fromStdString(layout.Profile.string()));
    env.insert("SCOLAR_SCREEN", QString::fromStdString(run.Screen));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    if (run.CloseBySystemMenu) env.insert(CloseBySystemMenuVariable, "1");
    return env;
  }

  static TChildResult RunOn(const TRun& run, const QProcessEnvironment& env) {
    TChildResult result = RunChild(run.Args, env);
    EXPECT_EQ(result.Errors.find("did not end"), std::string::npos) << result.Errors;
    return result;
  }

  TChildResult Run(const TRun& run) { return RunOn(run, Prepare(run)); }

  QTemporaryDir dir_;
  int runs_ = 0;
};

const std::string MissingFiles = "modal AbortMsgForm|File Not Found...";
const auto AnyBox = StartsWith("box ");
const auto AnyModal = StartsWith("modal ");

std::vector<std::string> MissingFilesLabels() {
  return {
      "label Label1|The \"Students\" and \"Progress\" databases were not found.  This can happen if you move or "
      "delete any needed files after installing the program.",
      "label Label2|The best (and safest) solution to this problem, is to reinstall the program from the original "
      "CD-ROM disc.  Simply run \"SETUP.EXE\" from the CD.",
      "label Label3|The program will close when you click \"OK\" below.",
      "label Label4|Please reinstall the program before using it again.",
  };
}

TEST_F(ProgramTest, AGoodDiscPassesEveryCheckAndReachesTheMessageLoop) {
  const TChildResult run = Run({});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_THAT(run.Events, Not(Contains(AnyBox)));
  EXPECT_THAT(run.Events, Not(Contains(AnyModal)));
#ifdef SCOLAR16
  const std::string hints = "hints 710 2500";
#else
  const std::string hints = "hints 510 3000";
#endif
  EXPECT_THAT(run.Events, ElementsAre("shown SplashForm", "shown MainForm", hints));
  // The single-instance exit routine empties the path strings; SCOLAR16 has none.
#ifdef SCOLAR16
  EXPECT_EQ(run.State.at("DiscRoot"), (fs::path(dir_.path().toStdString()) / "0" / "CDROM" / "").string());
#else
  EXPECT_EQ(run.State.at("DiscRoot"), "");
  EXPECT_EQ(run.State.at("StudentFolder"), "");
#endif
}

TEST_F(ProgramTest, TheResolutionClassComesFromTheScreenWidth) {
  for (auto [screen, resolution] : {std::pair{"799x600x32", "0"}, {"800x600x32", "1"}, {"1023x768x32", "1"},
                                    {"1024x768x32", "2"}, {"1280x600x32", "2"}}) {
    const TChildResult run = Run({.Screen = screen});
    EXPECT_EQ(run.State.at("ResolutionClass"), resolution) << screen;
  }
}

TEST_F(ProgramTest, SixteenColoursGiveOnlyTheColourBoxEvenWithTheProfileMissing) {
  const TChildResult run = Run({.Variant = "no-profile", .Screen = "1024x768x4"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_THAT(run.Events, ElementsAre("beep 48",
                                      "box Requires 256 Colors or More!|This program requires at least 256-color "
                                      "mode.  Please change the number of colors for your video driver to 256 or "
                                      "higher."));
}

TEST_F(ProgramTest, TheLocatorsBoxComesBeforeTheColourBox) {
  const TChildResult run = Run({.Variant = "wrong-title", .Screen = "1024x768x8"});
  EXPECT_THAT(run.Events, Contains(StartsWith("box The Current CD-ROM Disc is the Wrong Disc!|")));
  EXPECT_THAT(run.Events, Not(Contains(StartsWith("box Requires"))));
  const TChildResult low = Run({.Variant = "wrong-title", .Screen = "1024x768x4"});
  ASSERT_EQ(low.Events.size(), 4u);
  EXPECT_THAT(low.Events[1], StartsWith("box The Current CD-ROM Disc is the Wrong Disc!|"));
  EXPECT_THAT(low.Events[3], StartsWith("box Requires 256 Colors or More!|"));
}

TEST_F(ProgramTest, MissingInstallationEntriesShowOnlyTheMissingFilesWindow) {
  for (const char* variant : {"no-profile", "empty-disc-key"}) {
    for (bool bySystemMenu : {false, true}) {
      const TChildResult run = Run({.Variant = variant, .CloseBySystemMenu = bySystemMenu});
      EXPECT_EQ(run.ExitCode, 0) << run.Errors;
      std::vector<std::string> expected = {MissingFiles};
      const auto labels = MissingFilesLabels();
      expected.insert(expected.end(), labels.begin(), labels.end());
      std::vector<std::string> seen;
      for (const std::string& event : run.Events) {
        if (!event.starts_with("beep ")) seen.push_back(event);
      }
      EXPECT_THAT(seen, AllOf(Contains("shown AbortMsgForm"), Not(Contains(AnyBox)),
                              Not(Contains("shown SplashForm"))))
          << variant;
      seen.erase(std::remove(seen.begin(), seen.end(), "shown AbortMsgForm"), seen.end());
      EXPECT_EQ(seen, expected) << variant << (bySystemMenu ? " closed by its system menu" : " closed by OK");
    }
  }
}

TEST_F(ProgramTest, AStudentFolderWithoutBothTablesShowsTheMissingFilesWindow) {
  const TChildResult run = Run({.Variant = "no-progress"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_THAT(run.Events, Contains(MissingFiles));
  EXPECT_THAT(run.Events, Not(Contains("shown SplashForm")));
}

TEST_F(ProgramTest, ARefusedDiscEndsTheProgramWithTheLocatorsBoxOrNothing) {
  const TChildResult wrong = Run({.Variant = "newer-content"});
  EXPECT_EQ(wrong.ExitCode, 0) << wrong.Errors;
  EXPECT_THAT(wrong.Events, ElementsAre("beep 64", StartsWith("box The Inserted CD-ROM Disc Contains the Wrong "
                                                              "Version!|")));
  for (const char* variant : {"short-identity", "wrong-signature"}) {
    const TChildResult silent = Run({.Variant = variant});
    EXPECT_EQ(silent.ExitCode, 0) << variant << silent.Errors;
    EXPECT_THAT(silent.Events, IsEmpty()) << variant;
  }
}

TEST_F(ProgramTest, AnIdentityFileThatCannotBeReadEndsInTheErrorReport) {
  if (!fs::exists("/sys/bus/pci/rescan")) GTEST_SKIP() << "no unreadable file can be made here";
  const TDiscLayout layout = MakeDisc(fs::path(dir_.path().toStdString()) / "unreadable", *DiscVariant("good"));
  fs::remove(layout.Disc / IdentityFileName);
  fs::create_symlink("/sys/bus/pci/rescan", layout.Disc / IdentityFileName);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SCOLAR_PROFILE_DIR", QString::fromStdString(layout.Profile.string()));
  env.insert("SCOLAR_SCREEN", "1024x768x32");
  const TChildResult run = RunChild({}, env);
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_THAT(run.Events, ElementsAre(AllOf(StartsWith("box Error|Cannot open the file "),
                                            ::testing::EndsWith("PROGRAM.IDF: Permission denied"))));
}

// A course or student table that cannot be opened ends the program in the error
// report, titled without the proofreading prefix; the window left unbuilt is no harm.
TEST_F(ProgramTest, ATableThatCannotBeOpenedEndsTheProgramInTheErrorReport) {
  for (const auto& [folder, file, message] :
       {std::tuple{"CDROM", "LESSONS.DBF", "Unable to open LESSONS.DBF.  Usually caused by a dirty CD-ROM disc or drive."},
        std::tuple{"STUDENTS", "STUDENTS.NSX", "STUDENTS.DBF"}}) {
    TDiscOptions options = *DiscVariant("good");
    options.Course = true;
    const fs::path root = fs::path(dir_.path().toStdString()) / ("without-" + std::string(file));
    const TDiscLayout layout = MakeDisc(root, options);
    fs::remove(root / folder / file);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SCOLAR_PROFILE_DIR", QString::fromStdString(layout.Profile.string()));
    env.insert("SCOLAR_SCREEN", "1024x768x32");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    const TChildResult run = RunChild({"PROOFREAD"}, env);
    EXPECT_THAT(run.Events, Contains(AllOf(StartsWith("box Voltaine, Ferrovane|Error Reporting System"),
                                           ::testing::HasSubstr(message))))
        << file;
    EXPECT_EQ(run.ExitCode, 0) << file << run.Errors;
    EXPECT_EQ(run.Errors.find("did not end"), std::string::npos) << run.Errors;
  }
}

TEST_F(ProgramTest, TheShippedProgramEndsSilentlyOnADiscOfAnotherFormat) {
  const TDiscLayout layout = MakeDisc(fs::path(dir_.path().toStdString()) / "other", *DiscVariant("wrong-signature"));
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SCOLAR_PROFILE_DIR", QString::fromStdString(layout.Profile.string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.start(SCOLAR_PROGRAM, {});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ProgramTest, SwitchesAreWholeWordsInAnyCase) {
  struct Case { QStringList args; const char* proofRead; const char* slower; };
  for (const Case& c : {Case{{"proofREAD"}, "1", "0"}, Case{{"/PROOFREAD"}, "0", "0"}, Case{{"-proofread"}, "0", "0"},
                        Case{{"PROOFREADX"}, "0", "0"}, Case{{"slower", "PROOFREAD", "PROOFREAD"}, "1", "1"},
                        Case{{"Slower"}, "0", "1"}, Case{{}, "0", "0"}}) {
    const TChildResult run = Run({.Args = c.args});
    EXPECT_EQ(run.State.at("ProofReadMode"), c.proofRead) << c.args.join(' ').toStdString();
#ifdef SCOLAR16
    EXPECT_EQ(run.State.count("SlowerVideo"), 0u);
#else
    EXPECT_EQ(run.State.at("SlowerVideo"), c.slower) << c.args.join(' ').toStdString();
#endif
  }
}

TEST_F(ProgramTest, TheToolkitTakesNoWordsOfTheCommandLine) {
  const TChildResult run = Run({.Args = {"-platform", "no-such-platform", "-reverse", "-style", "none", "PROOFREAD"}});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.State.count("ProofReadMode") ? run.State.at("ProofReadMode") : "", "1");
  EXPECT_EQ(run.State.count("LayoutDirection") ? run.State.at("LayoutDirection") : "", "left to right");
  EXPECT_THAT(run.Events, Contains("shown MainForm"));
}

// The first copy of the program, as the single-instance lock sees it.
std::unique_ptr<instance::TNamedMutex> HoldInstanceLock() {
  auto lock = instance::TNamedMutex::Create(CourseIdentity.Title.Text() + CatalogueNumbers[0]);
  EXPECT_TRUE(lock && lock->WaitFor(0) == instance::TWaitResult::Signaled);
  return lock;
}

#ifndef SCOLAR16

TEST_F(ProgramTest, ASecondCopyWaitsSixSecondsAndEndsWithoutReadingItsSwitches) {
  const auto first = HoldInstanceLock();
  const TChildResult second = Run({.Args = {"PROOFREAD"}});
  EXPECT_EQ(second.ExitCode, 0) << second.Errors;
  EXPECT_GE(second.Seconds, 5.9);
  EXPECT_LT(second.Seconds, 30);
  EXPECT_EQ(second.State.at("ProofReadMode"), "0");
  // Its start-up goes on: the splash shows, then the quit request ends it before the loop.
  EXPECT_THAT(second.Events, ElementsAre("shown SplashForm"));
}

TEST_F(ProgramTest, ASecondCopyRunsNormallyWhenTheFirstEndsWithinTheWait) {
  const TRun run{.Args = {"PROOFREAD"}};
  const QProcessEnvironment env = Prepare(run);
  auto first = HoldInstanceLock();
  std::thread ends([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    first->Release();
  });
  const TChildResult second = RunOn(run, env);
  ends.join();
  EXPECT_GE(second.Seconds, 1.4);
  EXPECT_LT(second.Seconds, 6);
  EXPECT_EQ(second.State.at("ProofReadMode"), "1");
  EXPECT_THAT(second.Events, Contains("shown MainForm"));
}

TEST_F(ProgramTest, ALockThatCannotBeTakenIsExplainedBeforeTheProgramEnds) {
  const TRun run{.Args = {"PROOFREAD"}};
  QProcessEnvironment env = Prepare(run);
  const std::string folder = dir_.path().toStdString() + "/not-a-folder";
  std::ofstream(folder) << "a file where the runtime folder should be";
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder));
  const TChildResult result = RunOn(run, env);
  EXPECT_LT(result.Seconds, 5) << "no wait for a lock that cannot be had";
  EXPECT_EQ(result.State.at("ProofReadMode"), "0");
  ASSERT_FALSE(result.Events.empty());
  EXPECT_EQ(result.Events[0], "box Unable to Start|The program cannot check whether it is already running, so it "
                              "will close.\n\n" + folder + "/Voltaine40716-1.lock: Not a directory");
  EXPECT_THAT(result.Events, Not(Contains("shown MainForm")));
}

TEST_F(ProgramTest, AFirstCopyThatDiedLeavesNoLockBehind) {
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    auto lock = instance::TNamedMutex::Create(CourseIdentity.Title.Text() + CatalogueNumbers[0]);
    if (lock && lock->WaitFor(0) == instance::TWaitResult::Signaled) raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the first copy did not get the lock";
  const TChildResult second = Run({.Args = {"PROOFREAD"}});
  EXPECT_LT(second.Seconds, 5);
  EXPECT_EQ(second.State.at("ProofReadMode"), "1");
}

#else

TEST_F(ProgramTest, TheNoSoundSwitchIsReadAtStartUp) {
  EXPECT_EQ(Run({}).State.at("NoSound"), "0");
  const TChildResult quiet = Run({.NoSoundProfile = "[Quellar132]\nQuellarNoSound=1\n"});
  EXPECT_EQ(quiet.State.at("NoSound"), "1");
  EXPECT_THAT(quiet.Events, Contains("shown MainForm"));
}

TEST_F(ProgramTest, ThereIsNoSingleInstanceWait) {
  const auto first = HoldInstanceLock();
  const TChildResult second = Run({.Args = {"PROOFREAD"}});
  EXPECT_LT(second.Seconds, 5);
  EXPECT_EQ(second.State.at("ProofReadMode"), "1");
  EXPECT_THAT(second.Events, Contains("shown MainForm"));
}

#endif

}  // namespace
