#pragma once
// The program palette for 256-colour displays: the ten first and ten last static
// colours of the system palette around 236 program colours; the colour-table patch of
// 8-bit bitmaps; the program's named colours; text magnification and rectangles.
// Above 256 colours every routine here does nothing or returns its input.
#include <array>
#include <memory>
#include <span>

#include "platform/gdi/Colors.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Types.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/MemoryStream.h"

inline constexpr int ProgramColorCount = 236;

extern std::array<gdi::TPaletteEntry, 10> FirstSystemColors;
extern std::array<gdi::TPaletteEntry, 10> LastSystemColors;
extern bool PaletteCaptured;
// Logical palette entries 10 to 245.
extern std::array<gdi::TPaletteEntry, ProgramColorCount> ProgramColorEntries;

// The program's named colours, used in place of the standard colour constants; at 256
// colours they become the captured system colours.
struct TColorTable {
  gdi::TColor Maroon, Green, Olive, Navy, Purple, Teal, Silver;
  gdi::TColor Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua;
};
extern TColorTable ColorTable;

// Text magnification in percent: small fonts, then large fonts, by index 0..2.
inline constexpr std::array<std::array<int, 3>, 2> MagnificationTable = {{{112, 125, 150},
                                                                          {90, 100, 120}}};
int MagnificationFor(int index);

// Once per run, at 256 colours or fewer.
void CaptureSystemPalette();
// The program palette (the caller owns it); none above 256 colours.
std::unique_ptr<gdi::TLogicalPalette> CreateProgramPalette();
// Gives an 8-bit Windows bitmap held in the stream the captured static colours.
void PatchBitmapColors(vcl::TMemoryStream& stream);
gdi::TColor RemapColor(gdi::TColor color);
// Realizes a window's palette (if it has one) on the window's canvas, in the foreground
// or the background, and repaints the window when that changed the system palette.
void RealizeWindowPalette(vcl::TControl& window, gdi::HPALETTE palette, bool background);

// The menu colours of the layout tables, handed over by the unit that owns them, and
// their refresh at 256 colours.
struct TMenuColorSlots {
  std::span<gdi::TColor* const> ButtonFonts;
  std::span<gdi::TColor* const> Labels;
};
void SetMenuColorSlots(const TMenuColorSlots& menuColors);
void RemapMenuColors();

gdi::TRect RectFromBounds(int left, int top, int width, int height);
