/*
 * Converts OLE date numbers to and from Qt dates and times around the 30 December 1899 epoch. A
 * value splits into truncated whole days and the absolute fraction; times round to the
 * millisecond.
 */
#include "model/OleDateTime.h"

#include <algorithm>
#include <cmath>

namespace OleDateTime {

namespace {

// Day numbers of 1 January 100 and 31 December 9999, the range of OLE dates.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;

QDate Epoch() {
    return QDate(1899, 12, 30);
}

}  // namespace

double WholeDays(double value) {
    return std::trunc(value);
}

double TimeOfDay(double value) {
    // fabs makes a negative value's fraction positive: -1.25 gives 0.25.
    return std::fabs(value - std::trunc(value));
}

int MSecOfDay(double value) {
    const double fraction = TimeOfDay(value);
    if (!std::isfinite(fraction)) return 0;
    const int msecs = static_cast<int>(std::round(fraction * kMSecsPerDay));
    // A fraction just under one day rounds to 86400000 and is clamped to 86399999.
    return std::min(msecs, kMSecsPerDay - 1);
}

int MinuteOfDay(double value) {
    return MSecOfDay(value) / kMSecsPerMinute;
}

QDate ToDate(double value) {
    const double days = WholeDays(value);
    // The negated test also rejects NaN.
    if (!(days >= kFirstDay && days <= kLastDay)) return {};
    return Epoch().addDays(static_cast<qint64>(days));
}

double FromDate(const QDate& date) {
    return date.isValid() ? static_cast<double>(Epoch().daysTo(date)) : 0.0;
}

QTime ToTime(double value) {
    return QTime::fromMSecsSinceStartOfDay(MSecOfDay(value));
}

double FromTime(const QTime& time) {
    return time.isValid() ? static_cast<double>(time.msecsSinceStartOfDay()) / kMSecsPerDay : 0.0;
}

}  // namespace OleDateTime
