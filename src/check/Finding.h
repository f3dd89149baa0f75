#pragma once

#include "model/PhaseList.h"

#include <QString>
#include <vector>

enum class TSeverity { Error, Warning, Note };

// The part of the project a finding belongs to: one per editor page that shows it.
enum class TFindingArea {
    Controllers,
    Directions,
    Conflicts,
    Phases,  // the work phases and, for the all-red transitions, the special phases
    DispatcherPhases,
    Call1,
    Call2,
    Cycles,
    DayPlans,
    WeekPlans,
    YearPlan,
    Project,  // the project as a whole, such as a file that cannot be read
    Norms,    // the norms of signal timing, kept apart so that they can be hidden together
};

// Where a finding lies; what does not apply stays -1 or empty.
struct TFindingPlace {
    TFindingArea Area = TFindingArea::Phases;
    std::vector<int> Rows;  // signal rows
    TPhaseListKind List = TPhaseListKind::Work;
    int Phase = -1;  // index in its list
    int Step = -1;   // step number of the list in the expanded view
    int Cycle = -1;
    int Plan = -1;  // index of the day or week plan
    int Controller = -1;
};

struct TFinding {
    TSeverity Severity = TSeverity::Note;
    QString Message;
    TFindingPlace Place;
    QString Rule;  // a norm finding: the configuration key of the norm it breaks
};

// "ошибка", "предупреждение", "замечание".
QString SeverityText(TSeverity severity);
// "error", "warning", "note": for scripts.
QString SeverityKey(TSeverity severity);
// The area's name for scripts: "controllers", "phases", "call1" …
QString AreaKey(TFindingArea area);
// "work", "dispatcher", "call1", "call2", "special".
QString ListKey(TPhaseListKind list);
// "рабочие фазы", "диспетчерские фазы", "фазы ТВП1" …
QString ListLabel(TPhaseListKind list);
// The area of the page that shows a phase list.
TFindingArea AreaOfList(TPhaseListKind list);
// The area of the page that shows a place: its own, or for a norm the page of what it names
// (a phase's list, the cycles, or the directions with their tact times).
TFindingArea PageArea(const TFindingPlace& place);

int CountOf(const std::vector<TFinding>& findings, TSeverity severity);
// "Ошибок нет", or "Ошибки: 2, предупреждения: 1" (and notes, where there are any).
QString FindingsSummary(const std::vector<TFinding>& findings);
