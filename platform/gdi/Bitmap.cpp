#include "platform/gdi/Bitmap.h"

namespace gdi {

TBitmap::TBitmap() { Attach(); }

TBitmap::TBitmap(int width, int height, bool monochrome) : monochrome_(monochrome) {
  Attach();
  SetSize(width, height);
}

TBitmap::TBitmap(const TBitmap& other) : image_(other.image_), monochrome_(other.monochrome_) { Attach(); }

TBitmap& TBitmap::operator=(const TBitmap& other) {
  Assign(other);
  return *this;
}

void TBitmap::Attach() {
  canvas_ = std::make_unique<TCanvas>(&image_);
  canvas_->SetMonochrome(monochrome_);
}

void TBitmap::SetMonochrome(bool monochrome) {
  monochrome_ = monochrome;
  canvas_->SetMonochrome(monochrome);
  if (!monochrome || Empty()) return;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      image_.setPixel(x, y, qGray(image_.pixel(x, y)) >= 128 ? 0xFFFFFFFF : 0xFF000000);
}

void TBitmap::SetSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  if (width <= 0 || height <= 0) {
    image_ = QImage();
    return;
  }
  QImage resized(width, height, QImage::Format_ARGB32);
  resized.fill(0xFFFFFFFF);
  if (!Empty()) {
    for (int y = 0; y < std::min(height, Height()); ++y)
      for (int x = 0; x < std::min(width, Width()); ++x) resized.setPixel(x, y, image_.pixel(x, y));
  }
  image_ = resized;
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  image_ = other.image_;
  image_.detach();
  monochrome_ = other.monochrome_;
  canvas_->SetMonochrome(monochrome_);
}

void TBitmap::LoadFromImage(const QImage& image) {
  image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
  monochrome_ = false;
  canvas_->SetMonochrome(false);
}

}  // namespace gdi
