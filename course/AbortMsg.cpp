#include "course/AbortMsg.h"

#include "media/SoundSys.h"
#include "platform/gdi/Font.h"

TAbortMsgForm* AbortMsgForm = nullptr;

namespace {

void SetArialBold(vcl::TControl& control, int pixelHeight, gdi::TColor color) {
  gdi::TFont font = control.Font();
  font.SetName("Arial");
  font.SetHeight(-pixelHeight);
  font.SetStyle(gdi::fsBold);
  font.SetColor(color);
  control.SetFont(font);
}

vcl::TLabel* MakeLabel(QWidget* parent, const char* name, const QRect& bounds, int pixelHeight, gdi::TColor color,
                       bool wordWrap, const QString& text) {
  auto* label = vcl::PlaceControl<vcl::TLabel>(parent, name, bounds, {});
  label->SetAutoSize(false);
  label->SetWordWrap(wordWrap);
  SetArialBold(*label, pixelHeight, color);
  label->SetCaption(text);
  return label;
}

}  // namespace

TAbortMsgForm::TAbortMsgForm(QWidget* owner) : TForm(owner) {
  setObjectName("AbortMsgForm");
  SetBorderStyle(vcl::bsDialog);
  SetBorderIcons(vcl::biSystemMenu);
  SetPosition(vcl::poScreenCenter);
  SetColor(gdi::clSilver);
  SetCaption("File Not Found...");
  SetClientSize(543, 342);
  SetArialBold(*this, 21, gdi::clBlack);

  Bevel1 = vcl::PlaceControl<vcl::TBevel>(this, "Bevel1", {12, 8, 519, 287}, {});
  Bevel1->SetShape(vcl::bsFrame);
  Bevel1->SetStyle(vcl::bsRaised);

  Label1 = MakeLabel(this, "Label1", {39, 30, 454, 63}, 18, gdi::clBlack, true,
                     "The \"Students\" and \"Progress\" databases were not found.  This can happen if you move or "
                     "delete any needed files after installing the program.");
  Label2 = MakeLabel(this, "Label2", {39, 117, 466, 63}, 18, gdi::clBlack, true,
                     "The best (and safest) solution to this problem, is to reinstall the program from the original "
                     "CD-ROM disc.  Simply run \"SETUP.EXE\" from the CD.");
  Label3 = MakeLabel(this, "Label3", {39, 205, 448, 21}, 18, gdi::clBlack, false,
                     "The program will close when you click \"OK\" below.");
  Label4 = MakeLabel(this, "Label4", {36, 249, 471, 24}, 20, gdi::clRed, false,
                     "Please reinstall the program before using it again.");

  Button1 = vcl::PlaceControl<vcl::TButton>(this, "Button1", {227, 302, 89, 32}, {});
  Button1->SetCaption("OK");
  SetArialBold(*Button1, 18, gdi::clBlack);
  Button1->SetDefault(true);
  Button1->SetModalResult(vcl::mrAbort);

  AbortMsgFormOnCreate();
}

void TAbortMsgForm::AbortMsgFormOnCreate() {
  Scaled = false;
  SetBounds(Left(), Top(), 551, 373);
}

void TAbortMsgForm::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  FormShow();
}

void TAbortMsgForm::FormShow() { PlayAlertSound(); }
