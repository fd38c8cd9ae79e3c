#pragma once
// Windows bitmap file images, 8-bit with a colour table or 24-bit, as the images table
// and the splash pictures hold them.
//
//   offset size  field (little-endian)
//   0      2     "BM"
//   2      4     file size
//   6      4     reserved, 0
//   10     4     offset of the pixels
//   14     4     40, the size of the information header
//   18     4     width
//   22     4     height (positive: the bottom row comes first)
//   26     2     1 plane
//   28     2     bits per pixel: 8 or 24
//   30     4     0, no compression
//   34     4     size of the pixels
//   38     4     horizontal, 42 vertical pixels per metre
//   46     4     colours in the table (256 for 8 bits, 0 for 24)
//   50     4     0, all colours important
//   54     ...   8 bits: 256 entries of blue, green, red, 0; then the pixels
// Each row of pixels (colour indexes, or blue, green, red) is padded with zero bytes
// to a multiple of four bytes.

#include <QByteArray>
#include <QImage>

namespace makedisc {

// An indexed image with a 256-entry colour table gives an 8-bit bitmap, any other
// image a 24-bit one.
QByteArray BmpImage(const QImage& image);

}  // namespace makedisc
