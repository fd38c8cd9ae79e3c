#pragma once
// The splash window: the course's splash picture over the whole screen while the main
// window opens the tables, and the start of the course's theme music.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/Palette.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

// The panel's size for a resolution class.
struct TSplashPanelSize {
  int Width;
  int Height;
};
TSplashPanelSize SplashPanelSize(std::uint8_t resolutionClass);
// Where the panel starts along one side of the client area: the difference halved by a
// right shift, so a panel larger than the screen hangs over both edges alike.
int SplashPanelOffset(int clientSize, int panelSize);
// The picture file of the class, for 256 colours or fewer, or for more.
std::string SplashPictureName(std::uint8_t resolutionClass, bool moreThan256Colors);

class TSplashForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TSplashForm(QWidget* owner = nullptr);
  ~TSplashForm() override;

  vcl::TPanel* SplashPanel;
  vcl::TImage* Image1;

  void SplashFormOnCreate(QObject* sender);
  void FormOnShow(QObject* sender);
  void FormOnHide(QObject* sender);
  void FormOnDestroy(QObject* sender);

  // At 256 colours or fewer: the picture through the program palette.
  void LoadSplashPicture();
  gdi::HPALETTE GetPalette() const { return palette_.get(); }
  void RealizeSplashPalette();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void QueueThemeOnce();
  void StartTheme();

  std::unique_ptr<gdi::TLogicalPalette> palette_;
  bool themeDue_ = false;
};

extern TSplashForm* SplashForm;
// True while the splash window is on the screen.
extern bool SplashShowing;
