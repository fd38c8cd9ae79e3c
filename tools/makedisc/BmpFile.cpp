#include "tools/makedisc/BmpFile.h"

#include <QtEndian>

namespace makedisc {

namespace {

constexpr int HeadersSize = 14 + 40;
constexpr quint32 PixelsPerMetre = 3780;  // 96 dots per inch

void Put32(QByteArray& out, qsizetype at, quint32 value) {
  qToLittleEndian(value, out.data() + at);
}

void Put16(QByteArray& out, qsizetype at, quint16 value) {
  qToLittleEndian(value, out.data() + at);
}

}  // namespace

QByteArray BmpImage(const QImage& image) {
  const bool indexed = image.format() == QImage::Format_Indexed8 && image.colorCount() == 256;
  const QImage source = indexed ? image : image.convertToFormat(QImage::Format_RGB32);
  const int bitCount = indexed ? 8 : 24;
  const int width = source.width(), height = source.height();
  const int rowSize = (width * bitCount / 8 + 3) / 4 * 4;
  const int tableSize = indexed ? 256 * 4 : 0;
  const int pixelsAt = HeadersSize + tableSize;
  QByteArray out(pixelsAt + rowSize * height, '\0');

  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, quint32(out.size()));
  Put32(out, 10, quint32(pixelsAt));
  Put32(out, 14, 40);
  Put32(out, 18, quint32(width));
  Put32(out, 22, quint32(height));
  Put16(out, 26, 1);
  Put16(out, 28, quint16(bitCount));
  Put32(out, 34, quint32(rowSize * height));
  Put32(out, 38, PixelsPerMetre);
  Put32(out, 42, PixelsPerMetre);
  Put32(out, 46, indexed ? 256 : 0);

  for (int i = 0; i < tableSize / 4; ++i) {
    const QRgb colour = source.color(i);
    out[HeadersSize + 4 * i] = char(qBlue(colour));
    out[HeadersSize + 4 * i + 1] = char(qGreen(colour));
    out[HeadersSize + 4 * i + 2] = char(qRed(colour));
  }
  for (int y = 0; y < height; ++y) {
    char* row = out.data() + pixelsAt + qsizetype(height - 1 - y) * rowSize;
    if (indexed) {
      std::copy_n(source.constScanLine(y), width, row);
      continue;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      row[3 * x] = char(qBlue(pixels[x]));
      row[3 * x + 1] = char(qGreen(pixels[x]));
      row[3 * x + 2] = char(qRed(pixels[x]));
    }
  }
  return out;
}

}  // namespace makedisc
