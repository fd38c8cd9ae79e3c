#pragma once
// The chapter titles and chapter introduction videos of the course this build plays.
// The course disc's maker writes the same texts, so the menus and the disc agree.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 5> ChapterTitles = {
    "Static Charges",           "Ohm's Law and Simple Circuits",
    "Power, Energy and Heat",   "Magnetic Fields Around Wires",
    "Induction and Generators",
};

inline constexpr std::array<std::string_view, 5> ChapterVideoNames = {
    "D3C1int", "D3C2int", "D3C3int", "D3C4int", "D3C5int",
};
