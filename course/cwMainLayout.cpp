// The main window's layout by resolution class: the working size, the snapping of a
// resize to one of the three sizes, and the routines that apply the layout tables.
#include <algorithm>

#include "course/cwMain.h"
#include "course/cwMainLayoutTables.h"
#include "startup/ScrnUtil.h"

int CentredOffset(int screenSize, int windowSize) { return std::max(0, (screenSize - windowSize) / 2); }

int SnappedClass(int rememberedWidth, int rememberedHeight, int width, int height) {
  const int oldClass = GetResolutionClass(rememberedWidth, 0);
  if (width != rememberedWidth) {
    int snapped = 640;
    switch (oldClass) {
      case 0: snapped = width > 800 ? 1024 : width > 640 ? 800 : 640; break;
      case 1: snapped = width < 800 ? 640 : 1024; break;
      default: snapped = width < 800 ? 640 : 800; break;
    }
    return GetResolutionClass(snapped, 0);
  }
  int snapped = 480;
  switch (oldClass) {
    case 0: snapped = height > 600 ? 768 : height > 480 ? 600 : 480; break;
    case 1: snapped = height < 600 ? 480 : 768; break;
    default: snapped = height < 600 ? 480 : 600; break;
  }
  return GetResolutionClass(0, snapped);
}

std::vector<int> SpreadTops(int bandTop, int bandHeight, int count, int rowHeight) {
  std::vector<int> tops;
  if (count <= 0) return tops;
  const int free = bandHeight - count * rowHeight;
  int top = bandTop;
  int step = 0;
  if (free >= 0) {
    const int gap = free / (count + 1);
    const int rest = free % (count + 1);
    top += gap + rest / 2 + rest % 2;
    step = gap + rowHeight;
  } else if (count > 1) {
    // Too low a band: the rows overlap by equal amounts, the last ending at its bottom.
    step = std::max(0, bandHeight - rowHeight) / (count - 1);
  }
  for (int i = 0; i < count; ++i) tops.push_back(top + i * step);
  return tops;
}

int CentredRowLeft(int areaWidth, int buttonWidth, int gap, int labelWidth) {
  return areaWidth / 2 - (buttonWidth + gap + labelWidth) / 2;
}
