#include "check/InterGreen.h"

#include "model/CycleTimeline.h"
#include "model/PhaseStg.h"

#include <algorithm>

namespace {

// A stretch of time in which a row lets traffic go.
struct TGoRun {
    int Start = 0;
    int End = 0;
};

class TMatrix {
public:
    explicit TMatrix(const TProject& project) : project_(project) {
        const TDirectionList& directions = project.Directions();
        for (int row = 0; row < directions.RowCount(); ++row) {
            const TTrend& signal = *directions.SignalByRow(row);
            for (const TTrend* other : signal.Conflicts()) {
                const int to = directions.RowOf(other);
                if (to >= 0 && to != row) pairs_.push_back({row, to});
            }
        }
        std::sort(pairs_.begin(), pairs_.end(), [](const TInterGreen& a, const TInterGreen& b) {
            return std::tie(a.From, a.To) < std::tie(b.From, b.To);
        });
        pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                                 [](const TInterGreen& a, const TInterGreen& b) {
                                     return a.From == b.From && a.To == b.To;
                                 }),
                     pairs_.end());
    }

    std::vector<TInterGreen> Run() {
        if (pairs_.empty()) return {};
        const TPhaseStg& phases = project_.Phases();
        Measure(phases.WorkList(), true);
        Measure(phases.DispatcherList(), true);
        for (int device : {1, 2})
            if (phases.CallList(device).Count() > 2) Measure(phases.CallList(device), false);
        Measure(phases.SpecialList(), false);
        return std::move(pairs_);
    }

private:
    // A call list and the special list run once, from their first phase's main step to their
    // last one's: the tact out of the last one leads back into the work list, not to the first.
    void Measure(const TPhaseList& list, bool cyclic) {
        if (list.Count() == 0) return;
        const TCycleTimeline timeline(list, -1);
        const auto& intervals = timeline.Intervals();
        int end = timeline.TotalSeconds();
        if (!cyclic) {
            for (const TTimelineInterval& interval : intervals)
                if (!interval.IsTact) end = interval.End();  // the last main step
        }
        if (end <= 0) return;
        const int copies = cyclic ? 2 : 1;
        for (TInterGreen& pair : pairs_) {
            const std::vector<TGoRun> from = GoRuns(timeline, pair.From, end, copies);
            const std::vector<TGoRun> to = GoRuns(timeline, pair.To, end, copies);
            for (const TGoRun& run : to) {
                // In a cycle, only the second round's starts have a whole round before them.
                if (cyclic ? run.Start < end : run.Start == 0) continue;
                const int seconds = SecondsBefore(from, run.Start);
                if (seconds < 0 || (pair.Seconds >= 0 && seconds >= pair.Seconds)) continue;
                pair.Seconds = seconds;
                pair.List = list.Kind();
                pair.Phase = list.IndexOf(PhaseBefore(timeline, run.Start % end));
            }
        }
    }

    // The go runs of a row in `copies` rounds of the first `end` seconds, neighbours joined.
    static std::vector<TGoRun> GoRuns(const TCycleTimeline& timeline, int row, int end,
                                      int copies) {
        std::vector<TGoRun> runs;
        for (int copy = 0; copy < copies; ++copy)
            for (const TStateRun& run : timeline.Runs(row)) {
                if (!ZMRTypes::IsGoState(run.State) || run.Start >= end) continue;
                const TGoRun go{copy * end + run.Start, copy * end + std::min(run.End(), end)};
                if (!runs.empty() && runs.back().End == go.Start)
                    runs.back().End = go.End;
                else
                    runs.push_back(go);
            }
        return runs;
    }

    // From the end of the last go run that ends by `moment` to the moment; -1 when the row is
    // still in go then, or has not been in go before.
    static int SecondsBefore(const std::vector<TGoRun>& runs, int moment) {
        int latest = -1;
        for (const TGoRun& run : runs) {
            if (run.Start <= moment && moment < run.End) return -1;
            if (run.End <= moment) latest = std::max(latest, run.End);
        }
        return latest < 0 ? -1 : moment - latest;
    }

    // The phase of the step that ends when the go begins: its tact, or its main step.
    static const TPhase* PhaseBefore(const TCycleTimeline& timeline, int moment) {
        const auto& intervals = timeline.Intervals();
        const int before = moment == 0 ? timeline.TotalSeconds() - 1 : moment - 1;
        for (const TTimelineInterval& interval : intervals)
            if (interval.Length > 0 && interval.Start <= before && before < interval.End())
                return interval.Phase;
        return intervals.back().Phase;
    }

    const TProject& project_;
    std::vector<TInterGreen> pairs_;
};

}  // namespace

const TPhaseList& ListOfKind(const TProject& project, TPhaseListKind kind) {
    return project.Phases().List(kind);
}

std::vector<TInterGreen> InterGreenMatrix(const TProject& project) {
    return TMatrix(project).Run();
}
