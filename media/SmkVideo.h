#pragma once
// The video window: created once at start-up, sized by the resolution class, and
// reused for every chapter, lesson and tutorial video. It pumps window messages while
// it plays, so its own buttons and the rest of the program stay responsive.
//
// Frames are copied (SmackBufferBlit) onto the window's canvas, which here is an image
// of the client area kept between paints, as a window's device is; the part of it
// inside the picture border is what the window shows there.
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/Canvas.h"
#include "platform/raize/RzBorder.h"
#include "platform/raize/RzProgressBar.h"
#include "platform/smacker/Smacker.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"

class TVideoForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TVideoForm(QWidget* owner = nullptr);
  ~TVideoForm() override;

  // Plays a file; kind 100 chapter, 101 lesson, 102 tutorial introduction, 103 the
  // credit-by-exam introduction. Returns when playback stops (end, Pause, Stop,
  // Rewind, Exit, the window closed or the application terminating).
  void PlayVideo(const std::string& fileName, int kind);
  // Window size of the resolution class (0, 1 or 2), centred on the screen; the
  // origin of the content block.
  void SizeForResolution(int resolutionClass);

  // The video's palette while it has given one and the display has 256 colours.
  gdi::HPALETTE GetPalette() const;
  void RealizeVideoPalette();
  void LayoutForFrame(std::uint32_t width, std::uint32_t height);
  void RewindVideo();
  void PlayLoop();
  void PauseVideo();
  void ResumeVideo();
  void ShowNotFound(const std::string& fileName);
  // "16" and the file's name without its first two characters, in the file's folder.
  static std::string SlowerFileName(const std::string& fileName);
  static QString CaptionForKind(int kind);

  vcl::TBitBtn* BtnPlay;
  vcl::TBitBtn* BtnPause;
  vcl::TBitBtn* BtnStop;
  vcl::TBitBtn* BtnRewind;
  vcl::TBitBtn* BtnExit;
  raize::TRzProgressBar* SmkProgBar;
  raize::TRzBorder* VideoBorder;

  smacker::Smack* Smack = nullptr;
  smacker::SmackBuf* SmackBuffer = nullptr;
  bool Playing = false;
  bool MoreFrames = false;
  bool PauseToggle = false;
  std::int16_t OriginX = 0, OriginY = 0;
  std::int16_t FrameX = 0, FrameY = 0;
  std::int32_t LastFrame = 0;
  std::int32_t BarInterval = 0;
  std::int32_t BarCounter = 0;
  bool VideoPalette = false;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Screen;

  void BtnPlayOnClick(QObject* sender);
  void BtnPauseOnClick(QObject* sender);
  void BtnStopOnClick(QObject* sender);
  void BtnRewindOnClick(QObject* sender);
  void BtnExitOnClick(QObject* sender);
  void ButtonOnMouseDown(QObject* sender);
  void VidFormOnCreate(QObject* sender);
  void VidFormOnClose(QObject* sender, vcl::TCloseAction& action);
  void VidFormOnHide(QObject* sender);

  void PaletteStep();
  void WholeFrameBlit();
  std::uint32_t Blit(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void SetBarPosition(std::int16_t parts);
  // The content block centred in the client area.
  void PlaceOrigin();
  // The window's canvas covers the client area.
  void FitSurface();
  // Closes the buffer and the video, whichever is open, and clears the picture.
  void CloseVideo();
  bool VideoReady() const { return Smack && SmackBuffer; }

  QImage surface_;
  gdi::TCanvas windowCanvas_;
  Screen* screen_;
};

extern TVideoForm* VideoForm;
