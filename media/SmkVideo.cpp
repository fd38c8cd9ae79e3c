#include "media/SmkVideo.h"

#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "media/SoundSys.h"
#include "platform/sysutils/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "startup/ColorDepth.h"
#include "startup/MsgPump.h"
#include "startup/ScrnUtil.h"
#include "startup/SingleInst.h"
#ifdef SCOLAR16
#include "media/MssWrap.h"
#include "platform/mss/Mss.h"
#endif

TVideoForm* VideoForm = nullptr;

namespace {

using namespace gdi;

// All seven sound tracks, and the whole file read at open with an automatic size.
constexpr std::uint32_t OpenFlags = 0xFE100;
constexpr std::int32_t AutomaticExtraBuffer = -1;
constexpr int PaletteColoursFree = 236;
constexpr std::uint8_t Class256Colours = 4;

// The content block the layout centres in the client area, and the picture area in it.
constexpr int BlockWidth = 583, BlockHeight = 435;
constexpr int AreaWidth = 480, AreaHeight = 360;
constexpr int BorderExtra = 35, FrameInset = 17;
constexpr int BarWidth = 515, BarHeight = 36;
constexpr int ButtonWidth = 64, ButtonHeight = 44;
constexpr int ExitWidth = 66, ExitHeight = 38;

constexpr std::array<QSize, 3> WindowSizes = {QSize(640, 480), QSize(800, 600), QSize(1024, 768)};

enum class Glyph { Play, Pause, Stop, Rewind, Exit };

// A glyph's picture; low enough that the glyph, the gap and the caption fit inside the
// 38 pixels of the Exit button.
constexpr int GlyphWidth = 20, GlyphHeight = 16;

// One picture of a button's glyph, drawn in the colour in the picture at x.
void DrawGlyph(TCanvas& canvas, Glyph glyph, int x, TColor colour) {
  canvas.SetBrush({colour, bsSolid});
  canvas.SetPenColor(colour);
  auto polygon = [&](std::initializer_list<TPoint> points) {
    std::vector<TPoint> moved;
    for (TPoint p : points) moved.push_back({x + p.x, p.y});
    canvas.Polygon(moved);
  };
  switch (glyph) {
    case Glyph::Play:
      polygon({{5, 1}, {16, 8}, {5, 15}});
      break;
    case Glyph::Pause:
      canvas.FillRect({x + 5, 2, x + 9, 15});
      canvas.FillRect({x + 12, 2, x + 16, 15});
      break;
    case Glyph::Stop:
      canvas.FillRect({x + 5, 3, x + 16, 14});
      break;
    case Glyph::Rewind:
      canvas.FillRect({x + 3, 2, x + 5, 15});
      polygon({{5, 8}, {11, 2}, {11, 14}});
      polygon({{11, 8}, {17, 2}, {17, 14}});
      break;
    case Glyph::Exit:
      polygon({{2, 8}, {9, 2}, {9, 6}, {17, 6}, {17, 10}, {9, 10}, {9, 14}});
      break;
  }
}

// Up and disabled pictures side by side; the olive bottom-left pixel is transparent.
TBitmap ButtonGlyph(Glyph glyph, TColor colour) {
  TBitmap bitmap(2 * GlyphWidth, GlyphHeight);
  bitmap.Canvas().SetBrush({clOlive, bsSolid});
  bitmap.Canvas().FillRect({0, 0, 2 * GlyphWidth, GlyphHeight});
  DrawGlyph(bitmap.Canvas(), glyph, 0, colour);
  DrawGlyph(bitmap.Canvas(), glyph, GlyphWidth, clGray);
  return bitmap;
}

// SCOLAR16 gives the sound library a moment (10/60 s) at four places of opening a
// video, and hands it the driver, only while the no-sound switch is off; it plays
// the "16" file wherever there is one, SCOLAR32 only with the SLOWER switch.
void SoundLibraryPause() {
#ifdef SCOLAR16
  if (!NoSound) mss::AIL_delay(10);
#endif
}

bool SoundDriverGiven() {
#ifdef SCOLAR16
  return !NoSound;
#else
  return true;
#endif
}

bool SlowerFileWanted() {
#ifdef SCOLAR16
  return true;
#else
  return SlowerVideo;
#endif
}

std::int32_t BarIntervalOf(std::int32_t frameRate) {
  // A field of 0 is 10 frames a second, as the video layer plays it.
  const std::int64_t field = frameRate == 0 ? 10000 : std::abs(std::int64_t(frameRate));
  return std::int32_t((100000 / field) >> 1);
}

}  // namespace

