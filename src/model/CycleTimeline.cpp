#include "model/CycleTimeline.h"

#include "model/PhaseStg.h"
#include "model/Project.h"
#include "platform/Exception.h"

TCycleTimeline::TCycleTimeline(const TPhaseList& list, int cycle) {
    const TDirectionList& directions = list.Storage().Project().Directions();
    const int rowCount = directions.RowCount();
    std::vector<const TTrend*> rowSignals;
    rowSignals.reserve(size_t(rowCount));
    rows_.reserve(size_t(rowCount));
    for (int row = 0; row < rowCount; ++row) {
        rowSignals.push_back(directions.SignalByRow(row));
        rows_.push_back({directions.RowName(row), rowSignals.back()->Kind()});
    }

    const int steps = list.StepCount(true);
    intervals_.reserve(size_t(steps));
    for (int step = 0; step < steps; ++step) {
        TTimelineInterval interval;
        const TStepLocation location = list.LocateStep(step, true, cycle);
        interval.Start = list.StepStart(step, cycle, true);
        interval.Length = list.StepLengthInCycle(step, cycle, true);
        interval.Title = list.StepTitle(step, true);
        interval.Phase = location.Phase;
        interval.IsTact = location.SubStep != 0;
        // What SignalMark gives in the expanded view, with the step located once for all rows.
        interval.States.reserve(size_t(rowCount));
        for (const TTrend* signal : rowSignals)
            interval.States.push_back(location.Phase->SignalStateAt(*signal, location.SubStep - 1));
        intervals_.push_back(std::move(interval));
    }
    totalSeconds_ = list.CycleSeconds(cycle);
    BuildRuns();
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
