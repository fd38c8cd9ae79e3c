// Picture records from the images table: the 256-colour patch of their colour table,
// then the load that follows it.
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "startup/ColorDepth.h"
#include "startup/ProgPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ColorDepthClass = 4;
  vcl::TMemoryStream stream;
  stream.Write({data, size});
  stream.SetPosition(static_cast<int64_t>(size / 2));
  PatchBitmapColors(stream);
  QImage image;
  image.loadFromData(stream.Bytes().data(), static_cast<int>(stream.Size()), "BMP");
  return 0;
}
