/*
 * Puts panels, pictures, bevels and notebook pages on small parents, and checks either their
 * geometry after a change or the colours they draw. The geometry tests work out the expected
 * rectangles from the sizes of the neighbours. Most drawing tests take a snapshot of the parent
 * instead of the control, so that they also see what shows through. Gradient gives a pixel a
 * colour made from its position, which tells a test which source pixel landed at a given place.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/abc/TiledImage.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "tests/controls/Pixels.h"

using namespace gdi;
using namespace vcl;

namespace {

QRect Place(const QWidget* w) { return w->geometry(); }

// Every pixel tells where it lies.
TBitmap Gradient(int width, int height) {
  // Pixel (3, 4) becomes RGB(30, 40, 200). Colours tell positions apart while x and y stay at 25
  // or below, as a channel ends at 255. The wider 30 x 5 picture further down is used for its size
  // alone.
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.Canvas().SetPixel(x, y, RGB(x * 10, y * 10, 200));
  return picture;
}

// A plain panel of one colour for a control to lie on.
void Backdrop(TPanel& panel, TColor colour) {
  // A bevel would draw over the parent's edge, where the tests place their controls and read
  // pixels.
  panel.SetBevelOuter(bvNone);
  panel.SetColor(colour);
  panel.resize(100, 100);
}

TEST(Align, AlignedControlsShareTheParentsAreaOnEveryResize) {
  TForm form;
  form.resize(300, 200);
  // All start at (50, 50), and alignment then replaces that place except for alNone. Of the size
  // given, top and bottom keep the height, left and right keep the width, and the client panel
  // keeps neither.
  auto make = [&](TAlign align, int w, int h) {
    auto* c = new TPanel(&form);
    c->SetBounds(50, 50, w, h);
    c->SetAlign(align);
    return c;
  };
  // Made out of order: the kinds still go top, bottom, left, right, client.
  TPanel* client = make(alClient, 10, 10);
  TPanel* right = make(alRight, 15, 10);
  TPanel* top = make(alTop, 10, 20);
  TPanel* left = make(alLeft, 30, 10);
  TPanel* bottom = make(alBottom, 10, 10);
  TPanel* loose = make(alNone, 5, 5);
  form.show();
  // Top and bottom take 20 + 10 rows and left and right 30 + 15 columns. At 300 x 200 this leaves
  // the client panel 255 x 170 at (30, 20).
  auto expectLayout = [&](int w, int h) {
    EXPECT_EQ(Place(top), QRect(0, 0, w, 20));
    EXPECT_EQ(Place(bottom), QRect(0, h - 10, w, 10));
    EXPECT_EQ(Place(left), QRect(0, 20, 30, h - 30));
    EXPECT_EQ(Place(right), QRect(w - 15, 20, 15, h - 30));
    EXPECT_EQ(Place(client), QRect(30, 20, w - 45, h - 30));
  };
  expectLayout(300, 200);
  form.resize(640, 480);
  QApplication::processEvents();
  expectLayout(640, 480);
  EXPECT_EQ(Place(loose), QRect(50, 50, 5, 5));
  // A hidden control takes no room; shown again it takes its place back.
  top->Hide();
  // Without the top panel the left one starts at 0 and gets 480 - 10 = 470 rows.
  EXPECT_EQ(Place(left), QRect(0, 0, 30, 470));
  top->Show();
  expectLayout(640, 480);
  // An aligned control keeps the size across its side that it is given.
  top->SetHeight(40);
  // The top panel now takes 40 rows, which with the bottom's 10 makes the 50 taken off the height.
  EXPECT_EQ(Place(client), QRect(30, 40, 640 - 45, 480 - 50));
}

TEST(Align, ControlsOfOneKindStackInTheirPlaceOrder) {
  TPanel parent;
  parent.resize(100, 100);
  parent.SetBevelOuter(bvNone);
  auto* first = new TPanel(&parent);
  first->SetBounds(0, 0, 10, 10);
  first->SetAlign(alTop);
  auto* second = new TPanel(&parent);
  second->SetBounds(0, 0, 10, 20);
  second->SetAlign(alTop);
  EXPECT_EQ(Place(first), QRect(0, 0, 100, 10));
  EXPECT_EQ(Place(second), QRect(0, 10, 100, 20));
  // Moved above the other, it goes first.
  second->SetTop(-1);
  // The -1 serves only to order the two, being less than the other's 0. Alignment then puts the
  // panel at 0.
  EXPECT_EQ(Place(second), QRect(0, 0, 100, 20));
  EXPECT_EQ(Place(first), QRect(0, 20, 100, 10));
}

TEST(Align, PanelsAlignInsideTheirBevelsAndHiddenParentsFollowToo) {
  // The about box's credits panel: bottom-aligned in a panel with two bevels.
  TPanel about;
  // Two bevels of width 1 take 2 pixels from each side. That leaves 342 columns, and a
  // bottom-aligned panel of 200 rows starts at 260 - 2 - 200 = 58. Nothing in this test is shown,
  // so alignment has to work on hidden controls as well.
  about.SetBounds(16, 13, 346, 260);
  about.SetBevelInner(bvRaised);
  auto* credits = new TPanel(&about);
  credits->SetBounds(2, 58, 342, 200);
  credits->SetAlign(alBottom);
  EXPECT_EQ(Place(credits), QRect(2, 58, 342, 200));
  auto* picture = new TImage(credits);
  picture->SetAlign(alClient);
  // The credits panel has a single bevel, so its client loses 1 pixel on each side: 342 x 200
  // becomes 340 x 198.
  EXPECT_EQ(Place(picture), QRect(1, 1, 340, 198));
  about.SetBevelWidth(2);
  // Both bevels are now 2 wide, 4 pixels a side: 346 - 8 = 338 columns, and a top of 260 - 4 - 200
  // = 56. The picture inside shrinks to 336 columns with its parent.
  EXPECT_EQ(Place(credits), QRect(4, 56, 338, 200));
  EXPECT_EQ(Place(picture), QRect(1, 1, 336, 198)) << "the hidden child's own children follow";
}

TEST(Notebook, NamedPagesShowOneAtATime) {
  TNotebook book({"Question", "Solution", "Tutorial"});
  book.resize(300, 200);
  auto* next = new TBitBtn(book.Page("Question"));
  auto* tile = new abc::TTiledImage(book.Page(2));
  tile->SetAlign(alClient);
  int changes = 0;
  book.OnPageChanged = [&](QObject*) { ++changes; };
  book.show();
  EXPECT_EQ(book.Pages(), (QStringList{"Question", "Solution", "Tutorial"}));
  // Page names are matched without regard to case, and an unknown name gives null.
  EXPECT_EQ(book.Page("solution"), book.Page(1));
  EXPECT_EQ(book.Page("Solution")->objectName(), "Solution");
  EXPECT_EQ(book.Page("Answers"), nullptr);
  EXPECT_TRUE(next->isVisible());
  book.SetPageIndex(2);
  EXPECT_EQ(book.ActivePage(), "Tutorial");
  EXPECT_FALSE(next->isVisible());
  EXPECT_TRUE(tile->isVisible());
  EXPECT_FALSE(book.Page(0)->isVisible());
  // An index past the last page is ignored: the page stays, and OnPageChanged is not raised. The
  // count of 2 below comes from the moves to page 2 and back to page 0.
  book.SetPageIndex(7);
  EXPECT_EQ(book.PageIndex(), 2);
  book.SetActivePage("question");
  EXPECT_EQ(book.PageIndex(), 0);
  EXPECT_EQ(changes, 2);
  book.resize(640, 480);
  QApplication::processEvents();
  // Page 1 is not the one showing, yet it has followed the new size.
  EXPECT_EQ(Place(book.Page(1)), QRect(0, 0, 640, 480));
  EXPECT_EQ(Place(tile), QRect(0, 0, 640, 480));
}

TEST(Image, PictureIsDrawnPlainCentredOrStretched) {
  TPanel parent;
  Backdrop(parent, clTeal);
  TImage image(&parent);
  image.SetBounds(0, 0, 40, 20);
  image.SetPicture(Gradient(10, 10));
  parent.show();
  QImage shot = Snapshot(parent);
  EXPECT_EQ(At(shot, 3, 4), RGB(30, 40, 200));
  EXPECT_EQ(At(shot, 20, 15), Rgb(clTeal)) << "the parent shows beside the picture";
  image.SetCenter(true);
  shot = Snapshot(parent);
  // The spare room is split evenly: (40 - 10) / 2 = 15 and (20 - 10) / 2 = 5, so the picture's
  // first pixel lands at (15, 5).
  EXPECT_EQ(At(shot, 15, 5), RGB(0, 0, 200));
  image.SetStretch(true);
  shot = Snapshot(parent);
  // The 10 x 10 picture now fills 40 x 20, so the last pixel shows source pixel (9, 9). Center is
  // still on, so stretching has to win over it.
  EXPECT_EQ(At(shot, 39, 19), RGB(90, 90, 200));
  EXPECT_EQ(At(shot, 0, 0), RGB(0, 0, 200));
  image.SetAutoSize(true);
  EXPECT_EQ(image.Width(), 10);
  // AutoSize also acts on pictures set later, not just on the one there when it is switched on.
  image.SetPicture(Gradient(30, 5));
  EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(30, 5));
}

TEST(Image, TransparentPictureShowsWhatLiesBelowInItsCornerColour) {
  TPanel parent;
  Backdrop(parent, clTeal);
  TImage image(&parent);
  image.SetBounds(0, 0, 10, 10);
  TBitmap picture = Gradient(10, 10);
  // The bottom-left pixel names the transparent colour, so the pixel at (5, 5) in the same colour
  // must vanish too, while its neighbour at (6, 5) stays.
  picture.Canvas().SetPixel(0, 9, clFuchsia);
  picture.Canvas().SetPixel(5, 5, clFuchsia);
  image.SetPicture(picture);
  image.SetTransparent(true);
  parent.show();
  const QImage shot = Snapshot(parent);
  EXPECT_EQ(At(shot, 5, 5), Rgb(clTeal));
  EXPECT_EQ(At(shot, 0, 9), Rgb(clTeal));
  EXPECT_EQ(At(shot, 6, 5), RGB(60, 50, 200));
}

TEST(Image, ChangingTheBitmapInPlaceRepaints) {
  TImage image;
  image.resize(10, 10);
  image.SetPicture(Gradient(10, 10));
  image.show();
  EXPECT_EQ(At(Snapshot(image), 2, 2), RGB(20, 20, 200));
  // SetPicture is not called again: Bitmap() gives access to the picture the control draws from.
  image.Bitmap().Canvas().SetPixel(2, 2, clRed);
  EXPECT_EQ(At(Snapshot(image), 2, 2), Rgb(clRed));
}

TEST(TiledImage, BitmapRepeatsFromTheTopLeft) {
  abc::TTiledImage tiled;
  // Not a multiple of the 7 x 4 tile, so cut-off tiles at the right and bottom are checked too.
  // Pixel (23, 9) has to match tile pixel (2, 1).
  tiled.resize(25, 13);
  const TBitmap tile = Gradient(7, 4);
  tiled.SetPicture(tile);
  tiled.show();
  const QImage shot = Snapshot(tiled);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 25; ++x) ASSERT_EQ(At(shot, x, y), tile.Canvas().Pixel(x % 7, y % 4)) << x << "," << y;
}

struct BevelCase {
  TBevelShape shape;
  TBevelStyle style;
  std::vector<std::tuple<int, int, TColor>> pixels;  // on a 20 x 10 bevel
  const char* name;
};

void PrintTo(const BevelCase& c, std::ostream* out) { *out << c.name; }
// A case lists a few telling pixels instead of a whole image. Silver is the parent's colour, so it
// marks places the bevel must leave alone. A frame is two boxes one inside the other with their
// colours swapped, and a line is two pixels thick.
class Bevel : public ::testing::TestWithParam<BevelCase> {};

TEST_P(Bevel, DrawsItsShape) {
  TPanel parent;
  Backdrop(parent, clSilver);
  TBevel bevel(&parent);
  bevel.SetBounds(0, 0, 20, 10);
  bevel.SetShape(GetParam().shape);
  bevel.SetStyle(GetParam().style);
  parent.show();
  const QImage shot = Snapshot(parent);
  for (auto [x, y, colour] : GetParam().pixels) EXPECT_EQ(At(shot, x, y), Rgb(colour)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Bevel,
    ::testing::Values(
        BevelCase{bsBox, bsLowered, {{0, 0, clBtnShadow}, {19, 9, clBtnHighlight}, {19, 0, clBtnHighlight}, {5, 5, clSilver}}, "LoweredBox"},
        BevelCase{bsBox, bsRaised, {{0, 0, clBtnHighlight}, {19, 9, clBtnShadow}, {0, 8, clBtnHighlight}}, "RaisedBox"},
        BevelCase{bsFrame, bsRaised, {{0, 0, clBtnHighlight}, {1, 1, clBtnShadow}, {19, 9, clBtnShadow}, {18, 8, clBtnHighlight}, {5, 5, clSilver}}, "RaisedFrame"},
        BevelCase{bsFrame, bsLowered, {{0, 0, clBtnShadow}, {1, 1, clBtnHighlight}, {19, 9, clBtnHighlight}}, "LoweredFrame"},
        BevelCase{bsTopLine, bsLowered, {{5, 0, clBtnShadow}, {5, 1, clBtnHighlight}, {5, 2, clSilver}}, "TopLine"},
        BevelCase{bsRightLine, bsRaised, {{18, 5, clBtnHighlight}, {19, 5, clBtnShadow}, {17, 5, clSilver}}, "RightLine"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
