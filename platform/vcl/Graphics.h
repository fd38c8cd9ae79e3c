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
  // Names the file when given, so that the report says which picture is damaged.
  explicit EInvalidGraphic(const std::string& fileName = {})
      : std::runtime_error(fileName.empty() ? "Bitmap image is not valid"
                                            : "Bitmap image is not valid: \"" + fileName + "\"") {}
};

// Reads the bitmap from the stream's position to its end; the error names the source
// when one is given.
void LoadBitmapFromStream(gdi::TBitmap& bitmap, const TMemoryStream& stream, const std::string& source = {});
void LoadBitmapFromFile(gdi::TBitmap& bitmap, const std::string& fileName);

}  // namespace vcl
