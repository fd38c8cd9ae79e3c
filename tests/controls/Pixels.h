#pragma once
// Reading back what a control drew.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/gdi/Bitmap.h"

// The control's pixels, painted as on the screen.
inline QImage Snapshot(QWidget& widget) {
  QApplication::processEvents();
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A bitmap of one colour.
inline gdi::TBitmap Filled(int w, int h, gdi::TColor colour) {
  gdi::TBitmap bitmap(w, h);
  bitmap.Canvas().SetBrushColor(colour);
  bitmap.Canvas().FillRect({0, 0, w, h});
  return bitmap;
}

inline gdi::TColor At(const QImage& image, int x, int y) { return gdi::FromQRgb(image.pixel(x, y)); }

inline gdi::TColor Rgb(gdi::TColor colour) { return gdi::ColorToRGB(colour); }

// How many pixels of the area have the colour.
inline int Count(const QImage& image, gdi::TColor colour, gdi::TRect area) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) n += At(image, x, y) == Rgb(colour);
  return n;
}
