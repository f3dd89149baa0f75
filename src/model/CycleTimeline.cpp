#include "model/CycleTimeline.h"

#include "model/PhaseStg.h"
#include "model/Project.h"
#include "platform/Exception.h"

#include <array>

namespace {

int PhaseDuration(const TPhase& phase, int cycle) {
    return cycle < 0 ? phase.Tmin() : phase.Duration(cycle);
}

// The directions that have signal rows, with which of their signals are open in a phase and in
// the phase after it: a step's states come a whole direction at a time.
class TRowStates {
public:
    TRowStates(const TDirectionList& directions, std::vector<TTimelineRow>& rows) {
        for (int d = 0; d < directions.Count(); ++d) {
            const TTrendGroup& direction = *directions[d];
            TShown shown{&direction, {}, 0, 0};
            for (int i = 0; i < direction.SignalCount(); ++i) {
                const TTrend& signal = *direction.Signals(i);
                if (!signal.IsVisible()) continue;
                shown.Signals.push_back(i);
                rows.push_back({TDirectionList::RowName(d, signal), signal.Kind()});
            }
            if (!shown.Signals.empty()) shown_.push_back(std::move(shown));
        }
    }

    void SetPhases(const TPhase& phase, const TPhase& next) {
        for (TShown& shown : shown_) {
            shown.Open = shown.Direction->OpenSignals(phase.Signals());
            shown.OpenNext = shown.Direction->OpenSignals(next.Signals());
        }
    }

    // The rows' states in the main step (t = -1) or t seconds before the end of the tact, as
    // TPhase::SignalStateAt gives them.
    std::vector<int> States(int t, size_t rowCount) const {
        std::vector<int> states;
        states.reserve(rowCount);
        std::array<uint8_t, kSignalKindCount> direction{};
        for (const TShown& shown : shown_) {
            shown.Direction->SignalStates(t, shown.Open, t < 0 ? shown.Open : shown.OpenNext,
                                          direction.data());
            for (int i : shown.Signals) states.push_back(direction[size_t(i)]);
        }
        return states;
    }

private:
    struct TShown {
        const TTrendGroup* Direction;
        std::vector<int> Signals;  // the indexes of its visible signals
        TOpenSignals Open;
        TOpenSignals OpenNext;
    };
    std::vector<TShown> shown_;
};

}  // namespace

TCycleTimeline::TCycleTimeline(const TPhaseList& list, int cycle) {
    TRowStates states(list.Storage().Project().Directions(), rows_);
    const int count = list.Count();
    intervals_.reserve(size_t(list.StepCount(true)));
    int start = 0;
    auto add = [&](const TPhase& phase, int length, bool tact, int t) {
        TTimelineInterval interval;
        interval.Start = start;
        interval.Length = length;
        interval.Title = tact ? QStringLiteral(">>") : QStringLiteral("Ф%1").arg(phase.Number());
        interval.Phase = &phase;
        interval.IsTact = tact;
        interval.States = states.States(t, rows_.size());
        intervals_.push_back(std::move(interval));
        start += length;
    };
    // The steps of the expanded view: each phase's main step, then its tact step j (1..k)
    // from boundary b(k-j) to the end of the tact.
    for (int position = 0; position < count; ++position) {
        const TPhase& phase = *list[position];
        states.SetPhases(phase, *list[(position + 1) % count]);
        add(phase, PhaseDuration(phase, cycle), false, -1);
        const int k = phase.TactStepCount();
        for (int j = 1; j <= k; ++j)
            add(phase, phase.TactStepLength(j), true, phase.Boundaries()[k - j]);
    }
    totalSeconds_ = start;
    BuildRuns();
}

int TCycleTimeline::LengthInCycle(const TTimelineInterval& interval, int cycle) {
    return interval.IsTact ? interval.Length : PhaseDuration(*interval.Phase, cycle);
}

void TCycleTimeline::BuildRuns() {
    runs_.assign(rows_.size(), {});
    for (size_t row = 0; row < rows_.size(); ++row) {
        std::vector<TStateRun>& runs = runs_[row];
        for (const TTimelineInterval& interval : intervals_) {
            if (interval.Length == 0) continue;
            const int state = interval.States[row];
            if (!runs.empty() && runs.back().State == state && runs.back().End() == interval.Start)
                runs.back().Length += interval.Length;
            else
                runs.push_back({interval.Start, interval.Length, state});
        }
    }
}

int TCycleTimeline::StateAt(int row, int second) const {
    for (const TStateRun& run : Runs(row))
        if (second >= run.Start && second < run.End()) return run.State;
    throw Exception(
        QStringLiteral("No second %1 in a cycle of %2 s").arg(second).arg(totalSeconds_));
}
