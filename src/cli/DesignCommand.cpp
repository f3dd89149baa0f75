/*
 * Prints a project's design data, either as one indented JSON document or as text lines. Both
 * forms walk the same things in the same order: plan scale and profile, then the design periods,
 * then one entry per direction row with the values RowDefaults::Values settles on and the typed
 * volumes per period, then each pair from Distances::ConflictingPairs with its distances and
 * trajectory crossings. A value that is not there becomes null in JSON and "—" in text. Every
 * value has its source beside it, so a reader can tell a typed value from a derived one.
 */
#include "cli/DesignCommand.h"

#include "design/Distances.h"
#include "design/RowDefaults.h"
#include "textform/DesignForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using RowDefaults::TSource;
using RowDefaults::TValue;

// The word JSON gives a source by; null for a value that is not there.
QJsonValue SourceKey(TSource source) {
    // TSource::None and any value not listed fall out of the switch to a JSON null.
    switch (source) {
        case TSource::Typed:
            return QStringLiteral("typed");
        case TSource::Default:
            return QStringLiteral("default");
        case TSource::FromWidth:
            return QStringLiteral("width");
        case TSource::Measured:
            return QStringLiteral("measured");
        case TSource::None:
            break;
    }
    return QJsonValue();
}

// An absent value is a bare null, not an object with a null source. A consumer therefore tests the
// whole field for null before reading "value".
QJsonValue Json(const TValue<double>& value) {
    if (!value.Value) return QJsonValue();
    return QJsonObject{{"value", *value.Value}, {"source", SourceKey(value.Source)}};
}

QJsonValue Json(const TValue<TMovementClass>& value) {
    if (!value.Value) return QJsonValue();
    return QJsonObject{{"value", TDesignData::MovementClassName(*value.Value)},
                       {"source", SourceKey(value.Source)}};
}

// Gives the number, then the unit, then the SourceName of its source in parentheses, or a lone "—"
// with no unit when there is no value.
QString Text(const TValue<double>& value, const char* unit) {
    if (!value.Value) return QStringLiteral("—");
    return QStringLiteral("%1 %2 (%3)")
        .arg(RowDefaults::NumberText(*value.Value), QString::fromUtf8(unit), RowDefaults::SourceName(value.Source));
}

QString Text(const TValue<TMovementClass>& value) {
    if (!value.Value) return QStringLiteral("—");
    return QStringLiteral("%1 (%2)").arg(TDesignData::MovementClassName(*value.Value),
                                         RowDefaults::SourceName(value.Source));
}

QJsonObject JsonOf(const TProject& project) {
    const TDesignData& design = project.Design();
    const TDirectionList& directions = project.Directions();
    QJsonArray periods;
    // A period without a cycle gets a JSON null rather than an empty string.
    for (const TDesignPeriod& period : design.Periods())
        periods.append(QJsonObject{{"name", period.Name},
                                   {"from", TextForm::MinutesText(period.From)},
                                   {"to", TextForm::MinutesText(period.To)},
                                   {"cycle", period.Cycle.isEmpty() ? QJsonValue() : period.Cycle}});
    QJsonArray rows;
    for (int row = 0; row < directions.RowCount(); ++row) {
        // Values are worked out per row from the whole project, so typed values, defaults and
        // widths are settled here rather than read raw from `design`.
        const RowDefaults::TRowValues values = RowDefaults::Values(project, row);
        const TRowDesign& typed = design.Row(row);
        QJsonObject volumes;
        // Volumes are keyed by period name. QJsonObject::insert replaces an existing key, so two
        // periods with one name leave only the later period's volume.
        for (size_t p = 0; p < design.Periods().size(); ++p)
            volumes.insert(design.Periods()[p].Name,
                           typed.Volume(int(p)) ? QJsonValue(*typed.Volume(int(p))) : QJsonValue());
        rows.append(QJsonObject{{"row", directions.RowName(row)},
                                {"speed", Json(values.Speed)},
                                {"class", Json(values.Class)},
                                {"width", typed.Width ? QJsonValue(*typed.Width) : QJsonValue()},
                                {"saturationFlow", Json(values.SaturationFlow)},
                                {"crossingLength", Json(values.CrossingLength)},
                                {"volumes", volumes}});
    }
    QJsonArray pairs;
    for (const auto& [clearing, entering] : Distances::ConflictingPairs(project)) {
        const Distances::TPairDistances distances =
            Distances::PairDistances(project, clearing, entering);
        QJsonArray crossings;
        for (const Distances::TCrossing& crossing : distances.Crossings)
            crossings.append(QJsonObject{{"clearingTrajectory", crossing.ClearingTrajectory},
                                         {"enteringTrajectory", crossing.EnteringTrajectory},
                                         {"x", crossing.Point.x()},
                                         {"y", crossing.Point.y()},
                                         {"clearingDistance", crossing.ClearingDistance},
                                         {"enteringDistance", crossing.EnteringDistance}});
        // Pair gives no object when nothing is typed for the pair, and fixedInterGreen is then
        // null; the null check comes before the optional is read.
        const TPairDesign* typed = design.Pair(clearing, entering);
        pairs.append(QJsonObject{
            {"clearing", directions.RowName(clearing)},
            {"entering", directions.RowName(entering)},
            {"clearingDistance", Json(distances.Clearing)},
            {"enteringDistance", Json(distances.Entering)},
            {"fixedInterGreen", typed && typed->FixedInterGreen ? QJsonValue(*typed->FixedInterGreen)
                                                                : QJsonValue()},
            {"crossings", crossings}});
    }
    return {{"planScale", design.PlanScale() ? QJsonValue(*design.PlanScale()) : QJsonValue()},
            {"profile", design.Profile()},
            {"periods", periods},
            {"rows", rows},
            {"pairs", pairs}};
}