// The part of the window's canvas inside the picture border, as the window shows it.
class TVideoForm::Screen : public QWidget {
 public:
  Screen(const QImage& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).drawImage(event->rect(), surface_, event->rect().translated(pos()));
  }

 private:
  const QImage& surface_;
};

TVideoForm::TVideoForm(QWidget* owner) : TForm(owner), screen_(new Screen(surface_, this)) {
  setObjectName("VideoForm");
  SetCaption("Video Player");
  SetBorderStyle(vcl::bsDialog);
  SetColor(clSilver);
  Font().SetName("MS Sans Serif");
  Scaled = false;

  VideoBorder = new raize::TRzBorder(this);
  VideoBorder->setObjectName("VideoBorder");
  VideoBorder->SetBorderWidth(14);
  VideoBorder->SetBorderColor(clSilver);
  VideoBorder->SetBorderInner(raize::fsLowered);
  VideoBorder->SetBorderOuter(raize::fsRaised);
  VideoBorder->SetBounds(0, 0, AreaWidth + BorderExtra, AreaHeight + BorderExtra);

  SmkProgBar = new raize::TRzProgressBar(this);
  SmkProgBar->setObjectName("SmkProgBar");
  SmkProgBar->SetBackColor(clGray);
  SmkProgBar->SetBarColor(clLime);
  SmkProgBar->SetBorderColor(clSilver);
  SmkProgBar->SetBorderWidth(0);
  SmkProgBar->SetInteriorOffset(0);
  SmkProgBar->Font().SetName("Arial");
  SmkProgBar->Font().SetColor(clWhite);
  SmkProgBar->SetBounds(0, 0, BarWidth, BarHeight);

  struct ButtonDescription {
    vcl::TBitBtn*& button;
    const char* name;
    const char* caption;
    const char* hint;
    int tag;
    Glyph glyph;
    TColor colour;
    void (TVideoForm::*onClick)(QObject*);
  };
  const ButtonDescription buttons[] = {
      {BtnPlay, "BtnPlay", "Play", "Play", 1, Glyph::Play, clGreen, &TVideoForm::BtnPlayOnClick},
      {BtnPause, "BtnPause", "Pause", "Pause", 2, Glyph::Pause, clNavy, &TVideoForm::BtnPauseOnClick},
      {BtnStop, "BtnStop", "Stop", "Stop", 4, Glyph::Stop, clMaroon, &TVideoForm::BtnStopOnClick},
      {BtnRewind, "BtnRewind", "Rewind", "Rewind", 3, Glyph::Rewind, clNavy, &TVideoForm::BtnRewindOnClick},
      {BtnExit, "BtnExit", "E&xit", "Return to the previous screen...", 5, Glyph::Exit, clMaroon,
       &TVideoForm::BtnExitOnClick},
  };
  for (const ButtonDescription& description : buttons) {
    auto* button = new vcl::TBitBtn(this);
    description.button = button;
    button->setObjectName(description.name);
    button->SetCaption(description.caption);
    button->SetHint(description.hint);
    button->Tag = description.tag;
    button->SetGlyph(ButtonGlyph(description.glyph, description.colour));
    button->SetNumGlyphs(2);
    button->SetLayout(vcl::blGlyphTop);
    button->Font().SetName("Arial");
    button->Font().SetColor(clBlack);
    button->SetBounds(0, 0, ButtonWidth, ButtonHeight);
    button->OnClick = [this, onClick = description.onClick](QObject* sender) { (this->*onClick)(sender); };
    button->OnMouseDown = [this](QObject* sender, vcl::TMouseButton, int, int) { ButtonOnMouseDown(sender); };
  }
  BtnExit->SetBounds(0, 0, ExitWidth, ExitHeight);
  BtnPlay->SetDefault(true);
  BtnExit->SetCancel(true);

  OnCreate = [this](QObject* sender) { VidFormOnCreate(sender); };
}

