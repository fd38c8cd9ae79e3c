#include "platform/dates/Dates.h"

#include <array>
#include <chrono>
#include <ctime>

namespace dates {
namespace {

using namespace std::chrono;

constexpr sys_days DayZero = sys_days{year{1600} / January / 1};

constexpr std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The run of equal characters starting at `at`.
size_t RunLength(std::string_view picture, size_t at) {
  size_t end = at;
  while (end < picture.size() && picture[end] == picture[at]) ++end;
  return end - at;
}

// A number in a field as wide as its picture run, filled with `fill`, its last digits
// kept when it is wider.
std::string Digits(int value, size_t width, char fill) {
  std::string text = std::to_string(value);
  if (text.size() > width) return text.substr(text.size() - width);
  return std::string(width - text.size(), fill) + text;
}

// A name cut to the run's length, padded with blanks to it unless packing.
std::string Name(std::string_view name, size_t width, bool pack) {
  std::string text(name.substr(0, width));
  if (!pack) text.resize(width, ' ');
  return text;
}

}  // namespace

TStDate DMYtoStDate(int day, int month, int yearNumber) {
  const year_month_day date{year{yearNumber}, std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  if (month < 1 || month > 12 || day < 1 || day > 31 || !date.ok()) return BadDate;
  const auto number = (sys_days{date} - DayZero).count();
  return number < 0 ? BadDate : static_cast<TStDate>(number);
}

DMY StDateToDMY(TStDate date) {
  const year_month_day ymd{DayZero + days{date}};
  return {static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(ymd.year())};
}

TStDate CurrentDate() {
  const std::tm local = LocalNow();
  return DMYtoStDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

int32_t CurrentTime() {
  const std::tm local = LocalNow();
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::string StDateToDateString(std::string_view picture, TStDate date, bool pack) {
  const DMY dmy = StDateToDMY(date);
  const weekday dayOfWeek{DayZero + days{date}};
  std::string text;
  for (size_t at = 0; at < picture.size();) {
    const size_t run = RunLength(picture, at);
    switch (picture[at]) {
      case 'd': text += Digits(dmy.Day, run, '0'); break;
      case 'm': text += Digits(dmy.Month, run, '0'); break;
      case 'y': text += Digits(dmy.Year, run, '0'); break;
      case 'n': text += Name(MonthNames[dmy.Month - 1], run, pack); break;
      case 'w': text += Name(WeekdayNames[dayOfWeek.c_encoding()], run, pack); break;
      default: text.append(picture.substr(at, run)); break;
    }
    at += run;
  }
  return text;
}

std::string TimeToTimeString(std::string_view picture, int32_t secondsOfDay, bool pack) {
  const bool twelveHour = picture.find("tt") != std::string_view::npos;
  const int hour = secondsOfDay / 3600 % 24;
  const int minute = secondsOfDay / 60 % 60;
  const int second = secondsOfDay % 60;
  std::string text;
  for (size_t at = 0; at < picture.size();) {
    const size_t run = RunLength(picture, at);
    switch (picture[at]) {
      case 'h':
        if (twelveHour) {
          const std::string hours = Digits(hour % 12 == 0 ? 12 : hour % 12, run, ' ');
          text += pack ? hours.substr(hours.find_first_not_of(' ')) : hours;
        } else {
          text += Digits(hour, run, '0');
        }
        break;
      case 'm': text += Digits(minute, run, '0'); break;
      case 's': text += Digits(second, run, '0'); break;
      case 't': text += std::string(hour < 12 ? "AM" : "PM").substr(0, run); break;
      default: text.append(picture.substr(at, run)); break;
    }
    at += run;
  }
  return text;
}

}  // namespace dates
