#pragma once
// A drawing surface with the GDI operations over a QImage. No operation anti-aliases:
// every pixel takes exactly the colour asked for. Copies combine the colour bits
// exactly (SRCAND, SRCPAINT); a monochrome source takes the destination's background
// colour for its set pixels and its text colour for its clear ones, and a colour source
// copied onto a monochrome bitmap gives set pixels where it has the source's
// background colour. A window's canvas may start see-through (alpha 0, showing what
// lies below); SRCCOPY carries that along, and AND with white or OR with black keeps it.
//
// The canvas keeps the device-context state the drawing depends on: text colour
// (taken from the font), background colour and mode (taken from the brush: a solid
// brush makes the background opaque in its colour, any other brush transparent;
// SetBkColor and SetBkMode change them until the brush changes), the current position,
// the clip region, the selected palette and the device's bits per pixel.
#include <QImage>
#include <QString>
#include <optional>
#include <span>

#include "platform/gdi/Colors.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Types.h"

namespace gdi {

class TBitmap;

enum TPenStyle : int { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : int {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

// Raster operations of the copies.
enum TCopyMode : unsigned { SRCCOPY = 0x00CC0020, SRCAND = 0x008800C6, SRCPAINT = 0x00EE0086 };

enum TBkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// DrawText flags.
enum : unsigned {
  DT_LEFT = 0x0000, DT_CENTER = 0x0001, DT_RIGHT = 0x0002, DT_WORDBREAK = 0x0010,
  DT_EXPANDTABS = 0x0040, DT_CALCRECT = 0x0400, DT_NOPREFIX = 0x0800
};

class TCanvas {
 public:
  // A canvas on nothing: it keeps its state and draws nowhere.
  TCanvas() : TCanvas(nullptr) {}
  explicit TCanvas(QImage* surface, int deviceBitsPerPixel = 32);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  QImage* Surface() const { return surface_; }
  void SetSurface(QImage* surface) { surface_ = surface; }
  void SetDeviceBitsPerPixel(int bits) { deviceBits_ = bits; }
  bool IsPaletteDevice() const { return deviceBits_ <= 8; }

  // Pen, brush and font: change them through the setters so that the device state
  // follows, or change the fields and call the setter with the result.
  const TPen& Pen() const { return pen_; }
  void SetPen(const TPen& pen) { pen_ = pen; }
  void SetPenColor(TColor color) { pen_.Color = color; }
  void SetPenWidth(int width) { pen_.Width = width; }
  void SetPenStyle(TPenStyle style) { pen_.Style = style; }
  const TBrush& Brush() const { return brush_; }
  void SetBrush(const TBrush& brush);
  void SetBrushColor(TColor color);
  void SetBrushStyle(TBrushStyle style);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_.Assign(font); }
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }

  TColor SetBkColor(TColor color);
  TBkMode SetBkMode(TBkMode mode);
  // The text colour: the font's colour unless SetTextColor chose another since.
  TColor TextColor() const;
  TColor SetTextColor(TColor color);

  // Clipping: drawing reaches only the region's pixels; no region clips nothing.
  void SelectClipRgn(const TRegion* region);

  HPALETTE SelectedPalette() const { return palette_; }
  HPALETTE SelectPalette(HPALETTE palette) {
    HPALETTE old = palette_;
    palette_ = palette;
    return old;
  }
  bool PaletteBackground() const { return paletteBackground_; }
  void SetPaletteBackground(bool background) { paletteBackground_ = background; }

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  void MoveTo(int x, int y) { position_ = {x, y}; }
  TPoint PenPos() const { return position_; }
  // A line from the current position to (x, y), the end point left out.
  void LineTo(int x, int y);
  void Polyline(std::span<const TPoint> points);
  // Brush fill of the pixels inside, then the pen outline of the closed polygon.
  void Polygon(std::span<const TPoint> points);
  // Pen outline on the rectangle's edge pixels (Right - 1, Bottom - 1 included), brush
  // inside.
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const TRect& r);
  void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  void Ellipse(int left, int top, int right, int bottom);
  // Nested one-pixel frames: top and left edges in topColor, right and bottom edges
  // (with the top-right and bottom-left corners) in bottomColor; rect comes back inset
  // by width.
  void Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width);

  // Text at (x, y), its cell's top-left corner, with the background mode and colour.
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  // The text laid out in rect by the DT_ flags; the height of the text. DT_CALCRECT
  // only measures: rect's right and bottom become the text's extent.
  int DrawText(const QString& text, TRect& rect, unsigned flags);

  // Copies source's area (sx, sy, w, h) onto (x, y) with a raster operation.
  void BitBlt(int x, int y, int w, int h, const TCanvas& source, int sx, int sy, TCopyMode rop);
  // Copies source's area onto dest, scaled; a negative source width or height mirrors.
  void StretchBlt(const TRect& dest, const TCanvas& source, const TRect& src, TCopyMode rop);
  // The class library's forms of the copies, with the canvas's copy mode.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& src);
  void Draw(int x, int y, const TBitmap& bitmap);

  // Set when the surface is a monochrome bitmap (only black and white pixels).
  bool Monochrome() const { return monochrome_; }
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }

 private:
  bool Visible(int x, int y) const;
  void Plot(int x, int y, QRgb rgb);
  void FillSpan(int y, int x0, int x1);
  void PlotPenLine(TPoint from, TPoint to);
  // A source pixel in this canvas's terms (monochrome against colour).
  QRgb SourcePixelFor(const TCanvas& source, QRgb rgb) const;
  // The pixel a raster operation leaves; false when it leaves the pixel as it was.
  bool Combine(QRgb dst, QRgb src, TCopyMode rop, QRgb& out) const;
  void PaintWithQt(const std::function<void(class QPainter&)>& paint);

  QImage* surface_ = nullptr;
  int deviceBits_ = 32;
  bool monochrome_ = false;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TCopyMode copyMode_ = SRCCOPY;
  TColor bkColor_ = clWhite;
  TBkMode bkMode_ = OPAQUE;
  std::optional<TColor> textColor_;
  TPoint position_;
  std::optional<QRegion> clip_;
  HPALETTE palette_ = nullptr;
  bool paletteBackground_ = false;
};

}  // namespace gdi
