/*
 * Runs every project check in a fixed order and returns the findings, errors first. NumberSignals
 * runs first, because the later checks index signals by the numbers, rows, partners and conflicted
 * list it fills. The signal-program check walks each phase list step by step against the declared
 * conflicts, and reported_ keeps each pair to one finding per severity. Then come inter-green
 * times, image builds, lamp outputs, unused controllers, empty work phases, timing norms, unused
 * plans and the absence of any conflict. Every check appends to findings_ through Add; Run sorts
 * them and moves them out.
 */
#include "check/ProjectCheck.h"

#include "check/InterGreen.h"
#include "check/NormFindings.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageExport.h"
#include "model/StepStates.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// A conflicting signal that still shows these is not yet closed, or already opening.
bool IsWarningState(int state) {
    return state == ssYellow || state == ssRedYellow;
}

// Lamp names indexed by slot number in CheckLampOutputs. The array's size is kLampSlotCount, the
// same bound that loop uses.
constexpr std::array<const char*, kLampSlotCount> kLampNames = {
    "красная",           "желтая",          "зеленая", "левая трамвайная", "прямая трамвайная",
    "правая трамвайная", "общая трамвайная"};

// The steps of a list that the controller runs: the end copies of the call and special lists
// mirror work phases, so only the tacts that lead out of the first one count, and none of the
// last one.
struct TListRange {
    const TPhaseList* List;
    int First;
    // Exclusive bound: a call list of 4 phases gives the range 0 to 3, covering phases 0, 1 and 2.
    int Last;  // past the end
    // Whether the first phase of the range has its main step (step -1) checked too. Later phases
    // in the range always do.
    bool FirstMainStep;
};

class TProjectCheck {
public:
    TProjectCheck(const TProject& project, const TCheckSettings& settings)
        : project_(project), settings_(settings), states_(project.Directions()) {}

    // The calls below depend on NumberSignals having run first. stable_sort keeps each severity's
    // findings in the order the checks added them, so this order is the order shown within a
    // severity.
    std::vector<TFinding> Run() {
        NumberSignals();
        CheckSignalProgram();
        CheckInterGreen();
        CheckImages();
        CheckLampOutputs();
        CheckControllers();
        CheckWorkPhases();
        for (TFinding& finding :
             NormFindings(project_, settings_.Norms, NormRowInputs(project_)))
            findings_.push_back(std::move(finding));
        CheckPlans();
        CheckConflictsDeclared();
        std::stable_sort(
            findings_.begin(), findings_.end(),
            [](const TFinding& a, const TFinding& b) { return a.Severity < b.Severity; });
        // The findings are moved out, so each TProjectCheck serves one Run.
        return std::move(findings_);
    }

private:
    void Add(TSeverity severity, const QString& message, const TFindingPlace& place) {
        findings_.push_back({severity, message, place, {}});
    }

    static TFindingPlace PlaceIn(TFindingArea area) {
        TFindingPlace place;
        place.Area = area;
        return place;
    }

    // Signal numbers of the step states, rows and the conflicting partners of each signal.
    void NumberSignals() {
        // Conflicts are held as TTrend pointers; this map turns them into signal numbers. A
        // conflict whose trend is not among the step states' signals is not found and is dropped.
        std::unordered_map<const TTrend*, int> numbers;
        for (int s = 0; s < states_.SignalCount(); ++s) numbers.emplace(&states_.Signal(s), s);
        partners_.resize(static_cast<size_t>(states_.SignalCount()));
        rows_.assign(static_cast<size_t>(states_.SignalCount()), -1);
        int row = 0;
        for (int s = 0; s < states_.SignalCount(); ++s) {
            const TTrend& signal = states_.Signal(s);
            // Only visible signals get a row, numbered from 0 in signal order. Others keep -1 and
            // are left out by RowsOf and CheckLampOutputs.
            if (signal.IsVisible()) rows_[s] = row++;
            // Partners come from each signal's own conflict list. A conflict declared on one side
            // only gives a partner to that side only.
            for (const TTrend* other : signal.Conflicts()) {
                const auto found = numbers.find(other);
                if (found != numbers.end()) partners_[s].push_back(found->second);
            }
            if (!partners_[s].empty()) conflicted_.push_back(s);
        }
    }

    QString SignalName(int s) const {
        const TTrend& signal = states_.Signal(s);
        // Direction number counted from 1, followed by the short name of the signal's kind.
        return QString::number(states_.DirectionOf(s) + 1) + ZMRTypes::ShortName(signal.Kind());
    }

    std::vector<int> RowsOf(std::initializer_list<int> numbers) const {
        std::vector<int> rows;
        for (int s : numbers)
            if (rows_[s] >= 0) rows.push_back(rows_[s]);
        return rows;
    }

    // ---------------------------------------------------------------------------------------
    // The signal program against the conflicts

