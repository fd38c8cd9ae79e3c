#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "platform/mss/Mss.h"
#include "platform/mss/StreamVoice.h"
#include "tests/soundsupport/SoundTest.h"

using namespace mss;
using soundtest::Bursts;
using soundtest::DiskCapture;

namespace {

void Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

HDIGDRIVER StartDriver() {
  EXPECT_NE(AIL_quick_startup(1, 0, 11025, 16, 1), 0) << AIL_last_error();
  HDIGDRIVER driver = 0;
  AIL_quick_handles(&driver, nullptr);
  return driver;
}

HSAMPLE LoadedSample(HDIGDRIVER driver, const std::vector<std::int16_t>& samples) {
  const HSAMPLE sample = AIL_allocate_sample_handle(driver);
  EXPECT_NE(sample, 0u);
  AIL_init_sample(sample);
  EXPECT_NE(AIL_set_sample_file(sample, soundtest::WaveImage(samples), 0), 0);
  return sample;
}

// The strength of one frequency in the samples: the amplitude of a sine at it.
double Amplitude(std::span<const std::int16_t> samples, double frequency, double rate) {
  double re = 0, im = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double angle = 2 * M_PI * frequency * static_cast<double>(i) / rate;
    re += samples[i] * std::cos(angle);
    im += samples[i] * std::sin(angle);
  }
  return 2 * std::hypot(re, im) / static_cast<double>(samples.size());
}

std::vector<std::int16_t> Sine(double frequency, int rate, double seconds, double amplitude) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * seconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate));
  return samples;
}

// What the device played of one image, started alone on a fresh driver.
std::vector<std::int16_t> Played(std::span<const std::uint8_t> image, DiskCapture& capture) {
  const HDIGDRIVER driver = StartDriver();
  const HSAMPLE sample = AIL_allocate_sample_handle(driver);
  EXPECT_NE(AIL_set_sample_file(sample, image, 0), 0) << AIL_last_error();
  AIL_start_sample(sample);
  Sleep(150);
  AIL_quick_shutdown();
  const auto bursts = Bursts(capture.Samples());
  capture.Reset();
  return bursts.empty() ? std::vector<std::int16_t>{} : bursts.front();
}

std::vector<std::uint8_t> Fixture(const std::string& name) {
  std::ifstream in(std::string(SCOLAR_TEST_FIXTURES "/wav/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The middle of a sound, away from the edges where a filter rings.
std::span<const std::int16_t> Middle(const std::vector<std::int16_t>& sound) {
  return std::span(sound).subspan(sound.size() / 8, sound.size() * 3 / 4);
}

class Driver : public ::testing::Test {
 protected:
  void TearDown() override {
    AIL_quick_shutdown();
    SetDeviceOpenFault(nullptr);
  }
  DiskCapture capture;
};

}  // namespace

TEST_F(Driver, AStartedSampleReachesTheDeviceAtItsVolume) {
  const HDIGDRIVER driver = StartDriver();
  const auto sound = soundtest::Ramp(300, 1000, 50);
  const HSAMPLE sample = LoadedSample(driver, sound);
  EXPECT_EQ(AIL_sample_volume(sample), 127);
  AIL_set_sample_volume(sample, 64);
  EXPECT_EQ(AIL_sample_volume(sample), 64);
  AIL_start_sample(sample);
  Sleep(100);
  AIL_quick_shutdown();
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0], soundtest::Scaled(sound, 64));
}

TEST_F(Driver, PlayingSamplesAreAddedUpAndClipped) {
  const HDIGDRIVER driver = StartDriver();
  const HSAMPLE loud = LoadedSample(driver, soundtest::Constant(3000, 30000));
  const HSAMPLE soft = LoadedSample(driver, soundtest::Constant(3000, 10000));
  AIL_start_sample(loud);
  AIL_start_sample(soft);
  Sleep(150);
  AIL_quick_shutdown();
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  const auto& mixed = bursts[0];
  EXPECT_GT(std::count(mixed.begin(), mixed.end(), 32767), 2000) << "30000 + 10000 clipped";
  EXPECT_TRUE(std::all_of(mixed.begin(), mixed.end(), [](std::int16_t s) { return s == 30000 || s == 32767 || s == 10000; }));
}

