#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "media/MssWrap.h"
#include "platform/vcl/Application.h"
#include "tests/soundsupport/FailedStart.h"
#include "tests/soundsupport/LibraryStartup.h"
#include "tests/soundsupport/SoundTest.h"

using soundtest::Bursts;
using soundtest::DeviceFault;
using soundtest::DiskCapture;
using soundtest::ExpectFailedStart;

namespace {

class Wrapper : public ::testing::Test {
 protected:
  void TearDown() override { mss::SetDeviceOpenFault(nullptr); }
};


}  // namespace

TEST_F(Wrapper, RetriesWhileTheWaveOutputDeviceFailsToOpen) {
  for (const char* text : {"WAVEOUTOPEN() FAILED", "waveOutOpen() failed: device busy", "WaveOutOpen() FAILED!!"}) {
    DeviceFault fault{text, 3};
    fault.Install();
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    const TMssWrapper wrapper;
    EXPECT_TRUE(handled) << "window messages are handled between the tries";
    EXPECT_TRUE(wrapper.Started()) << text;
    EXPECT_EQ(wrapper.RestartState(), 1) << text;
    EXPECT_NE(wrapper.DriverHandle(), 0u) << text;
    EXPECT_EQ(fault.tries, 4) << text;
  }
}

TEST_F(Wrapper, AnyOtherErrorEndsTheStartAtOnce) {
  for (const char* text : {"No sound device: ALSA", "WAVEOUTOPEN() FAILE", " WAVEOUTOPEN() FAILED"}) ExpectFailedStart(text, 1);
}

TEST_F(Wrapper, AHundredThousandBusyTriesEndInTheFailureBox) { ExpectFailedStart("waveOutOpen() failed: busy", 100000); }

TEST_F(Wrapper, StartsTheLibraryWithPreferenceOneFirstAndZeroAtTheRestart) {
  soundtest::LibraryStartup library;
  TMssWrapper wrapper;
  auto seen = library.Look();
  EXPECT_TRUE(seen.started);
  EXPECT_EQ(seen.preference, 1);
  wrapper.Restart();
  seen = library.Look();
  EXPECT_TRUE(seen.started);
  EXPECT_EQ(seen.preference, 0);
}

TEST_F(Wrapper, RestartsOnceAfterItsPause) {
  TMssWrapper wrapper;
  const mss::HDIGDRIVER first = wrapper.DriverHandle();
  QElapsedTimer clock;
  clock.start();
  wrapper.Restart();
  EXPECT_GE(clock.elapsed(), 990);
  EXPECT_TRUE(wrapper.Started());
  EXPECT_EQ(wrapper.RestartState(), 2);
  const mss::HDIGDRIVER second = wrapper.DriverHandle();
  EXPECT_NE(second, first);

  clock.restart();
  wrapper.Restart();
  EXPECT_LT(clock.elapsed(), 500);
  EXPECT_EQ(wrapper.DriverHandle(), second);
  EXPECT_EQ(wrapper.RestartState(), 2);
}

TEST_F(Wrapper, AFailedRestartShowsTheSoundSystemErrorAndLeavesNoDriver) {
  TMssWrapper wrapper;
  DeviceFault fault{"No sound device", 1'000'000};
  fault.Install();
  soundtest::MessageBoxes boxes;
  wrapper.Restart();
  ASSERT_EQ(boxes.Shown.size(), 1u);
  EXPECT_EQ(boxes.Shown[0].first, "Sound System Error");
  EXPECT_EQ(boxes.Shown[0].second, "NO SOUND DEVICE");
  EXPECT_FALSE(wrapper.Started());
  EXPECT_EQ(wrapper.RestartState(), 0);
  EXPECT_EQ(wrapper.DriverHandle(), 0u);
  EXPECT_FALSE(vcl::Application->Terminated());

  wrapper.Restart();
  EXPECT_EQ(fault.tries, 1) << "no second restart";
  EXPECT_EQ(boxes.Shown.size(), 1u);
}

TEST_F(Wrapper, ASampleReachesTheDeviceAtItsVolume) {
  DiskCapture capture;
  const auto sound = soundtest::Ramp(300, -3000, 20);
  const auto image = soundtest::WaveImage(sound);
  {
    TMssWrapper wrapper;
    TMemorySample sample(1, &wrapper, nullptr);
    EXPECT_EQ(sample.GetVolume(), 127);
    sample.SetImage(image);
    EXPECT_TRUE(sample.Loaded());
    sample.SetVolume(90);
    sample.Start();
    soundtest::Wait(100);
  }
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0], soundtest::Scaled(sound, 90));
}

TEST_F(Wrapper, SamplesWithoutHandleOrWithRefusedDataAreSilent) {
  DiskCapture capture;
  const auto image = soundtest::WaveImage(soundtest::Constant(500, 5000));
  {
    TMssWrapper wrapper;
    TMemorySample noWrapper(1, nullptr, nullptr);
    noWrapper.SetImage(image);
    EXPECT_EQ(noWrapper.Handle(), 0u);
    EXPECT_FALSE(noWrapper.Loaded());
    noWrapper.SetVolume(50);
    EXPECT_EQ(noWrapper.GetVolume(), 0);
    noWrapper.Start();

    const std::vector<std::uint8_t> garbage(64, 0x55);
    TMemorySample refused(1, &wrapper, nullptr);
    refused.SetImage(garbage);
    EXPECT_FALSE(refused.Loaded());
    refused.Start();

    TMemStreamSample empty(3, &wrapper, nullptr);
    empty.Load();
    EXPECT_FALSE(empty.Loaded());
    empty.Start();
    soundtest::Wait(80);
  }
  EXPECT_TRUE(Bursts(capture.Samples()).empty());
}

TEST_F(Wrapper, ARestartSilencesSamplesUntilTheyAreReloaded) {
  DiskCapture capture;
  const auto sound = soundtest::Constant(200, 7000);
  {
    TMssWrapper wrapper;
    TMemStreamSample sample(3, &wrapper, nullptr);
    sample.Stream().Write(soundtest::WaveImage(sound));
    sample.Load();
    ASSERT_TRUE(sample.Loaded());
    wrapper.Restart();
    sample.Start();  // its handle belonged to the driver before the restart
    soundtest::Wait(80);
    sample.ReleaseHandle();
    sample.AllocateHandle();
    sample.Load();
    soundtest::Wait(80);
    sample.Start();
    soundtest::Wait(80);
  }
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0], sound);
}

TEST_F(Wrapper, DestroyingASampleReportsItsIdOnce) {
  TMssWrapper wrapper;
  std::vector<int> done;
  {
    TMemStreamSample sample(4, &wrapper, [&](std::uint8_t id) { done.push_back(id); });
    EXPECT_TRUE(done.empty());
  }
  EXPECT_EQ(done, std::vector<int>{4});
}
