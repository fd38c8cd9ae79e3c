#include "course/cwSplash.h"

#include <array>
#include <utility>

#include "media/SoundSys.h"
#include "platform/sysutils/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/MemoryStream.h"
#include "platform/vcl/Screen.h"
#include "startup/ColorDepth.h"
#include "startup/DiscLocator.h"
#include "startup/MsgPump.h"
#include "startup/ProgPalette.h"
#include "startup/ScrnUtil.h"

TSplashForm* SplashForm = nullptr;
bool SplashShowing = false;

namespace {

struct TSplashClass {
  TSplashPanelSize Panel;
  const char* SystemColorsPicture;
  const char* MoreColorsPicture;
};

constexpr std::array<TSplashClass, 3> SplashClasses = {{
    {{484, 364}, "SplSysSm.bmp", "SplAdpSm.bmp"},
    {{604, 454}, "SplSysMd.bmp", "SplAdpMd.bmp"},
    {{772, 580}, "SplSysLg.bmp", "SplAdpLg.bmp"},
}};

constexpr int SplashBevelWidth = 2;
constexpr const char* ThemeFile = "Splash.WAV";

// A file of the images folder under the name it has on this disc.
std::string ImagesFile(const std::string& name) {
  const std::string path = ImagesFolder + name;
  const auto found = sysutils::FindFileNoCase(path);
  return found ? found->string() : path;
}

}  // namespace

TSplashPanelSize SplashPanelSize(std::uint8_t resolutionClass) { return SplashClasses.at(resolutionClass).Panel; }

int SplashPanelOffset(int clientSize, int panelSize) { return (clientSize - panelSize) >> 1; }

std::string SplashPictureName(std::uint8_t resolutionClass, bool moreThan256Colors) {
  const TSplashClass& entry = SplashClasses.at(resolutionClass);
  return moreThan256Colors ? entry.MoreColorsPicture : entry.SystemColorsPicture;
}

TSplashForm::TSplashForm(QWidget* owner) : TForm(owner) {
  setObjectName("SplashForm");
  SetBorderStyle(vcl::bsNone);
  SetBorderIcons(0);
  SetColor(gdi::clTeal);
  SetFormStyle(vcl::fsStayOnTop);
  SetWindowState(vcl::wsMaximized);
  SetPosition(vcl::poScreenCenter);
  Scaled = false;

  SplashPanel = new vcl::TPanel(ClientArea());
  SplashPanel->setObjectName("SplashPanel");
  SplashPanel->SetBevelInner(vcl::bvRaised);
  SplashPanel->SetBevelWidth(SplashBevelWidth);
  Image1 = new vcl::TImage(SplashPanel);
  Image1->setObjectName("Image1");
  Image1->SetAlign(vcl::alClient);

  OnCreate = [this](QObject* sender) { SplashFormOnCreate(sender); };
  OnShow = [this](QObject* sender) { FormOnShow(sender); };
  OnHide = [this](QObject* sender) { FormOnHide(sender); };
  OnDestroy = [this](QObject* sender) { FormOnDestroy(sender); };

  // A message box under a window that stays on top of all others could not be seen.
  // The box may come from this window's own show handler, so it hides once that is done.
  connect(vcl::Application, &vcl::TApplication::messageBoxShown, this, [this] { Hide(); }, Qt::QueuedConnection);
}

TSplashForm::~TSplashForm() = default;

void TSplashForm::SplashFormOnCreate(QObject*) {
  Scaled = false;
  if (vcl::Application->Terminated()) return;
  SetBounds(0, 0, vcl::Screen().Width(), vcl::Screen().Height());
  const TSplashPanelSize panel = SplashPanelSize(ResolutionClass);
  SplashPanel->SetWidth(panel.Width);
  SplashPanel->SetHeight(panel.Height);
  SplashPanel->SetLeft(SplashPanelOffset(ClientWidth(), panel.Width));
  SplashPanel->SetTop(SplashPanelOffset(ClientHeight(), panel.Height));
  if (AtMost256Colors()) {
    Image1->Hide();
  } else {
    vcl::LoadBitmapFromFile(Image1->Bitmap(), ImagesFile(SplashPictureName(ResolutionClass, true)));
  }
}

void TSplashForm::LoadSplashPicture() {
  if (!AtMost256Colors()) return;
  CaptureSystemPalette();
  // The canvas keeps the palette of an earlier load selected; it lets go of it before it is freed.
  if (Canvas().SelectedPalette() == palette_.get()) Canvas().SelectPalette(nullptr);
  palette_ = CreateProgramPalette();
  RealizeSplashPalette();
  {
    const std::string fileName = ImagesFile(SplashPictureName(ResolutionClass, false));
    vcl::TMemoryStream stream;
    stream.LoadFromFile(fileName);
    PatchBitmapColors(stream);
    vcl::LoadBitmapFromStream(Image1->Bitmap(), stream, fileName);
  }
  Image1->Show();
  Image1->Repaint();
  QueueThemeOnce();
  PumpMessages();
  RemapMenuColors();
}

void TSplashForm::RealizeSplashPalette() { RealizeWindowPalette(*this, palette_.get(), false); }

// The theme fades in for more than a second before it returns. Started here, before
// the window reaches the screen, it would keep the picture off the screen all that
// time, and the tables of a hard disc open in a blink after it; so it starts once the
// window has been painted with its picture (which at 256 colours comes only with
// LoadSplashPicture), and the picture shows while the theme fades in.
void TSplashForm::FormOnShow(QObject*) {
  themeDue_ = true;
  SplashShowing = true;
}

void TSplashForm::paintEvent(QPaintEvent* event) {
  TForm::paintEvent(event);
  if (Image1->isVisible()) QueueThemeOnce();
}

void TSplashForm::QueueThemeOnce() {
  if (!std::exchange(themeDue_, false)) return;
  QMetaObject::invokeMethod(this, [this] { StartTheme(); }, Qt::QueuedConnection);
}

void TSplashForm::StartTheme() {
  if (SoundSystem) SoundSystem->PlayTheme(ImagesFile(ThemeFile));
}

void TSplashForm::FormOnHide(QObject*) { SplashShowing = false; }

void TSplashForm::FormOnDestroy(QObject*) { SplashShowing = false; }
