// The 16-bit build's sound: 75000 tries, no restart, and the no-sound switch.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "media/SoundSys.h"
#include "tests/soundsupport/FailedStart.h"
#include "tests/soundsupport/LibraryStartup.h"
#include "tests/soundsupport/SoundTest.h"

using soundtest::Bursts;
using soundtest::DiskCapture;

namespace {

class NoSoundSwitch : public ::testing::Test {
 protected:
  void SetUp() override { NoSound = true; }
  void TearDown() override {
    NoSound = false;
    mss::SetDeviceOpenFault(nullptr);
  }
};

}  // namespace

TEST(Wrapper16, GivesUpAfterSeventyFiveThousandBusyTries) {
  soundtest::ExpectFailedStart("waveOutOpen() failed: busy", 75000);
}

TEST(Wrapper16, StartsTheDriverWithoutStartingTheLibraryOrSettingItsPreference) {
  soundtest::LibraryStartup library;
  const TMssWrapper wrapper;
  ASSERT_TRUE(wrapper.Started());
  const auto seen = library.Look();
  EXPECT_FALSE(seen.started) << "AIL_startup";
  EXPECT_EQ(seen.preference, soundtest::LibraryStartup::Unset) << "AIL_set_preference";
}

TEST(SoundSystem16, TheThemesEndRestartsNothing) {
  DiskCapture capture;
  {
    TSoundSystem sound;
    QElapsedTimer clock;
    clock.start();
    sound.StopTheme();
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(sound.ThemeAlive());
    EXPECT_EQ(sound.Wrapper()->RestartState(), 1);
    sound.PlayClick();
    soundtest::Wait(60);
  }
  EXPECT_EQ(Bursts(capture.Samples()).size(), 1u);
}

TEST_F(NoSoundSwitch, NothingIsCreatedStartedOrPlayed) {
  DiskCapture capture;
  soundtest::DeviceFault fault{"", 0};
  fault.Install();
  SoundSystemInit();
  EXPECT_EQ(SoundSystem, nullptr);
  PlayAlertSound();
  soundtest::Wait(400);
  EXPECT_TRUE(capture.Samples().empty()) << "neither the driver nor the system sound";

  const TMssWrapper wrapper;
  EXPECT_FALSE(wrapper.Started());
  EXPECT_EQ(fault.tries, 0) << "the driver is never started";
}

TEST(NoSoundSwitchProfile, IsQuellarNoSoundOfKvrFixerIniAsAnInteger) {
  const auto folder = std::filesystem::temp_directory_path() / ("scolar-profile-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  setenv("SCOLAR_PROFILE_DIR", folder.c_str(), 1);
  struct Case { const char* contents; bool noSound; };
  for (const Case& c : {Case{nullptr, false}, Case{"[Quellar132]\nQuellarNoSound=1\n", true},
                        Case{"[quellar132]\r\nquellarnosound = 1\r\n", true}, Case{"[Quellar132]\nQuellarNoSound=0\n", false},
                        Case{"[Quellar132]\nQuellarNoSound=yes\n", false}, Case{"[Other]\nQuellarNoSound=1\n", false},
                        Case{"\x01\xff garbage\n[Quellar132\nQuellarNoSound=1", false}}) {
    std::filesystem::remove(folder / "KvrFixer.INI");
    if (c.contents) std::ofstream(folder / "KvrFixer.INI") << c.contents;
    NoSound = !c.noSound;
    ReadNoSoundSwitch();
    EXPECT_EQ(NoSound, c.noSound) << (c.contents ? c.contents : "no file");
  }
  NoSound = false;
  std::filesystem::remove_all(folder);
}
