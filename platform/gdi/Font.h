#pragma once
// A font as the class library describes it: a face name, a height in pixels (negative:
// the character height; positive: the cell height), styles and a colour. A change
// raises OnChange, so that a control can follow its font.
#include <QFont>
#include <QString>
#include <functional>

#include "platform/gdi/Colors.h"

namespace gdi {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont {
 public:
  TFont();

  QString Name() const { return name_; }
  void SetName(const QString& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  // Points at PixelsPerInch, from and to Height.
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int PixelsPerInch() const { return pixelsPerInch_; }

  // Copies every setting of another font; raises OnChange once when anything changed.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  // The Qt font at the character height this font asks for, drawn and measured as the
  // system does: without anti-aliasing or kerning, with whole-pixel advances.
  QFont ToQFont() const;

  std::function<void()> OnChange;

 private:
  void Changed();

  QString name_ = "MS Sans Serif";
  int height_ = -11;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  int pixelsPerInch_ = 96;
};

}  // namespace gdi
