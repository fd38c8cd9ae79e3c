#include "course/AbortMsg.h"

#include <QFont>
#include <QPalette>

#include "media/SoundSys.h"
#include "platform/gdi/Font.h"

TAbortMsgForm* AbortMsgForm = nullptr;

namespace {

// Drawn as the system draws it, so that each text fits the box made for it.
QFont ArialBold(int pixelHeight) {
  gdi::TFont font;
  font.SetName("Arial");
  font.SetHeight(-pixelHeight);
  font.SetStyle(gdi::fsBold);
  return font.ToQFont();
}

void SetTextColor(QWidget* widget, Qt::GlobalColor color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::ButtonText, color);
  widget->setPalette(palette);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& bounds, int pixelHeight, Qt::GlobalColor color,
                  bool wordWrap, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(bounds);
  label->setFont(ArialBold(pixelHeight));
  label->setWordWrap(wordWrap);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTextColor(label, color);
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
  setFont(ArialBold(21));
  SetTextColor(this, Qt::black);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setGeometry(12, 8, 519, 287);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);

  Label1 = MakeLabel(this, "Label1", {39, 30, 454, 63}, 18, Qt::black, true,
                     "The \"Students\" and \"Progress\" databases were not found.  This can happen if you move or "
                     "delete any needed files after installing the program.");
  Label2 = MakeLabel(this, "Label2", {39, 117, 466, 63}, 18, Qt::black, true,
                     "The best (and safest) solution to this problem, is to reinstall the program from the original "
                     "CD-ROM disc.  Simply run \"SETUP.EXE\" from the CD.");
  Label3 = MakeLabel(this, "Label3", {39, 205, 448, 21}, 18, Qt::black, false,
                     "The program will close when you click \"OK\" below.");
  Label4 = MakeLabel(this, "Label4", {36, 249, 471, 24}, 20, Qt::red, false,
                     "Please reinstall the program before using it again.");

  Button1 = new QPushButton("OK", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(227, 302, 89, 32);
  Button1->setFont(ArialBold(18));
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrAbort); });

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
