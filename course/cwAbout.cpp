#include "course/cwAbout.h"

#include <array>

#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/shell/ShellAbout.h"
#include "platform/vcl/Application.h"
#include "startup/ColorDepth.h"
#include "startup/ProgPalette.h"

namespace {

constexpr const char* ContentVersionText = "1.00.03";
constexpr const char* ProgramVersionText = "1.03.04";
// The buttons reach x = 253 + 109 = 362 and y = 286 + 50 = 336 in the client area, which leaves 32
// and 52 pixels for margins, frame and caption.
constexpr int OuterWidth = 394;
constexpr int OuterHeight = 388;
constexpr int TitleFontHeight = -35;
// Labels fill their panel but for 6 pixels on either side.
constexpr int PanelTextMargin = 12;

// The pictures of the images table: for 256 colours, and for more.
struct TAboutPicture {
  int SystemColors;
  int MoreColors;
  int For(bool moreColors) const { return moreColors ? MoreColors : SystemColors; }
};
// In each pair the record for more colours is the 256-colour one plus 500, so
// CoursePicture.For(true) gives 621 and For(false) gives 121.
constexpr TAboutPicture CoursePicture{121, 621};
constexpr TAboutPicture CreditsPicture{131, 631};
constexpr TAboutPicture BackgroundTile{141, 641};

// Replaces name, height, style and colour together, so a colour left out means black, not the
// colour the font had before.
void SetArial(gdi::TFont& font, int height, bool bold, gdi::TColor color = gdi::clBlack) {
  font.SetName("Arial");
  font.SetHeight(height);
  font.SetStyle(bold ? gdi::TFontStyles{gdi::fsBold} : gdi::TFontStyles{0});
  font.SetColor(color);
}

template <class Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& hint = {}) {
  return vcl::PlaceControl<Control>(parent, name, QRect(left, top, width, height), hint);
}

vcl::TLabel* FixedLabel(QWidget* parent, const char* name, QRect bounds, vcl::TAlignment alignment) {
  auto* label = vcl::PlaceControl<vcl::TLabel>(parent, name, bounds, {});
  // With auto-size off the label keeps its bounds when the caption changes, which gives the
  // alignment a fixed width to work in.
  label->SetAutoSize(false);
  label->SetAlignment(alignment);
  return label;
}

// A label that fits its text, with its left edge where the form description puts it.
vcl::TLabel* TextLabel(QWidget* parent, const char* name, int left, int top, const QString& caption,
                       vcl::TAlignment alignment = vcl::taLeftJustify) {
  auto* label = vcl::PlaceControl<vcl::TLabel>(parent, name, QRect(left, top, 1, 1), {});
  label->SetAlignment(alignment);
  label->SetCaption(caption);
  // Fitting a right-justified label to its caption can move its left edge, so the edge is put back
  // last.
  label->SetLeft(left);
  return label;
}

// A 16 x 16 button glyph; its bottom-left pixel's colour is the see-through one.
gdi::TBitmap Glyph(void (*draw)(gdi::TCanvas&)) {
  gdi::TBitmap glyph(16, 16);
  gdi::TCanvas& canvas = glyph.Canvas();
  canvas.SetBrush({gdi::clOlive, gdi::bsSolid});
  canvas.FillRect({0, 0, 16, 16});
  // The drawing must leave pixel (0, 15) olive, or the ground would no longer be the see-through
  // colour.
  draw(canvas);
  return glyph;
}

// The first three points run along the upper edge of the tick, the last three back along the lower
// one.
void DrawCheckMark(gdi::TCanvas& canvas) {
  canvas.SetPen({gdi::clGreen, 1, gdi::psSolid});
  canvas.SetBrush({gdi::clLime, gdi::bsSolid});
  constexpr std::array<gdi::TPoint, 6> mark = {{{2, 8}, {6, 12}, {13, 3}, {15, 5}, {6, 15}, {1, 10}}};
  canvas.Polygon(mark);
}

void DrawPerson(gdi::TCanvas& canvas) {
  canvas.SetPen({gdi::clNavy, 1, gdi::psSolid});
  canvas.SetBrush({gdi::clYellow, gdi::bsSolid});
  canvas.Ellipse(5, 1, 11, 7);
  canvas.SetBrush({gdi::clBlue, gdi::bsSolid});
  canvas.RoundRect(3, 8, 13, 15, 4, 4);
}

