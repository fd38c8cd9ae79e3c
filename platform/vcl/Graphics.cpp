/*
 * Decodes BMP data through QImage; the file version loads a memory stream and leaves decoding and
 * errors to the stream version.
 */
#include "platform/vcl/Graphics.h"

#include <QImage>

namespace vcl {

void LoadBitmapFromStream(gdi::TBitmap& bitmap, const TMemoryStream& stream, const std::string& source) {
  // Clamped because an offset beyond the data is undefined for subspan: position 120 of 100 bytes
  // gives an empty span, which fails to decode.
  const auto bytes = stream.Bytes().subspan(static_cast<std::size_t>(std::min(stream.Position(), stream.Size())));
  QImage image;
  if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")) throw EInvalidGraphic(source);
  bitmap.LoadFromImage(image);
}

void LoadBitmapFromFile(gdi::TBitmap& bitmap, const std::string& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  LoadBitmapFromStream(bitmap, stream, fileName);
}

}  // namespace vcl