TEST_F(Driver, LoopCountsPlayTheSoundAgainAndZeroForEver) {
  const HDIGDRIVER driver = StartDriver();
  const auto sound = soundtest::Ramp(100, 500, 10);
  const HSAMPLE thrice = LoadedSample(driver, sound);
  AIL_set_sample_loop_count(thrice, 3);
  AIL_start_sample(thrice);
  Sleep(150);
  AIL_quick_shutdown();
  auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  std::vector<std::int16_t> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), sound.begin(), sound.end());
  EXPECT_EQ(bursts[0], expected);

  capture.Reset();
  const HSAMPLE endless = LoadedSample(StartDriver(), sound);
  AIL_set_sample_loop_count(endless, 0);
  AIL_start_sample(endless);
  Sleep(200);
  AIL_quick_shutdown();
  bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_GT(bursts[0].size(), 20 * sound.size());
}

TEST_F(Driver, EndedSampleFallsSilentAndStartPlaysFromTheBeginning) {
  const HDIGDRIVER driver = StartDriver();
  const auto sound = soundtest::Constant(11025, 4000);
  const HSAMPLE sample = LoadedSample(driver, sound);
  AIL_start_sample(sample);
  Sleep(20);
  AIL_end_sample(sample);
  Sleep(60);
  AIL_start_sample(sample);
  Sleep(400);
  AIL_quick_shutdown();
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_LT(bursts[0].size(), sound.size());
  EXPECT_EQ(bursts[1].size(), sound.size());
}

TEST_F(Driver, ConvertsOtherRatesAndChannelsToTheDevice) {
  const HDIGDRIVER driver = StartDriver();
  // 22050 Hz stereo, left 8000 and right 4000: the device gets the mean, half as often.
  std::vector<std::int16_t> stereo;
  for (int i = 0; i < 4000; ++i) stereo.insert(stereo.end(), {8000, 4000});
  const HSAMPLE sample = AIL_allocate_sample_handle(driver);
  ASSERT_NE(AIL_set_sample_file(sample, soundtest::WaveImage(stereo, 22050, 2), 0), 0);
  AIL_start_sample(sample);
  Sleep(150);
  AIL_quick_shutdown();
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_NEAR(static_cast<double>(bursts[0].size()), 2000.0, 40.0);
  EXPECT_NEAR(bursts[0][bursts[0].size() / 2], 6000, 30);
}

TEST_F(Driver, FastRatesReachTheDeviceWithoutFoldingAboveItsHalfRate) {
  // At 11025 Hz an 8 kHz tone cannot be played; unfiltered it would come out at 3025 Hz.
  const auto high = Played(soundtest::WaveImage(Sine(8000, 44100, 0.5, 16000), 44100), capture);
  EXPECT_LT(Amplitude(Middle(high), 3025, 11025), 160) << "folded tone";
  const auto low = Played(soundtest::WaveImage(Sine(1000, 44100, 0.5, 16000), 44100), capture);
  ASSERT_NEAR(static_cast<double>(low.size()), 11025 * 0.5, 60);
  EXPECT_NEAR(Amplitude(Middle(low), 1000, 11025), 16000, 400) << "a tone below half the rate is kept";
}

TEST_F(Driver, CompressedWavesAreDecodedToTheirTone) {
  // Made by another program: 0.3 s of 1 kHz at half strength (the stereo one has
  // 500 Hz on its right channel, so the device gets both at a quarter).
  struct Case { const char* file; double at1000; double at500; };
  for (const Case& c : {Case{"tone-ima-adpcm.wav", 16384, 0}, Case{"tone-ms-adpcm.wav", 16384, 0},
                        Case{"tone-u-law.wav", 16384, 0}, Case{"tone-a-law.wav", 16384, 0},
                        Case{"tone-ms-adpcm-stereo.wav", 8192, 8192}}) {
    const auto image = Fixture(c.file);
    ASSERT_FALSE(image.empty()) << c.file;
    const auto sound = Played(image, capture);
    EXPECT_NEAR(static_cast<double>(sound.size()), 11025 * 0.3, 80) << c.file;
    EXPECT_NEAR(Amplitude(Middle(sound), 1000, 11025), c.at1000, 800) << c.file;
    EXPECT_NEAR(Amplitude(Middle(sound), 500, 11025), c.at500, 800) << c.file;
  }
}

TEST_F(Driver, EightBitSamplesAreCentredOn128) {
  const HDIGDRIVER driver = StartDriver();
  // An 8-bit mono image: the 16-bit header with bits and alignment changed.
  auto image = soundtest::WaveImage(std::vector<std::int16_t>(500, 0));
  image[32] = 1;
  image[34] = 8;
  image[28] = 0x11, image[29] = 0x2B;  // 11025 bytes per second
  for (std::size_t i = 44; i < image.size(); ++i) image[i] = i < 44 + 500 ? 192 : 64;
  const HSAMPLE sample = AIL_allocate_sample_handle(driver);
  ASSERT_NE(AIL_set_sample_file(sample, image, 0), 0);
  AIL_start_sample(sample);
  Sleep(150);
  AIL_quick_shutdown();
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  ASSERT_EQ(bursts[0].size(), 1000u);
  EXPECT_NEAR(bursts[0][100], 16384, 200);
  EXPECT_NEAR(bursts[0][700], -16384, 200);
}

