// The about box over the sample course's images table.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "course/cwAbout.h"
#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/gdi/Palette.h"
#include "platform/shell/ShellAbout.h"
#include "platform/vcl/Application.h"
#include "startup/DiscLocator.h"
#include "tests/course/CourseTestSupport.h"
#include "tests/course/SampleCourseTables.h"
#include "tests/soundsupport/SoundTest.h"
#include "tests/support/ControlTable.h"
#include "tests/support/LabelsHoldText.h"

namespace {

// Fixture that takes its expected pictures from the same images table the box reads.
class AboutBox : public SampleCourseTables {
 protected:
  AboutBox() : SampleCourseTables(false) {}

  // Uses the loader under the display depth in force at the call, so expected pictures receive the
  // same palette treatment as the box's. Call it while the DisplayDepth of the test is still
  // alive.
  static QImage Record(int number) {
    gdi::TBitmap bitmap;
    LoadImageRecord(number, bitmap);
    return bitmap.Image();
  }
  template <class Control>
  static QString CaptionOf(const TAboutBox& box, const char* name) {
    const auto* control = box.findChild<Control*>(name);
    return control ? control->Caption() : QString("<no %1>").arg(name);
  }

  PaletteState palette_;
};

TEST_F(AboutBox, HoldsItsControlsAtTheirPlacesWithTheirTexts) {
  auto box = vcl::MakeForm<TAboutBox>();
  EXPECT_EQ(box->Caption(), "About 32-Bit Voltaine");
  EXPECT_EQ(box->Width(), 394);
  EXPECT_EQ(box->Height(), 388);
  EXPECT_EQ(box->BorderStyle(), vcl::bsDialog);
  struct Place {
    const char* name;
    QRect bounds;
  };
  // Bounds are relative to each control's own parent, so ProgramImage at 27, 70 is measured inside
  // its container and not from the box's corner.
  for (const Place& p : {Place{"PnlAbout", {16, 13, 346, 260}}, Place{"LblTitle", {6, 4, 334, 51}},
                         Place{"ProgramImage", {27, 70, 160, 120}}, Place{"PnlCredits", {2, 58, 342, 200}},
                         Place{"ImageCredits", {21, 24, 300, 150}}, Place{"LblCopyright1", {6, 208, 334, 19}},
                         Place{"LblCopyright2", {6, 230, 334, 19}}, Place{"BtnOk", {16, 286, 109, 50}},
                         Place{"BtnCredits", {134, 286, 109, 50}}, Place{"BtnSysInfo", {253, 286, 109, 50}}}) {
    const auto* control = box->findChild<QWidget*>(p.name);
    // Stops the test on a missing name, since the next line dereferences the pointer.
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->geometry(), p.bounds) << p.name;
  }
  box->show();
  // The tile must cover the whole client area; its size is compared with the live area instead of
  // a fixed number.
  EXPECT_EQ(box->TiledImage1->geometry(), QRect(QPoint(0, 0), box->ClientArea()->size()));
  // Left edges as the form description has them, the values right of the captions.
  EXPECT_EQ(box->LblConst1->geometry().topLeft(), QPoint(214, 125));
  EXPECT_EQ(box->LblConst2->geometry().topLeft(), QPoint(210, 149));
  EXPECT_EQ(box->LblContentVersion->geometry().topLeft(), QPoint(271, 125));
  // QRect::right() is the last column inside the rectangle, so a value below 271 means the caption
  // ends before the version label begins and the two do not overlap.
  EXPECT_LT(box->LblConst1->geometry().right(), 271);
  EXPECT_LT(box->LblConst2->geometry().right(), 271);

