#include <gtest/gtest.h>

#include <map>

#include "media/SoundSys.h"
#include "platform/mss/WaveFile.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExitProcs.h"
#include "platform/vcl/MMSystem.h"
#include "platform/vcl/Screen.h"
#include "course/cwTables.h"
#include "tests/course/CourseDisc.h"
#include "tests/soundsupport/LibraryStartup.h"
#include "tests/soundsupport/SoundTest.h"

using soundtest::Bursts;
using soundtest::DiskCapture;

namespace {

std::vector<std::int16_t> SamplesOf(std::span<const std::uint8_t> image) {
  const auto wave = mss::ReadWaveImage(image);
  std::vector<std::int16_t> samples(wave->Samples.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(wave->Samples[2 * i] | wave->Samples[2 * i + 1] << 8);
  return samples;
}

void ForgetAudioTable() {
  AudioWaveRoutines = {[] { return 0; }, [](std::int32_t) {}, [](vcl::TMemoryStream&) {}};
}

// The audio table of a course: wave number to WAV image, with the current record.
struct FakeAudioTable {
  std::map<std::int32_t, std::vector<std::uint8_t>> waves;
  std::int32_t current = 0;
  int reads = 0;
  void Install() {
    AudioWaveRoutines = {[this] { return current; }, [this](std::int32_t number) { current = number; },
                         [this](vcl::TMemoryStream& stream) {
                           ++reads;
                           const auto found = waves.find(current);
                           if (found == waves.end()) return;
                           stream.SetSize(static_cast<std::int64_t>(found->second.size()));
                           std::copy(found->second.begin(), found->second.end(), stream.Memory());
                         }};
  }
  ~FakeAudioTable() { ForgetAudioTable(); }
};

void FillStream(TMemStreamSample* sample, const std::vector<std::int16_t>& sound) {
  sample->Stream().Write(soundtest::WaveImage(sound));
  sample->Load();
}

// A sound system whose theme has ended and whose driver has had its one restart, so
// that the disk driver's file holds what follows. With a device fault the restart
// fails and the program goes on without a driver.
class SoundSystemTest : public ::testing::Test {
 protected:
  void EndThemeAndRestart(bool restartFails = false) {
    if (restartFails) mss::SetDeviceOpenFault([] { return std::string("No sound device"); });
    sound->StopTheme();
    mss::SetDeviceOpenFault(nullptr);
  }
  // Shuts the driver down and gives what reached the device.
  std::vector<std::vector<std::int16_t>> Heard() {
    sound.reset();
    return Bursts(capture.Samples());
  }
  void TearDown() override { mss::SetDeviceOpenFault(nullptr); }

  DiskCapture capture;
  soundtest::MessageBoxes boxes;
  std::unique_ptr<TSoundSystem> sound = std::make_unique<TSoundSystem>();
};

}  // namespace

TEST(BuiltInSounds, AreShortWavesOfTheStatedFormatAndLengths) {
  struct Case { std::span<const std::uint8_t> image; std::size_t size, riffLength, dataBytes; };
  for (const Case& c : {Case{ClickWave, 142, 134, 98}, Case{AlertWave, 2860, 2852, 2816}}) {
    ASSERT_EQ(c.image.size(), c.size);
    EXPECT_EQ(c.image[4] | c.image[5] << 8 | c.image[6] << 16 | c.image[7] << 24, static_cast<int>(c.riffLength));
    EXPECT_EQ(c.image[16], 16) << "fmt chunk of 16 bytes";
    EXPECT_EQ(c.image[28] | c.image[29] << 8, 22050) << "bytes per second";
    const auto wave = mss::ReadWaveImage(c.image);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Format.Rate, 11025);
    EXPECT_EQ(wave->Format.Bits, 16);
    EXPECT_EQ(wave->Format.Channels, 1);
    EXPECT_EQ(wave->Samples.size(), c.dataBytes);
    const auto samples = SamplesOf(c.image);
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 4000) << "audible";
  }
}

TEST_F(SoundSystemTest, StartsWithItsOptionsOnAndTheThemeAlive) {
  EXPECT_TRUE(sound->SoundReady());
  EXPECT_NE(sound->DriverHandle(), 0u);
  EXPECT_TRUE(sound->ThemeAlive());
  EXPECT_TRUE(sound->ClickSoundOn && sound->RightAnswerSoundOn && sound->WrongAnswerSoundOn);
  EXPECT_TRUE(sound->ClickSample()->Loaded());
  EXPECT_TRUE(sound->AlertSample()->Loaded());
  EXPECT_FALSE(sound->RightAnswerSample()->Loaded());
  EXPECT_EQ(sound->Wrapper()->RestartState(), 1);
}