    void CheckSignalProgram() {
        // With no conflicts there is nothing to compare; CheckConflictsDeclared reports that case.
        if (conflicted_.empty()) return;
        std::vector<int> directions;
        for (int s : conflicted_) directions.push_back(states_.DirectionOf(s));
        for (int s : conflicted_)
            for (int other : partners_[s]) directions.push_back(states_.DirectionOf(other));
        std::sort(directions.begin(), directions.end());
        directions.erase(std::unique(directions.begin(), directions.end()), directions.end());
        // Limits the step states to the directions that take part in any conflict, each listed
        // once and in ascending order.
        states_.Restrict(std::move(directions));
        const TPhaseStg& phases = project_.Phases();
        const int work = phases.WorkList().Count();
        std::vector<TListRange> ranges = {
            {&phases.WorkList(), 0, work, true},
            {&phases.DispatcherList(), 0, phases.DispatcherList().Count(), true},
        };
        // Call lists of devices 1 and 2. A list of two phases or fewer is skipped; from a longer
        // one the last phase is left out, and the first is walked without its main step.
        for (int device : {1, 2}) {
            const TPhaseList& calls = phases.CallList(device);
            if (calls.Count() > 2) ranges.push_back({&calls, 0, calls.Count() - 1, false});
        }
        const TPhaseList& special = phases.SpecialList();
        // At most the first two phases of the special list. Phase 0 is checked from its tact steps
        // only; phase 1, the all-red phase, from its main step on.
        ranges.push_back({&special, 0, std::min(2, special.Count()), false});
        for (const TListRange& range : ranges)
            for (int i = range.First; i < range.Last; ++i)
                CheckPhase(*range.List, i, i > range.First || range.FirstMainStep);
    }

    void CheckPhase(const TPhaseList& list, int index, bool mainStep) {
        const TPhase& phase = *list[index];
        states_.SetPhase(phase);
        // Step -1 is the phase's main state; steps 0 to TactStepCount()-1 are the steps of its
        // intermediate tact into the next phase.
        for (int step = mainStep ? -1 : 0; step < phase.TactStepCount(); ++step) {
            const std::vector<uint8_t>& states = states_.At(step);
            for (int s : conflicted_) {
                if (!ZMRTypes::IsGoState(states[s])) continue;
                for (int other : partners_[s]) {
                    const int state = states[other];
                    // The test s < other reports a go/go pair once, from the lower-numbered
                    // signal. The warning branch has no such test, so each direction of a
                    // go-versus-yellow pair can be reported.
                    if (ZMRTypes::IsGoState(state) && s < other)
                        ReportPair(TSeverity::Error, s, other, state, list, index, step);
                    else if (IsWarningState(state))
                        ReportPair(TSeverity::Warning, s, other, state, list, index, step);
                }
            }
        }
    }

    // Each pair once for each severity, where it is met first: the engineer sees the next place
    // after putting this one right.
    void ReportPair(TSeverity severity, int s, int other, int otherState, const TPhaseList& list,
                    int index, int step) {
        // The key is the severity and the ordered pair. An error and the warnings for either
        // direction are therefore tracked apart, each kept at its first place.
        const auto key = std::make_tuple(severity, s, other);
        if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
        reported_.push_back(key);
        const QString where = StepText(list, index, step);
        QString message;
        if (severity == TSeverity::Error) {
            message = QStringLiteral("Конфликтующие сигналы %1 и %2 разрешены одновременно: %3")
                          .arg(SignalName(s), SignalName(other), where);
        } else {
            message =
                QStringLiteral(
                    "Сигнал %1 разрешен, пока у конфликтующего с ним сигнала %2 "
                    "горит «%3»: %4")
                    .arg(SignalName(s), SignalName(other), ZMRTypes::StateName(otherState), where);
        }
        TFindingPlace place = PlaceIn(AreaOfList(list.Kind()));
        place.Rows = RowsOf({s, other});
        place.List = list.Kind();
        place.Phase = index;
        // A main step maps to the phase's own step, and tact step k maps to k+1 steps after it.
        // For example, tact step 2 gives the phase's step plus 3.
        place.Step = list.StepOfPhase(list[index], true) + (step < 0 ? 0 : 1 + step);
        Add(severity, message, place);
    }

