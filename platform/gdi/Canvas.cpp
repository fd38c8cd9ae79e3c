#include "platform/gdi/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gdi/Bitmap.h"

namespace gdi {

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

bool HatchSet(TBrushStyle style, int x, int y) {
  const bool horizontal = (y & 7) == 0, vertical = (x & 7) == 0;
  const bool forward = ((x - y) & 7) == 0, backward = ((x + y) & 7) == 0;
  switch (style) {
    case bsHorizontal: return horizontal;
    case bsVertical: return vertical;
    case bsFDiagonal: return forward;
    case bsBDiagonal: return backward;
    case bsCross: return horizontal || vertical;
    case bsDiagCross: return forward || backward;
    default: return true;
  }
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style) {
  switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

// Pixel of a monochrome surface: the nearer of black and white.
QRgb ToMonochrome(QRgb rgb) { return qGray(rgb) >= 128 ? White : Black; }

// The source pixel sampled for destination pixel d of n when n pixels cover extent s
// from l. A negative extent runs backward from l over |s| pixels, l first: l, l - 1,
// ... l + s + 1 (a mirrored copy), as the system reads it.
int SampleIndex(int l, int s, int n, int d) {
  const int step = static_cast<int>(std::floor((d + 0.5) * std::abs(s) / n));
  return s > 0 ? l + step : l - step;
}

struct TextLine {
  QString text;
  int accel = -1;  // index of the accelerator character, or -1
};

// Removes the prefix characters: "&&" gives "&", "&x" marks x as the accelerator.
TextLine StripPrefixes(const QString& text) {
  TextLine out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && out.accel < 0) out.accel = static_cast<int>(out.text.size());
    } else if (text[i] == '&') {
      continue;
    }
    out.text += text[i];
  }
  return out;
}

class TextLayout {
 public:
  TextLayout(const QFont& font, unsigned flags) : metrics_(font), flags_(flags) {}

  int LineHeight() const { return metrics_.height(); }
  int Ascent() const { return metrics_.ascent(); }
  int TabWidth() const { return 8 * metrics_.averageCharWidth(); }

  int Width(const QString& text) const {
    if (!(flags_ & DT_EXPANDTABS)) return metrics_.horizontalAdvance(text);
    int x = 0;
    const QStringList parts = text.split('\t');
    for (int i = 0; i < parts.size(); ++i) {
      if (i > 0) x = (x / TabWidth() + 1) * TabWidth();
      x += metrics_.horizontalAdvance(parts[i]);
    }
    return x;
  }

  // The lines of the text: at line breaks, and at spaces where words pass maxWidth.
  std::vector<TextLine> Lines(const QString& text, int maxWidth) const {
    QString plain = text;
    plain.replace("\r\n", "\n").replace('\r', '\n');
    std::vector<TextLine> lines;
    for (const QString& paragraph : plain.split('\n')) {
      TextLine line = (flags_ & DT_NOPREFIX) ? TextLine{paragraph} : StripPrefixes(paragraph);
      if (flags_ & DT_WORDBREAK) Wrap(line, maxWidth, lines);
      else lines.push_back(line);
    }
    return lines;
  }

 private:
  void Wrap(const TextLine& line, int maxWidth, std::vector<TextLine>& lines) const {
    QString rest = line.text;
    int accel = line.accel;
    while (!rest.isEmpty()) {
      int cut = static_cast<int>(rest.size());
      if (Width(rest) > maxWidth) {
        int lastFit = -1;
        for (int i = 1; i < rest.size(); ++i)
          if (rest[i] == ' ' && rest[i - 1] != ' ' && Width(rest.left(i)) <= maxWidth) lastFit = i;
        if (lastFit < 0) {  // a word too long for the width stays whole on its line
          const int space = static_cast<int>(rest.indexOf(' '));
          lastFit = space > 0 ? space : cut;
        }
        cut = lastFit;
      }
      lines.push_back({rest.left(cut), accel < cut ? accel : -1});
      int next = cut;
      while (next < rest.size() && rest[next] == ' ') ++next;
      accel = accel >= next ? accel - next : -1;
      rest = rest.mid(next);
    }
    if (line.text.isEmpty()) lines.push_back({});
  }

  QFontMetrics metrics_;
  unsigned flags_;
};

}  // namespace

TCanvas::TCanvas(QImage* surface, int deviceBitsPerPixel) : surface_(surface), deviceBits_(deviceBitsPerPixel) {
  font_.OnChange = [this] { textColor_.reset(); };
}

