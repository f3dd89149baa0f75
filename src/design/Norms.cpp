/*
 * Checks a project's signal timings against a set of norms and reports each deviation as a
 * TNormResult. TNormsEvaluation visits the rows first, checking the yellow, red-yellow and
 * green-flashing lengths of vehicle signals and the green and waiting times of pedestrian rows. It
 * then checks the minimum main tact of phases that open vehicle rows and finally each cycle's
 * length, so results come in that order. NormRowInputs gathers the per-row speeds and crossing
 * lengths the engineer typed, and EvaluateNorms runs one evaluation over them. A norm of 0 or
 * below switches its check off.
 */
#include "design/Norms.h"

#include "design/RowDefaults.h"
#include "model/CycleTimeline.h"
#include "model/Project.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A time found is held to a fractional norm with room for the rounding of its division.
constexpr double kTolerance = 1e-9;

bool IsTram(int kind) {
    return kind == skTramLeft || kind == skTramStraight || kind == skTramRight;
}

bool IsPedestrian(int kind) {
    return kind == skWalkman || kind == skWalkmanGB;
}

// The rows that let vehicles go: vehicle signals, their arrows and tram signals.
bool IsVehicleRow(int kind) {
    return kind == skTransport || kind == skArrow || kind == skArrowGB || IsTram(kind);
}

// The length of a closing or opening state: from the moment it begins to the moment the next
// one does.
int StateLength(const TTrend& signal, int state) {
    // E.g. tact times of 5 for the state and 2 for the next give 3; a next time above this one
    // gives 0.
    return std::max(0, int(signal.TactTime(state)) - int(signal.TactTime(state + 1)));
}

// The shortest go stretch and the longest stop stretch of a row in one run of a cycle; -1 where
// the row has none. The cycle repeats, so a stretch at its end goes on into the one at its
// start.
struct TGoAndStop {
    int ShortestGo = -1;
    int LongestStop = -1;
};

TGoAndStop GoAndStop(const TCycleTimeline& timeline, int row, int cycle) {
    std::vector<std::pair<bool, int>> stretches;  // go, seconds
    for (const TTimelineInterval& interval : timeline.Intervals()) {
        const int length = TCycleTimeline::LengthInCycle(interval, cycle);
        // Intervals with no length in this cycle are skipped so that they cannot split a stretch
        // in two.
        if (length == 0) continue;
        const bool go = ZMRTypes::IsGoState(interval.States[size_t(row)]);
        // Neighbouring intervals of the same kind merge, e.g. go 5 and go 7 become one go stretch
        // of 12.
        if (!stretches.empty() && stretches.back().first == go)
            stretches.back().second += length;
        else
            stretches.emplace_back(go, length);
    }
    // E.g. stop 10, go 20, stop 15 becomes stop 25, go 20, giving ShortestGo 20 and LongestStop
    // 25.
    if (stretches.size() > 1 && stretches.front().first == stretches.back().first) {
        stretches.front().second += stretches.back().second;
        stretches.pop_back();
    }
    TGoAndStop result;
    // A row that never changes has no stretch that ends: it never closes, or never opens.
    if (stretches.size() == 1) {
        // A row that always goes leaves both at -1; a row that is always stopped reports its whole
        // cycle as LongestStop.
        if (!stretches.front().first) result.LongestStop = stretches.front().second;
        return result;
    }
    // With no interval of any length there is no stretch, and both stay -1.
    for (const auto& [go, seconds] : stretches) {
        if (go && (result.ShortestGo < 0 || seconds < result.ShortestGo))
            result.ShortestGo = seconds;
        if (!go) result.LongestStop = std::max(result.LongestStop, seconds);
    }
    return result;
}

class TNormsEvaluation {
public:
    TNormsEvaluation(const TProject& project, const TNorms& norms,
                     const std::vector<TNormRowInput>& rows)
        : project_(project), norms_(norms), inputs_(rows) {}

    std::vector<TNormResult> Run() {
        const TDirectionList& directions = project_.Directions();
        for (int row = 0; row < directions.RowCount(); ++row) {
            const TTrend& signal = *directions.SignalByRow(row);
            // Only plain vehicle signals get the yellow, red-yellow and green-flashing checks;
            // arrows and tram signals count only when main tacts are checked.
            if (signal.Kind() == skTransport) CheckVehicleSignal(row, signal);
            if (IsPedestrian(signal.Kind())) CheckPedestrian(row);
        }
        CheckMainTacts();
        CheckCycles();
        // Moves the results out, so an evaluation runs once; EvaluateNorms builds a new one for
        // each call.
        return std::move(results_);
    }

private:
    TNormRowInput Input(int row) const {
        // Rows beyond the given inputs get a default-constructed input.
        return size_t(row) < inputs_.size() ? inputs_[size_t(row)] : TNormRowInput{};
    }

