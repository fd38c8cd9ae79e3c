#include "media/ThemeMus.h"

namespace {

constexpr std::uint8_t ThemeId = 6;
constexpr int FadeInStartVolume = 15;
constexpr int FadeInStep = 16;
constexpr int FadeInSteps = 7;
constexpr int FadeInPause = 10;  // intervals of the library, 1/60 s each
constexpr int FirstFadeWait = 1000;
constexpr int FadeInterval = 220;
constexpr int FirstFadeVolume = 117;

// One step of the fade-out: big steps while loud, small ones near silence.
int NextFadeVolume(int volume) {
  if (volume > 36) return volume - 9;
  if (volume > 6) return volume - 6;
  return volume - 1;
}

}  // namespace

TThemeMusic::TThemeMusic(TMssWrapper* wrapper, TSampleDoneEvent onDone)
    : TMemStreamSample(ThemeId, wrapper, std::move(onDone)), fadeTimer_(std::make_unique<vcl::TTimer>()) {
  fadeTimer_->SetEnabled(false);
  fadeTimer_->SetInterval(FirstFadeWait);
  fadeTimer_->OnTimer = [this] { FirstFadeTick(); };
}

TThemeMusic::~TThemeMusic() {
  if (fadeTimer_) fadeTimer_->SetEnabled(false);
  fadeTimer_.reset();
}

void TThemeMusic::Play(const std::string& fileName) {
  Stream().LoadFromFile(fileName);
  Load();
  int volume = FadeInStartVolume;
  SetVolume(volume);
  SetLoopCount(0);
  Start();
  for (int step = 0; step < FadeInSteps; ++step) {
    mss::AIL_delay(FadeInPause);
    volume += FadeInStep;
    SetVolume(volume);
  }
}

void TThemeMusic::BeginFadeOut() {
  if (fading_) return;
  fading_ = true;
  fadeTimer_->SetEnabled(true);
}

void TThemeMusic::StopNow() {
  if (fadeTimer_) fadeTimer_->SetEnabled(false);
  Stop();
  delete this;
}

void TThemeMusic::FirstFadeTick() {
  fadeTimer_->SetEnabled(false);
  fadeTimer_->SetInterval(FadeInterval);
  fadeTimer_->OnTimer = [this] { FadeTick(); };
  SetVolume(FirstFadeVolume);
  fadeTimer_->SetEnabled(true);
}

void TThemeMusic::FadeTick() {
  int volume = NextFadeVolume(GetVolume());
  if (volume <= 0) {
    fadeTimer_->SetEnabled(false);
    fadeTimer_.reset();
    volume = 0;
  }
  SetVolume(volume);
  if (volume == 0) delete this;
}