void TCanvas::SetBrush(const TBrush& brush) {
  brush_ = brush;
  bkColor_ = brush.Color;
  bkMode_ = brush.Style == bsSolid ? OPAQUE : TRANSPARENT;
}

void TCanvas::SetBrushColor(TColor color) { SetBrush({color, brush_.Style}); }
void TCanvas::SetBrushStyle(TBrushStyle style) { SetBrush({brush_.Color, style}); }

TColor TCanvas::SetBkColor(TColor color) {
  const TColor old = bkColor_;
  bkColor_ = color;
  return old;
}

TBkMode TCanvas::SetBkMode(TBkMode mode) {
  const TBkMode old = bkMode_;
  bkMode_ = mode;
  return old;
}

TColor TCanvas::TextColor() const { return textColor_ ? *textColor_ : font_.Color(); }

TColor TCanvas::SetTextColor(TColor color) {
  const TColor old = TextColor();
  textColor_ = color;
  return old;
}

void TCanvas::SelectClipRgn(const TRegion* region) {
  if (region) clip_ = region->Area();
  else clip_.reset();
}

bool TCanvas::Visible(int x, int y) const {
  return surface_ && x >= 0 && y >= 0 && x < surface_->width() && y < surface_->height() &&
         (!clip_ || clip_->contains(QPoint(x, y)));
}

void TCanvas::Plot(int x, int y, QRgb rgb) {
  if (!Visible(x, y)) return;
  const QRgb value = monochrome_ ? ToMonochrome(rgb) : rgb;
  if (surface_->depth() == 32) reinterpret_cast<QRgb*>(surface_->scanLine(y))[x] = value;
  else surface_->setPixel(x, y, value);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) return clBlack;
  return FromQRgb(surface_->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color) { Plot(x, y, ToQRgb(color)); }

void TCanvas::FillSpan(int y, int x0, int x1) {
  if (brush_.Style == bsClear) return;
  const QRgb rgb = ToQRgb(brush_.Color);
  // A solid span over a plain 32-bit surface is one run of the row, as pixel by pixel.
  if (brush_.Style == bsSolid && !clip_ && !monochrome_ && surface_ && surface_->depth() == 32) {
    const int from = std::max(x0, 0), to = std::min(x1, surface_->width());
    if (y >= 0 && y < surface_->height() && from < to)
      std::fill_n(reinterpret_cast<QRgb*>(surface_->scanLine(y)) + from, to - from, rgb);
    return;
  }
  for (int x = x0; x < x1; ++x)
    if (HatchSet(brush_.Style, x, y)) Plot(x, y, rgb);
}

void TCanvas::PlotPenLine(TPoint from, TPoint to) {
  if (pen_.Style == psClear) return;
  const QRgb rgb = ToQRgb(pen_.Color);
  const int half = (pen_.Width - 1) / 2;
  auto dot = [&](int x, int y) {
    for (int i = 0; i < std::max(1, pen_.Width); ++i)
      for (int j = 0; j < std::max(1, pen_.Width); ++j) Plot(x - half + i, y - half + j, rgb);
  };
  // Bresenham's line, the end point left out.
  int x = from.x, y = from.y;
  const int dx = std::abs(to.x - x), dy = -std::abs(to.y - y);
  const int sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
  int error = dx + dy;
  while (x != to.x || y != to.y) {
    dot(x, y);
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void TCanvas::LineTo(int x, int y) {
  PlotPenLine(position_, {x, y});
  position_ = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  MoveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  ForEachPolygonSpan(points, ALTERNATE, [this](int y, int x0, int x1) { FillSpan(y, x0, x1); });
  for (std::size_t i = 0; i < points.size(); ++i) PlotPenLine(points[i], points[(i + 1) % points.size()]);
}

void TCanvas::FillRect(const TRect& r) {
  for (int y = r.Top; y < r.Bottom; ++y) FillSpan(y, r.Left, r.Right);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (pen_.Style == psClear) {
    FillRect({left, top, right - 1, bottom - 1});
    return;
  }
  FillRect({left + 1, top + 1, right - 1, bottom - 1});
  const TPoint corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
  for (int i = 0; i < 4; ++i) PlotPenLine(corners[i], corners[(i + 1) % 4]);
}

void TCanvas::PaintWithQt(const std::function<void(QPainter&)>& paint) {
  if (!surface_) return;
  QPainter painter(surface_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  if (clip_) painter.setClipRegion(*clip_);
  paint(painter);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  PaintWithQt([&](QPainter& p) {
    p.setPen(pen_.Style == psClear ? QPen(Qt::NoPen) : QPen(ToQColor(pen_.Color), pen_.Width));
    p.setBrush(QBrush(ToQColor(brush_.Color), QtBrushStyle(brush_.Style)));
    p.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), ellipseWidth / 2.0,
                      ellipseHeight / 2.0);
  });
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  PaintWithQt([&](QPainter& p) {
    p.setPen(pen_.Style == psClear ? QPen(Qt::NoPen) : QPen(ToQColor(pen_.Color), pen_.Width));
    p.setBrush(QBrush(ToQColor(brush_.Color), QtBrushStyle(brush_.Style)));
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  });
}

void TCanvas::Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width) {
  --rect.Bottom;
  --rect.Right;
  const TPen saved = pen_;
  pen_.Width = 1;
  pen_.Style = psSolid;
  for (int i = 0; i < width; ++i) {
    pen_.Color = topColor;
    const TPoint upper[] = {{rect.Left, rect.Bottom}, {rect.Left, rect.Top}, {rect.Right, rect.Top}};
    Polyline(upper);
    pen_.Color = bottomColor;
    const TPoint lower[] = {{rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left - 1, rect.Bottom}};
    Polyline(lower);
    InflateRect(rect, -1, -1);
  }
  pen_ = saved;
  ++rect.Bottom;
  ++rect.Right;
}