    TNormResult& Add(TNormRule rule, const QString& key, int found, double norm) {
        TNormResult result;
        result.Rule = rule;
        result.Key = key;
        result.Found = found;
        result.Norm = norm;
        results_.push_back(result);
        // The reference stays valid only until the next Add, so callers fill in its fields at
        // once.
        return results_.back();
    }

    void CheckVehicleSignal(int row, const TTrend& signal) {
        const int speed =
            Input(row).DesignSpeed > 0 ? Input(row).DesignSpeed : DefaultDesignSpeed(signal.Kind());
        const TNorms::TYellow yellow = norms_.YellowAt(speed);
        const int yellowFound = StateLength(signal, ssYellow);
        // Yellow must match its norm exactly, red-yellow must stay at or under its maximum, and
        // green flashing must match exactly.
        if (yellow.Seconds > 0 && yellowFound != yellow.Seconds) {
            TNormResult& result = Add(TNormRule::Yellow, yellow.Key, yellowFound, yellow.Seconds);
            result.Row = row;
            result.Speed = speed;
        }
        const int redYellow = StateLength(signal, ssRedYellow);
        if (norms_.RedYellowMax > 0 && redYellow > norms_.RedYellowMax)
            Add(TNormRule::RedYellowMax, QStringLiteral("RedYellowMax"), redYellow,
                norms_.RedYellowMax)
                .Row = row;
        const int flashing = StateLength(signal, ssGreenFlashing);
        if (norms_.GreenFlashing > 0 && flashing != norms_.GreenFlashing)
            Add(TNormRule::GreenFlashing, QStringLiteral("GreenFlashing"), flashing,
                norms_.GreenFlashing)
                .Row = row;
    }

    void CheckPedestrian(int row) {
        const double crossing = Input(row).CrossingLength;
        // E.g. a crossing of 12 at a pedestrian speed of 1.2 needs a go stretch of 10.
        const double needed =
            norms_.PedestrianSpeed > 0 && crossing > 0 ? crossing / norms_.PedestrianSpeed : 0;
        // Returns early when neither check is on or there is no cycle to look at.
        if ((needed <= 0 && norms_.PedestrianWaitMax <= 0) || project_.CycleCount() == 0) return;
        // A step's states are the same in every cycle: one timeline serves them all.
        if (!timeline_) timeline_.emplace(project_.Phases().WorkList(), -1);
        TGoAndStop worst;
        int shortestCycle = -1;
        int longestCycle = -1;
        for (int cycle = 0; cycle < project_.CycleCount(); ++cycle) {
            const TGoAndStop found = GoAndStop(*timeline_, row, cycle);
            // Cycles in which the row never stops going give no ShortestGo and are passed over;
            // later ties do not replace a worst value, so the first cycle with it is the one
            // reported.
            if (found.ShortestGo >= 0 &&
                (worst.ShortestGo < 0 || found.ShortestGo < worst.ShortestGo)) {
                worst.ShortestGo = found.ShortestGo;
                shortestCycle = cycle;
            }
            // worst.LongestStop starts at -1, so any cycle with a stop stretch can set it.
            if (found.LongestStop > worst.LongestStop) {
                worst.LongestStop = found.LongestStop;
                longestCycle = cycle;
            }
        }
        // The tolerance keeps a go stretch equal to the need, e.g. 10 against 10.0000000001 from
        // rounding, from being reported.
        if (needed > 0 && shortestCycle >= 0 && worst.ShortestGo < needed - kTolerance) {
            TNormResult& result =
                Add(TNormRule::PedestrianGreen, QString::fromLatin1(kPedestrianSpeedKey),
                    worst.ShortestGo, needed);
            result.Row = row;
            result.Cycle = shortestCycle;
            result.CrossingLength = crossing;
        }
        if (norms_.PedestrianWaitMax > 0 && worst.LongestStop > norms_.PedestrianWaitMax) {
            TNormResult& result =
                Add(TNormRule::PedestrianWaitMax, QStringLiteral("PedestrianWaitMax"),
                    worst.LongestStop, norms_.PedestrianWaitMax);
            result.Row = row;
            result.Cycle = longestCycle;
        }
    }

