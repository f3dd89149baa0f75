#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <vector>

class TProject;
class TTrend;
class TTrendGroup;

// The words the text form names things by, shared by dumping, loading and comparing.
namespace TextFormNames {

// The version of the text form; a loader refuses a newer one.
constexpr int kFormatVersion = 1;
QString FormatName();

// A direction's type as its class names it ("Транспортное"), and the signal kind a direction
// of that type is created from; nullopt for an unknown type.
QString TypeName(const TTrendGroup& direction);
std::optional<int> KindOfTypeName(const QString& name);

// The lamp slot letters of the directions grid ("к", "ж", "з", …); nullopt for another text.
std::optional<int> SlotOfLetter(const QString& letter);

// Built-in cycles, which a day-plan entry names instead of an index.
QString JMCycleName();
QString OSCycleName();

// "07:30" when the time of day is exactly that minute as the editor stores it; else the exact
// fraction of the day as a number, so that every stored time comes back to the bit.
QJsonValue TimeValue(double time);
// A time of day from "HH:MM" or a fraction 0 <= t < 1; nullopt for anything else.
std::optional<double> TimeFromValue(const QJsonValue& value);
// "HH:MM" or "HH:MM:SS.zzz" for showing a time that is not a whole minute.
QString TimeText(double time);

// "2026-03-08" for a whole day number of the plan year.
QString DateText(double date);
std::optional<double> DateFromText(const QString& text);

// The names of a project's signals: each visible signal by its row name ("2Т", "3Tл"), a
// tram's hidden stop signal as "<direction number>стоп".
class TSignalNames {
public:
    explicit TSignalNames(const TProject& project);
    QString Name(const TTrend* signal) const { return names_.value(signal); }
    TTrend* Find(const QString& name) const { return signals_.value(name); }
    // The visible signals in row order.
    const std::vector<TTrend*>& Rows() const { return rows_; }

private:
    void Add(TTrend* signal, const QString& name);

    std::vector<TTrend*> rows_;
    QHash<const TTrend*, QString> names_;
    QHash<QString, TTrend*> signals_;
};

}  // namespace TextFormNames
