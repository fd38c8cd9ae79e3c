#pragma once
// A \pict group: its data and the words that size it, and the image it gives.
//
// Sizes: \picwgoal/\pichgoal in twips, scaled by \picscalex/\picscaley in percent;
// without goals a bitmap's \picw/\pich are pixels at 96 per inch and a metafile's are
// hundredths of a millimetre. A device-dependent bitmap (\wbitmap) is raw rows of
// \wbmwidthbytes bytes, top row first; a device-independent one (\dibitmap) is a
// BITMAPINFO followed by the bits, as in a BMP file after its 14-byte file header.
#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace richtext {

struct RtfPicture {
  enum Format { Unknown, Png, Jpeg, Dib, Ddb, Metafile };
  Format format = Unknown;
  QByteArray data;
  int picw = 0, pich = 0;
  int goalw = 0, goalh = 0;
  int scalex = 100, scaley = 100;
  int bitsPixel = 1, planes = 1, widthBytes = 0;
};

struct RtfPictureImage {
  QImage image;   // what is drawn: the picture, or an empty frame of its size
  QSizeF size;    // in document units
};

RtfPictureImage DecodePicture(const RtfPicture& picture);

}  // namespace richtext