    // The phases the controller holds for their main tact: all work and dispatcher phases, and
    // the call phases between the end copies of their lists.
    void CheckMainTacts() {
        if (norms_.MinMainTact <= 0) return;
        const TPhaseStg& phases = project_.Phases();
        // The work and dispatcher lists are checked whole; each call list skips its first and last
        // entries, so a call list with two or fewer entries gives nothing.
        CheckMainTacts(phases.WorkList(), 0, phases.WorkList().Count());
        CheckMainTacts(phases.DispatcherList(), 0, phases.DispatcherList().Count());
        for (int device : {1, 2}) {
            const TPhaseList& calls = phases.CallList(device);
            CheckMainTacts(calls, 1, calls.Count() - 1);
        }
    }

    void CheckMainTacts(const TPhaseList& list, int first, int last) {
        const TDirectionList& directions = project_.Directions();
        for (int index = first; index < last; ++index) {
            const TPhase& phase = *list[index];
            if (phase.Tmin() >= norms_.MinMainTact) continue;
            bool opensVehicles = false;
            for (int row = 0; row < directions.RowCount() && !opensVehicles; ++row) {
                const TTrend* signal = directions.SignalByRow(row);
                // The search stops at the first vehicle row the phase opens; a phase that opens no
                // vehicle row is not reported.
                opensVehicles = IsVehicleRow(signal->Kind()) && phase.IsOpen(signal);
            }
            if (!opensVehicles) continue;
            TNormResult& result = Add(TNormRule::MinMainTact, QStringLiteral("MinMainTact"),
                                      phase.Tmin(), norms_.MinMainTact);
            result.List = list.Kind();
            result.Phase = index;
            // Per-cycle durations are listed only for lists that keep them; the result is reported
            // either way.
            if (!list.KeepsCycleDurations()) continue;
            for (int cycle = 0; cycle < project_.CycleCount(); ++cycle)
                if (phase.Duration(cycle) < norms_.MinMainTact)
                    result.ShortCycles.emplace_back(cycle, phase.Duration(cycle));
        }
    }

    void CheckCycles() {
        const TPhaseList& work = project_.Phases().WorkList();
        for (int cycle = 0; cycle < project_.CycleCount(); ++cycle) {
            // The cycle length comes from the work list only, and each cycle is held to both
            // limits on its own, so several cycles can each give a result.
            const int seconds = work.CycleSeconds(cycle);
            if (norms_.CycleMin > 0 && seconds < norms_.CycleMin)
                Add(TNormRule::CycleMin, QStringLiteral("CycleMin"), seconds, norms_.CycleMin)
                    .Cycle = cycle;
            if (norms_.CycleMax > 0 && seconds > norms_.CycleMax)
                Add(TNormRule::CycleMax, QStringLiteral("CycleMax"), seconds, norms_.CycleMax)
                    .Cycle = cycle;
        }
    }

    const TProject& project_;
    const TNorms& norms_;
    const std::vector<TNormRowInput>& inputs_;
    std::optional<TCycleTimeline> timeline_;  // the work list, made when first needed
    std::vector<TNormResult> results_;
};

}  // namespace

int DefaultDesignSpeed(int kind) {
    // Trams default to 40, every other kind to 50.
    return IsTram(kind) ? 40 : 50;
}

std::vector<TNormRowInput> NormRowInputs(const TProject& project) {
    std::vector<TNormRowInput> rows(size_t(project.Directions().RowCount()));
    for (int row = 0; row < int(rows.size()); ++row) {
        // Only what the engineer typed: a default speed is the rule's own default, and a
        // crossing has no default length.
        const RowDefaults::TRowValues values = RowDefaults::Values(project, row);
        // A value marked as typed but holding no number counts as 0.
        if (values.CrossingLength.Source == RowDefaults::TSource::Typed)
            rows[size_t(row)].CrossingLength = values.CrossingLength.Value.value_or(0);
        if (values.Speed.Source == RowDefaults::TSource::Typed)
            rows[size_t(row)].DesignSpeed = int(std::lround(values.Speed.Value.value_or(0)));
    }
    return rows;
}

std::vector<TNormResult> EvaluateNorms(const TProject& project, const TNorms& norms,
                                       const std::vector<TNormRowInput>& rows) {
    return TNormsEvaluation(project, norms, rows).Run();
}
