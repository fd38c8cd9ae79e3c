#pragma once
// Logical palettes and the system palette, as GDI has them. The system palette holds
// the twenty static colours (entries 0-9 and 246-255) and 236 free entries. Selecting
// and realising a palette act on a canvas; they change the system palette only when
// the canvas's device is a palette device (8 bits per pixel or fewer). On a true-colour
// device realising changes nothing and maps no entry.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/Colors.h"

namespace gdi {

class TCanvas;

// Palette entry flags.
enum : std::uint8_t { PC_RESERVED = 0x01, PC_EXPLICIT = 0x02, PC_NOCOLLAPSE = 0x04 };

struct TPaletteEntry {
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;
  friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

// The description a logical palette is created from; palNumEntries is the size of
// palPalEntry.
struct TLogPalette {
  std::uint16_t palVersion = 0x300;
  std::vector<TPaletteEntry> palPalEntry;
};

class TLogicalPalette {
 public:
  explicit TLogicalPalette(const TLogPalette& description);

  std::uint16_t Version() const { return version_; }
  int Size() const { return static_cast<int>(entries_.size()); }
  const TPaletteEntry& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
  // Copies up to count entries from start into out; the number copied.
  int GetPaletteEntries(int start, int count, TPaletteEntry* out) const;
  // The index of the entry nearest to the colour (least squared RGB distance).
  int GetNearestPaletteIndex(TColor color) const;

 private:
  std::uint16_t version_;
  std::vector<TPaletteEntry> entries_;
};

// A palette handle as the callers pass it around: it does not own the palette.
using HPALETTE = const TLogicalPalette*;

// A new logical palette; the caller owns it. Nothing for a description without entries.
std::unique_ptr<TLogicalPalette> CreatePalette(const TLogPalette& description);

constexpr int SystemPaletteSize = 256;
constexpr int StaticColorsEach = 10;

// The entries of the display's palette.
class TSystemPalette {
 public:
  TSystemPalette();

  const TPaletteEntry& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
  // Puts the free entries back to black and forgets the realised palette.
  void Reset();
  // Maps a logical palette into the free entries 10-245: entries that match a static
  // colour or an entry already mapped take that entry, unless flagged no-collapse; the
  // number of free entries set.
  int Realize(const TLogicalPalette& palette, bool background);

 private:
  std::array<TPaletteEntry, SystemPaletteSize> entries_;
};

TSystemPalette& SystemPalette();

// Reads system palette entries through a canvas's device: the number read, 0 on a
// device without a palette.
int GetSystemPaletteEntries(const TCanvas& canvas, int start, int count, TPaletteEntry* out);
// Selects a palette into a canvas; the palette selected before (none at first).
HPALETTE SelectPalette(TCanvas& canvas, HPALETTE palette, bool forceBackground);
// Realises the canvas's selected palette in the system palette: the number of entries
// mapped, 0 on a true-colour device or when no palette is selected.
int RealizePalette(TCanvas& canvas);

// Whether a palette stays selected once its realization ends on a canvas that had none
// before. A palette that may be freed while the canvas lives is deselected.
enum class TPaletteAfter { StaysSelected, Deselected };

// Selects a palette into a canvas and realizes it for as long as it lives; then selects
// back the palette that was there before, realized the other way.
class TPaletteRealization {
 public:
  TPaletteRealization(TCanvas& canvas, HPALETTE palette, bool background,
                      TPaletteAfter after = TPaletteAfter::StaysSelected);
  ~TPaletteRealization();
  TPaletteRealization(const TPaletteRealization&) = delete;
  TPaletteRealization& operator=(const TPaletteRealization&) = delete;

  // How many entries the palette mapped.
  int Mapped() const { return mapped_; }

 private:
  TCanvas& canvas_;
  HPALETTE palette_;
  HPALETTE previous_;
  bool background_;
  TPaletteAfter after_;
  int mapped_;
};

}  // namespace gdi