TEST_F(SoundSystemTest, TheThemesEndRestartsTheDriverOnceAndReloadsTheSamples) {
  FillStream(sound->RightAnswerSample(), soundtest::Constant(300, 2500));
  FillStream(sound->WrongAnswerSample(), soundtest::Constant(300, -2500));
  EndThemeAndRestart();
  EXPECT_FALSE(sound->ThemeAlive());
  EXPECT_EQ(sound->ThemeMusic(), nullptr);
  EXPECT_EQ(sound->Wrapper()->RestartState(), 2);
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
  sound->PlayTheme("/no/such/Splash.WAV");  // the theme has ended: nothing is read
  sound->FadeTheme();
  sound->StopTheme();

  sound->PlayClick();
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 1));
  sound->PlayAlert();
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 2));
  sound->PlayRightAnswer();
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 3));
  sound->PlayWrongAnswer();
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 4));
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0], Bursts(SamplesOf(ClickWave))[0]);
  EXPECT_EQ(heard[1], Bursts(SamplesOf(AlertWave))[0]);
  EXPECT_EQ(heard[2], soundtest::Constant(300, 2500));
  EXPECT_EQ(heard[3], soundtest::Constant(300, -2500));
}

TEST_F(SoundSystemTest, OptionsOffSilenceTheirSounds) {
  FillStream(sound->RightAnswerSample(), soundtest::Constant(300, 2500));
  FillStream(sound->WrongAnswerSample(), soundtest::Constant(300, -2500));
  EndThemeAndRestart();
  sound->ClickSoundOn = sound->RightAnswerSoundOn = sound->WrongAnswerSoundOn = false;
  sound->PlayClick();
  sound->PlayRightAnswer();
  sound->PlayWrongAnswer();
  soundtest::Wait(100);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(SoundSystemTest, WithoutADriverClickAndAlertUseTheSystemSound) {
  FillStream(sound->RightAnswerSample(), soundtest::Constant(300, 2500));
  std::vector<vcl::TCursor> cursorAtBox;
  QObject observer;
  QObject::connect(vcl::Application, &vcl::TApplication::messageBoxShown, &observer,
                   [&] { cursorAtBox.push_back(vcl::Screen().Cursor()); });
  EndThemeAndRestart(true);
  ASSERT_EQ(boxes.Shown.size(), 1u);
  EXPECT_EQ(boxes.Shown[0].first, "Sound System Error");
  ASSERT_EQ(cursorAtBox.size(), 1u);
  EXPECT_EQ(cursorAtBox[0], vcl::crHourGlass);
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
  EXPECT_FALSE(sound->SoundReady());
  EXPECT_EQ(sound->DriverHandle(), 0u);

  sound->PlayRightAnswer();  // silent without a driver
  sound->PlayClick();
  soundtest::Wait(400);
  EXPECT_EQ(Bursts(capture.Samples()), Bursts(SamplesOf(ClickWave)));

  capture.Reset();
  sound->PlayAlert();
  soundtest::Wait(500);
  EXPECT_EQ(Bursts(capture.Samples()), Bursts(SamplesOf(AlertWave)));

  capture.Reset();
  sound->ClickSoundOn = false;
  sound->PlayClick();
  soundtest::Wait(400);
  EXPECT_TRUE(capture.Samples().empty());
}

TEST_F(SoundSystemTest, APressAgainOnTheSameInstructionPlaysItWithoutReadingTheTable) {
  EndThemeAndRestart();
  FakeAudioTable table;
  table.waves[7] = soundtest::WaveImage(soundtest::Ramp(400, 100, 5));
  table.Install();
  sound->PlayInstruction(7);
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 1));
  sound->PlayInstruction(7);
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 2));
  EXPECT_EQ(table.reads, 1);
  EXPECT_EQ(sound->InstructionSample()->LoadedWave(), 7);
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], soundtest::Ramp(400, 100, 5));
  EXPECT_EQ(heard[1], heard[0]);
}

TEST_F(SoundSystemTest, WaveZeroLeavesAPlayingInstructionAlone) {
  EndThemeAndRestart();
  FakeAudioTable table;
  const auto longSound = soundtest::Constant(11025, 3000);
  table.waves[9] = soundtest::WaveImage(longSound);
  table.Install();
  sound->PlayInstruction(9);
  sound->PlayInstruction(0);
  EXPECT_EQ(sound->InstructionSample()->RequestedWave(), 0);
  EXPECT_EQ(sound->InstructionSample()->LoadedWave(), 9);
  soundtest::Wait(500);
  EXPECT_EQ(table.reads, 1);
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], longSound);
}