TEST_F(Driver, AnEightBitOrStereoDeviceGetsTheSoundInItsFormat) {
  ASSERT_NE(AIL_quick_startup(1, 0, 11025, 8, 1), 0);
  HDIGDRIVER driver = 0;
  AIL_quick_handles(&driver, nullptr);
  const HSAMPLE eightBit = LoadedSample(driver, soundtest::Constant(300, 16384));
  AIL_start_sample(eightBit);
  Sleep(100);
  AIL_quick_shutdown();
  const auto bytes = capture.Bytes();
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 192), 300);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 128), static_cast<std::ptrdiff_t>(bytes.size()) - 300) << "silence";

  capture.Reset();
  ASSERT_NE(AIL_quick_startup(1, 0, 11025, 16, 2), 0);
  AIL_quick_handles(&driver, nullptr);
  const HSAMPLE mono = LoadedSample(driver, soundtest::Ramp(100, 10, 10));
  AIL_start_sample(mono);
  Sleep(100);
  AIL_quick_shutdown();
  std::vector<std::int16_t> bothSides;
  for (std::int16_t s : soundtest::Ramp(100, 10, 10)) bothSides.insert(bothSides.end(), {s, s});
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0], bothSides);
}

TEST_F(Driver, HandlesRunOutAndStaleHandlesAreRefused) {
  HDIGDRIVER driver = StartDriver();
  std::vector<HSAMPLE> handles;
  for (HSAMPLE h; (h = AIL_allocate_sample_handle(driver)) != 0;) handles.push_back(h);
  EXPECT_EQ(handles.size(), 32u);
  AIL_release_sample_handle(handles[5]);
  const auto image = soundtest::WaveImage(soundtest::Constant(10, 1));
  EXPECT_EQ(AIL_set_sample_file(handles[5], image, 0), 0) << "released";
  const HSAMPLE again = AIL_allocate_sample_handle(driver);
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, handles[5]);

  AIL_quick_shutdown();
  EXPECT_EQ(AIL_allocate_sample_handle(driver), 0u) << "driver shut down";
  const HDIGDRIVER restarted = StartDriver();
  EXPECT_NE(restarted, driver);
  EXPECT_EQ(AIL_allocate_sample_handle(driver), 0u) << "handle of the old driver";
  EXPECT_EQ(AIL_set_sample_file(again, image, 0), 0) << "sample of the old driver";
  EXPECT_EQ(AIL_sample_volume(again), 0);
}

TEST_F(Driver, RefusesImagesThatAreNotPcmWaves) {
  const HDIGDRIVER driver = StartDriver();
  const HSAMPLE sample = AIL_allocate_sample_handle(driver);
  const std::vector<std::uint8_t> garbage(100, 0x41);
  EXPECT_EQ(AIL_set_sample_file(sample, garbage, 0), 0);
  AIL_start_sample(sample);
  Sleep(50);
  AIL_quick_shutdown();
  EXPECT_TRUE(Bursts(capture.Samples()).empty());
}

TEST_F(Driver, VolumesStayWithinTheLibrarysRange) {
  const HSAMPLE sample = AIL_allocate_sample_handle(StartDriver());
  AIL_set_sample_volume(sample, 500);
  EXPECT_EQ(AIL_sample_volume(sample), 127);
  AIL_set_sample_volume(sample, -3);
  EXPECT_EQ(AIL_sample_volume(sample), 0);
}

TEST_F(Driver, StreamVoicePlaysWhatIsPushedWhileItPlays) {
  const HDIGDRIVER driver = StartDriver();
  TStreamVoice voice(driver, 11025, 1);
  ASSERT_TRUE(voice.Opened());
  const auto first = soundtest::Ramp(400, 100, 3);
  voice.SetPlaying(false);
  voice.Push(first);
  EXPECT_EQ(voice.QueuedMilliseconds(), 400 * 1000 / 11025);
  Sleep(60);
  EXPECT_EQ(voice.QueuedMilliseconds(), 400 * 1000 / 11025) << "paused voices keep their sound";
  voice.SetPlaying(true);
  Sleep(60);
  EXPECT_EQ(voice.QueuedMilliseconds(), 0);
  AIL_quick_shutdown();
  EXPECT_FALSE(Bursts(capture.Samples()).empty());
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0], first);
  voice.Push(first);  // the driver is gone: nothing happens
  EXPECT_EQ(voice.QueuedMilliseconds(), 0);
}

