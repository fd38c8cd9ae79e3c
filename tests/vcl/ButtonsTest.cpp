/*
 * Renders buttons into images and checks them by single pixels, colour counts and colour boxes,
 * and drives them with synthetic mouse and key events. Glyph paints pictures in marker colours,
 * and BoxOf finds those colours again in a snapshot, so a test can say where a part was drawn
 * without knowing the layout sums. The two fixtures build fresh controls before a test body runs.
 * A snapshot is a still picture, so a test has to take a new one after it changes the button.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "tests/controls/Pixels.h"

using namespace gdi;
using namespace vcl;

namespace {

// The bounding box of the pixels of one colour within an area; empty when none.
TRect BoxOf(const QImage& image, TColor colour, TRect area) {
  // Starts inside out, so the first hit sets all four sides. In the area {3, 3, 97, 37} the box
  // starts as {97, 37, 3, 3}, and a lone hit at (10, 5) makes it {10, 5, 11, 6}. With no hit it
  // stays inside out.
  TRect box{area.Right, area.Bottom, area.Left, area.Top};
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (At(image, x, y) == Rgb(colour)) {
        // Right and Bottom lie one past the last hit, so Width() and Height() are pixel counts.
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
  return box;
}

// An 8 x 8 glyph per picture in the colours given, each with an olive bottom-left pixel
// (the transparent colour).
TBitmap Glyph(std::initializer_list<TColor> pictures) {
  // The pictures lie side by side: two colours make a 16 x 8 bitmap, which the button is expected
  // to take as two glyphs.
  TBitmap glyph(8 * static_cast<int>(pictures.size()), 8);
  int x = 0;
  for (TColor colour : pictures) {
    glyph.Canvas().SetBrush({colour, bsSolid});
    glyph.Canvas().FillRect({x, 0, x + 8, 8});
    // Leaves 63 of a picture's 64 pixels in its own colour, the number the counting tests expect.
    // Its box is still 8 x 8, because the rest of the left column and the bottom row keep the
    // colour.
    glyph.Canvas().SetPixel(x, 7, clOlive);
    x += 8;
  }
  return glyph;
}

// Leaves out three pixels on each side, so that the frame lines stay out of the searches. A 100 x
// 40 button gives {3, 3, 97, 37}.
TRect Inner(const QWidget& w) { return {3, 3, w.width() - 3, w.height() - 3}; }

// A captioned button with a glyph above a plain one, on a form that is already shown. The fixture
// doesn't delete the buttons, because the form is their parent. Tests that need to know where the
// focus is set it themselves.
class BitBtn : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(200, 120);
    button = new TBitBtn(&form);
    button->SetBounds(10, 10, 100, 40);
    button->SetCaption("Go");
    // Blue text and a red glyph let BoxOf tell the caption from the picture.
    button->Font().SetColor(clBlue);
    button->SetGlyph(Glyph({clRed}));
    other = new TBitBtn(&form);
    other->SetBounds(10, 60, 100, 40);
    form.show();
    QApplication::processEvents();
  }

  TForm form;
  TBitBtn* button = nullptr;
  TBitBtn* other = nullptr;
};

TEST_F(BitBtn, UpButtonHasTheClassicRaisedFrame) {
  // A focused button is drawn with the black frame of a default button, which would hide the outer
  // highlight looked for here.
  button->clearFocus();
  const QImage image = Snapshot(*button);
  // The last column and row, 99 and 39 for this button.
  const int r = button->Width() - 1, b = button->Height() - 1;
  EXPECT_EQ(At(image, 0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, 0, b - 1), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, r, 0), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(image, r, b), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(image, 1, 1), Rgb(cl3DLight));
  EXPECT_EQ(At(image, r - 1, b - 1), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, r / 2, 2), Rgb(clBtnFace));
}

TEST_F(BitBtn, DefaultButtonHasABlackFrameUntilAnotherButtonHasTheFocus) {
  // The black frame pushes the raised frame in by one pixel: the highlight expected at (0, 0) on a
  // plain button is now at (1, 1), and the dark shadow moves from the last pixel to the one before
  // it.
  button->SetDefault(true);
  QImage image = Snapshot(*button);
  EXPECT_EQ(At(image, 0, 0), Rgb(clWindowFrame));
  EXPECT_EQ(At(image, 1, 1), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, button->Width() - 2, button->Height() - 2), Rgb(cl3DDkShadow));

  // The first button is still set as the default, but the look goes to whichever button has the
  // focus. Both are therefore drawn again.
  other->setFocus();
  image = Snapshot(*button);
  EXPECT_EQ(At(image, 0, 0), Rgb(clBtnHighlight));
  const QImage focused = Snapshot(*other);
  EXPECT_EQ(At(focused, 0, 0), Rgb(clWindowFrame));
  // The dotted focus rectangle four pixels in: every other pixel inverted.
  EXPECT_EQ(At(focused, 4, 4), Rgb(clBtnFace) ^ 0xFFFFFF);
  EXPECT_EQ(At(focused, 5, 4), Rgb(clBtnFace));
}

struct LayoutCase {
  TButtonLayout layout;
  const char* name;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LayoutCase. A
// failure then shows the name instead of the raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
// Takes over the SetUp of BitBtn, so a layout starts from a fresh form. WithParamInterface adds
// the parameter without bringing in a second Test base.
class BitBtnLayout : public BitBtn, public ::testing::WithParamInterface<LayoutCase> {};

// The glyph sits on its side of the caption, Spacing pixels away, the pair centred.
TEST_P(BitBtnLayout, GlyphSitsOnItsSideOfTheCaption) {
  button->SetLayout(GetParam().layout);
  const QImage image = Snapshot(*button);
  const TRect glyph = BoxOf(image, clRed, Inner(*button));
  const TRect text = BoxOf(image, clBlue, Inner(*button));
  ASSERT_EQ(glyph.Width(), 8);
  ASSERT_EQ(glyph.Height(), 8);
  ASSERT_FALSE(IsRectEmpty(text));
  // Right and Bottom are exclusive, so these differences are the empty pixels between the two
  // parts. The check is for at least 4, not exactly 4, because the text box covers only the inked
  // pixels.
  switch (GetParam().layout) {
    case blGlyphLeft: EXPECT_GE(text.Left - glyph.Right, 4); break;
    case blGlyphRight: EXPECT_GE(glyph.Left - text.Right, 4); break;
    case blGlyphTop: EXPECT_GE(text.Top - glyph.Bottom, 4); break;
    case blGlyphBottom: EXPECT_GE(glyph.Top - text.Bottom, 4); break;
  }
  // The pair is measured along the axis on which its parts are lined up: across for left and
  // right, down for top and bottom.
  const bool across = GetParam().layout == blGlyphLeft || GetParam().layout == blGlyphRight;
  const TRect pair{std::min(glyph.Left, text.Left), std::min(glyph.Top, text.Top), std::max(glyph.Right, text.Right),
                   std::max(glyph.Bottom, text.Bottom)};
  const int spareBefore = across ? pair.Left : pair.Top;
  const int spareAfter = across ? button->Width() - pair.Right : button->Height() - pair.Bottom;
  // A pair from 30 to 68 on the 100 pixel wide button leaves 30 before and 32 after, a difference
  // of 2, which passes. The tolerance takes up odd remainders and blank space around the letters.
  EXPECT_LE(std::abs(spareBefore - spareAfter), 3) << "the pair is centred";
  // The transparent corner pixel shows the face.
  const int glyphLeft = glyph.Left, glyphBottom = glyph.Bottom - 1;
  EXPECT_EQ(At(image, glyphLeft, glyphBottom), Rgb(clBtnFace));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BitBtnLayout,
                         ::testing::Values(LayoutCase{blGlyphLeft, "Left"}, LayoutCase{blGlyphRight, "Right"},
                                           LayoutCase{blGlyphTop, "Top"}, LayoutCase{blGlyphBottom, "Bottom"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The margin counts from the button's outer edge, not from inside its frame, as BoxOf answers in
// image coordinates. A margin below 3 could not be checked this way, since Inner starts at 3.
TEST_F(BitBtn, MarginPutsTheGlyphThatFarFromItsEdge) {
  button->SetMargin(5);
  const QImage image = Snapshot(*button);
  EXPECT_EQ(BoxOf(image, clRed, Inner(*button)).Left, 5);
}

TEST_F(BitBtn, DisabledButtonGreysItsOnlyGlyphAndEmbossesItsCaption) {
  // Both boxes are taken while the button is enabled, because red and blue are gone afterwards.
  // They then mark where to look for the embossed colours.
  const TRect glyph = BoxOf(Snapshot(*button), clRed, Inner(*button));
  const TRect text = BoxOf(Snapshot(*button), clBlue, Inner(*button));
  button->SetEnabled(false);
  const QImage image = Snapshot(*button);
  EXPECT_EQ(Count(image, clRed, Inner(*button)), 0);
  EXPECT_EQ(Count(image, clBlue, Inner(*button)), 0);
  // The glyph's 63 opaque pixels in the shadow colour, the highlight showing one
  // pixel to the right and below.
  EXPECT_EQ(Count(image, clBtnShadow, glyph), 63);
  // This is the column just right of the glyph, one row lower. The glyph's last column has 8
  // opaque pixels, as the transparent one is in the first column, so 8 highlight pixels show here.
  EXPECT_EQ(Count(image, clBtnHighlight, {glyph.Right, glyph.Top + 1, glyph.Right + 1, glyph.Bottom + 1}), 8);
  // The number of text pixels depends on the font, so it is enough that some are there.
  EXPECT_GT(Count(image, clBtnShadow, text), 0);
  EXPECT_GT(Count(image, clBtnHighlight, {text.Left, text.Top, text.Right + 1, text.Bottom + 1}), 0);
}

TEST_F(BitBtn, DisabledButtonWithTwoGlyphsShowsTheSecond) {
  button->SetGlyph(Glyph({clRed, clGreen}));
  // Nothing sets the number of glyphs; it follows from the 16 x 8 shape of the bitmap.
  EXPECT_EQ(button->NumGlyphs(), 2);
  QImage image = Snapshot(*button);
  EXPECT_EQ(Count(image, clRed, Inner(*button)), 63);
  EXPECT_EQ(Count(image, clGreen, Inner(*button)), 0);
  button->SetEnabled(false);
  image = Snapshot(*button);
  EXPECT_EQ(Count(image, clRed, Inner(*button)), 0);
  EXPECT_EQ(Count(image, clGreen, Inner(*button)), 63);
}

TEST_F(BitBtn, PressedButtonSinksAndMovesItsFaceByOnePixel) {
  const TRect up = BoxOf(Snapshot(*button), clRed, Inner(*button));
  // The button is held down while the snapshot is taken, and the release further down brings the
  // face back to its first place.
  QTest::mousePress(button, Qt::LeftButton, {}, {50, 20});
  const QImage image = Snapshot(*button);
  const TRect down = BoxOf(image, clRed, Inner(*button));
  EXPECT_EQ(down.Left, up.Left + 1);
  EXPECT_EQ(down.Top, up.Top + 1);
  // The focused, pressed button: black frame, one shadow line inside.
  EXPECT_EQ(At(image, 0, 0), Rgb(clWindowFrame));
  EXPECT_EQ(At(image, 1, 1), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, button->Width() - 2, button->Height() - 2), Rgb(clBtnShadow));
  QTest::mouseRelease(button, Qt::LeftButton, {}, {50, 20});
  EXPECT_EQ(BoxOf(Snapshot(*button), clRed, Inner(*button)).Left, up.Left);
}

TEST_F(BitBtn, MouseDownComesBeforeTheClickAndAReleaseOutsideIsNoClick) {
  std::vector<std::string> events;
  button->OnMouseDown = [&](QObject*, TMouseButton, int, int) { events.push_back("down"); };
  button->OnClick = [&](QObject* sender) {
    EXPECT_EQ(sender, button);
    events.push_back("click");
  };
  QTest::mouseClick(button, Qt::LeftButton, {}, {50, 20});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));
  // The press falls inside the button and the release at x = 150, beyond its width of 100. That
  // adds a "down" but no "click", and the button must not stay pressed.
  QTest::mousePress(button, Qt::LeftButton, {}, {50, 20});
  QTest::mouseRelease(button, Qt::LeftButton, {}, {150, 20});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "down"}));
  EXPECT_FALSE(button->Pressed());
}

// Tries both ways in: a mouse click on the button itself, and Enter on the form while the disabled
// button is its default.
TEST_F(BitBtn, DisabledButtonTakesNoClick) {
  int clicks = 0;
  button->OnClick = [&](QObject*) { ++clicks; };
  button->SetEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton, {}, {50, 20});
  button->SetDefault(true);
  QTest::keyClick(&form, Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
}

TEST_F(BitBtn, KeysClickTheButtons) {
  std::vector<std::string> clicks;
  button->OnClick = [&](QObject*) { clicks.push_back("default"); };
  other->OnClick = [&](QObject*) { clicks.push_back("other"); };
  button->SetDefault(true);
  other->SetCancel(true);
  other->SetCaption("E&xit");
  // With the focus on the form, Enter and Escape have to find their buttons through the Default
  // and Cancel settings. A focused button would take Enter itself.
  form.setFocus();
  QTest::keyClick(&form, Qt::Key_Return);
  QTest::keyClick(&form, Qt::Key_Escape);
  // The focused button takes Enter and Space itself.
  other->setFocus();
  QTest::keyClick(other, Qt::Key_Return);
  QTest::keyClick(other, Qt::Key_Space);
  // The letter after the ampersand in "E&xit" clicks the button. No caption marks a q, so the
  // second call reports false and adds nothing to the list.
  EXPECT_TRUE(BroadcastDialogChar(&form, 'x'));
  EXPECT_FALSE(BroadcastDialogChar(&form, 'q'));
  // In order: Enter on the form, Escape on the form, then Enter, Space and the letter x for the
  // other button.
  EXPECT_EQ(clicks, (std::vector<std::string>{"default", "other", "other", "other", "other"}));
}

// The modal result that a click or a key sets is what ends the form's modal run.
TEST(BitBtnModal, ClickEnterAndEscSetTheFormsModalResult) {
  // Key_unknown stands for a mouse click on the OK button. The form is made anew for each entry,
  // so no modal result carries over.
  for (auto [key, expected] : {std::pair{Qt::Key_Return, int(mrOk)}, std::pair{Qt::Key_Escape, int(mrCancel)},
                               std::pair{Qt::Key_unknown, int(mrOk)}}) {
    TForm form;
    form.resize(200, 100);
    auto* ok = new TBitBtn(&form);
    ok->SetBounds(10, 10, 80, 30);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* cancel = new TBitBtn(&form);
    cancel->SetBounds(100, 10, 80, 30);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    // No expected result is -1, so the check below also fails when OnClick never ran.
    int handlerSaw = -1;
    ok->OnClick = [&](QObject*) { handlerSaw = form.ModalResult(); };
    form.show();
    form.setFocus();
    if (key == Qt::Key_unknown) QTest::mouseClick(ok, Qt::LeftButton, {}, {40, 15});
    else QTest::keyClick(&form, key);
    EXPECT_EQ(form.ModalResult(), expected);
    if (expected == mrOk) {
      EXPECT_EQ(handlerSaw, mrOk) << "the result is set before OnClick";
    }
  }
}

// Three buttons of one group on a panel, and a fourth with the same group number on another
// parent, down from the start. The fourth shows whether a change leaks from one parent to the
// other. The clicks list records which buttons of the panel raised OnClick, in order.
class SpeedButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.resize(300, 100);
    other.resize(300, 100);
    for (int i = 0; i < 3; ++i) {
      group[i] = new TSpeedButton(&panel);
      // The left edges are 10, 70 and 130, so the 50 pixel wide buttons don't overlap.
      group[i]->SetBounds(10 + 60 * i, 10, 50, 30);
      group[i]->SetGroupIndex(8880);
      group[i]->OnClick = [this, i](QObject*) { clicks.push_back(i); };
    }
    elsewhere = new TSpeedButton(&other);
    elsewhere->SetGroupIndex(8880);
    elsewhere->SetDown(true);
    panel.show();
    other.show();
  }

  void Click(int i) { QTest::mouseClick(group[i], Qt::LeftButton, {}, {25, 15}); }
  std::vector<bool> Downs() const { return {group[0]->Down(), group[1]->Down(), group[2]->Down()}; }

  QWidget panel, other;
  TSpeedButton* group[3] = {};
  TSpeedButton* elsewhere = nullptr;
  std::vector<int> clicks;
};

TEST_F(SpeedButtons, OneButtonOfAGroupIsDownOnItsParent) {
  group[0]->SetDown(true);
  Click(2);
  EXPECT_EQ(Downs(), (std::vector<bool>{false, false, true}));
  // Clicking the down button keeps it down without AllowAllUp, and still clicks.
  Click(2);
  EXPECT_EQ(Downs(), (std::vector<bool>{false, false, true}));
  group[1]->SetDown(true);
  EXPECT_EQ(Downs(), (std::vector<bool>{false, true, false}));
  // Only the two mouse clicks are listed: SetDown changes the state without raising OnClick.
  EXPECT_EQ(clicks, (std::vector<int>{2, 2}));
  EXPECT_TRUE(elsewhere->Down()) << "a group is per parent";
  EXPECT_EQ(elsewhere->focusPolicy(), Qt::NoFocus);
}

TEST_F(SpeedButtons, AllowAllUpLetsTheDownButtonComeUp) {
  // Set on button 0 while button 1 is clicked, so the setting has to reach the whole group. The
  // first click puts button 1 down and the second lets it up.
  group[0]->SetAllowAllUp(true);
  Click(1);
  Click(1);
  EXPECT_EQ(Downs(), (std::vector<bool>{false, false, false}));
  group[2]->SetDown(true);
  group[2]->SetDown(false);
  EXPECT_FALSE(group[2]->Down());
}

TEST_F(SpeedButtons, UngroupedButtonNeverStaysDown) {
  // No group index is set, so SetDown(true) has no effect. The button is local and goes before the
  // fixture's panel; Qt then takes it off its parent.
  TSpeedButton plain(&panel);
  plain.SetDown(true);
  EXPECT_FALSE(plain.Down());
}

TEST_F(SpeedButtons, DownButtonIsSunkenAndDithered) {
  group[1]->SetDown(true);
  const QImage up = Snapshot(*group[0]), down = Snapshot(*group[1]);
  EXPECT_EQ(At(up, 0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(At(down, 0, 0), Rgb(cl3DDkShadow));
  // The last pixel of the 50 x 30 button. A sunken frame has its light side at the bottom right,
  // the reverse of the raised one.
  EXPECT_EQ(At(down, 49, 29), Rgb(clBtnHighlight));
  EXPECT_EQ(At(down, 1, 1), Rgb(clBtnShadow));
  // Inside the frame the face alternates with the highlight colour.
  EXPECT_NE(At(down, 10, 10), At(down, 11, 10));
  EXPECT_EQ(At(up, 10, 10), At(up, 11, 10));
}

TEST_F(SpeedButtons, GlyphAboveTheCaption) {
  group[0]->SetBounds(10, 10, 60, 50);
  group[0]->SetGlyph(Glyph({clRed}));
  group[0]->SetCaption("Play");
  group[0]->Font().SetColor(clBlue);
  group[0]->SetLayout(blGlyphTop);
  const QImage image = Snapshot(*group[0]);
  const TRect glyph = BoxOf(image, clRed, {2, 2, 58, 48});
  const TRect text = BoxOf(image, clBlue, {2, 2, 58, 48});
  ASSERT_EQ(glyph.Width(), 8);
  ASSERT_FALSE(IsRectEmpty(text));
  EXPECT_GE(text.Top - glyph.Bottom, 4);
  // Left plus Right is twice the centre, so a difference of 2 means centres one pixel apart. A
  // glyph from 26 to 34 gives 60 and a text from 20 to 39 gives 59, which passes.
  EXPECT_LE(std::abs((glyph.Left + glyph.Right) - (text.Left + text.Right)), 2) << "both centred";
}

TEST_F(SpeedButtons, MouseDownComesBeforeTheClick) {
  std::vector<std::string> events;
  group[0]->OnMouseDown = [&](QObject*, TMouseButton, int, int) { events.push_back("down"); };
  // The group state has already changed when OnClick runs, so a handler can read Down() to learn
  // the new state.
  group[0]->OnClick = [&](QObject*) { events.push_back(group[0]->Down() ? "click while down" : "click while up"); };
  Click(0);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click while down"}));
}

}  // namespace