TVideoForm::~TVideoForm() {
  Playing = false;
  CloseVideo();
}

QString TVideoForm::CaptionForKind(int kind) {
  switch (kind) {
    case 100: return "Chapter Introduction Video";
    case 101: return "Lesson Introduction Video";
    case 102: return "Tutorial Video";
    case 103: return "Credit By Exam:  Introduction Video";
    default: return "Video Presentation";
  }
}

std::string TVideoForm::SlowerFileName(const std::string& fileName) {
  const std::filesystem::path file(fileName);
  const std::string name = file.filename().string();
  return AddBackslash(file.parent_path().string()) + "16" + name.substr(std::min<std::size_t>(2, name.size()));
}

void TVideoForm::ShowNotFound(const std::string& fileName) {
  vcl::MessageBeep(vcl::MB_ICONASTERISK);
  vcl::Application->MessageBox(QString::fromStdString("Requested video not found:  " + fileName),
                               "Video File Not Found", vcl::MB_OK);
}

void TVideoForm::PlayVideo(const std::string& fileName, int kind) {
  if (!sysutils::FileExists(fileName)) {
    ShowNotFound(fileName);
    return;
  }
  // A video still open (another one asked for while it plays) is closed first.
  Playing = false;
  if (Smack) smacker::SmackSoundOnOff(Smack, 0);
  CloseVideo();
  if (SoundSystem) SoundSystem->StopTheme();

  SetCaption(CaptionForKind(kind));
  OnHide = [this](QObject* sender) { VidFormOnHide(sender); };
  // Still open behind the lesson page, it comes to the front: a video plays in sight.
  Show();
  SoundLibraryPause();
  PumpMessages();
  // Closed again during that pump: no video is opened for a window that is gone.
  if (!isVisible()) return;

  if (SoundDriverGiven()) smacker::SmackSoundUseMSS(SoundSystem ? SoundSystem->DriverHandle() : 0);
  std::string file = fileName;
  const std::string slower = SlowerFileName(fileName);
  if (SlowerFileWanted() && sysutils::FileExists(slower)) file = slower;
  if (const auto found = sysutils::FindFileNoCase(file)) file = found->string();
  SoundLibraryPause();
  Smack = smacker::SmackOpen(file, OpenFlags, AutomaticExtraBuffer);
  if (!Smack) return;

  LayoutForFrame(Smack->Width, Smack->Height);
  BarInterval = BarIntervalOf(Smack->FrameRate);
  LastFrame = std::int32_t(Smack->Frames) - 1;
  SmkProgBar->SetPartsComplete(0);
  SmkProgBar->SetTotalParts(std::int16_t(LastFrame));
  PumpMessages();
  // Closed by the window's close handler meanwhile: nothing more of it is used.
  if (!Smack) return;

  SoundLibraryPause();
  SmackBuffer = smacker::SmackBufferOpen(&windowCanvas_, 0, Smack->Width, Smack->Height, 0, 0);
  if (!SmackBuffer) return;
  SoundLibraryPause();
  smacker::SmackToBuffer(Smack, 0, 0, SmackBuffer->Pitch, SmackBuffer->Height, SmackBuffer->Buffer,
                         SmackBuffer->Reversed);

  RewindVideo();
  if (!VideoReady()) return;
  MoreFrames = true;
  ResumeVideo();
}

void TVideoForm::SizeForResolution(int resolutionClass) {
  const QSize size = WindowSizes[std::size_t(std::clamp(resolutionClass, 0, 2))];
  const vcl::TScreen& screen = vcl::Screen();
  SetBounds((screen.Width() - size.width()) / 2, (screen.Height() - size.height()) / 2, size.width(),
            size.height());
  PlaceOrigin();
}

void TVideoForm::PlaceOrigin() {
  OriginX = std::int16_t((ClientWidth() - BlockWidth) / 2);
  OriginY = std::int16_t((ClientHeight() - BlockHeight) / 2);
}

