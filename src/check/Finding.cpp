/*
 * Turns the finding enums into the texts users see and the keys scripts read, and sums up a list
 * of findings. The key tables are indexed by each enum's underlying value, so their entries must
 * stay in declaration order: 3 severities, 13 areas and 5 phase lists. PageArea sends a norm
 * finding to the page of what it names rather than to its own area.
 */
#include "check/Finding.h"

#include <QStringList>
#include <algorithm>
#include <array>

QString SeverityText(TSeverity severity) {
    // Note leaves the switch to share the final return, which also answers any value outside the
    // enum.
    switch (severity) {
        case TSeverity::Error:
            return QStringLiteral("ошибка");
        case TSeverity::Warning:
            return QStringLiteral("предупреждение");
        case TSeverity::Note:
            break;
    }
    return QStringLiteral("замечание");
}

QString SeverityKey(TSeverity severity) {
    static constexpr std::array<const char*, 3> kKeys = {"error", "warning", "note"};
    // An enum class cast gives its declaration index: Warning is 1 and picks "warning".
    return QString::fromLatin1(kKeys[static_cast<size_t>(severity)]);
}

QString AreaKey(TFindingArea area) {
    static constexpr std::array<const char*, 13> kKeys = {
        "controllers", "directions", "conflicts", "phases",   "dispatcher",
        "call1",       "call2",      "cycles",    "dayplans", "weekplans",
        "yearplan",    "project",    "norms"};
    return QString::fromLatin1(kKeys[static_cast<size_t>(area)]);
}

QString ListKey(TPhaseListKind list) {
    static constexpr std::array<const char*, 5> kKeys = {"work", "dispatcher", "call1", "call2",
                                                         "special"};
    return QString::fromLatin1(kKeys[static_cast<size_t>(list)]);
}

TFindingArea AreaOfList(TPhaseListKind list) {
    switch (list) {
        case TPhaseListKind::Dispatcher:
            return TFindingArea::DispatcherPhases;
        case TPhaseListKind::Call1:
            return TFindingArea::Call1;
        case TPhaseListKind::Call2:
            return TFindingArea::Call2;
        // Work and Special both land here, since the Phases area also covers the special phases.
        default:
            return TFindingArea::Phases;
    }
}

QString ListLabel(TPhaseListKind list) {
    switch (list) {
        case TPhaseListKind::Work:
            return QStringLiteral("рабочие фазы");
        case TPhaseListKind::Dispatcher:
            return QStringLiteral("диспетчерские фазы");
        case TPhaseListKind::Call1:
            return QStringLiteral("фазы ТВП1");
        case TPhaseListKind::Call2:
            return QStringLiteral("фазы ТВП2");
        case TPhaseListKind::Special:
            break;
    }
    return QStringLiteral("переходы через «Все красные»");
}

// The order decides: a norm naming a phase goes to its list's page even when it also names a
// cycle. Phase 2 in Call1 gives Call1, Phase -1 with Cycle 0 gives Cycles, and a norm naming
// neither gives Directions.
TFindingArea PageArea(const TFindingPlace& place) {
    if (place.Area != TFindingArea::Norms) return place.Area;
    if (place.Phase >= 0) return AreaOfList(place.List);
    if (place.Cycle >= 0) return TFindingArea::Cycles;
    return TFindingArea::Directions;
}

// Counts exact matches only, so the three counts in FindingsSummary add up to the list size.
int CountOf(const std::vector<TFinding>& findings, TSeverity severity) {
    return int(std::count_if(findings.begin(), findings.end(),
                             [severity](const TFinding& f) { return f.Severity == severity; }));
}

QString FindingsSummary(const std::vector<TFinding>& findings) {
    const int errors = CountOf(findings, TSeverity::Error);
    const int warnings = CountOf(findings, TSeverity::Warning);
    const int notes = CountOf(findings, TSeverity::Note);
    QStringList parts;
    // Errors are always stated, even when zero; warnings and notes only when present. For example,
    // 2 errors and 1 note give "Ошибки: 2, замечания: 1".
    parts << (errors == 0 ? QStringLiteral("Ошибок нет")
                          : QStringLiteral("Ошибки: %1").arg(errors));
    if (warnings > 0) parts << QStringLiteral("предупреждения: %1").arg(warnings);
    if (notes > 0) parts << QStringLiteral("замечания: %1").arg(notes);
    return parts.join(QStringLiteral(", "));
}
