#include "platform/gdi/Region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdi {

namespace {

struct Crossing {
  double x;
  int direction;
};

}  // namespace

void ForEachPolygonSpan(std::span<const TPoint> points, TPolyFillMode mode,
                        const std::function<void(int y, int x0, int x1)>& span) {
  if (points.size() < 3) return;
  const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                            [](const TPoint& a, const TPoint& b) { return a.y < b.y; });
  std::vector<Crossing> crossings;
  // As the system fills: the vertices are pixel centres, like the pen's; a row is
  // sampled through its centres, and a pixel belongs when its centre lies on or right
  // of a left edge and left of a right one (the top edge in, the bottom edge out).
  for (int y = lo->y; y < hi->y; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const TPoint a = points[i];
      const TPoint b = points[(i + 1) % points.size()];
      if (a.y == b.y) continue;
      const bool down = a.y < b.y;
      const double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
      if (y < y0 || y >= y1) continue;
      const double x = a.x + (y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
      crossings.push_back({x, down ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      const bool inside = mode == WINDING ? winding != 0 : (i % 2) == 0;
      if (!inside) continue;
      // Pixels whose centres lie in [x0, x1).
      const int x0 = static_cast<int>(std::ceil(crossings[i].x));
      const int x1 = static_cast<int>(std::ceil(crossings[i + 1].x));
      if (x1 > x0) span(y, x0, x1);
    }
  }
}

TRegion CreatePolygonRgn(std::span<const TPoint> points, TPolyFillMode mode) {
  QRegion region;
  ForEachPolygonSpan(points, mode, [&](int y, int x0, int x1) { region += QRect(x0, y, x1 - x0, 1); });
  return TRegion(region);
}

}  // namespace gdi
