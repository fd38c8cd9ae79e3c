#pragma once
// A bitmap with its own canvas. Colour bitmaps hold 32-bit pixels; a monochrome bitmap
// holds only black and white. An empty bitmap (no size) has no image.
#include <QImage>
#include <memory>

#include "platform/gdi/Canvas.h"

namespace gdi {

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height, bool monochrome = false);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }
  // True when the bitmap holds an image.
  bool HandleAllocated() const { return !Empty(); }
  bool Monochrome() const { return monochrome_; }
  void SetMonochrome(bool monochrome);

  // A new size; new pixels are white. Either side 0 leaves the bitmap empty.
  void SetSize(int width, int height);
  // Takes a copy of the other bitmap's picture, size and format.
  void Assign(const TBitmap& other);
  void LoadFromImage(const QImage& image);

  TCanvas& Canvas() { return *canvas_; }
  const TCanvas& Canvas() const { return *canvas_; }
  const QImage& Image() const { return image_; }

 private:
  void Attach();

  QImage image_;
  bool monochrome_ = false;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace gdi
