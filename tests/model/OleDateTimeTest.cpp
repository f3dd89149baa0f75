/*
 * Tests the OleDateTime conversions between a day-count double and QDate/QTime. The whole part
 * counts days from 1899-12-30, and the fraction is the time of day, also for negative values. The
 * tests check that times round-trip to the millisecond and that repeated hour and minute sums land
 * on their minute. They also check that values just under midnight stay in their day, and that
 * NaN, infinity and out-of-range numbers give an invalid date and millisecond 0.
 */
#include "model/OleDateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace OleDateTime;

TEST(OleDateTime, DayNumbersCountFromThe30thOfDecember1899) {
    struct Case {
        double value;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {0.0, QDate(1899, 12, 30), QTime(0, 0)},
        {1.0, QDate(1899, 12, 31), QTime(0, 0)},
        {36526.0, QDate(2000, 1, 1), QTime(0, 0)},
        {36891.5, QDate(2000, 12, 31), QTime(12, 0)},
        {36585.25, QDate(2000, 2, 29), QTime(6, 0)},
        // Before the epoch the fraction is still the time of day.
        {-1.25, QDate(1899, 12, 29), QTime(6, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDate(c.value), c.date) << c.value;
        EXPECT_EQ(ToTime(c.value), c.time) << c.value;
        // FromDate must equal the whole-day part and FromTime the fraction, so -1.25 splits into
        // -1 and 0.25, not -2 and 0.75.
        EXPECT_EQ(FromDate(c.date), WholeDays(c.value)) << c.value;
        EXPECT_DOUBLE_EQ(FromTime(c.time), TimeOfDay(c.value)) << c.value;
    }
}

TEST(OleDateTime, TimesRoundTripToTheMillisecond) {
    for (const QTime time :
         {QTime(0, 0), QTime(0, 1), QTime(12, 34, 56, 789), QTime(23, 59), QTime(23, 59, 59, 999)})
        EXPECT_EQ(ToTime(FromTime(time)), time) << time.toString().toStdString();
}

TEST(OleDateTime, SumsOfHoursAndMinutesLandOnTheirMinute) {
    // 23:58 reached the way entries are added: hour by hour, then minute by minute.
    double time = 0;
    for (int hour = 0; hour < 23; ++hour) time += kOneHour;
    for (int minute = 0; minute < 58; ++minute) time += kOneMinute;
    // 23 hour steps and 58 minute steps build up floating error, yet MinuteOfDay gives 1438 and
    // ToTime 23:58, because the value is rounded to the millisecond first.
    EXPECT_EQ(MinuteOfDay(time), 23 * 60 + 58);
    EXPECT_EQ(ToTime(time), QTime(23, 58));

    double minutes = 0;
    for (int minute = 0; minute < 1439; ++minute) minutes += kOneMinute;
    EXPECT_EQ(MinuteOfDay(minutes), 1439);
}

TEST(OleDateTime, TimeJustBeforeMidnightStaysInItsDay) {
    const double almostMidnight = 1.0 - 1e-12;
    // 1 - 1e-12 is far less than half a millisecond short of 1.0, yet it gives the day's last
    // millisecond, 86399999, rather than wrapping to 0.
    EXPECT_EQ(MSecOfDay(almostMidnight), kMSecsPerDay - 1);
    EXPECT_EQ(MinuteOfDay(almostMidnight), 1439);
    // The day part is ignored, so the same fraction a day later gives the same minute.
    EXPECT_EQ(MinuteOfDay(1.0 + almostMidnight), 1439);
    // Half a millisecond either side of a minute decides it.
    EXPECT_EQ(MinuteOfDay(kOneMinute - 0.4 / kMSecsPerDay), 1);
    EXPECT_EQ(MinuteOfDay(kOneMinute - 0.6 / kMSecsPerDay), 0);
}

TEST(OleDateTime, NumbersWithoutADateGiveNeitherDateNorTime) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), 1e300, -1e7}) {
        EXPECT_FALSE(ToDate(value).isValid()) << value;
        // Values that are not dates give millisecond 0 rather than a wrapped time.
        EXPECT_EQ(MSecOfDay(value), 0) << value;
    }
    // 2958465.5 still converts and reaches 9999-12-31.
    EXPECT_EQ(ToDate(2958465.5), QDate(9999, 12, 31));
    // Null QDate and QTime both map to 0.0.
    EXPECT_EQ(FromDate(QDate()), 0.0);
    EXPECT_EQ(FromTime(QTime()), 0.0);
}

}  // namespace
