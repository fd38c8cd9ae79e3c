#pragma once
// The about box of Help, About: the course title, the content and program versions,
// the publisher's notice and a picture; Credits shows the credits panel in place of
// the versions, Sys Info the system's about window with a support text.
#include <functional>
#include <memory>

#include "controls/kwLabel.h"
#include "platform/abc/TiledImage.h"
#include "platform/gdi/Palette.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TAboutBox : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* owner = nullptr);
  ~TAboutBox() override;

  abc::TTiledImage* TiledImage1;
  vcl::TPanel* PnlAbout;
  TKwLabel* LblTitle;
  vcl::TImage* ProgramImage;
  vcl::TLabel* LblConst3;
  vcl::TLabel* LblConst1;
  vcl::TLabel* LblContentVersion;
  vcl::TLabel* LblConst2;
  vcl::TLabel* LblProgramVersion;
  vcl::TLabel* LblCopyright1;
  vcl::TLabel* LblCopyright2;
  vcl::TPanel* PnlCredits;
  vcl::TImage* ImageCredits;
  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TBitBtn* BtnOk;
  vcl::TBitBtn* BtnCredits;
  vcl::TBitBtn* BtnSysInfo;

  // Set by the main window to repaint what lies behind the box.
  std::function<void()> ActivationCallBack;

  void AboutBoxOnCreate(QObject* sender);
  void AboutBoxOnActivate(QObject* sender);
  void BtnOkClick(QObject* sender);
  void BtnCreditsClick(QObject* sender);
  void BtnSysInfoClick(QObject* sender);
  void ButtonOnMouseDown(QObject* sender, vcl::TMouseButton button, int x, int y);

  // The program palette at 256 colours, else none.
  gdi::HPALETTE GetPalette() const { return palette_.get(); }
  void RealizeAboutPalette();

 private:
  std::unique_ptr<gdi::TLogicalPalette> palette_;
};
