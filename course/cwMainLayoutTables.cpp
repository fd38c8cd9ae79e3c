/*
 * Holds the menu label colours and lesson-page font records, plus the small lookups over the
 * header's constant tables. RegisterMenuColors hands over the addresses of the changeable colours,
 * so code that reads a record afterwards gets whatever value was last stored there. The functions
 * index by resolution class without a range check, so callers must pass 0, 1 or 2.
 */
#include "course/cwMainLayoutTables.h"

#include "startup/ProgPalette.h"

namespace layout {

using namespace gdi;

// Not const, because RegisterMenuColors gives out pointers to these colours. A negative height
// asks for character height instead of cell height.
ByClass<TFontRecord> AnswerFonts = {{{-31, clBlue, true}, {-37, clBlue, true}, {-37, clBlue, true}}};
ByClass<TFontRecord> TrueFalseFonts = {{{-25, clBlue, true}, {-32, clBlue, true}, {-32, clBlue, true}}};
const ByClass<TFontRecord> PrevNextFonts = {{{-13, clBlack, true}, {-15, clBlack, true}, {-15, clBlack, true}}};
const ByClass<TFontRecord> VideoFonts = {{{-13, clBlack, false}, {-15, clBlack, true}, {-15, clBlack, true}}};
const ByClass<TFontRecord> PageButtonFonts = {{{-13, clBlack, true}, {-15, clBlack, true}, {-15, clBlack, true}}};
const ByClass<TFontRecord> ExitFonts = {{{-13, clBlack, true}, {-15, clBlack, true}, {-15, clBlack, true}}};

TLabelColors ChapterLabelNormal = {clAqua, clBlue};
TLabelColors ChapterLabelSelected = {clYellow, clTeal};
TLabelColors LessonLabelNormal = {clLime, clGreen};
TLabelColors LessonLabelSelected = {clYellow, clTeal};
TLabelColors ChapterNameLabelColors = {clYellow, clTeal};
const TLabelColors ReturnLabelColors = {clAqua, clBlue};

int LabelHeight(int row, int resolutionClass) {
  // Row 2 with class 1 gives index 7, which is -23.
  return LabelHeightTable[static_cast<std::size_t>(row * 3 + resolutionClass)];
}

TBounds TrueButtonBounds(int resolutionClass) {
  const TBounds a = AnswerButtonRects[0][resolutionClass];
  const TBounds b = AnswerButtonRects[1][resolutionClass];
  // Covers A and B, 4 pixels in from their outer edges. In class 0 that is left 84 + 4 = 88 and
  // width 126 + 36 - 84 - 8 = 70.
  return {a.Left + 4, a.Top, b.Left + b.Width - a.Left - 8, a.Height};
}

TBounds FalseButtonBounds(int resolutionClass) {
  const TBounds a = AnswerButtonRects[0][resolutionClass];
  const TBounds c = AnswerButtonRects[2][resolutionClass];
  // C and D are spaced like A and B, so the same width fits: class 0 runs from 172 to 242, inside
  // 168 to 246.
  return {c.Left + 4, a.Top, TrueButtonBounds(resolutionClass).Width, a.Height};
}

int InColorSet(int picture, bool deepColor) { return picture + (deepColor ? DeepColorPictureOffset : 0); }

// Base 201 in class 2 with k = 3 gives 224.
int ButtonPicture(int base, int resolutionClass, int k) { return base + 10 * resolutionClass + k; }

void RegisterMenuColors() {
  // Static, so the pointer arrays outlive the call. The const records have no slot here and keep
  // their colours.
  static TColor* const buttonFonts[] = {&AnswerFonts[0].Color,    &AnswerFonts[1].Color,
                                        &AnswerFonts[2].Color,    &TrueFalseFonts[0].Color,
                                        &TrueFalseFonts[1].Color, &TrueFalseFonts[2].Color};
  static TColor* const labels[] = {
      &ChapterLabelNormal.Text,   &ChapterLabelNormal.Stretch,   &ChapterLabelSelected.Text,
      &ChapterLabelSelected.Stretch, &LessonLabelNormal.Text,    &LessonLabelNormal.Stretch,
      &LessonLabelSelected.Text,  &LessonLabelSelected.Stretch, &ChapterNameLabelColors.Text,
      &ChapterNameLabelColors.Stretch,
  };
  SetMenuColorSlots({buttonFonts, labels});
}

}  // namespace layout
