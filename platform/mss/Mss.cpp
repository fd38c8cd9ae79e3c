/*
 * Puts the library's calls on top of the one mixer that TheMixer() gives. A driver has to be
 * opened by AIL_quick_startup before samples can be allocated, and calls on a sample reach its
 * voice through Mixer::Change, which runs the change under the device's lock. A handle not in use
 * makes Change do nothing, so the setters pass over it silently. Calls that can fail return 0, and
 * where there is a reason to give they leave it in the shared LastError buffer.
 */
#include "platform/mss/Mss.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "platform/mss/Mixer.h"
#include "platform/mss/WaveFile.h"

namespace mss {

namespace {

constexpr int FullVolume = 127;
constexpr std::uint32_t MaxOutputRate = 192'000;

char LastError[256] = "";
std::map<std::uint32_t, std::int32_t> Preferences;
std::function<std::string()> DeviceOpenFault;
std::function<void(std::chrono::microseconds)> DelayWait;

void SetLastError(const std::string& text) {
  // Cuts the text to 255 characters, so the terminating zero always has room.
  const std::size_t length = std::min(text.size(), sizeof LastError - 1);
  std::memcpy(LastError, text.data(), length);
  LastError[length] = '\0';
}

bool OutputFormatTaken(std::uint32_t rate, int bits, int channels) {
  return rate > 0 && rate <= MaxOutputRate && (bits == 8 || bits == 16) && (channels == 1 || channels == 2);
}

}  // namespace

int AIL_startup() {
  SetLastError("");
  return 1;
}

void AIL_shutdown() { AIL_quick_shutdown(); }

std::int32_t AIL_set_preference(std::uint32_t number, std::int32_t value) {
  // Indexing the map creates a missing entry as 0, so a preference never set before is reported as
  // 0.
  const std::int32_t previous = Preferences[number];
  Preferences[number] = value;
  return previous;
}

int AIL_quick_startup(int useDigital, int, std::uint32_t outputRate, int outputBits, int outputChannels) {
  Mixer& mixer = TheMixer();
  if (!useDigital) return 0;
  // A driver already running keeps its format: the rate, bits and channels asked for are neither
  // checked nor applied.
  if (mixer.IsOpen()) return 1;
  if (!OutputFormatTaken(outputRate, outputBits, outputChannels)) {
    SetLastError("Output format not supported");
    return 0;
  }
  if (DeviceOpenFault) {
    // The function is asked at every attempt to open; an empty text lets the real opening go
    // ahead.
    const std::string fault = DeviceOpenFault();
    if (!fault.empty()) {
      SetLastError(fault);
      return 0;
    }
  }
  const auto error = mixer.Open({static_cast<int>(outputRate), outputBits, outputChannels});
  if (error) SetLastError(*error);
  return error ? 0 : 1;
}

void AIL_quick_shutdown() { TheMixer().Close(); }

void AIL_quick_handles(HDIGDRIVER* digital, HMDIDRIVER* midi) {
  if (digital) *digital = TheMixer().Driver();
  if (midi) *midi = 0;
}

char* AIL_last_error() { return LastError; }

HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER driver) {
  const HSAMPLE sample = TheMixer().Allocate(driver, false);
  if (sample == 0) SetLastError("Out of sample handles");
  return sample;
}

void AIL_release_sample_handle(HSAMPLE sample) { TheMixer().Release(sample); }

void AIL_init_sample(HSAMPLE sample) {
  TheMixer().Change(sample, [](Voice& voice) {
    // The handle has to survive the reset, since a Handle of 0 marks the voice as free.
    const HSAMPLE handle = voice.Handle;
    voice = Voice{};
    voice.Handle = handle;
  });
}

int AIL_set_sample_file(HSAMPLE sample, std::span<const std::uint8_t> fileImage, int) {
  Mixer& mixer = TheMixer();
  const auto wave = ReadWaveImage(fileImage);
  if (!wave) {
    SetLastError("Not a wave file of a known format");
    return 0;
  }
  // Reading and converting happen before the lock is taken, so the callback is not held up by
  // them. The swap also moves the old sound out, to be freed only after the lock is gone.
  auto sound = ConvertSamples(wave->Format, wave->Samples, mixer.Format());
  if (!sound) {
    SetLastError("Wave format cannot be converted");
    return 0;
  }
  const bool accepted = mixer.Change(sample, [&](Voice& voice) {
    voice.Sound.swap(*sound);
    // The old position could lie past the end of a shorter new sound.
    voice.Position = 0;
    voice.Playing = false;
  });
  if (!accepted) SetLastError("Invalid sample handle");
  return accepted ? 1 : 0;
}

void AIL_start_sample(HSAMPLE sample) {
  TheMixer().Change(sample, [](Voice& voice) {
    voice.Position = 0;
    // The count is reloaded at each start, because PlaysLeft is separate from the LoopCount
    // setting. A voice without sound is not set playing.
    voice.PlaysLeft = voice.LoopCount;
    voice.Playing = !voice.Sound.empty();
  });
}

void AIL_end_sample(HSAMPLE sample) {
  TheMixer().Change(sample, [](Voice& voice) { voice.Playing = false; });
}

int AIL_sample_volume(HSAMPLE sample) {
  // Stays 0 for a handle not in use, which the caller cannot tell from a muted sample.
  int volume = 0;
  TheMixer().Change(sample, [&](Voice& voice) { volume = voice.Volume; });
  return volume;
}

void AIL_set_sample_volume(HSAMPLE sample, int volume) {
  TheMixer().Change(sample, [&](Voice& voice) { voice.Volume = std::clamp(volume, 0, FullVolume); });
}

void AIL_set_sample_loop_count(HSAMPLE sample, int loopCount) {
  TheMixer().Change(sample, [&](Voice& voice) { voice.LoopCount = std::max(loopCount, 0); });
}

void AIL_delay(int intervals) {
  // The interval is a whole 16666 microseconds, so 3 intervals make 49998; a negative count gives
  // a pause of zero.
  const std::chrono::microseconds pause = std::max(intervals, 0) * DelayInterval;
  if (DelayWait) DelayWait(pause);
  else std::this_thread::sleep_for(pause);
}

void AIL_SERVE() {}

void SetDeviceOpenFault(std::function<std::string()> fault) { DeviceOpenFault = std::move(fault); }

void SetDelayWait(std::function<void(std::chrono::microseconds)> wait) { DelayWait = std::move(wait); }

}  // namespace mss
