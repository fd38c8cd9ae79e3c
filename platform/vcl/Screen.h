#pragma once
// The screen object: the display's facts as the device context reports them, and the
// screen cursor. The facts come from the primary screen; SCOLAR_SCREEN
// ("WIDTHxHEIGHT[xBITS][@DPI]", e.g. "640x480x8@96") or SetFacts() replaces them, so
// that a 256-colour or small display can be tried on any desktop.
#include <optional>
#include <string>

namespace vcl {

struct ScreenFacts {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;
  int Planes = 1;
  int PixelsPerInchY = 96;
  bool HasDeviceContext = true;
};

enum TCursor : int { crDefault = 0, crArrow = -2, crHourGlass = -11 };

// Parses the SCOLAR_SCREEN form; nothing when the text does not fit it.
std::optional<ScreenFacts> ParseScreenFacts(const std::string& text, const ScreenFacts& base);

class TScreen {
 public:
  const ScreenFacts& Facts() const;
  void SetFacts(const ScreenFacts& facts);
  // Back to what the display (and SCOLAR_SCREEN) report.
  void ResetFacts();

  int Width() const { return Facts().Width; }
  int Height() const { return Facts().Height; }
  int PixelsPerInch() const { return Facts().PixelsPerInchY; }

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

 private:
  mutable std::optional<ScreenFacts> facts_;
  TCursor cursor_ = crDefault;
};

TScreen& Screen();

}  // namespace vcl
