#include "platform/mss/Mixer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace mss {

namespace {

// About 46 ms at 11025 Hz: short enough for a click to follow its button.
constexpr Uint16 DeviceBufferFrames = 512;
constexpr std::uint32_t SerialMask = 0xFFFFFF;
constexpr int FullVolume = 127;

class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Plays the voice on from the start when its loop count asks for another round.
bool Rewound(Voice& voice) {
  if (voice.Sound.empty()) return false;
  if (voice.LoopCount != 0 && --voice.PlaysLeft <= 0) return false;
  voice.Position = 0;
  return true;
}

void AddVoice(Voice& voice, std::span<std::int32_t> block) {
  std::size_t at = 0;
  while (voice.Playing && at < block.size()) {
    if (voice.Position >= voice.Sound.size()) {
      if (voice.Streaming) return;
      if (!Rewound(voice)) {
        voice.Playing = false;
        return;
      }
    }
    const std::size_t count = std::min(block.size() - at, voice.Sound.size() - voice.Position);
    for (std::size_t i = 0; i < count; ++i)
      block[at + i] += voice.Sound[voice.Position + i] * voice.Volume / FullVolume;
    at += count;
    voice.Position += count;
  }
}

void WriteSamples(std::span<const std::int32_t> block, int bits, Uint8* out) {
  for (std::size_t i = 0; i < block.size(); ++i) {
    const auto sample = static_cast<std::int16_t>(std::clamp(block[i], -32768, 32767));
    if (bits == 8) {
      out[i] = static_cast<Uint8>((sample >> 8) + 128);
    } else {
      std::memcpy(out + 2 * i, &sample, sizeof sample);
    }
  }
}

}  // namespace

std::optional<std::string> Mixer::Open(const DeviceFormat& format) {
  // SDL would otherwise take Ctrl+C and SIGTERM away from the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("No sound driver: ") + SDL_GetError();
  SDL_AudioSpec wanted{};
  wanted.freq = format.Rate;
  wanted.format = format.Bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(format.Channels);
  wanted.samples = DeviceBufferFrames;
  wanted.callback = &Mixer::Callback;
  wanted.userdata = this;
  // Without an obtained format SDL converts to whatever the device really takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    const std::string reason = SDL_GetError();
    // A device that is there but will not open is busy: worth trying again.
    const bool deviceExists = SDL_GetNumAudioDevices(0) > 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return (deviceExists ? "waveOutOpen() failed: " : "No sound device: ") + reason;
  }
  format_ = format;
  driver_ = ++lastDriver_;
  SDL_PauseAudioDevice(device_, 0);
  return std::nullopt;
}

void Mixer::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  driver_ = 0;
  voices_.fill(Voice{});
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

HSAMPLE Mixer::Allocate(HDIGDRIVER driver, bool streaming) {
  if (device_ == 0 || driver != driver_) return 0;
  const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Handle == 0; });
  if (free == voices_.end()) return 0;
  const auto slot = static_cast<std::uint32_t>(free - voices_.begin());
  const HSAMPLE handle = nextSerial_ << 8 | (slot + 1);
  nextSerial_ = std::max<std::uint32_t>((nextSerial_ + 1) & SerialMask, 1);
  DeviceLock lock(device_);
  *free = Voice{};
  free->Handle = handle;
  free->Streaming = streaming;
  free->Playing = streaming;
  return handle;
}

void Mixer::Release(HSAMPLE handle) {
  Change(handle, [](Voice& voice) { voice = Voice{}; });
}

bool Mixer::Change(HSAMPLE handle, const std::function<void(Voice&)>& change) {
  if (device_ == 0) return false;
  DeviceLock lock(device_);
  Voice* voice = Find(handle);
  if (voice) change(*voice);
  return voice != nullptr;
}

Voice* Mixer::Find(HSAMPLE handle) {
  const std::uint32_t slot = (handle & 0xFF) - 1;
  if (handle == 0 || slot >= VoiceCount || voices_[slot].Handle != handle) return nullptr;
  return &voices_[slot];
}

void Mixer::Callback(void* mixer, Uint8* stream, int length) {
  auto& self = *static_cast<Mixer*>(mixer);
  const int bytesPerSample = self.format_.Bits / 8;
  const auto total = static_cast<std::size_t>(length / bytesPerSample);
  std::array<std::int32_t, 1024> block;
  self.lastMix_ = std::chrono::steady_clock::now();
  for (Voice& voice : self.voices_) voice.LastTaken = 0;
  for (std::size_t done = 0; done < total;) {
    const std::size_t count = std::min(block.size(), total - done);
    const std::span<std::int32_t> part(block.data(), count);
    std::fill(part.begin(), part.end(), 0);
    self.MixInto(part);
    WriteSamples(part, self.format_.Bits, stream + done * bytesPerSample);
    done += count;
  }
}

void Mixer::MixInto(std::span<std::int32_t> block) {
  for (Voice& voice : voices_) {
    const std::size_t before = voice.Position;
    AddVoice(voice, block);
    if (!voice.Streaming) continue;
    voice.LastTaken += voice.Position - before;
    voice.Played += voice.Position - before;
  }
}

Mixer& TheMixer() {
  static Mixer mixer;
  return mixer;
}

std::optional<std::vector<std::int16_t>> ConvertSamples(const WaveFormat& from, std::span<const std::uint8_t> samples,
                                                        const DeviceFormat& to) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, from.Bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(from.Channels), from.Rate,
                        AUDIO_S16SYS, static_cast<Uint8>(to.Channels), to.Rate) < 0)
    return std::nullopt;
  if (cvt.len_mult <= 0 || samples.size() > static_cast<std::size_t>(INT_MAX / (cvt.len_mult * 2))) return std::nullopt;
  // Converted in place: the buffer holds the longest of the steps.
  std::vector<Uint8> buffer(samples.size() * static_cast<std::size_t>(cvt.len_mult) + sizeof(std::int16_t));
  std::copy(samples.begin(), samples.end(), buffer.begin());
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(samples.size());
  if (!samples.empty() && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  const std::size_t count = samples.empty() ? 0 : static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t);
  std::vector<std::int16_t> converted(count / static_cast<std::size_t>(to.Channels) * static_cast<std::size_t>(to.Channels));
  if (!converted.empty()) std::memcpy(converted.data(), buffer.data(), converted.size() * sizeof(std::int16_t));
  return converted;
}

}  // namespace mss
