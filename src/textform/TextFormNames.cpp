#include "textform/TextFormNames.h"

#include "model/OleDateTime.h"
#include "model/Project.h"

#include <array>
#include <cmath>
#include <utility>

namespace TextFormNames {

namespace {

// The signal kind each direction class is created from, under the class's own type name.
const std::array<std::pair<int, const char*>, 7> kTypes = {{
    {skTransport, "Транспортное"},
    {skWalkman, "Пешеходное"},
    {skWalkmanGB, "Пешеходное ЗМ"},
    {skArrow, "Стрелка"},
    {skArrowGB, "Стрелка ЗМ"},
    {skTramLeft, "Трамвай"},
    {skCall, "ТВП"},
}};

// The minute as the editor's time setter stores it.
double MinuteTime(int minute) { return minute * OleDateTime::kOneMinute; }

}  // namespace

QString FormatName() { return QStringLiteral("zmr3-project"); }

QString TypeName(const TTrendGroup& direction) { return direction.TypeName(); }

std::optional<int> KindOfTypeName(const QString& name) {
    for (const auto& [kind, typeName] : kTypes)
        if (name == QString::fromUtf8(typeName)) return kind;
    return std::nullopt;
}

std::optional<int> SlotOfLetter(const QString& letter) {
    for (int slot = 0; slot < kLampSlotCount; ++slot)
        if (letter == ZMRTypes::SlotLetter(slot)) return slot;
    return std::nullopt;
}

QString JMCycleName() { return QStringLiteral("ЖМ"); }
QString OSCycleName() { return QStringLiteral("ОС"); }

QJsonValue TimeValue(double time) {
    const int minute = OleDateTime::MinuteOfDay(time);
    if (MinuteTime(minute) == time)
        return QStringLiteral("%1:%2")
            .arg(minute / 60, 2, 10, QLatin1Char('0'))
            .arg(minute % 60, 2, 10, QLatin1Char('0'));
    return time;
}

std::optional<double> TimeFromValue(const QJsonValue& value) {
    if (value.isDouble()) {
        const double time = value.toDouble();
        if (std::isfinite(time) && time >= 0.0 && time < 1.0) return time;
        return std::nullopt;
    }
    const QTime time = QTime::fromString(value.toString(), QStringLiteral("HH:mm"));
    if (!time.isValid()) return std::nullopt;
    return MinuteTime(time.hour() * 60 + time.minute());
}

QString TimeText(double time) {
    const QTime shown = OleDateTime::ToTime(time);
    return shown.second() == 0 && shown.msec() == 0 ? shown.toString(QStringLiteral("HH:mm"))
                                                    : shown.toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString DateText(double date) {
    return OleDateTime::ToDate(date).toString(Qt::ISODate);
}

std::optional<double> DateFromText(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    return OleDateTime::FromDate(date);
}

TSignalNames::TSignalNames(const TProject& project) {
    const TDirectionList& directions = project.Directions();
    for (int row = 0; row < directions.RowCount(); ++row) {
        rows_.push_back(directions.SignalByRow(row));
        signals_.insert(directions.RowName(row), rows_.back());
    }
    for (int d = 0; d < directions.Count(); ++d)
        for (int s = 0; s < directions[d]->SignalCount(); ++s) {
            TTrend* signal = directions[d]->Signals(s);
            if (!signal->IsVisible()) signals_.insert(QStringLiteral("%1стоп").arg(d + 1), signal);
        }
    for (auto it = signals_.cbegin(); it != signals_.cend(); ++it) names_.insert(it.value(), it.key());
}

}  // namespace TextFormNames