    // A conflicting signal whose go begins in the very second another one's ends leaves no time
    // to clear the crossing; less than the configured inter-green leaves too little.
    void CheckInterGreen() {
        const TDirectionList& directions = project_.Directions();
        for (const TInterGreen& pair : InterGreenMatrix(project_)) {
            // Skips pairs whose go never follows (-1) and times at or above the minimum. With
            // MinInterGreen 3, times of 0, 1 and 2 seconds are reported.
            if (pair.Seconds < 0 || pair.Seconds >= settings_.MinInterGreen) continue;
            const TPhaseList& list = ListOfKind(project_, pair.List);
            const QString where = QStringLiteral("%1, переход %2 → %3")
                                      .arg(ListLabel(list.Kind()), PhaseName(list, pair.Phase),
                                           PhaseName(list, (pair.Phase + 1) % list.Count()));
            const QString from = directions.RowName(pair.From);
            const QString to = directions.RowName(pair.To);
            TFindingPlace place = PlaceIn(AreaOfList(list.Kind()));
            place.Rows = {pair.From, pair.To};
            place.List = list.Kind();
            place.Phase = pair.Phase;
            place.Step = list.StepOfPhase(list[pair.Phase], true);
            // Zero seconds is an error; from 1 up to MinInterGreen-1 it is a warning.
            if (pair.Seconds == 0)
                Add(TSeverity::Error,
                    QStringLiteral("Сигнал %2 разрешается в ту же секунду, когда кончается "
                                   "разрешение конфликтующего с ним сигнала %1: %3")
                        .arg(from, to, where),
                    place);
            else
                Add(TSeverity::Warning,
                    QStringLiteral("Промежуточное время от %1 до %2 — %3 с, меньше %4 с: %5")
                        .arg(from, to, QString::number(pair.Seconds),
                             QString::number(settings_.MinInterGreen), where),
                    place);
        }
    }

    QString PhaseName(const TPhaseList& list, int index) const {
        const TPhaseStg& phases = project_.Phases();
        // In the special list, index 0 is named after the last work phase, 1 is all-red, and any
        // other index after the first work phase.
        if (list.Kind() == TPhaseListKind::Special) {
            if (index == 1) return QStringLiteral("«Все красные»");
            const TPhase* work = index == 0 ? phases.WorkList().Last() : phases.WorkList().First();
            return QStringLiteral("Ф%1").arg(work->Number());
        }
        return QStringLiteral("Ф%1").arg(list[index]->Number());
    }

    QString StepText(const TPhaseList& list, int index, int step) const {
        const QString label = ListLabel(list.Kind());
        const QString name = PhaseName(list, index);
        if (step < 0) return QStringLiteral("%1, %2").arg(label, name);
        // The modulo names phase 0 as the target of the last phase's tact.
        const QString next = PhaseName(list, (index + 1) % list.Count());
        // Tact steps are shown counted from 1, out of the phase's TactStepCount.
        return QStringLiteral("%1, промтакт %2 → %3, шаг %4 из %5")
            .arg(label, name, next, QString::number(step + 1),
                 QString::number(list[index]->TactStepCount()));
    }

    // ---------------------------------------------------------------------------------------
    // Images, outputs and phases

    // All images in one build, so the lamps are put together in one pass for all controllers.
    void CheckImages() {
        // One build for all controllers. Each result holds either an image or the exception that
        // stopped its build.
        const std::vector<TImageResult> images =
            BuildImages(project_, project_.ImageOptions(), settings_.YBTime);
        for (int c = 0; c < static_cast<int>(images.size()); ++c) {
            TFindingPlace place = PlaceIn(TFindingArea::Controllers);
            place.Controller = c;
            try {
                // A stored error is rethrown so that the catch below reports it with the
                // controller's number. Only Exception is caught there.
                if (images[c].Error) std::rethrow_exception(images[c].Error);
                const QByteArray& image = images[c].Image;
                // Only an image larger than the file size is an error; one of exactly that size
                // passes.
                if (image.size() > ImageExport::kImageFileSize)
                    Add(TSeverity::Error,
                        QStringLiteral("Контроллер %1: %2 Прошивка занимает %3 байт, в файл "
                                       "помещается %4")
                            .arg(c + 1)
                            .arg(ImageExport::TooLargeMessage())
                            .arg(image.size())
                            .arg(ImageExport::kImageFileSize),
                        place);
            } catch (const Exception& e) {
                Add(TSeverity::Error,
                    QStringLiteral("Контроллер %1: прошивка не строится: %2")
                        .arg(c + 1)
                        .arg(e.Message()),
                    place);
            }
        }
    }

    void CheckLampOutputs() {
        for (int s = 0; s < states_.SignalCount(); ++s) {
            // Signals without a row are skipped, so their lamps are not checked.
            if (rows_[s] < 0) continue;
            const TTrend& signal = states_.Signal(s);
            QStringList missing;
            // A slot counts as missing only when the signal's kind uses it and the signal's group
            // has no output on it.
            for (int slot = 0; slot < kLampSlotCount; ++slot)
                if (ZMRTypes::SlotInSet(ZMRTypes::LampSlots(signal.Kind()), slot) &&
                    signal.Group().Output(slot) == nullptr)
                    missing << QString::fromUtf8(kLampNames[slot]);
            if (missing.isEmpty()) continue;
            TFindingPlace place = PlaceIn(TFindingArea::Directions);
            place.Rows = {rows_[s]};
            Add(TSeverity::Warning,
                QStringLiteral("Сигнал %1: нет выхода контроллера у ламп: %2")
                    .arg(SignalName(s), missing.join(QStringLiteral(", "))),
                place);
        }
    }

