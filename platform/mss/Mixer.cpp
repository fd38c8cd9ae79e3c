#include "platform/mss/Mixer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <memory>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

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

struct ResamplerFree {
  void operator()(SwrContext* context) const { swr_free(&context); }
};
using Resampler = std::unique_ptr<SwrContext, ResamplerFree>;

// Band-limited: nothing above the lower rate's half folds back into what is heard.
// Two channels become their mean and one becomes both, at their own loudness.
Resampler MakeResampler(const WaveFormat& from, const DeviceFormat& to) {
  if (from.Rate <= 0 || to.Rate <= 0 || (from.Bits != 8 && from.Bits != 16)) return nullptr;
  AVChannelLayout in{}, out{};
  av_channel_layout_default(&in, from.Channels);
  av_channel_layout_default(&out, to.Channels);
  SwrContext* context = nullptr;
  const int made = swr_alloc_set_opts2(&context, &out, AV_SAMPLE_FMT_S16, to.Rate, &in,
                                       from.Bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16, from.Rate, 0, nullptr);
  Resampler resampler(context);
  if (made < 0 || !resampler) return nullptr;
  if (from.Channels != to.Channels) {
    const double mean[] = {0.5, 0.5};
    const double both[] = {1.0, 1.0};
    if (swr_set_matrix(resampler.get(), from.Channels == 2 ? mean : both, from.Channels) < 0) return nullptr;
  }
  if (swr_init(resampler.get()) < 0) return nullptr;
  return resampler;
}

// The file's little-endian samples in the machine's own order.
std::vector<std::uint8_t> NativeSamples(const WaveFormat& from, std::span<const std::uint8_t> samples) {
  std::vector<std::uint8_t> native(samples.begin(), samples.end());
  if constexpr (std::endian::native == std::endian::big) {
    if (from.Bits == 16)
      for (std::size_t i = 0; i + 1 < native.size(); i += 2) std::swap(native[i], native[i + 1]);
  }
  return native;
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
  const auto resampler = MakeResampler(from, to);
  if (!resampler) return std::nullopt;
  const int frameSize = from.Channels * from.Bits / 8;
  const auto frames = samples.size() / static_cast<std::size_t>(frameSize);
  if (frames > static_cast<std::size_t>(INT_MAX / 4)) return std::nullopt;
  const std::vector<std::uint8_t> input = NativeSamples(from, samples.first(frames * static_cast<std::size_t>(frameSize)));
  const int inFrames = static_cast<int>(frames);
  // The resampler's delay comes out when it is flushed, so the sound keeps its tail.
  const int outFrames = swr_get_out_samples(resampler.get(), inFrames) + 64;
  if (outFrames <= 0) return std::nullopt;
  std::vector<std::int16_t> converted(static_cast<std::size_t>(outFrames) * static_cast<std::size_t>(to.Channels));
  std::size_t done = 0;
  const std::uint8_t* in = input.data();
  for (int count = inFrames; done < static_cast<std::size_t>(outFrames);) {
    auto* out = reinterpret_cast<std::uint8_t*>(converted.data() + done * static_cast<std::size_t>(to.Channels));
    const int made = swr_convert(resampler.get(), &out, outFrames - static_cast<int>(done), count > 0 ? &in : nullptr, count);
    if (made < 0) return std::nullopt;
    done += static_cast<std::size_t>(made);
    if (count == 0 && made == 0) break;
    count = 0;
  }
  converted.resize(done * static_cast<std::size_t>(to.Channels));
  return converted;
}

}  // namespace mss
