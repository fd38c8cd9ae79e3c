// The lesson pages: walking the questions, the answer buttons, placing the texts,
// judging answers, the page buttons, videos, the spoken instruction and leaving.
#include <cmath>

#include "course/cwMain.h"
#include "platform/sysutils/SysUtils.h"
#include "startup/DiscLocator.h"

namespace {

// Measured heights from which a text gets 0, 1, 2, ... empty lines before it.
constexpr std::array<int, 6> QuestionLineBounds = {203, 185, 165, 128, 92, 55};
constexpr std::array<int, 9> SolutionLineBounds = {330, 294, 275, 238, 202, 165, 128, 92, 55};

template <std::size_t N>
int LinesFor(const std::array<int, N>& bounds, int h) {
  for (std::size_t n = 0; n < N; ++n) {
    if (h >= bounds[n]) return static_cast<int>(n);
  }
  return static_cast<int>(N);
}

}  // namespace

int MeasuredTextHeight(double inches, bool largeFonts, int resolutionClass) {
  static constexpr std::array<std::array<double, 3>, 2> Factors = {{{86.0, 70.0, 58.0}, {111.0, 90.0, 75.0}}};
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(inches * Factors[largeFonts ? 1 : 0][static_cast<std::size_t>(resolutionClass)]));
}

int QuestionSpaceLines(int h) { return LinesFor(QuestionLineBounds, h); }
int SolutionSpaceLines(int h) { return LinesFor(SolutionLineBounds, h); }

int RepairedChoiceCount(int choices) {
  if (choices == 1 || choices > 5) return 4;
  if (choices == 5 || choices < 0) return 0;
  return choices;
}

std::array<TAnswerButtonState, 6> AnswerButtonStates(int repairedChoices) {
  constexpr TAnswerButtonState On = {true, TButtonShow::Show};
  constexpr TAnswerButtonState Off = {false, TButtonShow::Hide};
  constexpr TAnswerButtonState Greyed = {false, TButtonShow::Keep};
  switch (repairedChoices) {
    case 2: return {On, On, Greyed, Greyed, Off, Off};
    case 3: return {On, On, On, Off, Off, Off};
    case 4: return {On, On, On, On, Off, Off};
    default: return {Off, Off, Off, Off, On, On};
  }
}

std::array<QString, 2> TrueFalseCaptions(char rightAnswer) {
  if (rightAnswer == 'T' || rightAnswer == 'F') return {"True", "False"};
  return {"Yes", "No"};
}

TMoveButtons MoveButtonsAfter(bool bof, bool eof) {
  if (bof) return {false, true};
  if (eof) return {true, false};
  return {true, true};
}

QString NumberText(std::int64_t number) { return QString::number(number).left(3); }

std::string VideoFileOf(const std::string& baseName) { return VideoFolder + baseName + ".SMK"; }

bool VideoExists(const std::string& baseName) {
  return !baseName.empty() && sysutils::FileExists(VideoFileOf(baseName));
}