int TCanvas::TextWidth(const QString& text) const { return QFontMetrics(font_.ToQFont()).horizontalAdvance(text); }

int TCanvas::TextHeight(const QString&) const { return QFontMetrics(font_.ToQFont()).height(); }

void TCanvas::TextOut(int x, int y, const QString& text) {
  TRect r{x, y, x + TextWidth(text), y + TextHeight(text)};
  DrawText(text, r, DT_LEFT | DT_NOPREFIX);
  position_ = {r.Right, y};
}

int TCanvas::DrawText(const QString& text, TRect& rect, unsigned flags) {
  const QFont font = font_.ToQFont();
  const TextLayout layout(font, flags);
  const std::vector<TextLine> lines = text.isEmpty() ? std::vector<TextLine>{} : layout.Lines(text, rect.Width());
  const int height = static_cast<int>(lines.size()) * layout.LineHeight();
  if (flags & DT_CALCRECT) {
    int width = 0;
    for (const TextLine& line : lines) width = std::max(width, layout.Width(line.text));
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + height;
    return height;
  }
  PaintWithQt([&](QPainter& p) {
    p.setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
    p.setFont(font);
    const QColor ink = ToQColor(TextColor());
    int y = rect.Top;
    for (const TextLine& line : lines) {
      const int width = layout.Width(line.text);
      int x = rect.Left;
      if (flags & DT_CENTER) x = rect.Left + (rect.Width() - width) / 2;
      else if (flags & DT_RIGHT) x = rect.Right - width;
      if (bkMode_ == OPAQUE) p.fillRect(QRect(x, y, width, layout.LineHeight()), ToQColor(bkColor_));
      p.setPen(ink);
      int pen = x;
      const QStringList parts = (flags & DT_EXPANDTABS) ? line.text.split('\t') : QStringList{line.text};
      for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) pen = x + ((pen - x) / layout.TabWidth() + 1) * layout.TabWidth();
        p.drawText(pen, y + layout.Ascent(), parts[i]);
        pen += QFontMetrics(font).horizontalAdvance(parts[i]);
      }
      if (line.accel >= 0) {
        const int ax = x + layout.Width(line.text.left(line.accel));
        const int aw = QFontMetrics(font).horizontalAdvance(line.text.mid(line.accel, 1));
        p.fillRect(QRect(ax, y + layout.Ascent() + 1, aw, 1), ink);
      }
      y += layout.LineHeight();
    }
  });
  return height;
}

QRgb TCanvas::SourcePixelFor(const TCanvas& source, QRgb rgb) const {
  if (source.monochrome_ && !monochrome_) return ToQRgb((rgb & 0xFFFFFF) ? bkColor_ : TextColor());
  if (!source.monochrome_ && monochrome_) return (rgb & 0xFFFFFF) == (ToQRgb(source.bkColor_) & 0xFFFFFF) ? White : Black;
  return rgb;
}