// Painted from back to front: the screen goes over the case, so the two rectangles must keep this
// order.
void DrawComputer(gdi::TCanvas& canvas) {
  canvas.SetPen({gdi::clBlack, 1, gdi::psSolid});
  canvas.SetBrush({gdi::clSilver, gdi::bsSolid});
  canvas.Rectangle(1, 1, 15, 11);
  canvas.SetBrush({gdi::clTeal, gdi::bsSolid});
  canvas.Rectangle(3, 3, 13, 9);
  canvas.SetBrush({gdi::clGray, gdi::bsSolid});
  canvas.Rectangle(6, 11, 10, 13);
  canvas.Rectangle(3, 13, 13, 15);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : TForm(owner) {
  setObjectName("AboutBox");
  SetCaption("About");
  SetBorderStyle(vcl::bsDialog);
  SetColor(gdi::clSilver);
  SetArial(Font(), -13, false);
  SetPosition(vcl::poScreenCenter);
  Scaled = false;
  SetShowHint(true);
  QWidget* client = ClientArea();

  // Created before its siblings, because Qt stacks later children higher and the tiles must stay
  // behind the panel and buttons.
  TiledImage1 = new abc::TTiledImage(client);
  TiledImage1->setObjectName("TiledImage1");
  TiledImage1->SetAlign(vcl::alClient);

  PnlAbout = Place<vcl::TPanel>(client, "PnlAbout", 16, 13, 346, 260, "Halvery Software, a subdivision of Brennick, Inc.");
  PnlAbout->SetBevelInner(vcl::bvRaised);
  LblTitle = Place<TKwLabel>(PnlAbout, "LblTitle", 6, 4, 334, 51);
  LblTitle->SetAlignment(vcl::taCenter);
  LblTitle->SetAutoSize(false);
  LblTitle->SetclTextStyle(tsStretched);
  LblTitle->SetclTextDepth(4);
  LblTitle->SetclTextColor(gdi::clYellow);
  LblTitle->SetclTextColorUpper(gdi::clBlue);
  LblTitle->SetclShadowed(true);
  LblTitle->SetclShadowDepth(4);
  LblTitle->SetclShadowColor(gdi::clGray);
  SetArial(LblTitle->Font(), -13, true, gdi::clYellow);

  ProgramImage = Place<vcl::TImage>(PnlAbout, "ProgramImage", 27, 70, 160, 120);
  ProgramImage->SetStretch(true);
  LblConst3 = FixedLabel(PnlAbout, "LblConst3", QRect(187, 101, 157, 16), vcl::taCenter);
  LblConst3->SetCaption("Versions:");
  LblConst1 = TextLabel(PnlAbout, "LblConst1", 214, 125, "Content:", vcl::taRightJustify);
  LblContentVersion = TextLabel(PnlAbout, "LblContentVersion", 271, 125, {});
  SetArial(LblContentVersion->Font(), -15, true);
  LblConst2 = TextLabel(PnlAbout, "LblConst2", 210, 149, "Program:", vcl::taRightJustify);
  LblProgramVersion = TextLabel(PnlAbout, "LblProgramVersion", 271, 149, {});
  SetArial(LblProgramVersion->Font(), -15, true);
  LblCopyright1 = FixedLabel(PnlAbout, "LblCopyright1", QRect(6, 208, 334, 19), vcl::taCenter);
  LblCopyright2 = FixedLabel(PnlAbout, "LblCopyright2", QRect(6, 230, 334, 19), vcl::taCenter);

  // Created after the labels and the picture, so it covers them when shown. It spans y = 58 to 258
  // of the 260-pixel panel, while the title ends at 4 + 51 = 55 and stays visible.
  PnlCredits = Place<vcl::TPanel>(PnlAbout, "PnlCredits", 2, 58, 342, 200,
                                  "Brought to you by Brennick, Inc, in association with K.V.R.");
  PnlCredits->SetBevelInner(vcl::bvRaised);
  PnlCredits->SetAlign(vcl::alBottom);
  PnlCredits->Hide();
  ImageCredits = Place<vcl::TImage>(PnlCredits, "ImageCredits", 21, 24, 300, 150);
  ImageCredits->SetStretch(true);
  Label1 = TextLabel(PnlCredits, "Label1", 93, 5, {});
  // The font is set before the caption, so that the label is fitted to the larger bold text.
  SetArial(Label1->Font(), -15, true);
  Label1->SetCaption("Content Produced By:");
  Label2 = TextLabel(PnlCredits, "Label2", 53, 178, "Halvery Software, P.O. Box 1998, Ferrovane");

  // The first member is a reference to the form's own pointer, so the loop below fills BtnOk,
  // BtnCredits and BtnSysInfo directly.
  const struct {
    vcl::TBitBtn*& button;
    const char* name;
    int left;
    const char* caption;
    const char* hint;
    void (*glyph)(gdi::TCanvas&);
    void (TAboutBox::*click)(QObject*);
  } buttons[] = {
      {BtnOk, "BtnOk", 16, "OK", "Click here to close the \"About Box\"", DrawCheckMark, &TAboutBox::BtnOkClick},
      {BtnCredits, "BtnCredits", 134, "Credits", "Click here for credits...", DrawPerson, &TAboutBox::BtnCreditsClick},
      {BtnSysInfo, "BtnSysInfo", 253, "Sys Info", "Click here for information about your computer system...",
       DrawComputer, &TAboutBox::BtnSysInfoClick},
  };
  for (const auto& b : buttons) {
    b.button = Place<vcl::TBitBtn>(client, b.name, b.left, 286, 109, 50, b.hint);
    b.button->SetCaption(b.caption);
    SetArial(b.button->Font(), -15, true);
    b.button->SetGlyph(Glyph(b.glyph));
    // The method pointer is copied into the closure, since the table is a local that is gone once
    // the constructor returns.
    b.button->OnClick = [this, click = b.click](QObject* sender) { (this->*click)(sender); };
    b.button->OnMouseDown = [this](QObject* sender, vcl::TMouseButton button, int x, int y) {
      ButtonOnMouseDown(sender, button, x, y);
    };
  }
  BtnOk->SetDefault(true);

  OnCreate = [this](QObject* sender) { AboutBoxOnCreate(sender); };
  OnActivate = [this](QObject* sender) { AboutBoxOnActivate(sender); };
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::AboutBoxOnCreate(QObject*) {
  Scaled = false;
  SetWidth(OuterWidth);
  SetHeight(OuterHeight);
  // The depth is at least 256 colours here: below class 5 it is exactly 256.
  const bool moreColors = !AtMost256Colors();
  if (!moreColors) {
    palette_ = CreateProgramPalette();
    RealizeAboutPalette();
  }
  LoadImageRecord(CoursePicture.For(moreColors), ProgramImage->Bitmap());
  LoadImageRecord(CreditsPicture.For(moreColors), ImageCredits->Bitmap());
  LoadImageRecord(BackgroundTile.For(moreColors), TiledImage1->Bitmap());
#ifdef SCOLAR16
  SetCaption("About 16-Bit Voltaine");
#else
  SetCaption("About 32-Bit Voltaine");
#endif
  // 346 - 12 gives 334, the width that leaves 6 pixels free on either side.
  LblTitle->SetWidth(PnlAbout->Width() - PanelTextMargin);
  LblTitle->SetCaption("Voltaine");
  LblTitle->Font().SetHeight(TitleFontHeight);
  LblContentVersion->SetCaption(ContentVersionText);
  LblProgramVersion->SetCaption(ProgramVersionText);
  LblCopyright1->SetWidth(PnlAbout->Width() - PanelTextMargin);
  LblCopyright2->SetWidth(PnlAbout->Width() - PanelTextMargin);
  LblCopyright1->SetCaption("Copyright \u00A9 1998 Brennick, Inc.");
  LblCopyright2->SetCaption("All rights reserved worldwide.");
  PnlCredits->Hide();
}

void TAboutBox::RealizeAboutPalette() { RealizeWindowPalette(*this, palette_.get(), true); }

void TAboutBox::AboutBoxOnActivate(QObject*) {
  // The callback is optional, and calling an empty std::function would throw.
  if (ActivationCallBack) ActivationCallBack();
}

void TAboutBox::BtnCreditsClick(QObject*) { PnlCredits->SetVisible(!PnlCredits->Visible()); }

void TAboutBox::BtnSysInfoClick(QObject*) {
  PnlCredits->Hide();
  // Owned by this box, not by the main window: a window manager keeps an owned window
  // above its owner, and the box would otherwise drop behind the main window meanwhile.
  const QWidget* application = vcl::Application->MainForm() ? vcl::Application->MainForm() : this;
  shell::ShellAbout(this, "System Information",
                    QString("Useful Tech Support info for Voltaine version ") + ProgramVersionText,
                    application->windowIcon());
}

void TAboutBox::BtnOkClick(QObject*) {
  // Hidden before closing, so that the same box starts with the versions if it is shown again.
  PnlCredits->Hide();
  Close();
}

// Hooked to the press, so the sound starts before the click handler runs; a button worked from the
// keyboard does not come through here.
void TAboutBox::ButtonOnMouseDown(QObject*, vcl::TMouseButton, int, int) {
  if (SoundSystem) SoundSystem->PlayClick();
}
