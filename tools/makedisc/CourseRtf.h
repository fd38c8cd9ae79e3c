#pragma once
// The course's rich texts as RTF documents: what the memo fields of the question,
// solution, tutorial and instruction tables hold, and the prebuilt printouts that the
// tutorial table keeps under its reserved numbers.

#include <string>

#include "tools/makedisc/CourseContent.h"

namespace makedisc {

std::string QuestionRtf(const Question& question);
std::string SolutionRtf(const Question& question);
std::string TutorialRtf(const Tutorial& tutorial);
std::string InstructionRtf(const Instruction& instruction);

// Printouts; chapter and lesson count from 1.
std::string ContentsPrintout();
std::string TutorialPrintout(int chapter, int lesson);
std::string QuestionPrintout(int chapter, int lesson, bool withSolutions);

}  // namespace makedisc
