// Feeds arbitrary bytes to the WAV reader and the conversion to the device format.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/mss/Mixer.h"
#include "platform/mss/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto wave = mss::ReadWaveImage(std::span(data, size));
  if (wave && wave->Samples.size() <= (1u << 20)) mss::ConvertSamples(wave->Format, wave->Samples, {11025, 16, 1});
  return 0;
}
