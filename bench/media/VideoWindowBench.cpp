// A minute of a 480 x 360 video at 15 frames a second played in the video window, as
// a student watches one: the share of one core the program takes (all its threads,
// the sound device's included), how late frames are shown against their due times
// counted from the first frame, and how late the last ones are (drift). With and
// without a sound track; sound goes to SDL's dummy driver, whose clock runs about
// half a percent fast (46 ms for each 46.4 ms buffer), so with sound the lateness is
// also counted against what the device has played (a silent voice started with the
// first frame stands for the video's own).
// Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb on a display
// adds the copies to the X server).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "media/SmkVideo.h"
#include "media/SoundSys.h"
#include "platform/mss/StreamVoice.h"
#include "platform/vcl/Application.h"
#include "tools/smkwriter/SmackerWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

constexpr int kWidth = 480, kHeight = 360, kRate = 15, kSeconds = 60;

// A grey ramp with a band of noise 40 rows high moving down the picture: a ninth of
// the picture changes from frame to frame.
smkwriter::Movie MinuteMovie(bool withSound) {
  smkwriter::Movie movie;
  movie.width = kWidth;
  movie.height = kHeight;
  movie.frameRate = smkwriter::FrameRateField(kRate);
  std::uint32_t seed = 1;
  for (int f = 0; f < kRate * kSeconds; ++f) {
    smkwriter::Frame frame;
    frame.pixels.resize(std::size_t(kWidth * kHeight));
    const int bandTop = (f * 8) % (kHeight - 40);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const bool band = y >= bandTop && y < bandTop + 40;
        frame.pixels[std::size_t(y * kWidth + x)] = band ? std::uint8_t(seed >> 25) : std::uint8_t(128 + y * 127 / kHeight);
      }
    for (int i = 0; i < 256; ++i) frame.palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i)};
    movie.frames.push_back(std::move(frame));
  }
  if (withSound) {
    smkwriter::Sound sound;
    for (int i = 0; i < 11025 * kSeconds; ++i) {
      const auto v = std::int16_t(2000 + (i % 200) * 40);
      sound.data.push_back(std::uint8_t(v & 0xFF));
      sound.data.push_back(std::uint8_t(v >> 8));
    }
    movie.sound = std::move(sound);
  }
  return movie;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void PlayMinute(benchmark::State& state) {
  const bool withSound = state.range(0) != 0;
  QTemporaryDir folder;
  const std::string file = (folder.path() + "/minute.smk").toStdString();
  smkwriter::WriteSmacker(file, MinuteMovie(withSound));
  SoundSystem = withSound ? new TSoundSystem : nullptr;
  if (SoundSystem) SoundSystem->ClickSoundOn = false;
  TVideoForm* form = vcl::NewForm<TVideoForm>();

  // A frame is shown just before the wait for the next one begins.
  std::vector<Clock::time_point> shownAt;
  std::vector<microseconds> heardAt;
  std::unique_ptr<mss::TStreamVoice> probe;
  std::uint32_t seen = 0;
  smacker::SmackUseClock(
      [] { return std::chrono::duration_cast<microseconds>(Clock::now().time_since_epoch()); },
      [&](microseconds time) {
        if (form->Smack && form->Smack->FrameNum > seen) {
          seen = form->Smack->FrameNum;
          shownAt.push_back(Clock::now());
          if (SoundSystem && !probe) {
            probe = std::make_unique<mss::TStreamVoice>(SoundSystem->DriverHandle(), 11025, 1);
            probe->Push(std::vector<std::int16_t>(11025 * (kSeconds + 5), 0));
          }
          if (probe) heardAt.push_back(probe->PlayedTime().value_or(microseconds(0)));
        }
        std::this_thread::sleep_for(time);
      });

  for (auto _ : state) {
    const double cpuBefore = CpuSeconds();
    const auto wallBefore = Clock::now();
    form->PlayVideo(file, 100);
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    state.counters["cpu_share_%"] = 100.0 * (CpuSeconds() - cpuBefore) / wall;
    state.counters["frames_shown"] = double(shownAt.size() + 1);
  }
  // Lateness against the schedule of the first frame shown.
  // The field's period: 6667 units of 10 us.
  const double periodMs = -smkwriter::FrameRateField(kRate) / 100.0;
  double worst = 0, sum = 0;
  std::vector<double> late;
  for (std::size_t n = 0; n < shownAt.size(); ++n)
    late.push_back(std::chrono::duration<double, std::milli>(shownAt[n] - shownAt.front()).count() - periodMs * double(n));
  for (double l : late) {
    worst = std::max(worst, l);
    sum += l;
  }
  state.counters["late_mean_ms"] = late.empty() ? 0 : sum / double(late.size());
  state.counters["late_worst_ms"] = worst;
  state.counters["late_last_ms"] = late.empty() ? 0 : late.back();
  if (!heardAt.empty()) {
    // Late (positive): the sound had played past the frame's time when it was shown.
    double soundWorst = 0, soundLast = 0;
    for (std::size_t n = 0; n < heardAt.size(); ++n) {
      soundLast = double((heardAt[n] - heardAt.front()).count()) / 1000.0 - periodMs * double(n);
      soundWorst = std::max(soundWorst, soundLast);
    }
    state.counters["sound_late_worst_ms"] = soundWorst;
    state.counters["sound_late_last_ms"] = soundLast;
  }
  probe.reset();
  smacker::SmackUseClock(nullptr);
  delete form;
  delete SoundSystem;
  SoundSystem = nullptr;
}
BENCHMARK(PlayMinute)->Arg(0)->Arg(1)->ArgName("sound")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
