#include "platform/xbase/Value.h"

#include <cstdio>

namespace xbase {

std::int32_t JulianFromYmd(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

std::int32_t JulianFromDbfText(const std::string& text) {
  if (text.size() != 8) return 0;
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < widths[p]; ++i, ++at) {
      if (text[at] < '0' || text[at] > '9') return 0;
      parts[p] = parts[p] * 10 + (text[at] - '0');
    }
  }
  return JulianFromYmd(parts[0], parts[1], parts[2]);
}

std::string DbfTextFromJulian(std::int32_t day) {
  if (day <= 0) return std::string(8, ' ');
  const int a = day + 32044;
  const int b = (4 * a + 3) / 146097;
  const int c = a - 146097 * b / 4;
  const int d = (4 * c + 3) / 1461;
  const int e = c - 1461 * d / 4;
  const int m = (5 * e + 2) / 153;
  const int dd = e - (153 * m + 2) / 5 + 1;
  const int mm = m + 3 - 12 * (m / 10);
  const int yy = 100 * b + d - 4800 + m / 10;
  char out[40];
  std::snprintf(out, sizeof out, "%04d%02d%02d", yy, mm, dd);
  return out;
}

}  // namespace xbase
