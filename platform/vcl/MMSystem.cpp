#include "platform/vcl/MMSystem.h"

#include <SDL.h>

#include <QTimer>
#include <chrono>

#include "platform/mss/WaveFile.h"

namespace vcl {

namespace {

using Clock = std::chrono::steady_clock;

// Time for the device to play out its last buffer after the sound's own length.
constexpr std::chrono::milliseconds PlayOutTime{150};

SDL_AudioDeviceID Device = 0;
mss::WaveFormat DeviceFormat;
// Tells the newest sound from those before it.
unsigned SoundSerial = 0;

// A sound plays while the device has some of it left to take; once all of it is in
// the device's last buffer, the next sound may follow (a button's release click
// comes a few milliseconds after the press click).
bool Playing() { return Device != 0 && SDL_GetQueuedAudioSize(Device) > 0; }

void CloseDevice() {
  if (Device == 0) return;
  SDL_CloseAudioDevice(Device);
  Device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::chrono::milliseconds Length(const mss::WaveImage& wave) {
  const auto bytesPerSecond = static_cast<std::size_t>(wave.Format.Rate) * wave.Format.Channels * wave.Format.Bits / 8;
  return std::chrono::milliseconds(wave.Samples.size() * 1000 / bytesPerSecond);
}

bool SameFormat(const mss::WaveFormat& a, const mss::WaveFormat& b) {
  return a.Rate == b.Rate && a.Channels == b.Channels && a.Bits == b.Bits;
}

bool Open(const mss::WaveFormat& format) {
  // SDL would otherwise take Ctrl+C and SIGTERM away from the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = format.Rate;
  wanted.format = format.Bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  wanted.channels = static_cast<Uint8>(format.Channels);
  wanted.samples = 512;
  Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (Device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  DeviceFormat = format;
  return Device != 0;
}

// The device stays open for a sound of the same format, so that what it still plays
// of the last one is not cut off.
bool DeviceFor(const mss::WaveFormat& format) {
  if (Device != 0 && SameFormat(DeviceFormat, format)) return true;
  CloseDevice();
  return Open(format);
}

}  // namespace

bool sndPlaySound(std::span<const std::uint8_t> image, unsigned flags) {
  if (!(flags & SND_MEMORY)) return false;
  if (Playing() && (flags & SND_NOSTOP)) return false;
  const auto wave = mss::ReadWaveImage(image);
  if (!wave || !DeviceFor(wave->Format)) return false;
  SDL_ClearQueuedAudio(Device);
  SDL_QueueAudio(Device, wave->Samples.data(), static_cast<Uint32>(wave->Samples.size()));
  SDL_PauseAudioDevice(Device, 0);
  const auto playTime = Length(*wave) + PlayOutTime;
  // Gives the device back once the sound is over, unless a newer sound came.
  QTimer::singleShot(playTime, [serial = ++SoundSerial] {
    if (serial == SoundSerial && !Playing()) CloseDevice();
  });
  return true;
}

}  // namespace vcl
