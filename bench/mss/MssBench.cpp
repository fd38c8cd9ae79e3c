// How long handing a wave to a sample takes: the theme music is converted to the
// driver's format while the splash window waits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/mss/Mss.h"

namespace {

std::vector<std::uint8_t> Wave(int seconds, int rate, int channels) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(seconds * rate * channels * 2);
  std::vector<std::uint8_t> image;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  for (std::uint32_t word : {0x46464952u, 36 + dataBytes, 0x45564157u, 0x20746D66u, 16u}) put(word, 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  put(0x61746164u, 4);
  put(dataBytes, 4);
  for (std::uint32_t i = 0; i < dataBytes / 2; ++i) put((i * 37) & 0xFFFF, 2);
  return image;
}

void SetSampleFile(benchmark::State& state, int rate, int channels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  mss::AIL_quick_startup(1, 0, 11025, 16, 1);
  mss::HDIGDRIVER driver = 0;
  mss::AIL_quick_handles(&driver, nullptr);
  const mss::HSAMPLE sample = mss::AIL_allocate_sample_handle(driver);
  const auto image = Wave(30, rate, channels);
  for (auto _ : state) benchmark::DoNotOptimize(mss::AIL_set_sample_file(sample, image, 0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
  mss::AIL_quick_shutdown();
}

// Thirty seconds of music in the driver's own format, and at CD rate in stereo.
void BM_SetSampleFile11025Mono(benchmark::State& state) { SetSampleFile(state, 11025, 1); }
void BM_SetSampleFile44100Stereo(benchmark::State& state) { SetSampleFile(state, 44100, 2); }

BENCHMARK(BM_SetSampleFile11025Mono)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetSampleFile44100Stereo)->Unit(benchmark::kMillisecond);

}  // namespace
