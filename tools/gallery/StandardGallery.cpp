#include "tools/gallery/StandardGallery.h"

#include "platform/abc/TiledImage.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

using namespace gdi;
using namespace vcl;

namespace {

constexpr int GlyphSize = 16;

// A 16 x 16 picture on an olive ground (the transparent colour): a tick, a cross or
// an arrow in the colour given.
enum class TSign { Tick, Cross, Arrow, Play };

void DrawSign(TCanvas& canvas, int left, TSign sign, TColor colour) {
  canvas.SetBrush({clOlive, bsSolid});
  canvas.FillRect({left, 0, left + GlyphSize, GlyphSize});
  canvas.SetPen({colour, 2, psSolid});
  canvas.SetBrush({colour, bsSolid});
  switch (sign) {
    case TSign::Tick: {
      const TPoint points[] = {{left + 3, 8}, {left + 6, 12}, {left + 13, 3}};
      canvas.Polyline(points);
      break;
    }
    case TSign::Cross: {
      const TPoint a[] = {{left + 3, 3}, {left + 12, 12}}, b[] = {{left + 12, 3}, {left + 3, 12}};
      canvas.Polyline(a);
      canvas.Polyline(b);
      break;
    }
    case TSign::Arrow: {
      const TPoint points[] = {{left + 3, 6}, {left + 8, 6}, {left + 8, 2}, {left + 14, 8},
                               {left + 8, 14}, {left + 8, 10}, {left + 3, 10}};
      canvas.SetPenWidth(1);
      canvas.Polygon(points);
      break;
    }
    case TSign::Play: {
      const TPoint points[] = {{left + 4, 2}, {left + 13, 8}, {left + 4, 14}};
      canvas.SetPenWidth(1);
      canvas.Polygon(points);
      break;
    }
  }
}

// One picture, or two: the second for the disabled button, in grey.
TBitmap Sign(TSign sign, TColor colour, bool withDisabled = false) {
  TBitmap glyph(GlyphSize * (withDisabled ? 2 : 1), GlyphSize);
  DrawSign(glyph.Canvas(), 0, sign, colour);
  if (withDisabled) DrawSign(glyph.Canvas(), GlyphSize, sign, clGray);
  return glyph;
}

TBitmap Tile() {
  TBitmap tile(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) tile.Canvas().SetPixel(x, y, (x / 12 + y / 12) % 2 ? RGB(0, 96, 128) : RGB(0, 128, 160));
  return tile;
}

template <class Control>
Control* Add(QWidget* parent, const char* name, QRect bounds, const QString& caption = {}) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  if (!caption.isEmpty()) control->SetCaption(caption);
  return control;
}

}  // namespace

TStandardGallery::TStandardGallery(QWidget* parent) : TForm(parent) {
  setObjectName("StandardGallery");
  SetCaption("Standard controls");
  resize(640, 560);
  SetColor(clSilver);
  AddBitButtons();
  AddChoices();
  AddLabels();
  AddNotebook();
}

void TStandardGallery::AddBitButtons() {
  struct Button {
    const char* name;
    const char* caption;
    TBitmap glyph;
    TButtonLayout layout;
  };
  const Button buttons[] = {
      {"BitBtnOK", "OK", Sign(TSign::Tick, clGreen), blGlyphLeft},
      {"BitBtnCancel", "Cancel", Sign(TSign::Cross, clRed), blGlyphLeft},
      {"BtnQstNext", "Next ", Sign(TSign::Arrow, clNavy), blGlyphRight},
      {"BtnPlay", "Play", Sign(TSign::Play, clGreen, true), blGlyphTop},
      {"BtnBottom", "Below", Sign(TSign::Play, clNavy), blGlyphBottom},
  };
  int x = 10;
  for (const Button& b : buttons) {
    auto* button = Add<TBitBtn>(this, b.name, {x, 10, 110, 50}, b.caption);
    button->SetGlyph(b.glyph);
    button->SetLayout(b.layout);
    x += 120;
  }
  findChild<TBitBtn*>("BitBtnOK")->SetDefault(true);
  findChild<TBitBtn*>("BitBtnOK")->SetModalResult(mrOk);
  findChild<TBitBtn*>("BitBtnCancel")->SetCancel(true);
  x = 10;
  for (const bool twoGlyphs : {false, true}) {
    auto* off = Add<TBitBtn>(this, twoGlyphs ? "DisabledTwoGlyphs" : "DisabledOneGlyph", {x, 70, 110, 50},
                             twoGlyphs ? "E&xit" : "&Print");
    off->SetGlyph(Sign(TSign::Play, clGreen, twoGlyphs));
    off->SetLayout(blGlyphTop);
    off->SetEnabled(false);
    x += 120;
  }
  // Answer buttons: bold Times captions in the colours of the verdicts.
  for (const auto& [caption, colour] : {std::pair{"A", clBlue}, std::pair{"B", clRed}, std::pair{"C", clGreen}}) {
    auto* answer = Add<TBitBtn>(this, (QString("BitBtnAnswer") + caption).toUtf8().constData(), {x, 70, 50, 50}, caption);
    answer->Font().SetName("Times New Roman");
    answer->Font().SetHeight(-29);
    answer->Font().SetStyle(fsBold);
    answer->Font().SetColor(colour);
    x += 60;
  }
  Add<TButton>(this, "Button1", {x + 10, 82, 89, 32}, "Plain");
}