TEST_F(Driver, StreamVoiceClearDropsWhatIsQueued) {
  TStreamVoice voice(StartDriver(), 22050, 2);
  ASSERT_TRUE(voice.Opened());
  voice.SetPlaying(false);
  voice.Push(soundtest::Constant(22050, 1000));
  EXPECT_GT(voice.QueuedMilliseconds(), 400);
  voice.Clear();
  EXPECT_EQ(voice.QueuedMilliseconds(), 0);
}

TEST_F(Driver, StreamVoiceTellsHowFarItHasPlayedWhileItSounds) {
  TStreamVoice voice(StartDriver(), 11025, 1);
  ASSERT_TRUE(voice.Opened());
  voice.SetPlaying(false);
  voice.Push(soundtest::Constant(11025, 1000));
  EXPECT_FALSE(voice.PlayedTime()) << "switched off";
  voice.SetPlaying(true);
  Sleep(30);
  const auto early = voice.PlayedTime();
  ASSERT_TRUE(early);
  Sleep(30);
  const auto later = voice.PlayedTime();
  ASSERT_TRUE(later);
  EXPECT_GT(*later, *early);
  EXPECT_LT(*later, std::chrono::seconds(1));
  Sleep(300);  // the disk driver plays about nine times faster than real time
  EXPECT_FALSE(voice.PlayedTime()) << "run out of sound";
  voice.Push(soundtest::Constant(1000, 1000));
  const auto resumed = voice.PlayedTime();
  ASSERT_TRUE(resumed);
  EXPECT_GE(*resumed, std::chrono::seconds(1)) << "counted on from where it ran out";
  voice.Clear();
  voice.Push(soundtest::Constant(1000, 1000));
  EXPECT_LT(*voice.PlayedTime(), std::chrono::milliseconds(100)) << "a clear starts again at 0";
}

TEST(StreamVoiceWithoutDriver, IsNotOpened) {
  TStreamVoice voice(1, 11025, 1);
  EXPECT_FALSE(voice.Opened());
  voice.Push(soundtest::Constant(10, 1));
  EXPECT_EQ(voice.QueuedMilliseconds(), 0);
}

TEST_F(Driver, ABusyDeviceReportsTheWaveOutputOpenFailure) {
  // The dummy driver has one device; holding it open makes it busy.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  SDL_AudioSpec format{};
  format.freq = 11025;
  format.format = AUDIO_S16SYS;
  format.channels = 1;
  format.samples = 512;
  const SDL_AudioDeviceID holder = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  ASSERT_NE(holder, 0u);
  EXPECT_EQ(AIL_quick_startup(1, 0, 11025, 16, 1), 0);
  EXPECT_EQ(std::string(AIL_last_error()).rfind("waveOutOpen() failed", 0), 0u) << AIL_last_error();
  SDL_CloseAudioDevice(holder);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_NE(AIL_quick_startup(1, 0, 11025, 16, 1), 0) << "free again";
}

TEST_F(Driver, NoDriverAtAllIsNotTheBusyDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(AIL_quick_startup(1, 0, 11025, 16, 1), 0);
  EXPECT_EQ(std::string(AIL_last_error()).rfind("No sound driver", 0), 0u) << AIL_last_error();
}

TEST_F(Driver, TheOpenFaultStandsForTheDeviceAndItsTextCanBeChangedInPlace) {
  SetDeviceOpenFault([] { return std::string("waveOutOpen() failed: busy"); });
  EXPECT_EQ(AIL_quick_startup(1, 0, 11025, 16, 1), 0);
  char* text = AIL_last_error();
  EXPECT_STREQ(text, "waveOutOpen() failed: busy");
  text[0] = 'W';
  EXPECT_EQ(AIL_last_error()[0], 'W');
  SetDeviceOpenFault([] { return std::string(); });
  EXPECT_NE(AIL_quick_startup(1, 0, 11025, 16, 1), 0);
}

TEST(DriverSignals, ARunningDriverLeavesTerminationSignalsToTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (AIL_quick_startup(1, 0, 11025, 16, 1) == 0) std::_Exit(1);
        std::raise(SIGTERM);
        Sleep(2000);
        std::_Exit(2);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}
