// The border and the progress bar, read back pixel by pixel.
#include <gtest/gtest.h>

#include "platform/raize/RzBorder.h"
#include "platform/raize/RzProgressBar.h"
#include "platform/vcl/Forms.h"
#include "tests/controls/Pixels.h"

using namespace gdi;
using namespace raize;

namespace {

class Raize : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetColor(clRed);
    form.resize(300, 200);
    form.show();
  }
  vcl::TForm form;
};

TEST_F(Raize, BorderDrawsItsFramesAndBandAndLeavesItsInsideToTheParent) {
  auto* border = new TRzBorder(&form);
  border->SetBounds(10, 10, 60, 50);
  border->SetBorderWidth(14);
  border->SetBorderColor(clSilver);
  border->SetBorderInner(fsLowered);
  border->SetBorderOuter(fsRaised);
  border->show();
  const QImage image = Snapshot(form).copy(10, 10, 60, 50);
  // Outer frame raised: light top and left, dark right and bottom.
  EXPECT_EQ(At(image, 5, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, 0, 5), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, 59, 5), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 5, 49), Rgb(clBtnShadow));
  // The band from pixel 1 to 14 on every side.
  for (int d = 1; d <= 14; ++d) {
    EXPECT_EQ(At(image, 30, d), Rgb(clSilver)) << d;
    EXPECT_EQ(At(image, d, 25), Rgb(clSilver)) << d;
    EXPECT_EQ(At(image, 59 - d, 25), Rgb(clSilver)) << d;
    EXPECT_EQ(At(image, 30, 49 - d), Rgb(clSilver)) << d;
  }
  // Inner frame lowered: dark top and left, light right and bottom.
  EXPECT_EQ(At(image, 30, 15), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 15, 25), Rgb(clBtnShadow));
  EXPECT_EQ(At(image, 44, 25), Rgb(clBtnHighlight));
  EXPECT_EQ(At(image, 30, 34), Rgb(clBtnHighlight));
  // Inside: the form's own colour.
  EXPECT_EQ(Count(image, clRed, {16, 16, 44, 34}), 28 * 18);
}

TEST_F(Raize, ProgressBarFillsItsShareAndShowsThePercentage) {
  auto* bar = new TRzProgressBar(&form);
  bar->SetBounds(0, 0, 104, 36);
  bar->show();
  bar->SetBackColor(clGray);
  bar->SetBarColor(clLime);
  bar->SetBorderColor(clSilver);
  bar->SetBorderWidth(2);
  bar->SetInteriorOffset(0);
  bar->Font().SetColor(clWhite);
  struct Case {
    int complete, total, percent, limeColumns;
  };
  // The inside is 100 pixels wide: a column per percent.
  for (const Case& c : {Case{0, 10, 0, 0}, Case{5, 10, 50, 50}, Case{10, 10, 100, 100},
                        Case{3, 0, 0, 0}, Case{12, 10, 100, 100}, Case{-4, 10, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.complete << " of " << c.total);
    bar->SetTotalParts(c.total);
    bar->SetPartsComplete(c.complete);
    EXPECT_EQ(bar->Percent(), c.percent);
    const QImage image = Snapshot(*bar);
    EXPECT_EQ(At(image, 0, 0), Rgb(clSilver));
    EXPECT_EQ(At(image, 103, 35), Rgb(clSilver));
    // Along the top row of the inside, clear of the text.
    EXPECT_EQ(Count(image, clLime, {2, 3, 102, 4}), c.limeColumns);
    EXPECT_EQ(Count(image, clGray, {2, 3, 102, 4}), 100 - c.limeColumns);
    EXPECT_GT(Count(image, clWhite, {30, 2, 74, 34}), 20) << "the percentage in the middle";
  }
  bar->SetShowPercent(false);
  EXPECT_EQ(Count(Snapshot(*bar), clWhite, {2, 2, 102, 34}), 0);
}

TEST_F(Raize, InteriorOffsetKeepsTheBarAwayFromTheBorder) {
  auto* bar = new TRzProgressBar(&form);
  bar->SetBounds(0, 0, 40, 20);
  bar->show();
  bar->SetBackColor(clGray);
  bar->SetBarColor(clLime);
  bar->SetBorderWidth(0);
  bar->SetInteriorOffset(3);
  bar->SetShowPercent(false);
  bar->SetTotalParts(1);
  bar->SetPartsComplete(1);
  const QImage image = Snapshot(*bar);
  EXPECT_EQ(At(image, 2, 10), Rgb(clGray));
  EXPECT_EQ(At(image, 3, 10), Rgb(clLime));
  EXPECT_EQ(At(image, 36, 10), Rgb(clLime));
  EXPECT_EQ(At(image, 37, 10), Rgb(clGray));
}

}  // namespace
