/*
 * Builds a reproducible random project from a seed. A small generator wrapping std::mt19937
 * drives, in a fixed order, the controllers, the directions and their signals' settings,
 * conflicts, phases, cycles, plans and finally the project settings. Every step draws from the one
 * shared generator, so changing the order or the number of draws in any step changes all later
 * values for the same seed. Later steps build on earlier ones: phases open the directions already
 * added, durations use the phases' Tmin, and plans pick among the cycles, day plans and week plans
 * made before them.
 */
#include "RandomProject.h"

#include "ProjectFixture.h"
#include "model/OleDateTime.h"

#include <random>

namespace {

// std::mt19937 is the same everywhere; the standard distributions are not.
class TRandom {
public:
    explicit TRandom(uint32_t seed) : engine_(seed) {}
    // Reduces the raw 32-bit output modulo bound, giving 0..bound-1 the same way on every
    // platform. bound must be positive.
    int Below(int bound) { return static_cast<int>(engine_() % static_cast<uint32_t>(bound)); }
    // Inclusive at both ends: Between(1, 12) takes Below(12) and yields 1..12.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // Chance(10) is true for 10 of the 100 values 0..99.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 engine_;
};

void AddDirections(TProject& project, TRandom& random) {
    TDirectionList& directions = project.Directions();
    // Makes 1 to 12 attempts. A drawn call kind is skipped, so there may be fewer directions than
    // attempts.
    for (int n = random.Between(1, 12); n > 0; --n) {
        const int kind = random.Below(kSignalKindCount);
        if (kind == skCall) continue;  // call devices come with the call lists
        directions.AddDirection(kind);
    }
    for (TTrendGroup* direction : directions) {
        // The derived tram stop signal has no settings of its own.
        for (int i = 0; i < direction->VisibleCount(); ++i) {
            TTrend& signal = *direction->VisibleSignal(i);
            for (int slot = 0; slot < kLampSlotCount; ++slot)
                if (random.Chance(10)) signal.SetOutput(slot, nullptr);
            signal.SetRedMonitoring(random.Chance(50));
            signal.SetGreenMonitoring(random.Chance(50));
            for (int state : {1, 2, 3, 4, 6, 7, 8}) {
                // Tact times are 0..11 and transition times 0..39, both well within uint8_t.
                if (random.Chance(70)) signal.SetTactTime(state, uint8_t(random.Below(12)));
                if (random.Chance(50)) signal.SetTransitionTime(state, uint8_t(random.Below(40)));
            }
        }
    }
}

void AddConflicts(TProject& project, TRandom& random) {
    const int rows = project.Directions().RowCount();
    // With fewer than two rows no conflicts are drawn. Otherwise up to rows-1 pairs are drawn, and
    // a pair may repeat or name one row twice.
    for (int n = rows > 1 ? random.Below(rows) : 0; n > 0; --n)
        TTrend::SetConflict(*project.Directions().SignalByRow(random.Below(rows)),
                            *project.Directions().SignalByRow(random.Below(rows)), true);
}

void OpenAtRandom(TProject& project, TPhase& phase, TRandom& random) {
    for (int row = 0; row < project.Directions().RowCount(); ++row) {
        TTrend* signal = project.Directions().SignalByRow(row);
        // Only switchable signals are opened, each with a 35 percent chance.
        if (signal->IsSwitchable() && random.Chance(35)) phase.SetOpen(signal, true);
    }
    // Tmin is 1..30, never 0.
    phase.SetTmin(uint8_t(random.Between(1, 30)));
}

void AddPhases(TProject& project, TRandom& random) {
    TPhaseStg& phases = project.Phases();
    // The work list already has a first phase, which is filled rather than appended.
    OpenAtRandom(project, *phases.WorkList().First(), random);
    for (int n = random.Between(0, 7); n > 0; --n)
        OpenAtRandom(project, *phases.WorkList().Append(false), random);
    for (int n = random.Between(0, 3); n > 0; --n)
        OpenAtRandom(project, *phases.DispatcherList().Append(false), random);
    for (int device : {1, 2}) {
        if (!random.Chance(60)) continue;
        TPhaseList& calls = phases.CallList(device);
        calls.SetCallSupport(true);
        for (int n = random.Between(0, 3); n > 0; --n) {
            TPhase& phase = *calls.AddPhase(calls.Count() - 1, false);
            OpenAtRandom(project, phase, random);
            // The call device's first signal is set explicitly, open in 70 percent of cases.
            // CallDevice() is used only after SetCallSupport(true).
            phase.SetOpen(calls.CallDevice()->Signals(0), random.Chance(70));
        }
    }
    // Normalise runs for about 30 percent of seeds, after every phase list is built.
    if (random.Chance(30)) phases.Normalise();
}

void AddCycles(TProject& project, TRandom& random) {
    for (int n = random.Between(0, 5); n > 0; --n) project.NewCycle();
    for (int c = 0; c < project.CycleCount(); ++c)
        for (TPhase* phase : project.Phases().WorkList())
            phase->SetDuration(c, phase->Tmin() + random.Below(40));
}

TCycle* AnyCycle(TProject& project, TRandom& random) {
    // Chooses among the regular cycles plus two built-in ones. With 3 cycles, picks 0..2 are
    // regular, 3 is JMCycle and 4 is OSCycle.
    const int pick = random.Below(project.CycleCount() + 2);
    if (pick == project.CycleCount()) return &project.Cycles().JMCycle();
    if (pick == project.CycleCount() + 1) return &project.Cycles().OSCycle();
    return project.Cycles().Cycles(pick);
}

void AddPlans(TProject& project, TRandom& random) {
    TPlans& plans = project.Plans();
    // New day plans start with OSCycle. All entries then get their cycle from AnyCycle.
    for (int n = random.Below(3); n > 0; --n) plans.NewDayPlan(project.Cycles().OSCycle());
    for (int p = 0; p < plans.DayPlanCount(); ++p) {
        TDayPlan& plan = *plans.DayPlans(p);
        for (int n = random.Below(6); n > 0; --n) plan.AddEntryAfter(plan.Count() - 1);
        for (int e = 0; e < plan.Count(); ++e) {
            plan.Entries(e)->SetCycle(AnyCycle(project, random));
            // About one entry in five is disabled.
            plan.Entries(e)->SetEnabled(random.Chance(80));
        }
    }
    for (int n = random.Below(2); n > 0; --n) plans.NewWeekPlan();
    for (int p = 0; p < plans.WeekPlanCount(); ++p) {
        TWeekPlan& plan = *plans.WeekPlans(p);
        for (int n = random.Below(4); n > 0; --n) plan.AddEntryAfter(plan.Count() - 1);
        for (int e = 0; e < plan.Count(); ++e)
            plan.Entries(e)->SetDayPlan(plans.DayPlans(random.Below(plans.DayPlanCount())));
    }
    TYearPlan& year = plans.YearPlan();
    // Year entries are inserted after a random existing entry, not only at the end.
    for (int n = random.Below(5); n > 0; --n) year.AddEntryAfter(random.Below(year.Count()));
    for (int e = 0; e < year.Count(); ++e)
        year.Entries(e)->SetWeekPlan(plans.WeekPlans(random.Below(plans.WeekPlanCount())));
}

}  // namespace

void BuildRandomProject(TProject& project, uint32_t seed) {
    TRandom random(seed);
    const TZMRModelList& models = SampleModels();
    // Each of the one to three controllers gets an independently chosen sample model, so one model
    // may appear twice.
    for (int n = random.Between(1, 3); n > 0; --n)
        project.Controllers().AddController(*models[random.Below(models.Count())]);
    AddDirections(project, random);
    AddConflicts(project, random);
    AddPhases(project, random);
    AddCycles(project, random);
    AddPlans(project, random);
    // The name carries the seed; for example, seed 7 gives "Перекрёсток 7".
    project.SetName(QStringLiteral("Перекрёсток %1").arg(seed));
    // The system ID is 1..255, never 0.
    project.SetSystemID(uint8_t(random.Between(1, 255)));
    project.SetAllRedTime(uint8_t(random.Between(1, 9)));
    // Quick calls need a call phase of device 1; a file read drops them otherwise.
    uint8_t options = uint8_t(random.Below(16));
    // A call list of device 1 with fewer than 3 phases is taken here as having no call phase of
    // device 1.
    if (project.Phases().CallList(1).Count() < 3) options &= ~ioQuickCall;
    project.SetImageOptions(options);
}
