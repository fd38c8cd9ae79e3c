#include <gtest/gtest.h>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Palette.h"

using namespace gdi;

TEST(Colors, SystemColoursTakeTheClassicScheme) {
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
  EXPECT_EQ(ColorToRGB(clBtnHighlight), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(clBtnText), clBlack);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clGrayText), RGB(128, 128, 128));
  EXPECT_EQ(ColorToRGB(clOlive), RGB(128, 128, 0));
  EXPECT_EQ(ToQRgb(clBlue), qRgb(0, 0, 255));
  EXPECT_EQ(FromQRgb(qRgb(1, 2, 3)), RGB(1, 2, 3));
}

TEST(Palette, LogicalPaletteKeepsItsEntries) {
  TLogPalette description;
  description.palPalEntry = {{255, 0, 0, PC_NOCOLLAPSE}, {0, 0, 250, 0}};
  const auto palette = CreatePalette(description);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->Version(), 0x300);
  EXPECT_EQ(palette->Size(), 2);
  EXPECT_EQ(palette->Entry(0).peFlags, PC_NOCOLLAPSE);
  EXPECT_EQ(palette->GetNearestPaletteIndex(clBlue), 1);
  TPaletteEntry out[4];
  EXPECT_EQ(palette->GetPaletteEntries(1, 4, out), 1);
  EXPECT_EQ(out[0].peBlue, 250);
  EXPECT_FALSE(CreatePalette(TLogPalette{}));
}

TEST(Palette, SystemPaletteHoldsTheTwentyStaticColours) {
  SystemPalette().Reset();
  TCanvas screen(nullptr, 8);
  TPaletteEntry entries[256];
  ASSERT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries), 256);
  EXPECT_EQ(entries[0], (TPaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(entries[1], (TPaletteEntry{128, 0, 0, 0}));
  EXPECT_EQ(entries[7], (TPaletteEntry{192, 192, 192, 0}));
  EXPECT_EQ(entries[248], (TPaletteEntry{128, 128, 128, 0}));
  EXPECT_EQ(entries[249], (TPaletteEntry{255, 0, 0, 0}));
  EXPECT_EQ(entries[255], (TPaletteEntry{255, 255, 255, 0}));
  TCanvas trueColour(nullptr, 24);
  EXPECT_EQ(GetSystemPaletteEntries(trueColour, 0, 256, entries), 0);
}

TEST(Palette, RealisingMapsFreeEntriesOnlyOnAPaletteDevice) {
  SystemPalette().Reset();
  TLogPalette description;
  description.palPalEntry = {{0, 0, 0, 0}, {1, 2, 3, PC_NOCOLLAPSE}, {4, 5, 6, 0}, {255, 255, 255, PC_NOCOLLAPSE}};
  const auto palette = CreatePalette(description);

  TCanvas trueColour(nullptr, 32);
  EXPECT_EQ(SelectPalette(trueColour, palette.get(), false), nullptr);
  EXPECT_EQ(RealizePalette(trueColour), 0);
  EXPECT_EQ(SystemPalette().Entry(10), TPaletteEntry{});

  TCanvas screen(nullptr, 8);
  SelectPalette(screen, palette.get(), false);
  // Black collapses onto the static black; the no-collapse white takes a free entry.
  EXPECT_EQ(RealizePalette(screen), 3);
  EXPECT_EQ(SystemPalette().Entry(10), (TPaletteEntry{1, 2, 3, PC_NOCOLLAPSE}));
  EXPECT_EQ(SystemPalette().Entry(11), (TPaletteEntry{4, 5, 6, 0}));
  EXPECT_EQ(SystemPalette().Entry(12), (TPaletteEntry{255, 255, 255, PC_NOCOLLAPSE}));
  EXPECT_EQ(SelectPalette(screen, nullptr, false), palette.get());
  SystemPalette().Reset();
}

TEST(Palette, ARealizationForAWhilePutsTheCanvasesOwnPaletteBackTheOtherWay) {
  SystemPalette().Reset();
  TLogPalette own, borrowed;
  own.palPalEntry = {{1, 2, 3, PC_NOCOLLAPSE}};
  borrowed.palPalEntry = {{7, 8, 9, PC_NOCOLLAPSE}, {10, 11, 12, PC_NOCOLLAPSE}};
  const auto ownPalette = CreatePalette(own);
  const auto borrowedPalette = CreatePalette(borrowed);
  TCanvas screen(nullptr, 8);
  SelectPalette(screen, ownPalette.get(), false);
  {
    const TPaletteRealization realization(screen, borrowedPalette.get(), false);
    EXPECT_EQ(realization.Mapped(), 2);
    EXPECT_EQ(screen.SelectedPalette(), borrowedPalette.get());
    EXPECT_EQ(SystemPalette().Entry(10), (TPaletteEntry{7, 8, 9, PC_NOCOLLAPSE}));
  }
  // Back in the background: the borrowed colours stay, the own one fills the next entry.
  EXPECT_EQ(screen.SelectedPalette(), ownPalette.get());
  EXPECT_TRUE(screen.PaletteBackground());
  EXPECT_EQ(SystemPalette().Entry(10), (TPaletteEntry{7, 8, 9, PC_NOCOLLAPSE}));
  EXPECT_EQ(SystemPalette().Entry(12), (TPaletteEntry{1, 2, 3, PC_NOCOLLAPSE}));

  // With nothing selected before, the palette stays selected.
  TCanvas empty(nullptr, 8);
  { const TPaletteRealization realization(empty, ownPalette.get(), true); }
  EXPECT_EQ(empty.SelectedPalette(), ownPalette.get());
  // Unless it is to be deselected: then the canvas is left with none.
  TCanvas window(nullptr, 8);
  { const TPaletteRealization realization(window, borrowedPalette.get(), false, TPaletteAfter::Deselected); }
  EXPECT_EQ(window.SelectedPalette(), nullptr);
}
