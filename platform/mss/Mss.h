#pragma once
// The sound library's calls: one digital driver on one SDL audio device, sample
// handles mixed in the device's callback, WAV file images played from memory.
//
// Volumes are 0..127 (127 full); a loop count of 0 repeats endlessly. Handles are
// 32-bit numbers, 0 meaning none; a handle of a driver that was shut down, or one
// already released, is refused by every call. All calls come from one thread; the
// callback sees their changes under the device's lock.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace mss {

using HDIGDRIVER = std::uint32_t;
using HMDIDRIVER = std::uint32_t;
using HSAMPLE = std::uint32_t;

// Library start-up and shut-down; AIL_shutdown also shuts a running driver down.
int AIL_startup();
void AIL_shutdown();
// Stores a preference of the library; returns the value it had.
std::int32_t AIL_set_preference(std::uint32_t number, std::int32_t value);

// Opens the device at the rate, bits (8 or 16) and channels (1 or 2) asked;
// non-zero while the driver runs. A device that exists but cannot be opened gives an
// error text beginning with "waveOutOpen() failed".
int AIL_quick_startup(int useDigital, int useMidi, std::uint32_t outputRate, int outputBits,
                      int outputChannels);
void AIL_quick_shutdown();
void AIL_quick_handles(HDIGDRIVER* digital, HMDIDRIVER* midi);

// The text of the library's last failure, in a buffer the caller may change in place.
char* AIL_last_error();

// 0 when no handle is free or the driver does not run.
HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER driver);
void AIL_release_sample_handle(HSAMPLE sample);
// Back to a stopped sample without sound, at full volume, played once.
void AIL_init_sample(HSAMPLE sample);
// Hands a complete WAV file image to the sample (PCM of 8 or 16 bits, or IMA ADPCM,
// Microsoft ADPCM, A-law or mu-law; mono or stereo, any rate), converted to the
// driver's format; 0 when refused. The image is
// copied: the caller may free it afterwards. Bytes past its end are never read.
int AIL_set_sample_file(HSAMPLE sample, std::span<const std::uint8_t> fileImage, int block);
void AIL_start_sample(HSAMPLE sample);
void AIL_end_sample(HSAMPLE sample);
int AIL_sample_volume(HSAMPLE sample);
void AIL_set_sample_volume(HSAMPLE sample, int volume);
void AIL_set_sample_loop_count(HSAMPLE sample, int loopCount);

// The library's interval of waiting: 1/60 s.
inline constexpr std::chrono::microseconds DelayInterval{1'000'000 / 60};
// Waits the given number of the library's intervals.
void AIL_delay(int intervals);
// The 16-bit library's service call. Mixing here runs in the device's own thread,
// so there is nothing left for the caller to service.
void AIL_SERVE();

// Replaces the outcome of opening the device: when the function gives a text, the
// open fails with that text as the library's error. Tests use it to stand for a busy
// or missing device; with no function set (the default) the device is opened.
void SetDeviceOpenFault(std::function<std::string()> fault);

// Replaces the waiting of AIL_delay, which is then handed the pause it asks for; with
// no function set (the default) it sleeps. Tests use it to see the pauses asked for.
void SetDelayWait(std::function<void(std::chrono::microseconds)> wait);

}  // namespace mss
