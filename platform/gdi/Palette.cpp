#include "platform/gdi/Palette.h"

#include <algorithm>
#include <limits>

#include "platform/gdi/Canvas.h"

namespace gdi {

namespace {

constexpr TPaletteEntry Entry(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 0};
}

constexpr std::array<TPaletteEntry, StaticColorsEach> FirstStatic = {
    Entry(0, 0, 0),       Entry(128, 0, 0),     Entry(0, 128, 0),     Entry(128, 128, 0),
    Entry(0, 0, 128),     Entry(128, 0, 128),   Entry(0, 128, 128),   Entry(192, 192, 192),
    Entry(192, 220, 192), Entry(166, 202, 240)};

constexpr std::array<TPaletteEntry, StaticColorsEach> LastStatic = {
    Entry(255, 251, 240), Entry(160, 160, 164), Entry(128, 128, 128), Entry(255, 0, 0),
    Entry(0, 255, 0),     Entry(255, 255, 0),   Entry(0, 0, 255),     Entry(255, 0, 255),
    Entry(0, 255, 255),   Entry(255, 255, 255)};

constexpr int FirstFree = StaticColorsEach;
constexpr int EndFree = SystemPaletteSize - StaticColorsEach;

bool SameColour(const TPaletteEntry& a, const TPaletteEntry& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

}  // namespace

TLogicalPalette::TLogicalPalette(const TLogPalette& description)
    : version_(description.palVersion), entries_(description.palPalEntry) {}

int TLogicalPalette::GetPaletteEntries(int start, int count, TPaletteEntry* out) const {
  if (start < 0 || count <= 0 || start >= Size()) return 0;
  const int n = std::min(count, Size() - start);
  std::copy_n(entries_.begin() + start, n, out);
  return n;
}

int TLogicalPalette::GetNearestPaletteIndex(TColor color) const {
  const TColor rgb = ColorToRGB(color);
  int best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < Size(); ++i) {
    const auto& e = entries_[static_cast<std::size_t>(i)];
    const long dr = e.peRed - GetRValue(rgb), dg = e.peGreen - GetGValue(rgb), db = e.peBlue - GetBValue(rgb);
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

std::unique_ptr<TLogicalPalette> CreatePalette(const TLogPalette& description) {
  if (description.palPalEntry.empty()) return nullptr;
  return std::make_unique<TLogicalPalette>(description);
}

TSystemPalette::TSystemPalette() { Reset(); }

void TSystemPalette::Reset() {
  entries_.fill(TPaletteEntry{});
  std::copy(FirstStatic.begin(), FirstStatic.end(), entries_.begin());
  std::copy(LastStatic.begin(), LastStatic.end(), entries_.begin() + EndFree);
  for (auto& e : entries_) e.peFlags = 0;
}

int TSystemPalette::Realize(const TLogicalPalette& palette, bool background) {
  if (!background) Reset();
  int next = FirstFree;
  // A background palette fills what the foreground one left free.
  while (background && next < EndFree && !(entries_[static_cast<std::size_t>(next)] == TPaletteEntry{})) ++next;
  int mapped = 0;
  for (int i = 0; i < palette.Size() && next < EndFree; ++i) {
    const TPaletteEntry& e = palette.Entry(i);
    const bool mayCollapse = !(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED));
    const auto end = entries_.begin() + next;
    if (mayCollapse && std::any_of(entries_.begin(), end, [&](const auto& s) { return SameColour(s, e); })) continue;
    if (mayCollapse && std::any_of(entries_.begin() + EndFree, entries_.end(),
                                   [&](const auto& s) { return SameColour(s, e); }))
      continue;
    entries_[static_cast<std::size_t>(next++)] = {e.peRed, e.peGreen, e.peBlue, e.peFlags};
    ++mapped;
  }
  return mapped;
}

TSystemPalette& SystemPalette() {
  static TSystemPalette palette;
  return palette;
}

int GetSystemPaletteEntries(const TCanvas& canvas, int start, int count, TPaletteEntry* out) {
  if (!canvas.IsPaletteDevice() || start < 0 || count <= 0 || start >= SystemPaletteSize) return 0;
  const int n = std::min(count, SystemPaletteSize - start);
  for (int i = 0; i < n; ++i) out[i] = SystemPalette().Entry(start + i);
  return n;
}

HPALETTE SelectPalette(TCanvas& canvas, HPALETTE palette, bool forceBackground) {
  canvas.SetPaletteBackground(forceBackground);
  return canvas.SelectPalette(palette);
}

int RealizePalette(TCanvas& canvas) {
  if (!canvas.IsPaletteDevice() || !canvas.SelectedPalette()) return 0;
  return SystemPalette().Realize(*canvas.SelectedPalette(), canvas.PaletteBackground());
}

TPaletteRealization::TPaletteRealization(TCanvas& canvas, HPALETTE palette, bool background, TPaletteAfter after)
    : canvas_(canvas), palette_(palette), previous_(SelectPalette(canvas, palette, background)),
      background_(background), after_(after), mapped_(RealizePalette(canvas)) {}

TPaletteRealization::~TPaletteRealization() {
  if (previous_ == palette_) return;
  if (!previous_ && after_ == TPaletteAfter::StaysSelected) return;
  SelectPalette(canvas_, previous_, !background_);
  RealizePalette(canvas_);
}

}  // namespace gdi
