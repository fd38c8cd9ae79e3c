#include <gtest/gtest.h>

#include <QLabel>

#include "Pixels.h"
#include "controls/HlpCloud.h"
#include "controls/LedText.h"
#include "controls/ProgBar.h"
#include "controls/cwShapeB.h"
#include "platform/vcl/Screen.h"
#include "tools/gallery/Gallery.h"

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
