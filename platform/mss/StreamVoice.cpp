/*
 * Feeds a streaming voice of the mixer with sound that arrives in pieces. Push hands samples to an
 * SDL audio stream, which converts them to the device's rate and channels, and Queue appends
 * whatever is ready to the voice's sound under the device's lock. The counts of frames in and out
 * run alongside, so that Flush can tell how much of the sound the converter still owes. The
 * voice's position and counters are shared with the device's callback and are therefore read and
 * changed only inside Mixer::Change.
 */
#include "platform/mss/StreamVoice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/mss/Mixer.h"

namespace mss {

namespace {

// What the voice has played is dropped from its front once it grows past this.
constexpr std::size_t PlayedKept = 1 << 16;

// What the converter has ready.
std::vector<std::int16_t> Converted(SDL_AudioStream* converter) {
  // SDL counts in bytes, the vector in samples. A failed read returns a negative number and ends
  // as an empty vector.
  std::vector<std::int16_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(converter)) / sizeof(std::int16_t));
  const int got = SDL_AudioStreamGet(converter, converted.data(), static_cast<int>(converted.size() * sizeof(std::int16_t)));
  converted.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0);
  return converted;
}

}  // namespace

TStreamVoice::TStreamVoice(HDIGDRIVER driver, int rate, int channels) : rate_(rate), channels_(channels) {
  Mixer& mixer = TheMixer();
  // Checked before a handle is taken, so a refused format leaves handle_ at 0 and occupies no
  // voice.
  if (rate <= 0 || (channels != 1 && channels != 2)) return;
  handle_ = mixer.Allocate(driver, true);
  if (handle_ == 0) return;
  const DeviceFormat& device = mixer.Format();
  converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                  static_cast<Uint8>(device.Channels), device.Rate);
  if (!converter_) {
    // Without a converter the voice is of no use; giving the handle back makes Opened() false.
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
  // Only whole frames go in: 7 stereo samples count as 3 frames, and the seventh sample is
  // dropped, not kept for the next call.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels_);
  const std::size_t whole = frames * static_cast<std::size_t>(channels_);
  if (SDL_AudioStreamPut(converter_, samples.data(), static_cast<int>(whole * sizeof(std::int16_t))) != 0) return;
  framesIn_ += frames;
  Queue(Converted(converter_));
}

// The converter keeps the last part of what it was given back, for its filter's
// sake, and its own flush gives that back only in some cases. Silence pushed behind
// the sound brings it out; of what comes out, only as much as the sound's length at
// the device's rate is queued.
void TStreamVoice::Flush() {
  if (!converter_) return;
  const DeviceFormat& device = TheMixer().Format();
  // Frames at the device's rate: 11025 frames pushed at 22050 Hz make 22050 at 44100 Hz.
  const auto expected = static_cast<std::size_t>(std::llround(static_cast<double>(framesIn_) * device.Rate / rate_));
  // A twentieth of a second of silence, so the 20 rounds push at most about one second.
  const std::vector<std::int16_t> silence(static_cast<std::size_t>(rate_ / 20 * channels_), 0);
  for (int round = 0; round < 20 && framesOut_ < expected; ++round) {
    if (SDL_AudioStreamPut(converter_, silence.data(), static_cast<int>(silence.size() * sizeof(std::int16_t))) != 0) break;
    std::vector<std::int16_t> tail = Converted(converter_);
    // Cuts off the silence that follows the sound. The loop's condition keeps framesOut_ below
    // expected, so the subtraction cannot wrap.
    tail.resize(std::min(tail.size(), (expected - framesOut_) * static_cast<std::size_t>(device.Channels)));
    Queue(tail);
  }
  // Silence still inside the converter would otherwise come out ahead of the next sound pushed.
  SDL_AudioStreamClear(converter_);
  framesIn_ = framesOut_ = 0;
}

void TStreamVoice::Queue(const std::vector<std::int16_t>& converted) {
  if (converted.empty()) return;
  framesOut_ += converted.size() / static_cast<std::size_t>(TheMixer().Format().Channels);
  TheMixer().Change(handle_, [&](Voice& voice) {
    // Erasing moves all the waiting samples down, so it is put off until more than 65536 samples
    // have been played. With 70000 of 100000 played, 30000 stay and Position returns to 0, still
    // at the same next sample. Played is left alone, so PlayedTime does not jump.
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
  framesIn_ = framesOut_ = 0;
  // Played and LastTaken must go to zero together, because PlayedTime subtracts one from the other
  // in unsigned arithmetic. Playing is not touched.
  TheMixer().Change(handle_, [](Voice& voice) {
    voice.Sound.clear();
    voice.Position = 0;
    voice.Played = 0;
    voice.LastTaken = 0;
  });
}

int TStreamVoice::QueuedMilliseconds() const {
  std::size_t queued = 0;
  const bool found = TheMixer().Change(handle_, [&](Voice& voice) { queued = voice.Sound.size() - voice.Position; });
  if (!found) return 0;
  const DeviceFormat& device = TheMixer().Format();
  // Queued samples count every channel: 9600 samples at 48000 Hz stereo are 100 ms.
  return static_cast<int>(queued * 1000 / static_cast<std::size_t>(device.Rate * device.Channels));
}

std::optional<std::chrono::microseconds> TStreamVoice::PlayedTime() const {
  using namespace std::chrono;
  Mixer& mixer = TheMixer();
  std::optional<microseconds> played;
  // Everything is read under one lock, so Played, LastTaken and the time of the last mix belong to
  // the same device call.
  mixer.Change(handle_, [&](Voice& voice) {
    if (!voice.Playing || voice.Position >= voice.Sound.size()) return;
    const DeviceFormat& device = mixer.Format();
    const auto perSecond = static_cast<std::uint64_t>(device.Rate * device.Channels);
    const auto since = duration_cast<microseconds>(steady_clock::now() - mixer.LastMix());
    const auto sinceSamples = static_cast<std::uint64_t>(std::max<std::int64_t>(since.count(), 0)) * perSecond / 1000000;
    // The device takes samples in blocks, and the elapsed time tells how far into the last block
    // it is. At 96000 samples a second, with 19200 played, 1920 of them in the last block and 10
    // ms gone by, 18240 have been heard, which is 190 ms. The minimum keeps a late callback from
    // pushing the time past what was taken.
    const std::uint64_t heard = voice.Played - voice.LastTaken + std::min<std::uint64_t>(voice.LastTaken, sinceSamples);
    played = microseconds(static_cast<std::int64_t>(heard * 1000000 / perSecond));
  });
  return played;
}

}  // namespace mss
