#include "tools/makedisc/CoursePictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <functional>

#include "tools/makedisc/BmpFile.h"

namespace makedisc {

namespace {

constexpr int FirstProgramColour = 10;
constexpr int ProgramColourCount = 236;
constexpr int BlackIndex = 0;
constexpr int WhiteIndex = 255;

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A 4 x 4 ordered-dither offset in -Spread..Spread, so that gradients between two
// program colours mix them instead of breaking into bands.
QImage Dithered(const QImage& rgb) {
  static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  static constexpr int Spread = 12;
  QImage out = rgb.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int offset = (Bayer[y & 3][x & 3] * 2 - 15) * Spread / 15;
      const auto shifted = [offset](int level) { return std::clamp(level + offset, 0, 255); };
      row[x] = qRgb(shifted(qRed(row[x])), shifted(qGreen(row[x])), shifted(qBlue(row[x])));
    }
  }
  return out;
}

// The picture in the program colours only, with the whole palette as its colour table.
QImage InProgramColours(const QImage& rgb, const QList<QRgb>& colourTable) {
  const QList<QRgb> program = colourTable.mid(FirstProgramColour, ProgramColourCount);
  const QImage nearest = Dithered(rgb).convertToFormat(QImage::Format_Indexed8, program,
                                                       Qt::ThresholdDither | Qt::AvoidDither);
  QImage out(rgb.size(), QImage::Format_Indexed8);
  out.setColorTable(colourTable);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* from = nearest.constScanLine(y);
    uchar* to = out.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) to[x] = static_cast<uchar>(from[x] + FirstProgramColour);
  }
  return out;
}

using Art = std::function<void(QPainter&, QSizeF)>;

QImage Drawn(QSize size, const Art& art) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  art(painter, QSizeF(size));
  return image;
}

// Both colour sets of one picture.
void AddBothSets(std::vector<PictureRecord>& records, int number, QSize size, const Art& art,
                 const QList<QRgb>& colourTable) {
  const QImage full = Drawn(size, art);
  records.push_back({number, BmpImage(InProgramColours(full, colourTable))});
  records.push_back({number + DeepColourOffset, BmpImage(full)});
}

QFont Font(qreal pixels, bool bold, bool italic = false) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

void Gradient(QPainter& p, QSizeF s, QColor top, QColor bottom) {
  QLinearGradient gradient(0, 0, 0, s.height());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  p.fillRect(QRectF(QPointF(0, 0), s), gradient);
}

// The course's emblem: a horseshoe magnet struck by a lightning bolt.
void Emblem(QPainter& p, QRectF r) {
  const qreal u = r.width() / 10;
  QPainterPath horseshoe;
  horseshoe.moveTo(r.left() + 1 * u, r.top() + 2 * u);
  horseshoe.lineTo(r.left() + 1 * u, r.top() + 5 * u);
  horseshoe.arcTo(QRectF(r.left() + 1 * u, r.top() + 1 * u, 8 * u, 8 * u), 180, 180);
  horseshoe.lineTo(r.left() + 9 * u, r.top() + 2 * u);
  horseshoe.lineTo(r.left() + 7 * u, r.top() + 2 * u);
  horseshoe.lineTo(r.left() + 7 * u, r.top() + 5 * u);
  horseshoe.arcTo(QRectF(r.left() + 3 * u, r.top() + 3 * u, 4 * u, 4 * u), 0, -180);
  horseshoe.lineTo(r.left() + 3 * u, r.top() + 2 * u);
  horseshoe.closeSubpath();
  p.setPen(QPen(QColor(0x31, 0x10, 0x08), u / 4));
  p.setBrush(QColor(0xC8, 0x00, 0x00));
  p.drawPath(horseshoe);
  p.setBrush(QColor(0xBD, 0xBD, 0xBD));
  p.drawRect(QRectF(r.left() + 1 * u, r.top() + 2 * u, 2 * u, 1.2 * u));
  p.drawRect(QRectF(r.left() + 7 * u, r.top() + 2 * u, 2 * u, 1.2 * u));

  const QPointF bolt[] = {
      {r.left() + 5.6 * u, r.top() + 0.2 * u}, {r.left() + 3.6 * u, r.top() + 4.6 * u},
      {r.left() + 5.0 * u, r.top() + 4.6 * u}, {r.left() + 4.0 * u, r.top() + 8.8 * u},
      {r.left() + 6.8 * u, r.top() + 3.6 * u}, {r.left() + 5.3 * u, r.top() + 3.6 * u},
      {r.left() + 6.6 * u, r.top() + 0.2 * u}};
  p.setPen(QPen(QColor(0x7C, 0x66, 0x41), u / 6));
  p.setBrush(QColor(0xF8, 0xF4, 0xC2));
  p.drawPolygon(bolt, std::size(bolt));
}

