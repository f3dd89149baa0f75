#pragma once

#include <QString>
#include <vector>

class TPhase;
class TPhaseList;

// One step of the expanded view of a phase list: a phase's main step or one step of the
// intermediate tact that follows it, with the state of every signal row in it.
struct TTimelineInterval {
    int Start = 0;                  // seconds from the start of the cycle
    int Length = 0;                 // seconds; a main step of Tmin 0 lasts 0
    QString Title;                  // "Ф%d" for a main step, ">>" for a tact step
    const TPhase* Phase = nullptr;  // the phase the step belongs to
    bool IsTact = false;
    std::vector<int> States;  // per signal row

    int End() const { return Start + Length; }
};

// A signal row as the timeline shows it.
struct TTimelineRow {
    QString Name;
    int Kind = 0;
};

// Consecutive seconds in which a signal row keeps one state.
struct TStateRun {
    int Start = 0;
    int Length = 0;
    int State = 0;

    int End() const { return Start + Length; }
};

// One run through a phase list, each phase with its duration in a work cycle (or its Tmin for
// cycle -1), as the steps of the expanded view: the steps and states the phase grids show and
// the flash image holds, computed a direction at a time. A snapshot: it does not follow later
// edits.
class TCycleTimeline {
public:
    TCycleTimeline() = default;
    TCycleTimeline(const TPhaseList& list, int cycle);
    // The length of an interval of a list that has not changed since, in a work cycle (-1:
    // Tmin): a main step lasts its phase's duration there, a tact step the same in every
    // cycle. The states of a step do not depend on the cycle either, so one timeline serves
    // every cycle of its list.
    static int LengthInCycle(const TTimelineInterval& interval, int cycle);

    const std::vector<TTimelineRow>& Rows() const { return rows_; }
    const std::vector<TTimelineInterval>& Intervals() const { return intervals_; }
    // The cycle time of the list.
    int TotalSeconds() const { return totalSeconds_; }
    // The state of a row in each stretch of time it keeps one; zero-length steps left out.
    const std::vector<TStateRun>& Runs(int row) const { return runs_[size_t(row)]; }
    // The state of a row in the given second of the cycle (0 <= second < TotalSeconds).
    int StateAt(int row, int second) const;

private:
    void BuildRuns();

    std::vector<TTimelineRow> rows_;
    std::vector<TTimelineInterval> intervals_;
    std::vector<std::vector<TStateRun>> runs_;
    int totalSeconds_ = 0;
};
