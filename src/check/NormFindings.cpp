/*
 * Turns the results of EvaluateNorms into warnings in the norms area. NormFindings builds one
 * TNormTexts over the project and the norms profile, then passes each result through Finding.
 * Finding fills the place (row, cycle, list, phase and its step) and builds the message with Text,
 * which picks its wording by the result's rule. MainTactText adds up to three of the cycles where
 * a phase runs short. TNormTexts keeps references to the project and the norms, so both must
 * outlive it.
 */
#include "check/NormFindings.h"

#include <QStringList>
#include <cmath>

namespace {

// Russian texts write a decimal comma; a fractional norm is shown to a tenth, rounded up so
// that the time shown is enough.
QString Decimal(double value, bool roundUp = false) {
    // The 1e-6 stops float error from adding a tenth when rounding up. For example, 1.2 × 10 may
    // come out just above 12 but still gives 12 tenths, not 13. Rounding 2.53 up gives 26 tenths,
    // "2,6"; rounding it to nearest gives 25, "2,5".
    const double tenths = roundUp ? std::ceil(value * 10 - 1e-6) : std::round(value * 10);
    // No decimal digit when the tenths are a multiple of ten, so 3.0 prints "3"; otherwise one
    // digit. The point then becomes a comma.
    return QString::number(tenths / 10, 'f', std::fmod(tenths, 10) == 0 ? 0 : 1)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

class TNormTexts {
public:
    TNormTexts(const TProject& project, const TNorms& norms) : project_(project), norms_(norms) {}

    TFinding Finding(const TNormResult& result) const {
        TFinding finding;
        finding.Severity = TSeverity::Warning;
        finding.Rule = result.Key;
        TFindingPlace& place = finding.Place;
        place.Area = TFindingArea::Norms;
        // A negative row or phase leaves that part of the place unset, so the finding points only
        // at what the result names.
        if (result.Row >= 0) place.Rows = {result.Row};
        place.Cycle = result.Cycle;
        if (result.Phase >= 0) {
            const TPhaseList& list = project_.Phases().List(result.List);
            place.List = result.List;
            place.Phase = result.Phase;
            // The step comes from the list's own step numbering for this phase, the same way
            // ProjectCheck places its findings.
            place.Step = list.StepOfPhase(list[result.Phase], true);
        }
        // The norm's key and the profile's title close every message, so each warning names the
        // norm and the source it was measured against.
        finding.Message = Text(result) + QStringLiteral(" (норма %1, %2)").arg(result.Key, norms_.Title());
        return finding;
    }

private:
    QString Text(const TNormResult& r) const {
        // Found is a whole number of seconds printed as it is; only the norm and lengths go
        // through Decimal.
        const QString found = QString::number(r.Found);
        const QString norm = Decimal(r.Norm);
        switch (r.Rule) {
            case TNormRule::Yellow: {
                QString text = QStringLiteral("Сигнал %1: желтый %2 с вместо %3 с")
                                   .arg(Row(r), found, norm);
                // Where the profile holds yellows by speed, the speed says which one applies.
                if (norms_.Yellow60 > 0 || norms_.Yellow70 > 0)
                    text += QStringLiteral(" при %1 км/ч").arg(r.Speed);
                return text;
            }
            case TNormRule::RedYellowMax:
                return QStringLiteral("Сигнал %1: красный с желтым %2 с, дольше %3 с")
                    .arg(Row(r), found, norm);
            case TNormRule::GreenFlashing:
                return QStringLiteral("Сигнал %1: зеленый мигающий %2 с вместо %3 с")
                    .arg(Row(r), found, norm);
            case TNormRule::MinMainTact:
                return MainTactText(r);
            case TNormRule::PedestrianGreen:
                // The pedestrian text shows the crossing length and walking speed the norm was
                // derived from. The needed time is rounded up so it is never shown shorter than it
                // is.
                return QStringLiteral(
                           "Сигнал %1: зеленый %2 с в цикле %3, для перехода %4 м при %5 м/с "
                           "нужно %6 с")
                    .arg(Row(r), found, Cycle(r.Cycle), Decimal(r.CrossingLength),
                         Decimal(norms_.PedestrianSpeed), Decimal(r.Norm, true));
            case TNormRule::PedestrianWaitMax:
                return QStringLiteral("Сигнал %1: красный %2 с подряд в цикле %3, дольше %4 с")
                    .arg(Row(r), found, Cycle(r.Cycle), norm);
            case TNormRule::CycleMin:
                return QStringLiteral("Цикл %1: %2 с, короче %3 с").arg(Cycle(r.Cycle), found, norm);
            case TNormRule::CycleMax:
                // CycleMax leaves the switch for the return below it. That return also serves any
                // rule value the switch does not name.
                break;
        }
        return QStringLiteral("Цикл %1: %2 с, длиннее %3 с").arg(Cycle(r.Cycle), found, norm);
    }

    // A phase's Tmin, and the cycles where it runs shorter than the norm too.
    QString MainTactText(const TNormResult& r) const {
        const TPhaseList& list = project_.Phases().List(r.List);
        QString text = QStringLiteral("Фаза Ф%1 (%2): основной такт короче %3 с: Tmin %4 с")
                           .arg(QString::number(list[r.Phase]->Number()), ListLabel(r.List),
                                Decimal(r.Norm), QString::number(r.Found));
        // At most three cycles are listed and the rest are counted. With five short cycles, three
        // are shown and a count of 2 follows.
        constexpr size_t kShown = 3;
        QStringList cycles;
        for (size_t i = 0; i < r.ShortCycles.size() && i < kShown; ++i)
            cycles << QStringLiteral("%1 — %2 с")
                          .arg(Cycle(r.ShortCycles[i].first))
                          .arg(r.ShortCycles[i].second);
        if (cycles.isEmpty()) return text;
        text += QStringLiteral(", в %1 %2")
                    .arg(r.ShortCycles.size() == 1 ? QStringLiteral("цикле")
                                                    : QStringLiteral("циклах"),
                         cycles.join(QStringLiteral(", ")));
        if (r.ShortCycles.size() > kShown)
            text += QStringLiteral(" и ещё в %1").arg(r.ShortCycles.size() - kShown);
        return text;
    }

    QString Row(const TNormResult& r) const { return project_.Directions().RowName(r.Row); }

    QString Cycle(int cycle) const {
        return QStringLiteral("«%1»").arg(project_.Cycles().Cycles(cycle)->Name());
    }

    const TProject& project_;
    const TNorms& norms_;
};

}  // namespace

std::vector<TFinding> NormFindings(const TProject& project, const TNorms& norms,
                                   const std::vector<TNormRowInput>& rows) {
    const TNormTexts texts(project, norms);
    std::vector<TFinding> findings;
    for (const TNormResult& result : EvaluateNorms(project, norms, rows))
        findings.push_back(texts.Finding(result));
    return findings;
}