void ChapterBackground(QPainter& p, QSizeF s) {
  Gradient(p, s, QColor(0x10, 0x39, 0x8C), QColor(0x08, 0x08, 0x21));
  const qreal k = s.width() / 640;
  p.setPen(QPen(QColor(0x25, 0x90, 0xCF), 2 * k));
  p.setBrush(QColor(0x84, 0x9D, 0xC4));
  // Faint circuit traces along the right edge, behind the ends of the longest labels.
  p.setOpacity(0.5);
  for (int i = 0; i < 6; ++i) {
    const qreal y = (40 + i * 62) * k;
    const qreal x = (575 + (i % 3) * 15) * k;
    p.drawLine(QPointF(x, y), QPointF(632 * k, y));
    p.drawLine(QPointF(x, y), QPointF(x, y + 31 * k));
    p.drawEllipse(QPointF(x, y + 31 * k), 3 * k, 3 * k);
  }
  p.setOpacity(0.35);
  Emblem(p, QRectF(560 * k, 380 * k, 64 * k, 64 * k));
  p.setOpacity(1);
  p.setFont(Font(18 * k, true, true));
  p.setPen(QColor(0x84, 0x9D, 0xC4));
  p.drawText(QRectF(0, s.height() - 34 * k, s.width() - 14 * k, 28 * k),
             Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Voltaine"));
}

void LessonsBackground(QPainter& p, QSizeF s) {
  Gradient(p, s, QColor(0x21, 0x5A, 0x52), QColor(0x08, 0x10, 0x10));
  const qreal k = s.width() / 450;
  p.setPen(QPen(QColor(0x4A, 0x70, 0x4F), 2 * k));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(4 * k, 4 * k, s.width() - 8 * k, s.height() - 8 * k));
  p.drawLine(QPointF(12 * k, 38 * k), QPointF(s.width() - 12 * k, 38 * k));
}

void PageTile(QPainter& p, QSizeF s) {
  p.fillRect(QRectF(QPointF(0, 0), s), QColor(0xDE, 0xDF, 0xDD));
  p.setPen(QPen(QColor(0xCE, 0xCE, 0xCE), 1));
  for (int i = -64; i < 64; i += 16) p.drawLine(QPointF(i, 0), QPointF(i + 64, 64));
  p.setPen(QPen(QColor(0xEF, 0xEF, 0xEF), 1));
  for (int i = -56; i < 64; i += 16) p.drawLine(QPointF(i, 0), QPointF(i + 64, 64));
}

void CoursePicture(QPainter& p, QSizeF s) {
  Gradient(p, s, QColor(0x1D, 0x61, 0x92), QColor(0x08, 0x10, 0x39));
  Emblem(p, QRectF(40, 4, 80, 80));
  p.setFont(Font(24, true));
  p.setPen(QColor(0xF8, 0xF4, 0xC2));
  p.drawText(QRectF(0, 86, s.width(), 30), Qt::AlignCenter, QStringLiteral("Voltaine"));
}

