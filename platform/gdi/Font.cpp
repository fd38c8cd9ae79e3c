#include "platform/gdi/Font.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/gdi/Types.h"

namespace gdi {

namespace {

// The Windows faces the program names, on the metric-compatible faces of this system.
void SubstituteWindowsFaces() {
  static const bool done = [] {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    return true;
  }();
  (void)done;
}

}  // namespace

TFont::TFont() = default;

void TFont::Changed() {
  if (OnChange) OnChange();
}

void TFont::SetName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ &&
         color_ == other.color_ && pixelsPerInch_ == other.pixelsPerInch_;
}

void TFont::Assign(const TFont& other) {
  if (SameAs(other)) return;
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  pixelsPerInch_ = other.pixelsPerInch_;
  Changed();
}

QFont TFont::ToQFont() const {
  SubstituteWindowsFaces();
  QFont font(name_);
  // The system's glyphs: one-colour, hinted to whole-pixel advances and not kerned, so
  // that a text is as wide as the sum of its characters and fits the boxes made for it.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  font.setBold(style_ & fsBold);
  font.setItalic(style_ & fsItalic);
  font.setUnderline(style_ & fsUnderline);
  font.setStrikeOut(style_ & fsStrikeOut);
  if (height_ < 0) {
    font.setPixelSize(-height_);
  } else if (height_ > 0) {
    // A positive height is the whole cell: scale the character height to fit it.
    font.setPixelSize(height_);
    const int cell = QFontMetrics(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, height_ * height_ / cell));
  }
  return font;
}

}  // namespace gdi