    void CheckControllers() {
        const TControllerList& controllers = project_.Controllers();
        for (int c = 0; c < controllers.Count(); ++c) {
            const TController& controller = *controllers[c];
            bool used = false;
            // Stops at the first output that is not free. A controller with no outputs at all
            // stays unused and gets the warning.
            for (int o = 0; o < controller.OutputCount() && !used; ++o)
                used = !controller.Outputs(o)->IsFree();
            if (used) continue;
            TFindingPlace place = PlaceIn(TFindingArea::Controllers);
            place.Controller = c;
            Add(TSeverity::Warning,
                QStringLiteral("Контроллер %1: не используется ни один выход").arg(c + 1), place);
        }
    }

    void CheckWorkPhases() {
        const TPhaseList& work = project_.Phases().WorkList();
        for (int i = 0; i < work.Count(); ++i) {
            const TPhase& phase = *work[i];
            const TSignalSet& open = phase.Signals();
            // A work phase passes if it opens at least one visible signal; a phase with an empty
            // signal set is warned about.
            if (std::any_of(open.begin(), open.end(),
                            [](const TTrend* signal) { return signal->IsVisible(); }))
                continue;
            TFindingPlace place = PlaceIn(TFindingArea::Phases);
            place.List = TPhaseListKind::Work;
            place.Phase = i;
            place.Step = work.StepOfPhase(&phase, true);
            Add(TSeverity::Warning,
                QStringLiteral("Рабочая фаза Ф%1 не открывает ни одного сигнала")
                    .arg(phase.Number()),
                place);
        }
    }

    // ---------------------------------------------------------------------------------------
    // Plans and conflicts

    void CheckPlans() {
        // Cycles, day plans and week plans share one test: a use count of zero gives a note.
        const TCycles& cycles = project_.Cycles();
        for (int c = 0; c < cycles.CycleCount(); ++c) {
            if (cycles.Cycles(c)->UseCount() > 0) continue;
            TFindingPlace place = PlaceIn(TFindingArea::Cycles);
            place.Cycle = c;
            Add(TSeverity::Note,
                QStringLiteral("Цикл «%1» не используется ни одним суточным планом")
                    .arg(cycles.Cycles(c)->Name()),
                place);
        }
        const TPlans& plans = project_.Plans();
        for (int p = 0; p < plans.DayPlanCount(); ++p) {
            if (plans.DayPlans(p)->UseCount() > 0) continue;
            TFindingPlace place = PlaceIn(TFindingArea::DayPlans);
            place.Plan = p;
            Add(TSeverity::Note,
                QStringLiteral("Суточный план «%1» не используется ни одним недельным планом")
                    .arg(plans.DayPlans(p)->Name()),
                place);
        }
        // Week plans are checked only when the year plan chooses them.
        if (!settings_.UseYearPlan) return;
        for (int p = 0; p < plans.WeekPlanCount(); ++p) {
            if (plans.WeekPlans(p)->UseCount() > 0) continue;
            TFindingPlace place = PlaceIn(TFindingArea::WeekPlans);
            place.Plan = p;
            Add(TSeverity::Note,
                QStringLiteral("Недельный план «%1» не используется годовым планом")
                    .arg(plans.WeekPlans(p)->Name()),
                place);
        }
    }

    void CheckConflictsDeclared() {
        // The note appears only when no signal has a partner and there are at least two rows; with
        // fewer rows there is no pair to declare.
        if (!conflicted_.empty() || project_.Directions().RowCount() < 2) return;
        Add(TSeverity::Note,
            QStringLiteral("Конфликты сигналов не заданы: одновременные разрешения не проверены"),
            PlaceIn(TFindingArea::Conflicts));
    }

    const TProject& project_;
    const TCheckSettings& settings_;
    // Step states over the project's directions. CheckSignalProgram narrows them to the
    // conflicting directions before it walks the phases.
    TStepStates states_;
    std::vector<int> rows_;                   // by signal number, -1 for a signal without one
    std::vector<std::vector<int>> partners_;  // by signal number
    std::vector<int> conflicted_;             // the signals that have partners
    // Severity and ordered signal pair that ReportPair has already reported.
    std::vector<std::tuple<TSeverity, int, int>> reported_;
    std::vector<TFinding> findings_;
};

}  // namespace

// A new TProjectCheck for each call, so nothing carries over between checks.
std::vector<TFinding> CheckProject(const TProject& project, const TCheckSettings& settings) {
    return TProjectCheck(project, settings).Run();
}
