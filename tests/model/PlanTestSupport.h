#pragma once

#include "model/LinkedObjs.h"
#include "model/OleDateTime.h"

#include <QString>
#include <QTime>

// A time of day written "hh:mm", as a day-number fraction.
inline double At(const char* hhmm) {
    return OleDateTime::FromTime(QTime::fromString(QString::fromLatin1(hhmm), "hh:mm"));
}

// The time of day of a day-number fraction, written "hh:mm".
inline QString HhMm(double time) {
    return OleDateTime::ToTime(time).toString("hh:mm");
}

// The text of the error that action raises; empty when it raises none.
template <class Action>
QString LinkedObjError(Action&& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}