void TVideoForm::LayoutForFrame(std::uint32_t width, std::uint32_t height) {
  FitSurface();
  const std::int16_t x0 = OriginX, y0 = OriginY;
  const std::int16_t tops[] = {103, 151, 199, 247};
  vcl::TBitBtn* const buttons[] = {BtnPlay, BtnPause, BtnStop, BtnRewind};
  for (int i = 0; i < 4; ++i)
    buttons[i]->SetBounds(std::int16_t(x0 + 2), std::int16_t(y0 + tops[i]), ButtonWidth, ButtonHeight);
  BtnExit->SetBounds(x0, std::int16_t(y0 + 401), ExitWidth, ExitHeight);
  const std::int16_t barLeft = std::int16_t(x0 + 70);
  SmkProgBar->SetBounds(barLeft, std::int16_t(y0 + 402), BarWidth, BarHeight);

  // Centred in the picture area; a frame larger than the area is centred on it with
  // its border kept inside the client area.
  // The video layer opens no frame with a side over 1024.
  const int w = int(width), h = int(height);
  const std::int16_t left = std::int16_t(std::max(0, barLeft + (AreaWidth - w) / 2));
  const std::int16_t top = std::int16_t(std::max(0, y0 + (AreaHeight - h) / 2));
  VideoBorder->SetBounds(left, top, w + BorderExtra, h + BorderExtra);
  FrameX = std::int16_t(left + FrameInset);
  FrameY = std::int16_t(top + FrameInset);
  screen_->setGeometry(FrameX, FrameY, w, h);
  screen_->raise();
  screen_->show();
}

gdi::HPALETTE TVideoForm::GetPalette() const {
  if (VideoPalette && SmackBuffer && GetColorDepthClass() == Class256Colours) return SmackBuffer->PalHandle;
  return nullptr;
}

void TVideoForm::RealizeVideoPalette() {
  const gdi::HPALETTE palette = GetPalette();
  if (!palette) return;
  // The palette goes with the video's buffer, which the window outlives.
  const gdi::TPaletteRealization realization(windowCanvas_, palette, false, gdi::TPaletteAfter::Deselected);
  if (realization.Mapped() > 0) {
    Invalidate();
    screen_->update();
  }
}

void TVideoForm::PaletteStep() {
  smacker::SmackBufferNewPalette(SmackBuffer, Smack->Palette, Smack->PalType);
  VideoPalette = true;
  if (SmackBuffer->PalColorsInUse < PaletteColoursFree)
    smacker::SmackColorRemap(Smack, SmackBuffer->Palette.data(), SmackBuffer->PalColorCount, SmackBuffer->PalType);
  RealizeVideoPalette();
}

std::uint32_t TVideoForm::Blit(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  const std::uint32_t result = smacker::SmackBufferBlit(SmackBuffer, &windowCanvas_, FrameX, FrameY, x, y, w, h);
  if (result == 0) screen_->update(x, y, w, h);
  return result;
}

void TVideoForm::WholeFrameBlit() { Blit(0, 0, std::int32_t(Smack->Width), std::int32_t(Smack->Height)); }

void TVideoForm::SetBarPosition(std::int16_t parts) { SmkProgBar->SetPartsComplete(parts); }

void TVideoForm::RewindVideo() {
  if (!VideoReady()) return;
  smacker::SmackSoundOnOff(Smack, 0);
  smacker::SmackGoto(Smack, 0);
  SetBarPosition(0);
  bool shown = false;
  while (PumpMessages() && !shown) {
    // Closed by the window's close handler during a pump: nothing more of it is used.
    if (!VideoReady()) return;
    if (smacker::SmackWait(Smack)) continue;
    if (Smack->NewPalette) PaletteStep();
    smacker::SmackDoFrame(Smack);
    WholeFrameBlit();
    PumpMessages();
    if (!VideoReady()) return;
    WholeFrameBlit();
    shown = true;
  }
  if (!VideoReady()) return;
  smacker::SmackGoto(Smack, 0);
  BarCounter = 0;
}

