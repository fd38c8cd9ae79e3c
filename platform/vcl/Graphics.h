#pragma once
// Loading Windows bitmap files into bitmaps, with the class library's errors: a file
// that cannot be opened raises EFOpenError, data that is no bitmap EInvalidGraphic.
#include <stdexcept>
#include <string>

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/MemoryStream.h"

namespace vcl {

class EInvalidGraphic : public std::runtime_error {
 public:
  EInvalidGraphic() : std::runtime_error("Bitmap image is not valid") {}
};

// Reads the bitmap from the stream's position to its end.
void LoadBitmapFromStream(gdi::TBitmap& bitmap, const TMemoryStream& stream);
void LoadBitmapFromFile(gdi::TBitmap& bitmap, const std::string& fileName);

}  // namespace vcl
