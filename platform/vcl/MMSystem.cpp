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
Clock::time_point PlayingUntil;

bool Playing() { return Device != 0 && Clock::now() < PlayingUntil; }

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
  return Device != 0;
}

}  // namespace

bool sndPlaySound(std::span<const std::uint8_t> image, unsigned flags) {
  if (!(flags & SND_MEMORY)) return false;
  if (Playing() && (flags & SND_NOSTOP)) return false;
  CloseDevice();
  const auto wave = mss::ReadWaveImage(image);
  if (!wave || !Open(wave->Format)) return false;
  SDL_QueueAudio(Device, wave->Samples.data(), static_cast<Uint32>(wave->Samples.size()));
  SDL_PauseAudioDevice(Device, 0);
  const auto playTime = Length(*wave) + PlayOutTime;
  PlayingUntil = Clock::now() + playTime;
  // Gives the device back once the sound is over, unless a newer sound took it.
  QTimer::singleShot(playTime, [device = Device] {
    if (Device == device && !Playing()) CloseDevice();
  });
  return true;
}

}  // namespace vcl