TEST_F(SoundSystemTest, WaveMinusOneIsTheAudioTablesCurrentWave) {
  EndThemeAndRestart();
  FakeAudioTable table;
  table.waves[12] = soundtest::WaveImage(soundtest::Constant(200, -900));
  table.current = 12;
  table.Install();
  sound->PlayInstruction(-1);
  EXPECT_EQ(sound->InstructionSample()->RequestedWave(), 12);
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 1));
  sound->PlayInstruction(40);  // no such record: silent
  EXPECT_FALSE(sound->InstructionSample()->Loaded());
  soundtest::Wait(100);
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], soundtest::Constant(200, -900));
}

TEST_F(SoundSystemTest, InstructionsComeFromTheWaveMemosOfTheCoursesAudioTable) {
  EndThemeAndRestart();
  CourseDisc disc;
  disc.CreateTables();
  OpenAudioTable();
  sound->PlayInstruction(7);
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 1));
  sound->PlayInstruction(7);
  ASSERT_TRUE(soundtest::WaitForBursts(capture, 2));
  const auto heard = Heard();
  ForgetAudioTable();
  const QByteArray image = CourseDisc::WaveImage(7);
  const auto expected = Bursts(SamplesOf({reinterpret_cast<const std::uint8_t*>(image.constData()),
                                          static_cast<std::size_t>(image.size())}));
  ASSERT_EQ(expected.size(), 1u);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], expected[0]);
  EXPECT_EQ(heard[1], expected[0]);
}

TEST_F(SoundSystemTest, PlayThemeOfAMissingFileRaisesTheFileOpenError) {
  EXPECT_THROW(sound->PlayTheme("/no/such/Splash.WAV"), vcl::EFOpenError);
  EXPECT_TRUE(sound->ThemeAlive());
}

TEST_F(SoundSystemTest, TheFadeOutEndsTheThemeAndRestartsTheDriver) {
  sound->FadeTheme();
  ASSERT_TRUE(sound->ThemeMusic()->Fading());
  sound->FadeTheme();
  while (sound->ThemeAlive()) {
    const auto tick = sound->ThemeMusic()->FadeTimer()->OnTimer;
    tick();
  }
  EXPECT_EQ(sound->Wrapper()->RestartState(), 2);
  EXPECT_TRUE(sound->ClickSample()->Loaded());
}

TEST(SoundSystemUnit, StartUpCreatesTheSoundSystemAndTheExitRoutineFreesIt) {
  ASSERT_EQ(SoundSystem, nullptr);
  SoundSystemInit();
  ASSERT_NE(SoundSystem, nullptr);
  EXPECT_TRUE(SoundSystem->SoundReady());
  vcl::RunExitProcs();
  EXPECT_EQ(SoundSystem, nullptr);
}

TEST(SoundSystemUnit, ClosingWhileTheThemePlaysRestartsTheDriverOnceThenShutsItDown) {
  auto sound = std::make_unique<TSoundSystem>();
  ASSERT_TRUE(sound->ThemeAlive());
  soundtest::LibraryStartup library;
  sound.reset();
  const auto seen = library.Look();
  EXPECT_TRUE(seen.started) << "the restart starts the library again";
  EXPECT_EQ(seen.preference, 0) << "the restart's preference";
  mss::HDIGDRIVER driver = 1;
  mss::AIL_quick_handles(&driver, nullptr);
  EXPECT_EQ(driver, 0u) << "the restarted driver is shut down";
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
}

TEST(SoundSystemUnit, TheAlertWithoutASoundSystemUsesTheSystemSound) {
  DiskCapture capture;
  ASSERT_EQ(SoundSystem, nullptr);
  PlayAlertSound();
  soundtest::Wait(500);
  EXPECT_EQ(Bursts(capture.Samples()), Bursts(SamplesOf(AlertWave)));
}

TEST(SystemSound, PlaysNothingWhileItsLastSoundStillPlays) {
  EXPECT_TRUE(vcl::sndPlaySound(AlertWave, 23));
  EXPECT_FALSE(vcl::sndPlaySound(ClickWave, 23));
  soundtest::Wait(400);
  EXPECT_TRUE(vcl::sndPlaySound(ClickWave, 23));
  const std::vector<std::uint8_t> garbage(50, 1);
  soundtest::Wait(300);
  EXPECT_FALSE(vcl::sndPlaySound(garbage, 23));
}

TEST(SystemSound, AReleaseClickFollowsItsPressClick) {
  DiskCapture capture;
  EXPECT_TRUE(vcl::sndPlaySound(ClickWave, 23));
  soundtest::Wait(50);
  EXPECT_TRUE(vcl::sndPlaySound(ClickWave, 23)) << "the release, 50 ms after the press";
  soundtest::Wait(500);
  const auto click = Bursts(SamplesOf(ClickWave));
  EXPECT_EQ(Bursts(capture.Samples()), std::vector({click[0], click[0]}));
}

TEST(SystemSound, DoesNothingWithoutASoundDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(vcl::sndPlaySound(ClickWave, 23));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}
