#pragma once
// Dates as day numbers counted from 1 January 1600 (day 0) in the Gregorian calendar
// carried back, and their text through pictures.
//
// Date pictures: "dd" day, "mm" month, "yyyy" year (zero-filled digits), a run of "n"
// the month's name and a run of "w" the weekday's name, each padded with blanks to the
// run's length unless packing is on. Time pictures: "hh" hour, "mm" minute, "ss" second,
// "tt" AM or PM (with it the hour is on the 12-hour clock). Any other character stands.
#include <cstdint>
#include <string>
#include <string_view>

namespace dates {

using TStDate = int32_t;
inline constexpr TStDate BadDate = -1;

// The day number of a date; BadDate when the date does not exist or lies before 1600.
TStDate DMYtoStDate(int day, int month, int year);
struct DMY {
  int Day = 0;
  int Month = 0;
  int Year = 0;
};
DMY StDateToDMY(TStDate date);

// Today's local date from the system clock.
TStDate CurrentDate();
// Seconds since local midnight.
int32_t CurrentTime();

std::string StDateToDateString(std::string_view picture, TStDate date, bool pack);
std::string TimeToTimeString(std::string_view picture, int32_t secondsOfDay, bool pack);

}  // namespace dates