void CreditsPicture(QPainter& p, QSizeF s) {
  Gradient(p, s, QColor(0x4E, 0x81, 0x63), QColor(0x10, 0x21, 0x18));
  Emblem(p, QRectF(10, 35, 80, 80));
  p.setPen(QColor(0xF8, 0xF4, 0xC2));
  p.setFont(Font(22, true));
  p.drawText(QRectF(95, 30, 200, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Halvery Software"));
  p.setFont(Font(13, false, true));
  p.setPen(QColor(0xEF, 0xEF, 0xEF));
  p.drawText(QRectF(95, 62, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("a subdivision of Brennick, Inc."));
  p.drawText(QRectF(95, 84, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("in association with K.V.R."));
}

void Splash(QPainter& p, QSizeF s) {
  Gradient(p, s, QColor(0x10, 0x59, 0xDE), QColor(0x08, 0x08, 0x21));
  const qreal k = s.width() / 480;
  Emblem(p, QRectF(180 * k, 20 * k, 120 * k, 120 * k));
  p.setPen(QColor(0xF8, 0xF4, 0xC2));
  p.setFont(Font(64 * k, true));
  p.drawText(QRectF(0, 150 * k, s.width(), 80 * k), Qt::AlignCenter, QStringLiteral("Voltaine"));
  p.setFont(Font(30 * k, false, true));
  p.setPen(QColor(0x84, 0x9D, 0xC4));
  p.drawText(QRectF(0, 230 * k, s.width(), 40 * k), Qt::AlignCenter, QStringLiteral("Ferrovane"));
  p.setFont(Font(16 * k, true));
  p.setPen(QColor(0xEF, 0xEF, 0xEF));
  p.drawText(QRectF(0, 310 * k, s.width(), 30 * k), Qt::AlignCenter,
             QStringLiteral("Halvery Software"));
}

// A shaped button's four pictures: up mask, up image, down mask, down image.
using ButtonArt = std::function<void(QPainter&, QSizeF, bool down)>;

void AddShapedButton(std::vector<PictureRecord>& records, int base, QSize size,
                     const QPainterPath& shape, const ButtonArt& art,
                     const QList<QRgb>& colourTable) {
  QImage inside(size, QImage::Format_RGB32);
  inside.fill(Qt::black);
  {
    QPainter painter(&inside);
    painter.fillPath(shape, Qt::white);
  }
  QImage mask(size, QImage::Format_Indexed8);
  mask.setColorTable(colourTable);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      mask.setPixel(x, y, inside.pixel(x, y) == qRgb(255, 255, 255) ? BlackIndex : WhiteIndex);

  for (const bool down : {false, true}) {
    QImage image = InProgramColours(Drawn(size,
                                          [&](QPainter& p, QSizeF s) {
                                            p.setClipPath(shape);
                                            art(p, s, down);
                                          }),
                                    colourTable);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        if (mask.pixelIndex(x, y) == WhiteIndex) image.setPixel(x, y, BlackIndex);
    const int first = base + (down ? 2 : 0);
    records.push_back({first, BmpImage(mask)});
    records.push_back({first + 1, BmpImage(image)});
  }
}

// Light from the top left when up, from the bottom right and darker when pressed.
void Jewel(QPainter& p, QSizeF s, bool down, QColor light, QColor dark) {
  const QPointF highlight = down ? QPointF(s.width() * 0.65, s.height() * 0.65)
                                 : QPointF(s.width() * 0.35, s.height() * 0.35);
  QRadialGradient gradient(highlight, s.width() * 0.75);
  gradient.setColorAt(0, down ? light.darker(130) : light);
  gradient.setColorAt(1, down ? dark.darker(140) : dark);
  p.fillRect(QRectF(QPointF(0, 0), s), gradient);
}

QPainterPath Circle(QSize size) {
  QPainterPath path;
  path.addEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
  return path;
}

QPainterPath Diamond(QSize size) {
  const qreal w = size.width() - 1, h = size.height() - 1;
  QPainterPath path;
  path.moveTo(w / 2, 1);
  path.lineTo(w - 1, h / 2);
  path.lineTo(w / 2, h - 1);
  path.lineTo(1, h / 2);
  path.closeSubpath();
  return path;
}

QPainterPath LeftArrow(QSize size) {
  const qreal w = size.width() - 1, h = size.height() - 1;
  QPainterPath path;
  path.moveTo(1, h / 2);
  path.lineTo(w * 0.45, 1);
  path.lineTo(w * 0.45, h * 0.3);
  path.lineTo(w - 1, h * 0.3);
  path.lineTo(w - 1, h * 0.7);
  path.lineTo(w * 0.45, h * 0.7);
  path.lineTo(w * 0.45, h - 1);
  path.closeSubpath();
  return path;
}

void ChapterButtonArt(QPainter& p, QSizeF s, bool down) {
  Jewel(p, s, down, QColor(0xC1, 0xD4, 0xD7), QColor(0x08, 0x39, 0xDE));
  const qreal u = s.width() / 10;
  const QPointF bolt[] = {{5.6 * u, 1.8 * u}, {3.4 * u, 5.4 * u}, {4.9 * u, 5.4 * u},
                          {4.2 * u, 8.4 * u}, {6.7 * u, 4.4 * u}, {5.2 * u, 4.4 * u},
                          {6.4 * u, 1.8 * u}};
  p.translate(down ? 1 : 0, down ? 1 : 0);
  p.setPen(Qt::NoPen);
  p.setBrush(down ? QColor(0xD6, 0xBC, 0x67) : QColor(0xF8, 0xF4, 0xC2));
  p.drawPolygon(bolt, std::size(bolt));
}

void LessonButtonArt(QPainter& p, QSizeF s, bool down) {
  Jewel(p, s, down, QColor(0xB4, 0xC4, 0xAE), QColor(0x1F, 0x4A, 0x39));
}

void ReturnButtonArt(QPainter& p, QSizeF s, bool down) {
  Jewel(p, s, down, QColor(0xEA, 0xDC, 0x90), QColor(0x87, 0x66, 0x2F));
}

constexpr std::array<QSize, 3> ChapterBackgrounds = {QSize(640, 480), QSize(800, 600),
                                                     QSize(1024, 768)};
constexpr std::array<QSize, 3> LessonsBackgrounds = {QSize(450, 307), QSize(562, 391),
                                                     QSize(719, 509)};
constexpr std::array<QSize, 3> ChapterButtons = {QSize(56, 56), QSize(70, 70), QSize(90, 90)};
constexpr std::array<QSize, 3> LessonButtons = {QSize(44, 44), QSize(56, 56), QSize(72, 72)};
constexpr std::array<QSize, 3> ReturnButtons = {QSize(40, 32), QSize(50, 40), QSize(62, 50)};
// The splash panel of each class less its two bevels of two pixels on every side.
constexpr std::array<QSize, 3> Splashes = {QSize(476, 356), QSize(596, 446), QSize(764, 572)};

}  // namespace

QSize ChapterBackgroundSize(int resolutionClass) { return ChapterBackgrounds.at(resolutionClass); }
QSize LessonsBackgroundSize(int resolutionClass) { return LessonsBackgrounds.at(resolutionClass); }
QSize ChapterButtonSize(int resolutionClass) { return ChapterButtons.at(resolutionClass); }
QSize LessonButtonSize(int resolutionClass) { return LessonButtons.at(resolutionClass); }
QSize ReturnButtonSize(int resolutionClass) { return ReturnButtons.at(resolutionClass); }
QSize SplashSize(int resolutionClass) { return Splashes.at(resolutionClass); }

std::vector<PictureRecord> CoursePictureRecords(const QList<QRgb>& colourTable) {
  std::vector<PictureRecord> records;
  for (int k = 0; k < 3; ++k) {
    AddBothSets(records, 101 + k, ChapterBackgroundSize(k), ChapterBackground, colourTable);
    AddBothSets(records, 111 + k, LessonsBackgroundSize(k), LessonsBackground, colourTable);
  }
  AddBothSets(records, 121, CoursePictureSize, CoursePicture, colourTable);
  AddBothSets(records, 131, CreditsPictureSize, CreditsPicture, colourTable);
  AddBothSets(records, 141, PageTileSize, PageTile, colourTable);
  for (int k = 0; k < 3; ++k) {
    AddShapedButton(records, 201 + 10 * k, ChapterButtonSize(k), Circle(ChapterButtonSize(k)),
                    ChapterButtonArt, colourTable);
    AddShapedButton(records, 231 + 10 * k, LessonButtonSize(k), Diamond(LessonButtonSize(k)),
                    LessonButtonArt, colourTable);
    AddShapedButton(records, 261 + 10 * k, ReturnButtonSize(k), LeftArrow(ReturnButtonSize(k)),
                    ReturnButtonArt, colourTable);
  }
  return records;
}

std::vector<PictureFile> SplashPictures(const QList<QRgb>& colourTable) {
  static constexpr std::array<const char*, 3> Sizes = {"Sm", "Md", "Lg"};
  std::vector<PictureFile> files;
  for (int k = 0; k < 3; ++k) {
    const QImage full = Drawn(SplashSize(k), Splash);
    files.push_back(
        {std::string("SplSys") + Sizes[k] + ".bmp", BmpImage(InProgramColours(full, colourTable))});
    files.push_back({std::string("SplAdp") + Sizes[k] + ".bmp", BmpImage(full)});
  }
  return files;
}

DiagramPicture CircuitDiagram() {
  constexpr int Width = 240, Height = 120;
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  // The loop of wire, broken by the battery on the left, the switch on top and the lamp.
  p.drawLine(30, 20, 100, 20);
  p.drawLine(140, 20, 210, 20);
  p.drawLine(210, 20, 210, 45);
  p.drawLine(210, 75, 210, 100);
  p.drawLine(210, 100, 30, 100);
  p.drawLine(30, 100, 30, 68);
  p.drawLine(30, 52, 30, 20);
  p.drawLine(14, 52, 46, 52);
  p.setPen(QPen(Qt::black, 4));
  p.drawLine(22, 68, 38, 68);
  p.setPen(QPen(Qt::black, 2));
  p.drawEllipse(QPointF(100, 20), 3, 3);
  p.drawLine(103, 18, 136, 6);
  p.drawEllipse(QPointF(140, 20), 3, 3);
  p.drawEllipse(QPointF(210, 60), 15, 15);
  p.drawLine(QPointF(199.4, 49.4), QPointF(220.6, 70.6));
  p.drawLine(QPointF(220.6, 49.4), QPointF(199.4, 70.6));
  p.end();
  return {Png(image), Width, Height};
}

}  // namespace makedisc
