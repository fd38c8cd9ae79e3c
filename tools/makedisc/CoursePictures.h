#pragma once
// The course's pictures: every record of the images table, the splash pictures of the
// images folder and the diagram the tutorials show.
//
// Each picture is drawn once in full colour. The 256-colour set holds it as an 8-bit
// bitmap whose colour table is the program palette (the twenty static colours around
// the 236 program colours) and whose pixels use only the program colours, black and
// white; the set for deeper displays holds it as a 24-bit bitmap 500 numbers higher.
// Shaped buttons exist once, in the 8-bit form, since the layout loads them under the
// same numbers at every colour depth: a mask white outside the shape and black inside,
// an image black outside it.

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QSize>
#include <string>
#include <vector>

namespace makedisc {

// Picture numbers of the 256-colour set; the deeper set adds this.
inline constexpr int DeepColourOffset = 500;

struct PictureRecord {
  int number;
  QByteArray bmp;  // a complete BMP file image
};

struct PictureFile {
  std::string name;
  QByteArray bmp;
};

struct DiagramPicture {
  QByteArray png;
  int width;
  int height;
};

// Sizes of the pictures, by resolution class 0, 1, 2.
QSize ChapterBackgroundSize(int resolutionClass);
QSize LessonsBackgroundSize(int resolutionClass);
QSize ChapterButtonSize(int resolutionClass);
QSize LessonButtonSize(int resolutionClass);
QSize ReturnButtonSize(int resolutionClass);
QSize SplashSize(int resolutionClass);
inline constexpr QSize PageTileSize{64, 64};
inline constexpr QSize CoursePictureSize{160, 120};
inline constexpr QSize CreditsPictureSize{300, 150};

// colourTable: the 256 entries of the program palette.
std::vector<PictureRecord> CoursePictureRecords(const QList<QRgb>& colourTable);
std::vector<PictureFile> SplashPictures(const QList<QRgb>& colourTable);
DiagramPicture CircuitDiagram();

}  // namespace makedisc
