#include "platform/mss/StreamVoice.h"

#include <SDL.h>

#include <vector>

#include "platform/mss/Mixer.h"

namespace mss {

namespace {

// What the voice has played is dropped from its front once it grows past this.
constexpr std::size_t PlayedKept = 1 << 16;

}  // namespace

TStreamVoice::TStreamVoice(HDIGDRIVER driver, int rate, int channels) : channels_(channels) {
  Mixer& mixer = TheMixer();
  if (rate <= 0 || (channels != 1 && channels != 2)) return;
  handle_ = mixer.Allocate(driver, true);
  if (handle_ == 0) return;
  const DeviceFormat& device = mixer.Format();
  converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                  static_cast<Uint8>(device.Channels), device.Rate);
  if (!converter_) {
    mixer.Release(handle_);
    handle_ = 0;
  }
}

TStreamVoice::~TStreamVoice() {
  TheMixer().Release(handle_);
  if (converter_) SDL_FreeAudioStream(converter_);
}

bool TStreamVoice::Opened() const { return handle_ != 0; }

void TStreamVoice::Push(std::span<const std::int16_t> samples) {
  if (!converter_ || samples.empty()) return;
  const std::size_t whole = samples.size() / static_cast<std::size_t>(channels_) * static_cast<std::size_t>(channels_);
  if (SDL_AudioStreamPut(converter_, samples.data(), static_cast<int>(whole * sizeof(std::int16_t))) != 0) return;
  std::vector<std::int16_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(converter_)) / sizeof(std::int16_t));
  const int got = SDL_AudioStreamGet(converter_, converted.data(), static_cast<int>(converted.size() * sizeof(std::int16_t)));
  if (got <= 0) return;
  converted.resize(static_cast<std::size_t>(got) / sizeof(std::int16_t));
  TheMixer().Change(handle_, [&](Voice& voice) {
    if (voice.Position > PlayedKept) {
      voice.Sound.erase(voice.Sound.begin(), voice.Sound.begin() + static_cast<std::ptrdiff_t>(voice.Position));
      voice.Position = 0;
    }
    voice.Sound.insert(voice.Sound.end(), converted.begin(), converted.end());
  });
}

void TStreamVoice::SetPlaying(bool playing) {
  TheMixer().Change(handle_, [&](Voice& voice) { voice.Playing = playing; });
}

void TStreamVoice::Clear() {
  if (converter_) SDL_AudioStreamClear(converter_);
  TheMixer().Change(handle_, [](Voice& voice) {
    voice.Sound.clear();
    voice.Position = 0;
  });
}

int TStreamVoice::QueuedMilliseconds() const {
  std::size_t queued = 0;
  const bool found = TheMixer().Change(handle_, [&](Voice& voice) { queued = voice.Sound.size() - voice.Position; });
  if (!found) return 0;
  const DeviceFormat& device = TheMixer().Format();
  return static_cast<int>(queued * 1000 / static_cast<std::size_t>(device.Rate * device.Channels));
}

}  // namespace mss
