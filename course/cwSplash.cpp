#include "course/cwSplash.h"

#include <array>

#include "platform/vcl/Screen.h"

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

}  // namespace

TSplashPanelSize SplashPanelSize(std::uint8_t resolutionClass) { return SplashClasses.at(resolutionClass).Panel; }

int SplashPanelOffset(int clientSize, int panelSize) { return (clientSize - panelSize) >> 1; }

std::string SplashPictureName(std::uint8_t resolutionClass, bool moreThan256Colors) {
  const TSplashClass& entry = SplashClasses.at(resolutionClass);
  return moreThan256Colors ? entry.MoreColorsPicture : entry.SystemColorsPicture;
}

TSplashForm::TSplashForm(QWidget* owner) : TForm(owner) {
  setObjectName("SplashForm");
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setStyleSheet("background-color: #008080;");
  setGeometry(0, 0, vcl::Screen().Width(), vcl::Screen().Height());
}

TSplashForm::~TSplashForm() = default;

void TSplashForm::LoadSplashPicture() {}

void TSplashForm::RealizeSplashPalette() {}

void TSplashForm::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  SplashShowing = true;
}

void TSplashForm::hideEvent(QHideEvent* event) {
  TForm::hideEvent(event);
  SplashShowing = false;
}