void TVideoForm::PlayLoop() {
  if (!VideoReady()) return;
  if (std::int64_t(Smack->FrameNum) < LastFrame) MoreFrames = true;
  // Every handler runs inside PumpMessages; Playing is false once one has paused,
  // stopped or closed the video, so nothing of a closed video is touched.
  while (PumpMessages() && MoreFrames && Playing) {
    if (smacker::SmackWait(Smack)) continue;
    if (Smack->NewPalette && Playing) PaletteStep();
    if (Playing) smacker::SmackDoFrame(Smack);
    if (Smack->FrameNum == 1) {
      WholeFrameBlit();
    } else {
      while (Playing && smacker::SmackToBufferRect(Smack, SmackBuffer->SurfaceType)) {
        const smacker::SmackRect& r = Smack->LastRect;
        if (Blit(r.x, r.y, r.w, r.h) != 0) break;
      }
    }
    if (!Playing) break;
    if (std::int64_t(Smack->FrameNum) < LastFrame) {
      smacker::SmackNextFrame(Smack);
    } else {
      MoreFrames = false;
      SetBarPosition(std::int16_t(LastFrame));
    }
    ++BarCounter;
    if (std::uint32_t(BarCounter) >= std::uint32_t(BarInterval)) {
      BarCounter = 0;
      SetBarPosition(std::int16_t(Smack->FrameNum));
    }
  }
}

void TVideoForm::PauseVideo() {
  Playing = false;
  if (Smack) smacker::SmackSoundOnOff(Smack, 0);
  BtnPlay->SetEnabled(true);
}

void TVideoForm::ResumeVideo() {
  if (Smack) smacker::SmackSoundOnOff(Smack, 1);
  BtnPlay->SetEnabled(false);
  Playing = true;
  PlayLoop();
}

void TVideoForm::BtnPlayOnClick(QObject*) {
  PauseToggle = false;
  Playing = true;
  ResumeVideo();
}

void TVideoForm::BtnPauseOnClick(QObject* sender) {
  PauseVideo();
  const bool wasPaused = PauseToggle;
  PauseToggle = !PauseToggle;
  if (wasPaused) BtnPlayOnClick(sender);
}

void TVideoForm::BtnStopOnClick(QObject*) { PauseVideo(); }

void TVideoForm::BtnRewindOnClick(QObject*) {
  PauseVideo();
  RewindVideo();
}

void TVideoForm::BtnExitOnClick(QObject*) {
  PauseVideo();
  Close();
}

void TVideoForm::ButtonOnMouseDown(QObject*) {
  if (SoundSystem) SoundSystem->PlayClick();
}

void TVideoForm::VidFormOnCreate(QObject*) {
  Scaled = false;
  OnClose = [this](QObject* sender, vcl::TCloseAction& action) { VidFormOnClose(sender, action); };
  VideoPalette = false;
  SizeForResolution(GetResolutionClass(vcl::Screen().Width(), 0));
}

void TVideoForm::VidFormOnClose(QObject*, vcl::TCloseAction& action) {
  if (action == vcl::caNone) return;
  Playing = false;
  if (Smack) smacker::SmackSoundOnOff(Smack, 0);
  VideoPalette = false;
  CloseVideo();
}

void TVideoForm::VidFormOnHide(QObject*) {
  Playing = false;
  VideoPalette = false;
  CloseVideo();
}

void TVideoForm::CloseVideo() {
  if (SmackBuffer) smacker::SmackBufferClose(SmackBuffer);
  if (Smack) smacker::SmackClose(Smack);
  SmackBuffer = nullptr;
  Smack = nullptr;
  surface_.fill(gdi::ToQColor(Color()));
  screen_->hide();
}

void TVideoForm::FitSurface() {
  const QSize client = ClientArea()->size();
  if (surface_.size() == client) return;
  surface_ = QImage(client, QImage::Format_RGB32);
  surface_.fill(gdi::ToQColor(Color()));
  windowCanvas_.SetSurface(&surface_);
  windowCanvas_.SetDeviceBitsPerPixel(vcl::ScreenDeviceBits());
}

// The frame's extents are known only once the window is shown; when they differ from
// the ones the size was worked out with, the client area changes: the content block
// is centred in it again, with the picture where it was drawn.
void TVideoForm::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  const std::int16_t x0 = OriginX, y0 = OriginY;
  PlaceOrigin();
  if (Smack && (OriginX != x0 || OriginY != y0)) {
    LayoutForFrame(Smack->Width, Smack->Height);
    if (SmackBuffer) WholeFrameBlit();
  } else {
    FitSurface();
  }
}