  EXPECT_EQ(box->LblTitle->Caption(), "Voltaine");
  // A negative height follows the Windows font convention: 35 pixels of character height, without
  // internal leading.
  EXPECT_EQ(box->LblTitle->Font().Height(), -35);
  EXPECT_EQ(box->LblConst3->Caption(), "Versions:");
  EXPECT_EQ(box->LblConst1->Caption(), "Content:");
  EXPECT_EQ(box->LblConst2->Caption(), "Program:");
  EXPECT_EQ(box->LblContentVersion->Caption(), "1.00.03");
  EXPECT_EQ(box->LblProgramVersion->Caption(), "1.03.04");
  EXPECT_FALSE(box->LblCopyright1->Caption().isEmpty());
  EXPECT_FALSE(box->LblCopyright2->Caption().isEmpty());
  EXPECT_EQ(box->Label1->Caption(), "Content Produced By:");
  // The helper returns the differences as text, so a match is the empty string and a failure
  // prints what deviates.
  EXPECT_EQ(ControlTableDifferences(
                *box, {{"PnlAbout", "vcl::TPanel", "", "Halvery Software, a subdivision of Brennick, Inc."},
                       {"PnlCredits", "vcl::TPanel", "", "Brought to you by Brennick, Inc, in association with K.V.R.",
                        0, true, false},
                       {"BtnOk", "vcl::TBitBtn", "OK", "Click here to close the \"About Box\""},
                       {"BtnCredits", "vcl::TBitBtn", "Credits", "Click here for credits..."},
                       {"BtnSysInfo", "vcl::TBitBtn", "Sys Info",
                        "Click here for information about your computer system..."}}),
            "");
  EXPECT_TRUE(box->BtnOk->Default());
  for (const vcl::TBitBtn* button : {box->BtnOk, box->BtnCredits, box->BtnSysInfo}) {
    EXPECT_FALSE(button->Glyph().Empty()) << button->objectName().toStdString();
  }
  // isHidden() reports the panel's own state, so this holds because the credits start hidden, not
  // because a parent is invisible.
  EXPECT_TRUE(box->PnlCredits->isHidden());
}

TEST_F(AboutBox, EveryLabelHoldsItsText) {
  auto box = vcl::MakeForm<TAboutBox>();
  // Comparing with an empty list makes a failure name the labels that are too small.
  EXPECT_EQ(LabelsCuttingTheirText(*box), QStringList());
}

TEST_F(AboutBox, ShowsThePicturesOfItsDepthAndAPaletteOnlyAtTwoHundredFiftySixColours) {
  struct Case {
    int bits;
    int course, credits, tile;
    bool palette;
  };
  // True colour takes records 621, 631 and 641; 256 colours takes the ones numbered 500 lower, and
  // only then does the box have a palette.
  for (const Case& c : {Case{24, 621, 631, 641, false}, Case{8, 121, 131, 141, true}}) {
    SCOPED_TRACE(c.bits);
    // Must be in place before the box is made, because the box picks its pictures and palette
    // while being built.
    DisplayDepth depth(c.bits);
    auto box = vcl::MakeForm<TAboutBox>();
    EXPECT_EQ(box->GetPalette() != nullptr, c.palette);
    EXPECT_EQ(box->ProgramImage->Picture().Image(), Record(c.course));
    EXPECT_EQ(box->ImageCredits->Picture().Image(), Record(c.credits));
    EXPECT_EQ(box->TiledImage1->Picture().Image(), Record(c.tile));
    // Guards the equalities above: at 24 bits the box is also compared with record 121, at 8 bits
    // with 621, so the test cannot pass merely because both depths look alike.
    EXPECT_NE(box->ProgramImage->Picture().Image(), Record(c.course == 621 ? 121 : 621));
  }
}

// The box realizes its palette in the background: the main window's, realized in the
// foreground, keeps the system palette's entries.
TEST_F(AboutBox, RealizesItsPaletteBehindTheForegroundOne) {
  DisplayDepth depth(8);
  gdi::TLogPalette reds;
  for (int i = 0; i < ProgramColorCount; ++i) {
    // Each entry gets its own red, starting at 1, so it can be recognised later. PC_NOCOLLAPSE
    // asks for a separate system entry instead of a match with an existing colour.
    reds.palPalEntry.push_back({static_cast<std::uint8_t>(i + 1), 0, 0, gdi::PC_NOCOLLAPSE});
  }
  gdi::SystemPalette().Realize(gdi::TLogicalPalette(reds), false);
  auto box = vcl::MakeForm<TAboutBox>();
  ASSERT_NE(box->GetPalette(), nullptr);
  // Windows reserves the first ten system entries for static colours, so entry 10 is the first
  // free one. It still holds the first red, so making the box displaced nothing.
  EXPECT_EQ(gdi::SystemPalette().Entry(10), reds.palPalEntry[0]);
  // With the free entries free, it takes them.
  gdi::SystemPalette().Reset();
  box->RealizeAboutPalette();
  EXPECT_EQ(gdi::SystemPalette().Entry(10), box->GetPalette()->Entry(10));
  // The system palette is shared by the whole process, so the box's colours must not remain for
  // later tests.
  gdi::SystemPalette().Reset();
}

