#include "tools/gallery/Gallery.h"

#include <QLabel>
#include <QMouseEvent>
#include <QCoreApplication>

#include "controls/HlpCloud.h"
#include "controls/LedText.h"
#include "controls/ProgBar.h"
#include "controls/cwShapeB.h"
#include "controls/kwLabel.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Screen.h"

using namespace gdi;

namespace {

constexpr int ButtonSize = 48;

// A round button: its mask white outside the disc, its image black there.
void DrawRoundPictures(TBitmap& mask, TBitmap& image, TColor face) {
  for (TBitmap* b : {&mask, &image}) b->SetSize(ButtonSize, ButtonSize);
  mask.Canvas().SetBrushColor(clWhite);
  mask.Canvas().FillRect({0, 0, ButtonSize, ButtonSize});
  image.Canvas().SetBrushColor(clBlack);
  image.Canvas().FillRect({0, 0, ButtonSize, ButtonSize});
  mask.Canvas().SetBrushColor(clBlack);
  mask.Canvas().SetPenColor(clBlack);
  mask.Canvas().Ellipse(2, 2, ButtonSize - 2, ButtonSize - 2);
  image.Canvas().SetBrushColor(face);
  image.Canvas().SetPenColor(face);
  image.Canvas().Ellipse(2, 2, ButtonSize - 2, ButtonSize - 2);
}

TBitmap Stripes(int width, int height) {
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    picture.Canvas().SetBrushColor(y / 8 % 2 ? clTeal : clSilver);
    picture.Canvas().FillRect({0, y, width, y + 1});
  }
  return picture;
}

QLabel* CaptionLabel(QWidget* page, const QString& text, int x, int y) {
  auto* label = new QLabel(text, page);
  label->move(x, y);
  return label;
}

}  // namespace

TGalleryWindow::TGalleryWindow(QWidget* owner) : TForm(owner) {
  setObjectName("Gallery");
  setWindowTitle("Display controls");
  resize(900, 560);
  AddLabels(this);
  AddButtons(this);
  AddCounter(this);
  AddProgressBars(this);
  AddBalloons(this);
  AddHelpCloud();
}

// The main window's balloon component, with its settings.
void TGalleryWindow::AddHelpCloud() {
  auto* cloud = new THelpCloud(this);
  cloud->setObjectName("HelpCloud1");
  cloud->Bitmaps().SetTransparentColor(clOlive);
  cloud->SetColor(clYellow);
  cloud->SetCaptionWidth(150);
  cloud->SetStyle(Bubble);
  TFont font;
  font.SetName("Arial");
  font.SetHeight(-15);
  font.SetColor(clBlack);
  cloud->SetFont(font);
  cloud->SetAlignment(taCenter);
  cloud->SetCorner(UpperRight);
  cloud->SetShowhintCloud(true);
  auto* button = findChild<TKwShapeButton*>("ShapeButtonUp");
  button->SetHint("Open the chapter's lessons");
  button->SetShowHint(true);
}

void TGalleryWindow::AddLabels(QWidget* page) {
  struct Style {
    const char* name;
    TTextStyle style;
    bool shadowed;
  };
  int y = 10;
  for (const Style& s : {Style{"Flat", tsFlat, false}, Style{"Raised", tsRaised, false},
                         Style{"Recessed", tsRecessed, false}, Style{"Stretched", tsStretched, false},
                         Style{"Shadowed", tsStretched, true}}) {
    auto* label = new TKwLabel(page);
    label->setObjectName(QString("Label") + s.name);
    label->move(10, y);
    label->SetCaption(QString("Chapter One: ") + s.name);
    label->SetclTextStyle(s.style);
    label->SetclShadowed(s.shadowed);
    if (s.style == tsStretched) label->SetclStretchColor(clNavy);
    y += label->Height() + 8;
  }
}

void TGalleryWindow::AddButtons(QWidget* page) {
  auto* panel = new vcl::TPanel(page);
  panel->setObjectName("ButtonPanel");
  panel->setGeometry(10, 220, 140, 70);
  panel->SetBevelOuter(vcl::bvNone);
  const TBitmap background = Stripes(140, 70);
  auto* up = new TKwShapeButton(panel);
  up->setObjectName("ShapeButtonUp");
  DrawRoundPictures(up->UpMask(), up->UpImage(), clRed);
  DrawRoundPictures(up->DownMask(), up->DownImage(), clMaroon);
  up->Place(10, 10, background);
  auto* down = new TKwShapeButton(panel);
  down->setObjectName("ShapeButtonDown");
  down->PlaceLike(80, 10, *up, background);
  // Held down as by a press in its middle.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(ButtonSize / 2, ButtonSize / 2), QPointF(), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  const auto click = ButtonClickSound;
  ButtonClickSound = nullptr;
  QCoreApplication::sendEvent(down, &press);
  ButtonClickSound = click;
  CaptionLabel(page, "Shaped button up and down", 10, 295);
}

void TGalleryWindow::AddCounter(QWidget* page) {
  auto* led = new TLedText(page);
  led->setObjectName("LedCounter");
  led->setGeometry(10, 330, 178, 36);
  led->SetBevelInner(vcl::bvLowered);
  led->SetBackColor(clNavy);
  led->SetForeColor(clLime);
  led->SetNumSegments(8);
  led->SetText("1 OF 8");
}

void TGalleryWindow::AddProgressBars(QWidget* page) {
  int y = 390;
  for (const int value : {0, 33, 100}) {
    auto* bar = new TProgBar(page);
    bar->setObjectName(QString("ProgBar%1").arg(value));
    bar->setGeometry(10, y, 240, 24);
    bar->SetForeColor(clBlue);
    bar->SetValue(value);
    y += 34;
  }
}

void TGalleryWindow::AddBalloons(QWidget* page) {
  int x = 300;
  for (const THelpCloudStyle style : {Standard, Bubble}) {
    int y = 10;
    for (const THelpCloudCorner corner : {LowerRight, LowerLeft, UpperLeft, UpperRight}) {
      // A balloon window is a pop-up of its own; the gallery shows its picture.
      TMyHintWindow balloon(vcl::Application);
      balloon.SetStyle(style);
      balloon.SetCorner(corner);
      // Placed at a cursor in the middle of the screen, so that no edge moves it.
      vcl::THintInfo info;
      info.CursorPos = {vcl::Screen().Width() / 2, vcl::Screen().Height() / 2};
      QString hint;
      bool canShow = true;
      vcl::Application->OnShowHint(hint, canShow, info);
      balloon.ActivateHint({0, 0, 150, 40}, "Open the chapter's lessons");
      auto* picture = new QLabel(page);
      picture->setObjectName(QString("Balloon%1%2").arg(style).arg(corner));
      picture->setPixmap(balloon.grab());
      picture->move(x, y);
      picture->resize(balloon.size());
      balloon.hide();
      y += balloon.height() + 10;
    }
    x += 270;
  }
}
