#include "platform/richtext/RtfPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>

#include "platform/richtext/Units.h"

namespace richtext {

namespace {

constexpr int MaxPixels = 4096;       // a side of a decoded bitmap
constexpr int MaxFramePixels = 1024;  // a side of the frame that stands for a picture
constexpr double MaxInches = 50.0;    // a side of a picture on the page
constexpr int BmpFileHeaderSize = 14;

QImage ReadImage(const QByteArray& bytes, const char* format) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, format);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > MaxPixels || size.height() > MaxPixels)) return {};
  return reader.read();
}

// A BMP file around the BITMAPINFO and bits of a \dibitmap.
QImage ReadDib(const QByteArray& dib) {
  if (dib.size() < 16) return {};
  const auto* bytes = reinterpret_cast<const uchar*>(dib.constData());
  const quint32 headerSize = qFromLittleEndian<quint32>(bytes);
  if (headerSize < 12 || headerSize > quint32(dib.size())) return {};
  quint32 paletteBytes = 0;
  if (headerSize >= 40) {
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 14);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 16);
    quint32 colors = dib.size() >= 36 ? qFromLittleEndian<quint32>(bytes + 32) : 0;
    if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
    paletteBytes = std::min<quint32>(colors, 256) * 4;
    if (headerSize == 40 && compression == 3) paletteBytes += 12;
  } else {
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 10);
    if (bitCount <= 8) paletteBytes = (1u << bitCount) * 3;
  }
  QByteArray file(BmpFileHeaderSize, '\0');
  file[0] = 'B';
  file[1] = 'M';
  qToLittleEndian<quint32>(BmpFileHeaderSize + dib.size(), file.data() + 2);
  qToLittleEndian<quint32>(BmpFileHeaderSize + headerSize + paletteBytes, file.data() + 10);
  return ReadImage(file + dib, "BMP");
}

// Rows of a device-dependent bitmap; a palette-based one shows as grey levels.
QImage ReadDdb(const RtfPicture& p) {
  const int width = p.picw, height = p.pich;
  const int bits = p.bitsPixel * std::max(1, p.planes);
  if (width <= 0 || height <= 0 || width > MaxPixels || height > MaxPixels) return {};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
  const qint64 stride = p.widthBytes > 0 ? p.widthBytes : ((qint64(width) * bits + 15) / 16) * 2;
  if (stride * 8 < qint64(width) * bits || stride * height > p.data.size()) return {};
  QImage image(width, height, QImage::Format_RGB32);
  const auto* data = reinterpret_cast<const uchar*>(p.data.constData());
  for (int y = 0; y < height; ++y) {
    const uchar* row = data + y * stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      switch (bits) {
        case 1: out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); break;
        case 4: { const int v = ((row[x / 2] >> (x % 2 ? 0 : 4)) & 15) * 17; out[x] = qRgb(v, v, v); break; }
        case 8: out[x] = qRgb(row[x], row[x], row[x]); break;
        case 16: {
          const quint16 v = qFromLittleEndian<quint16>(row + 2 * x);
          out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
          break;
        }
        default: {
          const uchar* px = row + x * (bits / 8);
          out[x] = qRgb(px[2], px[1], px[0]);
        }
      }
    }
  }
  return image;
}

QImage Decode(const RtfPicture& p) {
  switch (p.format) {
    case RtfPicture::Png: return ReadImage(p.data, "PNG");
    case RtfPicture::Jpeg: return ReadImage(p.data, "JPEG");
    case RtfPicture::Dib: return ReadDib(p.data);
    case RtfPicture::Ddb: return ReadDdb(p);
    default: return {};
  }
}

// Natural size in inches when the group gives no goal size.
QSizeF NaturalInches(const RtfPicture& p, const QImage& image) {
  if (p.format == RtfPicture::Metafile) return {p.picw / 2540.0, p.pich / 2540.0};
  if (p.picw > 0 && p.pich > 0) return {p.picw / 96.0, p.pich / 96.0};
  return {image.width() / 96.0, image.height() / 96.0};
}

// Drawn scaled to the picture's size, so a large picture needs no large frame.
QImage EmptyFrame(const QSizeF& size) {
  const double shrink = std::min(1.0, MaxFramePixels / std::max(size.width(), size.height()));
  const QSize pixels(std::max(1, int(size.width() * shrink)), std::max(1, int(size.height() * shrink)));
  QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(0, 0, pixels.width() - 1, pixels.height() - 1);
  return frame;
}

}  // namespace

RtfPictureImage DecodePicture(const RtfPicture& picture) {
  RtfPictureImage result;
  result.image = Decode(picture);
  QSizeF inches = NaturalInches(picture, result.image);
  if (picture.goalw > 0) inches.setWidth(picture.goalw / 1440.0);
  if (picture.goalh > 0) inches.setHeight(picture.goalh / 1440.0);
  const double sx = std::clamp(picture.scalex, 1, 1000) / 100.0;
  const double sy = std::clamp(picture.scaley, 1, 1000) / 100.0;
  inches = QSizeF(std::clamp(inches.width() * sx, 0.01, MaxInches), std::clamp(inches.height() * sy, 0.01, MaxInches));
  result.size = QSizeF(InchesToUnits(inches.width()), InchesToUnits(inches.height()));
  if (result.image.isNull()) result.image = EmptyFrame(result.size);
  return result;
}

}  // namespace richtext
