#include "tools/makedisc/DiscPalette.h"

#include "platform/gdi/Palette.h"
#include "startup/ProgPalette.h"

namespace {

QRgb Rgb(const gdi::TPaletteEntry& entry) { return qRgb(entry.peRed, entry.peGreen, entry.peBlue); }

}  // namespace

QList<QRgb> ProgramColourTable() {
  // A fresh system palette holds only the static colours.
  const gdi::TSystemPalette display;
  QList<QRgb> table;
  for (int i = 0; i < gdi::StaticColorsEach; ++i) table << Rgb(display.Entry(i));
  for (const gdi::TPaletteEntry& entry : ProgramColorEntries) table << Rgb(entry);
  for (int i = gdi::SystemPaletteSize - gdi::StaticColorsEach; i < gdi::SystemPaletteSize; ++i)
    table << Rgb(display.Entry(i));
  return table;
}
