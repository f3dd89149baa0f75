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

// Writes `value` as `width` decimal digits, zero-padded: a dump formats thousands of times and
// dates, for which QString::arg and QDate::toString cost ten times as much.
void PutDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
}

// A name's entry in a map built once: a load looks up a name for every direction and output.
std::optional<int> Find(const QHash<QString, int>& map, const QString& name) {
    const auto found = map.constFind(name);
    return found == map.cend() ? std::nullopt : std::optional<int>(*found);
}

}  // namespace

QString FormatName() { return QStringLiteral("zmr3-project"); }

QString TypeName(const TTrendGroup& direction) { return direction.TypeName(); }

std::optional<int> KindOfTypeName(const QString& name) {
    static const QHash<QString, int> kindOfName = [] {
        QHash<QString, int> map;
        for (const auto& [kind, typeName] : kTypes) map.insert(QString::fromUtf8(typeName), kind);
        return map;
    }();
    return Find(kindOfName, name);
}

std::optional<int> SlotOfLetter(const QString& letter) {
    static const QHash<QString, int> slotOfLetter = [] {
        QHash<QString, int> map;
        for (int slot = 0; slot < kLampSlotCount; ++slot)
            map.insert(ZMRTypes::SlotLetter(slot), slot);
        return map;
    }();
    return Find(slotOfLetter, letter);
}

QString JMCycleName() { return QStringLiteral("ЖМ"); }
QString OSCycleName() { return QStringLiteral("ОС"); }

QJsonValue TimeValue(double time) {
    const int minute = OleDateTime::MinuteOfDay(time);
    if (MinuteTime(minute) != time) return time;
    char text[] = "HH:MM";
    PutDigits(text, minute / 60, 2);
    PutDigits(text + 3, minute % 60, 2);
    return QString::fromLatin1(text, sizeof text - 1);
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
    const QDate day = OleDateTime::ToDate(date);
    if (!day.isValid()) return {};
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);  // years 100 to 9999, the range of OLE dates
    char text[] = "YYYY-MM-DD";
    PutDigits(text, year, 4);
    PutDigits(text + 5, month, 2);
    PutDigits(text + 8, dayOfMonth, 2);
    return QString::fromLatin1(text, sizeof text - 1);
}

std::optional<double> DateFromText(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    return OleDateTime::FromDate(date);
}

TSignalNames::TSignalNames(const TProject& project) {
    // One walk over the directions: walking by row would walk them again for every row.
    const TDirectionList& directions = project.Directions();
    for (int d = 0; d < directions.Count(); ++d) {
        const TTrendGroup& direction = *directions[d];
        const int visible = direction.VisibleCount();
        for (int s = 0; s < visible; ++s) {
            TTrend* signal = direction.VisibleSignal(s);
            if (signal == nullptr) continue;
            rows_.push_back(signal);
            // The name TDirectionList::RowName gives the row, without walking the rows for it.
            Add(signal, QString::number(d + 1) + ZMRTypes::ShortName(signal->Kind()));
        }
        for (int s = 0; s < direction.SignalCount(); ++s)
            if (TTrend* signal = direction.Signals(s); !signal->IsVisible())
                Add(signal, QString::number(d + 1) + QStringLiteral("стоп"));
    }
}

void TSignalNames::Add(TTrend* signal, const QString& name) {
    signals_.insert(name, signal);
    names_.insert(signal, name);
}

}  // namespace TextFormNames
