#pragma once
// The driver's voices and the device they are mixed into. Every voice holds its
// sound already in the device's rate and channels as signed 16-bit samples; the
// device's callback adds the playing voices up at their volumes. Changes to a voice
// are made under the device's lock, so the callback never sees half of one.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/mss/Mss.h"
#include "platform/mss/WaveFile.h"

namespace mss {

struct DeviceFormat {
  int Rate = 0;
  int Bits = 0;
  int Channels = 0;
};

struct Voice {
  HSAMPLE Handle = 0;  // 0 while the voice is free
  // A streaming voice waits at the end of its sound for more instead of ending.
  bool Streaming = false;
  std::vector<std::int16_t> Sound;
  std::size_t Position = 0;
  int Volume = 127;
  int LoopCount = 1;
  int PlaysLeft = 0;
  bool Playing = false;
  // Of a streaming voice: samples played since it was made or emptied, and how many
  // of them the device took at its last call.
  std::uint64_t Played = 0;
  std::size_t LastTaken = 0;
};

class Mixer {
 public:
  static constexpr std::size_t VoiceCount = 32;

  Mixer() = default;
  // A device still open at exit must stop calling back into a mixer that is gone.
  ~Mixer() { Close(); }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the device; on failure gives the library's error text.
  std::optional<std::string> Open(const DeviceFormat& format);
  void Close();
  bool IsOpen() const { return device_ != 0; }
  HDIGDRIVER Driver() const { return driver_; }
  const DeviceFormat& Format() const { return format_; }

  // 0 when the driver is not this one or no voice is free.
  HSAMPLE Allocate(HDIGDRIVER driver, bool streaming);
  void Release(HSAMPLE handle);
  // Runs change on the handle's voice under the device's lock; false (and nothing
  // run) for a handle that is not in use.
  bool Change(HSAMPLE handle, const std::function<void(Voice&)>& change);
  // When the device last took samples; read it under the lock, inside Change.
  std::chrono::steady_clock::time_point LastMix() const { return lastMix_; }

 private:
  static void Callback(void* mixer, Uint8* stream, int length);
  void MixInto(std::span<std::int32_t> block);
  Voice* Find(HSAMPLE handle);

  SDL_AudioDeviceID device_ = 0;
  HDIGDRIVER driver_ = 0;
  HDIGDRIVER lastDriver_ = 0;
  DeviceFormat format_;
  std::array<Voice, VoiceCount> voices_;
  std::uint32_t nextSerial_ = 1;
  std::chrono::steady_clock::time_point lastMix_{};
};

Mixer& TheMixer();

// Converts samples of the given format to the device's rate and channels as signed
// 16-bit samples; nothing when the converter refuses the formats.
std::optional<std::vector<std::int16_t>> ConvertSamples(const WaveFormat& from, std::span<const std::uint8_t> samples,
                                                        const DeviceFormat& to);

}  // namespace mss
