#pragma once

#include <QDate>
#include <QTime>

// Plan times and dates are OLE Automation date numbers, kept as the project file stores them:
// whole days since 30 December 1899, the fraction being the time of day. Times are added to in
// double arithmetic (an hour is 1/24, a minute 1/1440), so they are compared only after rounding
// to the millisecond, never as raw doubles.
namespace OleDateTime {

constexpr double kOneHour = 1.0 / 24;
constexpr double kOneMinute = 1.0 / 1440;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
constexpr int kMSecsPerMinute = 60'000;
constexpr int kMSecsPerDay = 86'400'000;

// The date part: the whole days, towards zero (a negative number keeps its time as a positive
// fraction, so -1.25 is 29 December 1899, 06:00).
double WholeDays(double value);
// The time part as a fraction of a day, 0 <= fraction < 1.
double TimeOfDay(double value);

// The time of day rounded to the nearest millisecond. It never reaches midnight: a time a
// fraction of a millisecond before it stays 23:59:59.999 of the same day, so that an entry
// late in the day is never taken for the earliest. A number that is not finite gives 0.
int MSecOfDay(double value);
// The whole minute of the rounded time of day, 0 (00:00) to 1439 (23:59).
int MinuteOfDay(double value);

// The date of the whole-day part; an invalid date outside the OLE range (years 100 to 9999).
QDate ToDate(double value);
// Whole days; 0 (30 December 1899) for an invalid date.
double FromDate(const QDate& date);
// The rounded time of day.
QTime ToTime(double value);
// A fraction of a day; 0 for an invalid time.
double FromTime(const QTime& time);

}  // namespace OleDateTime
