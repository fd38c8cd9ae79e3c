#pragma once
// Clip regions. A region from a polygon holds the pixels whose centres the polygon
// covers under its fill mode, the same pixels the canvas's Polygon fills.
#include <QRegion>
#include <functional>
#include <span>

#include "platform/gdi/Types.h"

namespace gdi {

enum TPolyFillMode : int { ALTERNATE = 1, WINDING = 2 };

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(QRegion region) : region_(std::move(region)) {}
  const QRegion& Area() const { return region_; }
  bool Contains(int x, int y) const { return region_.contains(QPoint(x, y)); }

 private:
  QRegion region_;
};

TRegion CreatePolygonRgn(std::span<const TPoint> points, TPolyFillMode mode);

// The spans of pixels a polygon covers on row y: pairs [x0, x1) by the centre rule.
void ForEachPolygonSpan(std::span<const TPoint> points, TPolyFillMode mode,
                        const std::function<void(int y, int x0, int x1)>& span);

}  // namespace gdi
