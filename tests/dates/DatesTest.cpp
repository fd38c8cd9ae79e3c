#include <gtest/gtest.h>

#include <climits>

#include "platform/dates/Dates.h"

using namespace dates;

TEST(DayNumbers, CountFromFirstJanuary1600BothWays) {
  struct Case {
    int day, month, year;
    TStDate number;
  };
  for (const Case& c : {Case{1, 1, 1600, 0}, Case{1, 3, 1600, 60}, Case{1, 1, 2000, 146097},
                        Case{29, 2, 2000, 146097 + 59}, Case{31, 12, 1999, 146096}}) {
    EXPECT_EQ(DMYtoStDate(c.day, c.month, c.year), c.number) << c.day << "." << c.month;
    const DMY back = StDateToDMY(c.number);
    EXPECT_EQ(back.Day, c.day);
    EXPECT_EQ(back.Month, c.month);
    EXPECT_EQ(back.Year, c.year);
  }
}

TEST(DayNumbers, ImpossibleDatesAreBad) {
  EXPECT_EQ(DMYtoStDate(29, 2, 1900), BadDate);
  EXPECT_EQ(DMYtoStDate(31, 4, 2001), BadDate);
  EXPECT_EQ(DMYtoStDate(1, 13, 2001), BadDate);
  EXPECT_EQ(DMYtoStDate(31, 12, 1599), BadDate);
}

TEST(DayNumbers, TodayIsALaterDayThanTheProgramsYear) {
  EXPECT_GT(CurrentDate(), DMYtoStDate(1, 1, 2024));
}

TEST(DatePictures, ReportPicturesWithPacking) {
  const TStDate date = DMYtoStDate(5, 3, 2024);  // a Tuesday
  EXPECT_EQ(StDateToDateString("wwwwwwwww, nnnnnnnnn dd, yyyy", date, true),
            "Tuesday, March 05, 2024");
  EXPECT_EQ(StDateToDateString("mm/dd/yyyy", date, true), "03/05/2024");
  EXPECT_EQ(StDateToDateString("wwwwwwwww, nnnnnnnnn dd, yyyy", DMYtoStDate(1, 1, 2000), true),
            "Saturday, January 01, 2000");
}

TEST(DatePictures, NamesArePaddedToTheRunWithoutPacking) {
  const TStDate date = DMYtoStDate(5, 5, 2024);  // a Sunday in May
  EXPECT_EQ(StDateToDateString("wwwwwwwww|nnnnnnnnn|nnn", date, false),
            "Sunday   |May      |May");
  EXPECT_EQ(StDateToDateString("www nnn", DMYtoStDate(20, 9, 2023), false), "Wed Sep");
}

TEST(DatePictures, DamagedDayNumbersStillGiveText) {
  EXPECT_FALSE(StDateToDateString("mm/dd/yyyy", INT_MAX, true).empty());
  EXPECT_FALSE(StDateToDateString("wwwwwwwww, nnnnnnnnn", INT_MIN, true).empty());
}

TEST(TimePictures, TwelveHourClockWithPacking) {
  struct Case {
    int32_t seconds;
    const char* packed;
    const char* unpacked;
  };
  for (const Case& c : {Case{0, "12:00 AM", "12:00 AM"}, Case{9 * 3600 + 5 * 60, "9:05 AM", " 9:05 AM"},
                        Case{12 * 3600 + 30 * 60, "12:30 PM", "12:30 PM"},
                        Case{23 * 3600 + 59 * 60 + 59, "11:59 PM", "11:59 PM"}}) {
    EXPECT_EQ(TimeToTimeString("hh:mm tt", c.seconds, true), c.packed);
    EXPECT_EQ(TimeToTimeString("hh:mm tt", c.seconds, false), c.unpacked);
  }
  EXPECT_EQ(TimeToTimeString("hh:mm:ss", 21 * 3600 + 7 * 60 + 3, true), "21:07:03");
}