void PrintText(const TProject& project, QTextStream& out) {
    const TDesignData& design = project.Design();
    const TDirectionList& directions = project.Directions();
    // The text form follows the JSON order but uses fixed labels: "не задан" for a missing scale
    // and "по умолчанию" for an empty profile.
    out << "Масштаб плана: "
        << (design.PlanScale() ? RowDefaults::NumberText(*design.PlanScale()) + QStringLiteral(" м/пикс.")
                               : QStringLiteral("не задан"))
        << '\n';
    out << "Профиль расчета: "
        << (design.Profile().isEmpty() ? QStringLiteral("по умолчанию") : design.Profile()) << '\n';
    for (const TDesignPeriod& period : design.Periods()) {
        out << "Период «" << period.Name << "» " << TextForm::MinutesText(period.From) << "–"
            << TextForm::MinutesText(period.To);
        if (!period.Cycle.isEmpty()) out << ", цикл «" << period.Cycle << "»";
        out << '\n';
    }
    for (int row = 0; row < directions.RowCount(); ++row) {
        const RowDefaults::TRowValues values = RowDefaults::Values(project, row);
        out << directions.RowName(row) << ": скорость " << Text(values.Speed, "км/ч")
            << "; движение " << Text(values.Class) << "; поток насыщения "
            << Text(values.SaturationFlow, "ПЕ/ч") << "; длина перехода "
            << Text(values.CrossingLength, "м");
        // Unlike the JSON, the text lists only the periods that have a volume for the row.
        for (size_t p = 0; p < design.Periods().size(); ++p)
            if (const auto volume = design.Row(row).Volume(int(p)))
                out << "; «" << design.Periods()[p].Name << "» " << RowDefaults::NumberText(*volume) << " ПЕ/ч";
        out << '\n';
    }
    for (const auto& [clearing, entering] : Distances::ConflictingPairs(project)) {
        const Distances::TPairDistances distances =
            Distances::PairDistances(project, clearing, entering);
        out << directions.RowName(clearing) << " → " << directions.RowName(entering)
            << ": s_r " << Text(distances.Clearing, "м") << ", s_e "
            << Text(distances.Entering, "м");
        const TPairDesign* typed = design.Pair(clearing, entering);
        if (typed && typed->FixedInterGreen)
            out << ", заданное промежуточное время " << *typed->FixedInterGreen << " с";
        out << '\n';
        // The text numbers trajectories from 1, while the JSON gives the same indexes from 0.
        for (const Distances::TCrossing& crossing : distances.Crossings)
            out << "  траектории " << crossing.ClearingTrajectory + 1 << " и "
                << crossing.EnteringTrajectory + 1 << " пересекаются в (" << crossing.Point.x()
                << ", " << crossing.Point.y() << "): s_r " << RowDefaults::NumberText(crossing.ClearingDistance)
                << " м, s_e " << RowDefaults::NumberText(crossing.EnteringDistance) << " м\n";
    }
}

}  // namespace

// Always returns 0: nothing in either form is treated as a failure.
int PrintDesign(const TProject& project, bool json, QTextStream& out) {
    if (json)
        out << QJsonDocument(JsonOf(project)).toJson(QJsonDocument::Indented);
    else
        PrintText(project, out);
    return 0;
}
