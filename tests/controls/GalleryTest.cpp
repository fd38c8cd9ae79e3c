#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "Pixels.h"
#include "controls/HlpCloud.h"
#include "controls/LedText.h"
#include "controls/ProgBar.h"
#include "controls/cwShapeB.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/StandardGallery.h"

TEST(Gallery, ShowsEveryControlInItsStates) {
  vcl::Screen().SetFacts({1024, 768, 32, 1, 96, true});
  TGalleryWindow gallery;
  gallery.show();
  const QImage image = Snapshot(gallery);
  EXPECT_EQ(image.size(), gallery.size());
  auto* up = gallery.findChild<TKwShapeButton*>("ShapeButtonUp");
  auto* down = gallery.findChild<TKwShapeButton*>("ShapeButtonDown");
  ASSERT_TRUE(up && down);
  EXPECT_EQ(up->State(), 0);
  EXPECT_EQ(down->State(), 1);
  EXPECT_EQ(gallery.findChild<TLedText*>("LedCounter")->Text(), "1 OF 8");
  EXPECT_EQ(gallery.findChild<TProgBar*>("ProgBar33")->Value(), 33);
  for (int style = 0; style < 2; ++style)
    for (int corner = 0; corner < 4; ++corner) {
      auto* balloon = gallery.findChild<QLabel*>(QString("Balloon%1%2").arg(style).arg(corner));
      ASSERT_NE(balloon, nullptr);
      EXPECT_FALSE(balloon->pixmap().isNull());
    }
  vcl::Screen().ResetFacts();
}

TEST(Gallery, ShowsTheStandardControlsAndItsPageButtonsTurnThePages) {
  TStandardGallery gallery;
  gallery.show();
  QApplication::processEvents();
  auto* book = gallery.findChild<vcl::TNotebook*>("Notebook1");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->ActivePage(), "Tutorial");
  EXPECT_TRUE(gallery.findChild<vcl::TBitBtn*>("BitBtnOK")->Default());
  EXPECT_FALSE(gallery.findChild<vcl::TBitBtn*>("DisabledOneGlyph")->Enabled());
  EXPECT_TRUE(gallery.findChild<vcl::TRadioButton*>("RBtnAllChapters")->Checked());
  auto* solution = book->Page(2)->findChildren<vcl::TSpeedButton*>()[1];
  QTest::mouseClick(solution, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(book->ActivePage(), "Solution");
  EXPECT_TRUE(solution->Down());
}