bool TCanvas::Combine(QRgb dst, QRgb src, TCopyMode rop, QRgb& out) const {
  out = src;
  if (rop != SRCCOPY) {
    // A see-through pixel (a window's canvas over what lies below) stays see-through
    // under AND with white and OR with black, which change nothing on any pixel.
    const bool identity = rop == SRCAND ? (src & 0xFFFFFF) == 0xFFFFFF : (src & 0xFFFFFF) == 0;
    if (qAlpha(dst) == 0 && identity) return false;
    out = 0xFF000000 | (rop == SRCAND ? dst & src : dst | src);
  }
  if (monochrome_) out = ToMonochrome(out);
  return true;
}

void TCanvas::BitBlt(int x, int y, int w, int h, const TCanvas& source, int sx, int sy, TCopyMode rop) {
  StretchBlt({x, y, x + w, y + h}, source, {sx, sy, sx + w, sy + h}, rop);
}

void TCanvas::StretchBlt(const TRect& dest, const TCanvas& source, const TRect& src, TCopyMode rop) {
  const int w = dest.Width(), h = dest.Height(), sw = src.Width(), sh = src.Height();
  if (!surface_ || !source.surface_ || w <= 0 || h <= 0 || sw == 0 || sh == 0) return;
  // A copy within one surface reads what was there before.
  std::optional<QImage> before;
  std::optional<TCanvas> snapshot;
  const TCanvas* from = &source;
  if (source.surface_ == surface_) {
    before = surface_->copy();
    snapshot.emplace(&*before);
    snapshot->monochrome_ = source.monochrome_;
    snapshot->bkColor_ = source.bkColor_;
    from = &*snapshot;
  }
  const QImage& in = *from->surface_;
  // Whole rows of 32-bit pixels are read and written in place.
  const bool rows = in.depth() == 32 && surface_->depth() == 32;
  // A plain copy at the same size between colour surfaces: each row's visible part at once.
  if (rows && rop == SRCCOPY && w == sw && h == sh && !clip_ && !monochrome_ && !from->monochrome_) {
    const int left = std::max({0, dest.Left, dest.Left - src.Left});
    const int right = std::min({surface_->width(), dest.Right, dest.Left + in.width() - src.Left});
    for (int y = std::max(0, dest.Top); left < right && y < std::min(surface_->height(), dest.Bottom); ++y) {
      const int sy = src.Top + (y - dest.Top);
      if (sy < 0 || sy >= in.height()) continue;
      std::copy_n(reinterpret_cast<const QRgb*>(in.constScanLine(sy)) + (left - dest.Left + src.Left), right - left,
                  reinterpret_cast<QRgb*>(surface_->scanLine(y)) + left);
    }
    return;
  }
  std::vector<int> columns(static_cast<std::size_t>(w));
  for (int dx = 0; dx < w; ++dx) columns[static_cast<std::size_t>(dx)] = SampleIndex(src.Left, sw, w, dx);
  for (int dy = 0; dy < h; ++dy) {
    const int y = dest.Top + dy, sy = SampleIndex(src.Top, sh, h, dy);
    if (y < 0 || y >= surface_->height() || sy < 0 || sy >= in.height()) continue;
    const auto* sourceRow = rows ? reinterpret_cast<const QRgb*>(in.constScanLine(sy)) : nullptr;
    auto* row = rows ? reinterpret_cast<QRgb*>(surface_->scanLine(y)) : nullptr;
    for (int dx = 0; dx < w; ++dx) {
      const int x = dest.Left + dx, sx = columns[static_cast<std::size_t>(dx)];
      if (x < 0 || x >= surface_->width() || sx < 0 || sx >= in.width()) continue;
      if (clip_ && !clip_->contains(QPoint(x, y))) continue;
      const QRgb s = SourcePixelFor(*from, rows ? sourceRow[sx] : in.pixel(sx, sy));
      QRgb out;
      if (!Combine(rows ? row[x] : surface_->pixel(x, y), s, rop, out)) continue;
      if (rows) row[x] = out;
      else surface_->setPixel(x, y, out);
    }
  }
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& src) {
  StretchBlt(dest, source, src, copyMode_);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  BitBlt(x, y, bitmap.Width(), bitmap.Height(), bitmap.Canvas(), 0, 0, copyMode_);
}

}  // namespace gdi
