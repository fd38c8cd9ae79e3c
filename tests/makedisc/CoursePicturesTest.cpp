// Every picture the layout, the about box and the splash window load exists in both
// colour sets, at the size its place needs, in a form the player's loaders take.
#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>
#include <map>

#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/DiscPalette.h"

using namespace makedisc;

namespace {

struct Bmp {
  int bitCount = 0;
  QImage image;
};

// Checks the header as the palette patch does: "BM", the file size, a 40-byte header.
Bmp Read(const QByteArray& bytes) {
  EXPECT_TRUE(bytes.startsWith("BM"));
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 14), 40u);
  Bmp bmp{qFromLittleEndian<quint16>(bytes.constData() + 28), {}};
  EXPECT_TRUE(bmp.image.loadFromData(bytes, "BMP"));
  return bmp;
}

class CoursePictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const PictureRecord& r : CoursePictureRecords(ProgramColourTable()))
      records_.emplace(r.number, r.bmp);
  }
  static Bmp Picture(int number) {
    EXPECT_TRUE(records_.contains(number)) << number;
    return records_.contains(number) ? Read(records_.at(number)) : Bmp{};
  }
  // An 8-bit picture in the program palette, using only its program colours, black
  // and white.
  static void ExpectProgramColours(const Bmp& bmp, int number) {
    ASSERT_EQ(bmp.bitCount, 8) << number;
    EXPECT_EQ(bmp.image.colorTable(), ProgramColourTable()) << number;
    for (int y = 0; y < bmp.image.height(); ++y)
      for (int x = 0; x < bmp.image.width(); ++x) {
        const int index = bmp.image.pixelIndex(x, y);
        ASSERT_TRUE(index == 0 || index == 255 || (index >= 10 && index <= 245))
            << number << " at " << x << "," << y;
      }
  }
  static inline std::map<int, QByteArray> records_;
};

}  // namespace

TEST_F(CoursePictures, BackgroundsTileAndAboutPicturesInBothSets) {
  struct Case {
    int number;
    QSize size;
  };
  const Case cases[] = {{101, {640, 480}}, {102, {800, 600}}, {103, {1024, 768}},
                        {111, {450, 307}}, {112, {562, 391}}, {113, {719, 509}},
                        {121, {160, 120}}, {131, {300, 150}}, {141, PageTileSize}};
  for (const Case& c : cases) {
    const Bmp low = Picture(c.number);
    EXPECT_EQ(low.image.size(), c.size) << c.number;
    ExpectProgramColours(low, c.number);
    const Bmp deep = Picture(c.number + 500);
    EXPECT_EQ(deep.bitCount, 24) << c.number + 500;
    EXPECT_EQ(deep.image.size(), c.size) << c.number + 500;
  }
}

TEST_F(CoursePictures, ShapedButtonsHaveMasksWhiteOutsideAndImagesBlackOutside) {
  for (const int base : {201, 211, 221, 231, 241, 251, 261, 271, 281}) {
    const Bmp upMask = Picture(base), upImage = Picture(base + 1);
    const Bmp downMask = Picture(base + 2), downImage = Picture(base + 3);
    int inside = 0;
    for (const Bmp* bmp : {&upMask, &upImage, &downMask, &downImage}) {
      ExpectProgramColours(*bmp, base);
      EXPECT_EQ(bmp->image.size(), upMask.image.size()) << base;
    }
    // The hit mask comes from the up image: its top-left pixel's colour is the outside.
    EXPECT_EQ(upMask.image.pixel(0, 0), qRgb(255, 255, 255)) << base;
    EXPECT_EQ(upImage.image.pixel(0, 0), qRgb(0, 0, 0)) << base;
    for (const auto& [mask, image] : {std::pair{&upMask, &upImage}, {&downMask, &downImage}})
      for (int y = 0; y < mask->image.height(); ++y)
        for (int x = 0; x < mask->image.width(); ++x) {
          const QRgb m = mask->image.pixel(x, y), i = image->image.pixel(x, y);
          ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255)) << base;
          ASSERT_EQ(m == qRgb(255, 255, 255), i == qRgb(0, 0, 0))
              << base << " at " << x << "," << y;
          inside += mask == &upMask && m == qRgb(0, 0, 0);
        }
    EXPECT_GT(inside, upMask.image.width() * upMask.image.height() / 3) << base;
  }
}

TEST_F(CoursePictures, ButtonsFitTheMenusOfTheirClass) {
  // The lessons menu spreads four lesson buttons between the title and the return
  // button; the chapter menu stacks five chapter buttons in the window.
  const int background[] = {307, 391, 509}, title[] = {31, 37, 45}, spacing[] = {2, 4, 6};
  const int windowHeight[] = {480, 600, 768};
  for (int k = 0; k < 3; ++k) {
    const QSize lesson = Picture(231 + 10 * k).image.size();
    const QSize back = Picture(261 + 10 * k).image.size();
    const int area = background[k] - (title[k] + spacing[k]) - (back.height() + spacing[k]);
    EXPECT_LE(4 * lesson.height(), area) << k;
    EXPECT_LE(5 * Picture(201 + 10 * k).image.height(), windowHeight[k] - 60) << k;
  }
}

TEST_F(CoursePictures, SplashPicturesForEachClassAndDepth) {
  std::map<std::string, QByteArray> files;
  for (const PictureFile& f : SplashPictures(ProgramColourTable())) files.emplace(f.name, f.bmp);
  const std::pair<const char*, QSize> sizes[] = {
      {"Sm", {476, 356}}, {"Md", {596, 446}}, {"Lg", {764, 572}}};
  for (const auto& [suffix, size] : sizes) {
    const std::string low = std::string("SplSys") + suffix + ".bmp";
    const std::string deep = std::string("SplAdp") + suffix + ".bmp";
    ASSERT_TRUE(files.contains(low) && files.contains(deep)) << suffix;
    const Bmp lowBmp = Read(files.at(low)), deepBmp = Read(files.at(deep));
    ExpectProgramColours(lowBmp, 0);
    EXPECT_EQ(lowBmp.image.size(), size);
    EXPECT_EQ(deepBmp.bitCount, 24);
    EXPECT_EQ(deepBmp.image.size(), size);
  }
}

TEST_F(CoursePictures, TheSameBytesOnEveryRun) {
  const auto again = CoursePictureRecords(ProgramColourTable());
  ASSERT_EQ(again.size(), records_.size());
  for (const PictureRecord& r : again) EXPECT_EQ(r.bmp, records_.at(r.number)) << r.number;
}
