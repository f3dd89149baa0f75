// Day, week and year plan records of the flash image.
#include "FlashFixtures.h"
#include "ImageReader.h"
#include "model/OleDateTime.h"

#include <gtest/gtest.h>
#include <QTime>

namespace {

double At(int hour, int minute) {
    // The time of day as the fraction of a day that OLE dates use.
    return OleDateTime::FromTime(QTime(hour, minute));
}

// The smallest project with two cycles, a second day plan, a second week plan and a second
// year plan entry.
class PlanRecordsTest : public ::testing::Test {
protected:
    PlanRecordsTest() {
        MakeSmallestProject(project_);
        project_.NewCycle();
        second_ = project_.NewCycle();
        TPlans& plans = project_.Plans();
        day_ = plans.NewDayPlan(project_.Cycles().OSCycle());
        week_ = plans.NewWeekPlan();
        plans.YearPlan().AddEntryAfter(0)->SetWeekPlan(week_);
    }
    // Two cycles make the phase record 23 bytes long: the plans begin at 103.
    int DayPlanRecord(int index) const { return 103 + 6 * index; }

    TProject project_;
    TCycle* second_;
    TDayPlan* day_;
    TWeekPlan* week_;
};

// DayPlanRecord holds only while each earlier day plan has one entry of 6 bytes, so day_ at index
// 1 begins at 109.
TEST_F(PlanRecordsTest, DayPlanEntriesHoldHourMinuteAndCycle) {
    TDayPlanItem& offAtHalfPastSeven = *day_->AddEntryAfter(0);
    offAtHalfPastSeven.SetTime(At(7, 30));
    offAtHalfPastSeven.SetEnabled(false);
    offAtHalfPastSeven.SetCycle(second_);
    TDayPlanItem& jm = *day_->AddEntryAfter(1);
    // A tenth of a millisecond before 13:00 is 13:00, never 12:59.
    jm.SetTime(At(12, 59) + (59.9999 / 86400.0));
    jm.SetCycle(&project_.Cycles().JMCycle());
    TDayPlanItem& last = *day_->AddEntryAfter(2);
    last.SetTime(At(23, 59) + (59.9999 / 86400.0));
    last.SetCycle(project_.Cycles().Cycles(0));

    const QByteArray image = Build(project_);
    const int record = DayPlanRecord(1);
    // 1 + 4 × 3 + 2 = 15 bytes for four entries.
    EXPECT_EQ(U8At(image, record), 15);
    // The times are written in BCD. The disabled 7:30 entry carries 0x25 in place of its hour. The
    // cycle bytes are 02 for second_, FE for the JM cycle and 01 for Cycles(0).
    EXPECT_EQ(image.mid(record + 1, 12).toHex(' '),
              FromHex("00 00 FF 25 30 02 13 00 FE 23 59 01").toHex(' '));
    EXPECT_TRUE(ChecksumHolds(image, record, 15));
}

TEST_F(PlanRecordsTest, WeekPlanEntriesPointAtTheirDayPlanRecords) {
    week_->AddEntryAfter(0)->SetDayPlan(day_);
    week_->Entries(1)->SetDay(4);
    const QByteArray image = Build(project_);
    const int weekRecords = DayPlanRecord(2);
    // The first week plan is its length 6, day 0, the day plan at 0x67 = 103, and the checksum 6 +
    // 0x67 = 0x6D.
    EXPECT_EQ(image.mid(weekRecords, 6).toHex(' '), FromHex("06 00 67 00 6D 00").toHex(' '));
    const int second = weekRecords + 6;
    EXPECT_EQ(U8At(image, second), 9);
    // 1 + 2 × 3 + 2 = 9 bytes. Day 0 points at 103, and day 4 points at 0x6D = 109, the record of
    // day_.
    EXPECT_EQ(image.mid(second + 1, 6).toHex(' '), FromHex("00 67 00 04 6D 00").toHex(' '));
    EXPECT_TRUE(ChecksumHolds(image, second, 9));
}

TEST_F(PlanRecordsTest, YearPlanEntriesHoldMonthAndDayOfTheirDate) {
    TYearPlanItem& leapDay = *project_.Plans().YearPlan().Entries(1);
    // Only the month and day are written, 02 and 1D, so the year and the 0.75 day of time are
    // dropped.
    leapDay.SetDate(OleDateTime::FromDate(QDate(2000, 2, 29)) + 0.75);
    const QByteArray image = Build(project_);
    const int weekRecords = DayPlanRecord(2);
    const int year = U16At(image, 7);
    // Both week plans have one entry, so 115 + 6 + 6 = 127.
    EXPECT_EQ(year, weekRecords + 12);
    // 1 + 2 × 4 + 2 = 11 bytes for two entries.
    EXPECT_EQ(U8At(image, year), 11);
    EXPECT_EQ(image.mid(year + 1, 8).toHex(' '), (FromHex("01 01") + char(weekRecords) + '\0' +
                                                  FromHex("02 1D") + char(weekRecords + 6) + '\0')
                                                     .toHex(' '));
    EXPECT_TRUE(ChecksumHolds(image, year, 11));
}

}  // namespace