TEST_F(AboutBox, CreditsToggleAndSysInfoHidesThemBeforeTheSystemWindowOpens) {
  auto box = vcl::MakeForm<TAboutBox>();
  box->show();
  QTest::mouseClick(box->BtnCredits, Qt::LeftButton);
  EXPECT_FALSE(box->PnlCredits->isHidden());
  QTest::mouseClick(box->BtnCredits, Qt::LeftButton);
  EXPECT_TRUE(box->PnlCredits->isHidden());
  // The third click shows the credits again, so that Sys Info has something to hide.
  QTest::mouseClick(box->BtnCredits, Qt::LeftButton);

  bool creditsHidden = false;
  QString appText, otherText;
  // Queued before the click, because the system window runs its own event loop and the click
  // returns only once that window is closed.
  QTimer::singleShot(50, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != "ShellAbout" || !window->isVisible()) continue;
      // Recorded while the system window is open; a check after the click could not tell whether
      // the credits were hidden before or after it.
      creditsHidden = box->PnlCredits->isHidden();
      appText = window->findChild<QLabel*>("AppText")->text();
      otherText = window->findChild<QLabel*>("OtherStuff")->text();
      window->close();
    }
  });
  QTest::mouseClick(box->BtnSysInfo, Qt::LeftButton);
  EXPECT_TRUE(creditsHidden);
  EXPECT_EQ(appText, "System Information");
  EXPECT_EQ(otherText, "Useful Tech Support info for Voltaine version 1.03.04");
}

TEST_F(AboutBox, ActivationCallsTheCallBackAndOkEndsTheModalRunWithTheCreditsHidden) {
  auto box = vcl::MakeForm<TAboutBox>();
  int activations = 0;
  box->ActivationCallBack = [&] { ++activations; };
  bool creditsWereShown = false;
  // ShowModal blocks, so the clicks are queued beforehand and run inside its event loop.
  QTimer::singleShot(50, [&] {
    QTest::mouseClick(box->BtnCredits, Qt::LeftButton);
    creditsWereShown = !box->PnlCredits->isHidden();
    QTest::mouseClick(box->BtnOk, Qt::LeftButton);
  });
  box->ShowModal();
  // At least one, since the window system may activate the box more than once during the run.
  EXPECT_GE(activations, 1);
  EXPECT_TRUE(creditsWereShown);
  // The box outlives its modal run, so it must hide the credits itself for the next showing.
  EXPECT_TRUE(box->PnlCredits->isHidden());
}

TEST_F(AboutBox, EachButtonPressClicks) {
  soundtest::DiskCapture capture;
  SoundSystem = new TSoundSystem;
  {
    auto box = vcl::MakeForm<TAboutBox>();
    box->show();
    std::size_t pressed = 0;
    // The same button twice covers both directions of the toggle: showing and hiding the credits
    // each make a sound.
    for (QWidget* button : {static_cast<QWidget*>(box->BtnCredits), static_cast<QWidget*>(box->BtnCredits)}) {
      QTest::mouseClick(button, Qt::LeftButton);
      // Waits for the running total, 1 and then 2, before the next press, so that neighbouring
      // clicks do not merge into one burst.
      EXPECT_TRUE(soundtest::WaitForBursts(capture, ++pressed));
    }
    // A press without release is enough for the third click, which shows that the sound belongs to
    // the press and not to the completed click.
    QTest::mousePress(box->BtnOk, Qt::LeftButton);
    EXPECT_TRUE(soundtest::WaitForBursts(capture, ++pressed));
  }
  // Read while the device is open: the driver's restart at the theme's end starts anew.
  const auto clicks = soundtest::Bursts(capture.Samples());
  // Ends the sound system only after the samples were taken, and before the count is checked, so a
  // wrong count does not leave it running.
  SoundSystemDone();
  EXPECT_EQ(clicks.size(), 3u);
}

}  // namespace
