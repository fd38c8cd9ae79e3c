#pragma once
// What the course suites share: a display of a chosen colour depth, and the program's
// palette globals put back after each test.
#include <gtest/gtest.h>

#include "platform/vcl/Screen.h"
#include "startup/ColorDepth.h"
#include "startup/ProgPalette.h"

// Sets the display's bits per pixel for one test and forgets the cached colour class.
class DisplayDepth {
 public:
  explicit DisplayDepth(int bitsPerPixel) {
    vcl::ScreenFacts facts = vcl::Screen().Facts();
    facts.BitsPerPixel = bitsPerPixel;
    facts.Planes = 1;
    vcl::Screen().SetFacts(facts);
    ColorDepthClass = 0;
  }
  ~DisplayDepth() {
    vcl::Screen().ResetFacts();
    ColorDepthClass = 0;
  }
};

// Keeps the palette unit's state as it was before the test.
class PaletteState {
 public:
  PaletteState()
      : first_(FirstSystemColors), last_(LastSystemColors), captured_(PaletteCaptured),
        entries_(ProgramColorEntries), table_(ColorTable) {}
  ~PaletteState() {
    FirstSystemColors = first_;
    LastSystemColors = last_;
    PaletteCaptured = captured_;
    ProgramColorEntries = entries_;
    ColorTable = table_;
  }

 private:
  decltype(FirstSystemColors) first_;
  decltype(LastSystemColors) last_;
  bool captured_;
  decltype(ProgramColorEntries) entries_;
  TColorTable table_;
};
