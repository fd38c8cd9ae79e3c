#pragma once
// A value of the engine's expression language: the text, number, date or logical that
// a field, a key or a filter gives. Texts are the tables' own single-byte text.
#include <cstdint>
#include <string>

namespace xbase {

struct Value {
  enum class Kind { Nil, Char, Number, Date, Logical };
  Kind kind = Kind::Nil;
  std::string text;      // Char
  double number = 0;     // Number
  std::int32_t day = 0;  // Date: Julian day number, 0 for an empty date
  bool logical = false;  // Logical

  static Value Char(std::string s) { return {Kind::Char, std::move(s), 0, 0, false}; }
  static Value Number(double n) { return {Kind::Number, {}, n, 0, false}; }
  static Value Date(std::int32_t d) { return {Kind::Date, {}, 0, d, false}; }
  static Value Logical(bool b) { return {Kind::Logical, {}, 0, 0, b}; }
};

// Julian day numbers of the calendar dates the DBF writes as YYYYMMDD; 0 for none.
std::int32_t JulianFromYmd(int year, int month, int day);
std::int32_t JulianFromDbfText(const std::string& yyyymmdd);
std::string DbfTextFromJulian(std::int32_t day);

}  // namespace xbase
