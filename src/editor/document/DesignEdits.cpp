/*
 * Turns the text typed into the design data window's cells into values and writes them through
 * TDesignData. Each setter copies the current row, pair or period, changes one field and writes
 * the copy back. A parse failure is thrown before that write. Number, WholeNumber and Minutes do
 * the parsing: empty text means no value (std::nullopt), and unreadable text throws Exception with
 * the message to show.
 */
#include "editor/document/DesignEdits.h"

#include "model/Project.h"
#include "platform/Exception.h"

#include <QLocale>
#include <cmath>

namespace DesignEdits {

namespace {

// Whitespace is trimmed and a comma is read as a decimal point, so " 3,5 " gives 3.5. Text of only
// whitespace gives nullopt. Infinite and NaN results are refused as well.
std::optional<double> Number(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value)) throw Exception(QStringLiteral("«%1» — не число").arg(text));
    return value;
}

// "12" and "12,0" give 12, while "12,5" throws. An empty cell stays nullopt.
std::optional<int> WholeNumber(const QString& typed) {
    const std::optional<double> value = Number(typed);
    if (value && std::floor(*value) != *value)
        throw Exception(QStringLiteral("«%1» — не целое число").arg(typed.trimmed()));
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// Exactly one colon is required: "7:30" gives 450. Text like "7" or "7:30:00" leaves both ok flags
// false and throws. The total may equal DesignLimits::kMinutesPerDay but not exceed it.
int Minutes(const QString& typed) {
    const QStringList parts = typed.trimmed().split(QLatin1Char(':'));
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts.size() == 2 ? parts[0].toInt(&hoursOk) : -1;
    const int minutes = parts.size() == 2 ? parts[1].toInt(&minutesOk) : -1;
    if (!hoursOk || !minutesOk || hours < 0 || minutes < 0 || minutes > 59 ||
        hours * 60 + minutes > DesignLimits::kMinutesPerDay)
        throw Exception(QStringLiteral("«%1» — не время ЧЧ:ММ").arg(typed.trimmed()));
    return hours * 60 + minutes;
}

}  // namespace

QStringList ClassChoices() {
    // The empty first choice stands for the default class, and choice i + 1 is class i.
    // SetRowValue relies on this order when it maps a typed word back.
    QStringList choices{QString()};
    for (int c = 0; c < kMovementClassCount; ++c)
        choices << TDesignData::MovementClassName(TMovementClass(c));
    return choices;
}

void SetPlanScale(TProject& project, const QString& text) {
    project.Design().SetPlanScale(Number(text));
}

void SetRowValue(TProject& project, int row, int column, const QString& text) {
    TDesignData& design = project.Design();
    TRowDesign values = design.Row(row);
    switch (column) {
        case rcSpeed:
            values.Speed = Number(text);
            break;
        case rcClass: {
            // Index 0 (empty text) clears the class; index n sets TMovementClass(n - 1).
            const int choice = int(ClassChoices().indexOf(text.trimmed()));
            if (choice < 0) throw Exception(QStringLiteral("Неизвестный вид движения «%1»").arg(text));
            values.Class = choice == 0 ? std::nullopt
                                       : std::optional<TMovementClass>(TMovementClass(choice - 1));
            break;
        }
        case rcWidth:
            values.Width = Number(text);
            break;
        case rcSaturationFlow:
            values.SaturationFlow = Number(text);
            break;
        case rcCrossingLength:
            values.CrossingLength = Number(text);
            break;
        default: {
            // Every column past the fixed ones is a volume. Column rcFirstVolume + 2 writes period
            // 2, growing Volumes to three entries when it is shorter.
            const size_t period = size_t(column - rcFirstVolume);
            if (values.Volumes.size() <= period) values.Volumes.resize(period + 1);
            values.Volumes[period] = Number(text);
        }
    }
    design.SetRow(row, values);
}

void SetPairValue(TProject& project, int clearingRow, int enteringRow, int column,
                  const QString& text) {
    TDesignData& design = project.Design();
    const TPairDesign* old = design.Pair(clearingRow, enteringRow);
    // A pair with no record starts from a default TPairDesign, so its first edit creates it.
    TPairDesign values = old ? *old : TPairDesign();
    if (column == pcClearingDistance) values.ClearingDistance = Number(text);
    if (column == pcEnteringDistance) values.EnteringDistance = Number(text);
    if (column == pcFixedInterGreen) values.FixedInterGreen = WholeNumber(text);
    design.SetPair(clearingRow, enteringRow, values);
}

void AddPeriod(TProject& project) {
    TDesignData& design = project.Design();
    // The search starts at the period count plus one and skips taken names. With "Период 1" and
    // "Период 3" present, n starts at 3, finds it taken, and settles on 4.
    int n = int(design.Periods().size()) + 1;
    while (design.PeriodIndex(QStringLiteral("Период %1").arg(n)) >= 0) ++n;
    // The times are minutes after midnight.
    design.AddPeriod({QStringLiteral("Период %1").arg(n), 7 * 60, 9 * 60, QString()});
}

void SetPeriodValue(TProject& project, int period, int column, const QString& text) {
    TDesignData& design = project.Design();
    // The check comes before Periods()[period] is read. An out-of-range index throws EListError,
    // not Exception.
    if (period < 0 || size_t(period) >= design.Periods().size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(period));
    TDesignPeriod values = design.Periods()[size_t(period)];
    if (column == prName) values.Name = text.trimmed();
    if (column == prFrom) values.From = Minutes(text);
    if (column == prTo) values.To = Minutes(text);
    if (column == prCycle) values.Cycle = text.trimmed();
    // A column outside TPeriodColumn changes nothing but still writes the unchanged copy.
    design.SetPeriod(period, values);
}

void DeletePeriod(TProject& project, int period) {
    project.Design().DeletePeriod(period);
}

}  // namespace DesignEdits
