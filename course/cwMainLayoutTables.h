#pragma once
// The main window's layout tables: every size, place, font height, gap and picture
// number of the three resolution classes (0 = 640 x 480, 1 = 800 x 600,
// 2 = 1024 x 768), and the label colours of the menus. Nothing is scaled: each class
// has its own values. The code that applies them is in cwMainLayout.cpp.
#include <array>
#include <cstdint>

#include "platform/gdi/Colors.h"

namespace layout {

template <class T>
using ByClass = std::array<T, 3>;

struct TSize {
  int Width;
  int Height;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TBounds {
  int Left;
  int Top;
  int Width;
  int Height;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

// A font record of the lesson pages: height, colour, bold or not.
struct TFontRecord {
  int Height;
  gdi::TColor Color;
  bool Bold;
};

inline constexpr ByClass<TSize> WindowSizes = {{{640, 480}, {800, 600}, {1024, 768}}};

// Chapter menu.
inline constexpr ByClass<int> ChapterLabelFontHeights = {-33, -42, -51};
inline constexpr ByClass<int> ChapterButtonLabelGaps = {12, 14, 17};

// Lessons panel.
inline constexpr ByClass<TSize> LessonsPanelInnerSizes = {{{450, 307}, {562, 391}, {719, 509}}};
inline constexpr ByClass<int> LessonsPanelSpacings = {2, 4, 6};
inline constexpr ByClass<int> LessonsPanelBottomMargins = {2, 4, 6};
inline constexpr ByClass<int> LessonsButtonLabelGaps = {6, 8, 10};
inline constexpr ByClass<TBounds> ChapterNameLabelRects = {{{3, 2, 439, 31}, {3, 3, 552, 37}, {3, 4, 709, 45}}};
inline constexpr ByClass<int> ReturnLabelFontHeights = {-19, -22, -25};
// The lessons panel's labels when they are created: the title, and through copies of
// its font the return label and the lesson labels.
inline constexpr ByClass<int> MenuLabelCreationHeights = {-19, -22, -25};

// Six rows of three, looked up as row x 3 + class: row 0 the lessons panel's title,
// rows 1-5 the lesson labels of chapters 1-5.
inline constexpr std::array<int, 18> LabelHeightTable = {
    -22, -27, -35,  //
    -22, -27, -34,  //
    -19, -23, -30,  //
    -18, -23, -28,  //
    -24, -29, -36,  //
    -18, -24, -31,
};
int LabelHeight(int row, int resolutionClass);

// Font records of the lesson pages. The colours of the answer and True/False records
// are refreshed at 256 colours (RemapMenuColors); the layout does not apply them.
extern ByClass<TFontRecord> AnswerFonts;
extern ByClass<TFontRecord> TrueFalseFonts;
extern const ByClass<TFontRecord> PrevNextFonts;
extern const ByClass<TFontRecord> VideoFonts;
extern const ByClass<TFontRecord> PageButtonFonts;
extern const ByClass<TFontRecord> ExitFonts;

// Rectangles of the lesson pages, relative to the page (to the page-button panel for
// the page buttons).
inline constexpr ByClass<TBounds> InstructionsPanelRects = {{{6, 52, 557, 49}, {82, 78, 557, 49}, {163, 154, 557, 49}}};
inline constexpr ByClass<TBounds> QuestionPanelRects = {{{6, 111, 557, 282}, {51, 159, 619, 313}, {70, 228, 743, 375}}};
inline constexpr ByClass<TBounds> TextPageRects = {{{6, 52, 557, 381}, {51, 90, 619, 449}, {70, 154, 743, 539}}};
inline constexpr ByClass<TBounds> PageButtonPanelRects = {{{147, 8, 274, 36}, {201, 25, 319, 40}, {282, 57, 319, 40}}};
inline constexpr ByClass<TBounds> LedRects = {{{449, 8, 178, 36}, {573, 25, 193, 40}, {751, 57, 193, 40}}};
// By page: Question, Solution, Tutorial.
inline constexpr std::array<ByClass<TBounds>, 3> PageButtonRects = {{
    {{{6, 6, 83, 24}, {7, 7, 97, 26}, {7, 7, 97, 26}}},
    {{{95, 6, 83, 24}, {111, 7, 97, 26}, {111, 7, 97, 26}}},
    {{{184, 6, 83, 24}, {215, 7, 97, 26}, {215, 7, 97, 26}}},
}};
inline constexpr ByClass<TBounds> InstructionsButtonRects = {{{570, 52, 57, 49}, {695, 78, 71, 49}, {875, 154, 71, 49}}};
// By video kind: chapter, lesson, tutorial.
inline constexpr std::array<ByClass<TBounds>, 3> VideoButtonRects = {{
    {{{570, 111, 57, 61}, {695, 159, 71, 69}, {875, 228, 71, 69}}},
    {{{570, 176, 57, 61}, {695, 233, 71, 69}, {875, 302, 71, 69}}},
    {{{570, 241, 57, 61}, {695, 307, 71, 69}, {875, 376, 71, 69}}},
}};
inline constexpr ByClass<TBounds> ExitButtonRects = {{{570, 332, 57, 61}, {695, 403, 71, 69}, {875, 534, 71, 69}}};
// By letter: A, B, C, D.
inline constexpr std::array<ByClass<TBounds>, 4> AnswerButtonRects = {{
    {{{84, 404, 36, 36}, {104, 502, 46, 44}, {204, 648, 46, 44}}},
    {{{126, 404, 36, 36}, {156, 502, 46, 44}, {256, 648, 46, 44}}},
    {{{168, 404, 36, 36}, {208, 502, 46, 44}, {308, 648, 46, 44}}},
    {{{210, 404, 36, 36}, {260, 502, 46, 44}, {360, 648, 46, 44}}},
}};
inline constexpr ByClass<TBounds> PreviousButtonRects = {{{308, 404, 85, 36}, {373, 502, 99, 44}, {473, 648, 99, 44}}};
inline constexpr ByClass<TBounds> NextButtonRects = {{{400, 404, 85, 36}, {480, 502, 99, 44}, {580, 648, 99, 44}}};

// The True and False buttons, placed over the letter buttons of the class.
TBounds TrueButtonBounds(int resolutionClass);
TBounds FalseButtonBounds(int resolutionClass);

// Pictures of IMAGES.DBF. Backgrounds take 500 more above 256 colours; the button
// pictures (four each: up mask, up image, down mask, down image) add 10 per class.
inline constexpr int ChapterBackgroundPicture = 101;
inline constexpr int LessonsBackgroundPicture = 111;
inline constexpr int PageTilePicture = 141;
inline constexpr int ChapterButtonPictures = 201;
inline constexpr int LessonButtonPictures = 231;
inline constexpr int ReturnButtonPictures = 261;
inline constexpr int DeepColorPictureOffset = 500;
// A background picture's number in the colour set of the display.
int InColorSet(int picture, bool deepColor);
int ButtonPicture(int base, int resolutionClass, int k);

// The label colours of the menus (text, stretch). They are variables: at 256 colours
// RemapMenuColors passes them through the captured system colours.
struct TLabelColors {
  gdi::TColor Text;
  gdi::TColor Stretch;
};
extern TLabelColors ChapterLabelNormal, ChapterLabelSelected;
extern TLabelColors LessonLabelNormal, LessonLabelSelected;
extern TLabelColors ChapterNameLabelColors;
extern const TLabelColors ReturnLabelColors;

// Hands the colours above to the palette unit, which refreshes them at 256 colours.
void RegisterMenuColors();

}  // namespace layout