void TStandardGallery::AddChoices() {
  auto* what = Add<TGroupBox>(this, "GBoxPrintWhat", {10, 130, 300, 90}, "Print What?");
  Add<TRadioButton>(what, "RBtnAllChapters", {12, 22, 200, 17}, "Print &All Chapters")->SetChecked(true);
  Add<TRadioButton>(what, "RBtnOneChapter", {12, 44, 200, 17}, "Print &One Chapter Only");
  Add<TRadioButton>(what, "RBtnDisabled", {12, 66, 200, 17}, "Disabled")->SetEnabled(false);
  auto* include = Add<TGroupBox>(this, "GBoxIncludeWhat", {320, 130, 300, 90}, "Include What?");
  Add<TCheckBox>(include, "CBoxIncludeContents", {12, 22, 200, 17}, "Include Table of &Contents")->SetChecked(true);
  Add<TCheckBox>(include, "CBoxIncludeTutorials", {12, 44, 200, 17}, "Include &Tutorials");
  auto* off = Add<TCheckBox>(include, "CBoxDisabled", {12, 66, 200, 17}, "Disabled, checked");
  off->SetChecked(true);
  off->SetEnabled(false);
}

void TStandardGallery::AddLabels() {
  auto* frame = Add<TBevel>(this, "Bevel1", {10, 230, 300, 90});
  frame->SetShape(bsFrame);
  frame->SetStyle(bsRaised);
  int y = 238;
  for (const auto& [alignment, name] :
       {std::pair{taLeftJustify, "LabelLeft"}, std::pair{taCenter, "LabelCentre"}, std::pair{taRightJustify, "LabelRight"}}) {
    auto* label = Add<TLabel>(this, name, {20, y, 280, 17});
    label->SetAutoSize(false);
    label->SetAlignment(alignment);
    label->SetCaption(name);
    y += 20;
  }
  Add<TLabel>(this, "LabelDisabled", {20, y, 100, 17}, "Disabled &label")->SetEnabled(false);
  auto* box = Add<TBevel>(this, "BevelBox", {320, 230, 300, 90});
  box->SetShape(bsBox);
  auto* wrap = Add<TLabel>(this, "LabelWrap", {330, 238, 280, 10});
  wrap->SetWordWrap(true);
  wrap->SetCaption("A word-wrapped label breaks its caption at spaces and grows down to fit it.");
}

void TStandardGallery::AddNotebook() {
  auto* book = new TNotebook({"Question", "Solution", "Tutorial"}, this);
  book->setObjectName("Notebook1");
  book->SetBounds(10, 330, 610, 220);
  const TBitmap tile = Tile();
  for (int page = 0; page < book->PageCount(); ++page) {
    auto* tiled = Add<abc::TTiledImage>(book->Page(page), QString("TiledImage%1").arg(page).toUtf8().constData(), {0, 0, 10, 10});
    tiled->SetPicture(tile);
    tiled->SetAlign(alClient);
    auto* title = Add<TLabel>(book->Page(page), "PageTitle", {20, 20, 300, 30}, book->Pages()[page] + " page");
    title->Font().SetHeight(-24);
    title->Font().SetStyle(fsBold);
    title->Font().SetColor(clYellow);
    title->SetTransparent(true);
    auto* buttons = Add<TPanel>(book->Page(page), QString("SpdPnl%1").arg(page).toUtf8().constData(), {20, 150, 290, 40});
    buttons->SetBevelInner(bvLowered);
    for (int i = 0; i < 3; ++i) {
      auto* speed = Add<TSpeedButton>(buttons, "SpdBtn", {6 + 94 * i, 6, 90, 28}, book->Pages()[i]);
      speed->SetGroupIndex(8880 + page);
      speed->SetDown(i == page);
      speed->Tag = i;
      speed->OnClick = [book](QObject* sender) { book->SetPageIndex(static_cast<TSpeedButton*>(sender)->Tag); };
    }
  }
  auto* picture = Add<TImage>(book->Page(0), "ProgramImage", {400, 20, 160, 120});
  picture->SetStretch(true);
  picture->SetPicture(tile);
  book->SetPageIndex(2);
}
