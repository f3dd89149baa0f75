/*
 * Fills in the design values of one signal row from up to three sources in turn: what the
 * project's design data holds for the row, else a default chosen by the row's signal kind, else a
 * value worked out from another typed value. Pick makes that choice for each value and records
 * which source won; SourceName and NumberText turn the source and the number into the text a view
 * shows.
 */
#include "design/RowDefaults.h"

#include "model/Project.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <utility>

namespace RowDefaults {

namespace {

// Below 5.4 m the flow is not proportional to the width: (width m, PCU/h).
constexpr std::array<std::pair<double, double>, 9> kNarrowWidths = {{{3.0, 1850},
                                                                    {3.3, 1875},
                                                                    {3.5, 1920},
                                                                    {3.6, 1950},
                                                                    {3.75, 1970},
                                                                    {4.2, 2075},
                                                                    {4.8, 2475},
                                                                    {5.1, 2700},
                                                                    {5.4, 525 * 5.4}}};
// The table's last entry is 525 × 5.4, so the table and the per-metre formula give the same 2835
// PCU/h at 5.4 m and the curve has no step there.
constexpr double kFlowPerMetre = 525;
constexpr double kWideFrom = 5.4;
constexpr double kWidest = 18;

// A typed value always wins and is marked Typed; otherwise the fallback is used with the source
// the caller names; with neither, the result is empty and marked None.
template <class T>
TValue<T> Pick(const std::optional<T>& typed, const std::optional<T>& fallback,
               TSource fallbackSource) {
    if (typed) return {typed, TSource::Typed};
    if (fallback) return {fallback, fallbackSource};
    return {};
}

}  // namespace

// The words are indexed by the numeric value of TSource, so they must stay in the enum's order:
// None, Typed, Default, FromWidth, Measured.
QString SourceName(TSource source) {
    static const std::array<QString, 5> names = {
        QStringLiteral("нет"), QStringLiteral("введено"), QStringLiteral("по умолчанию"),
        QStringLiteral("по ширине"), QStringLiteral("измерено")};
    return names[size_t(source)];
}

// Example: 21.75 is formatted as "21,75" and keeps its digits; 50 becomes "50,00" and the pattern
// strips ",00" to give "50"; 20.5 becomes "20,50" and then "20,5".
QString NumberText(double value) {
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    static const QRegularExpression trailingZeros(QStringLiteral(",?0+$"));
    QString text = russian.toString(value, 'f', 2);
    // Zeros are stripped only when the text has a decimal comma, so the zeros of a whole number
    // such as "100" are never removed.
    if (text.contains(QLatin1Char(','))) text.remove(trailingZeros);
    return text;
}

// Any signal kind not listed here gets no default class, and the row's class then stays empty
// unless it was typed.
std::optional<TMovementClass> DefaultClass(int signalKind) {
    switch (signalKind) {
        case skWalkman:
        case skWalkmanGB:
            return TMovementClass::Pedestrian;
        case skArrow:
        case skArrowGB:
            return TMovementClass::TurningWide;
        case skTransport:
        case skTramLeft:
        case skTramStraight:
        case skTramRight:
            return TMovementClass::Straight;
        default:
            return std::nullopt;
    }
}

// Pedestrian kinds fall through to the default branch and get no speed.
std::optional<double> DefaultSpeed(int signalKind) {
    switch (signalKind) {
        case skTransport:
        case skArrow:
        case skArrowGB:
            return 50.0;
        case skTramLeft:
        case skTramStraight:
        case skTramRight:
            return 40.0;
        default:
            return std::nullopt;
    }
}

// Example: a width of 3.4 m passes 3.3, stops at 3.5 and interpolates between them: 1875 + (1920 −
// 1875) × 0.1 / 0.2 = 1897.5 PCU/h. A width of exactly 3.0 m gives 1850. A width of 6 m skips the
// table and gives 525 × 6 = 3150.
std::optional<double> SaturationFlowOfWidth(double width) {
    if (width < kNarrowWidths.front().first || width > kWidest) return std::nullopt;
    if (width >= kWideFrom) return kFlowPerMetre * width;
    for (size_t i = 1; i < kNarrowWidths.size(); ++i) {
        const auto [w1, s1] = kNarrowWidths[i];
        if (width > w1) continue;
        const auto [w0, s0] = kNarrowWidths[i - 1];
        return s0 + (s1 - s0) * (width - w0) / (w1 - w0);
    }
    return std::nullopt;  // not reached: the table ends at kWideFrom
}

// The saturation flow falls back to the width only when a width was typed; the crossing length has
// no fallback, so it is either Typed or None.
TRowValues Values(const TProject& project, int row) {
    const TRowDesign& typed = project.Design().Row(row);
    const int kind = project.Directions().SignalByRow(row)->Kind();
    TRowValues values;
    values.Speed = Pick(typed.Speed, DefaultSpeed(kind), TSource::Default);
    values.Class = Pick(typed.Class, DefaultClass(kind), TSource::Default);
    values.SaturationFlow =
        Pick(typed.SaturationFlow,
             typed.Width ? SaturationFlowOfWidth(*typed.Width) : std::optional<double>(),
             TSource::FromWidth);
    values.CrossingLength = Pick(typed.CrossingLength, std::optional<double>(), TSource::None);
    return values;
}

}  // namespace RowDefaults
