#pragma once
// The course's theme music: played endlessly after a short fade-in, faded out on a
// timer when asked; at silence, or when stopped, the object frees itself (so it is
// always made with new) and its done event (id 6) tells the sound system.
#include <memory>
#include <string>

#include "media/MssWrap.h"
#include "platform/vcl/Timer.h"

class TThemeMusic : public TMemStreamSample {
 public:
  TThemeMusic(TMssWrapper* wrapper, TSampleDoneEvent onDone);
  ~TThemeMusic() override;

  // Loads the WAV file and plays it, fading in; returns after the fade-in. A file
  // that cannot be opened raises vcl::EFOpenError.
  void Play(const std::string& fileName);
  // Arms the fade-out: first step after 1000 ms, then every 220 ms. Once only.
  void BeginFadeOut();
  // Stops the music and frees the object.
  void StopNow();

  bool Fading() const { return fading_; }
  // The fade timer, or none once the fade-out has reached silence.
  vcl::TTimer* FadeTimer() const { return fadeTimer_.get(); }

 private:
  void FirstFadeTick();
  void FadeTick();

  bool fading_ = false;
  std::unique_ptr<vcl::TTimer> fadeTimer_;
};
