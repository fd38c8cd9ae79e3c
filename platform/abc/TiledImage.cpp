#include "platform/abc/TiledImage.h"

namespace abc {

TTiledImage::TTiledImage(QWidget* parent) : vcl::TImage(parent) {}

void TTiledImage::Paint() {
  const gdi::TBitmap& tile = Picture();
  if (tile.Empty()) return;
  for (int y = 0; y < Height(); y += tile.Height())
    for (int x = 0; x < Width(); x += tile.Width()) Canvas().Draw(x, y, tile);
}

}  // namespace abc
