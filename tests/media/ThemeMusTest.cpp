#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "media/ThemeMus.h"
#include "tests/soundsupport/SoundTest.h"

using soundtest::Bursts;
using soundtest::DiskCapture;

namespace {

std::filesystem::path ThemeFile(const std::vector<std::int16_t>& sound) {
  const auto path = std::filesystem::temp_directory_path() / ("scolar-theme-" + std::to_string(getpid()) + ".wav");
  const auto image = soundtest::WaveImage(sound);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  return path;
}

// Runs one tick of the timer as its message would, from a copy of the handler: the
// last tick frees the timer with the music.
void Tick(TThemeMusic* theme) {
  const auto handler = theme->FadeTimer()->OnTimer;
  handler();
}

class Theme : public ::testing::Test {
 protected:
  // A theme that plays at full volume, loaded without the fade-in's pauses.
  TThemeMusic* LoudTheme() {
    auto* theme = new TThemeMusic(&wrapper, [this](std::uint8_t id) { done.push_back(id); });
    theme->Stream().Write(soundtest::WaveImage(soundtest::Constant(1000, 100)));
    theme->Load();
    theme->SetVolume(127);
    return theme;
  }
  TMssWrapper wrapper;
  std::vector<int> done;
};

}  // namespace

TEST_F(Theme, FadesOutStepByStepAndFreesItselfAtSilence) {
  TThemeMusic* theme = LoudTheme();
  theme->BeginFadeOut();
  EXPECT_TRUE(theme->Fading());
  ASSERT_TRUE(theme->FadeTimer()->Enabled());
  EXPECT_EQ(theme->FadeTimer()->Interval(), 1000);
  Tick(theme);
  EXPECT_EQ(theme->GetVolume(), 117);
  EXPECT_EQ(theme->FadeTimer()->Interval(), 220);
  EXPECT_TRUE(theme->FadeTimer()->Enabled());

  std::vector<int> volumes;
  while (done.empty()) {
    Tick(theme);
    if (done.empty()) volumes.push_back(theme->GetVolume());
  }
  EXPECT_EQ(volumes, (std::vector<int>{108, 99, 90, 81, 72, 63, 54, 45, 36, 30, 24, 18, 12, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(done, std::vector<int>{6});
}

TEST_F(Theme, ASecondFadeRequestChangesNothing) {
  TThemeMusic* theme = LoudTheme();
  theme->BeginFadeOut();
  Tick(theme);
  Tick(theme);
  theme->BeginFadeOut();
  EXPECT_EQ(theme->FadeTimer()->Interval(), 220);
  EXPECT_EQ(theme->GetVolume(), 108);
  theme->StopNow();
  EXPECT_EQ(done, std::vector<int>{6});
}

TEST_F(Theme, TheTimerWaitsASecondThenStepsEvery220Milliseconds) {
  TThemeMusic* theme = LoudTheme();
  // Each tick's time is taken inside the tick, and its volume right after it, so a
  // loaded machine that runs two ticks in one pause of the loop still shows both.
  struct Step {
    qint64 at;
    int volume;
  };
  std::vector<Step> steps;
  QElapsedTimer clock;
  std::function<void()> watchNextTick = [&] {
    vcl::TTimer* timer = theme->FadeTimer();
    timer->OnTimer = [&, tick = timer->OnTimer] {
      const qint64 at = clock.elapsed();
      tick();
      steps.push_back({at, theme->GetVolume()});
      if (steps.size() < 2) watchNextTick();
    };
  };
  clock.start();
  theme->BeginFadeOut();
  watchNextTick();
  while (steps.size() < 2 && clock.elapsed() < 20000) soundtest::Wait(5);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_GE(steps[0].at, 990);
  EXPECT_EQ(steps[0].volume, 117);
  EXPECT_GE(steps[1].at - steps[0].at, 215);
  EXPECT_EQ(steps[1].volume, 108);
  theme->StopNow();
  EXPECT_EQ(done, std::vector<int>{6});
}

TEST_F(Theme, StopNowEndsTheMusicOnceFromAnyState) {
  TThemeMusic* waiting = LoudTheme();
  waiting->BeginFadeOut();
  waiting->StopNow();
  EXPECT_EQ(done, std::vector<int>{6});
  soundtest::Wait(1300);  // no tick comes after the stop
  EXPECT_EQ(done, std::vector<int>{6});

  done.clear();
  TThemeMusic* fading = LoudTheme();
  fading->BeginFadeOut();
  Tick(fading);
  Tick(fading);
  fading->StopNow();
  EXPECT_EQ(done, std::vector<int>{6});

  done.clear();
  LoudTheme()->StopNow();
  EXPECT_EQ(done, std::vector<int>{6});
}

TEST_F(Theme, WithoutAHandleTheFirstStepEndsTheMusic) {
  auto* theme = new TThemeMusic(nullptr, [this](std::uint8_t id) { done.push_back(id); });
  theme->BeginFadeOut();
  Tick(theme);
  EXPECT_TRUE(done.empty());
  Tick(theme);
  EXPECT_EQ(done, std::vector<int>{6});
}

TEST(ThemePlay, FadesInInSevenStepsAndRepeatsTheMusic) {
  DiskCapture capture;
  const auto file = ThemeFile(soundtest::Constant(2000, 12700));
  {
    TMssWrapper device;
    auto* theme = new TThemeMusic(&device, nullptr);
    theme->Play(file.string());
    EXPECT_EQ(theme->GetVolume(), 127);
    soundtest::Wait(100);
    theme->StopNow();
  }
  std::filesystem::remove(file);
  const auto bursts = Bursts(capture.Samples());
  ASSERT_EQ(bursts.size(), 1u);
  std::vector<int> levels;
  for (std::int16_t s : bursts[0])
    if (levels.empty() || levels.back() != s) levels.push_back(s);
  EXPECT_EQ(levels, (std::vector<int>{1500, 3100, 4700, 6300, 7900, 9500, 11100, 12700}));
  EXPECT_GT(bursts[0].size(), 4000u) << "the music repeats";
}

TEST_F(Theme, AFileThatCannotBeOpenedRaisesTheFileOpenError) {
  auto* theme = new TThemeMusic(&wrapper, nullptr);
  EXPECT_THROW(theme->Play("/no/such/folder/Splash.WAV"), vcl::EFOpenError);
  theme->StopNow();
}
