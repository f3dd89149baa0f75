// The states of a whole step at once are those asked signal by signal, in every step of every
// phase list of random projects (trams and call devices included), whatever order the steps are
// asked in.
#include "RandomProject.h"
#include "model/StepStates.h"

#include <gtest/gtest.h>

namespace {

void ExpectStepStates(TStepStates& states, const TPhase& phase, int step) {
    const std::vector<uint8_t>& all = states.At(step);
    for (int s = 0; s < states.SignalCount(); ++s)
        ASSERT_EQ(all[s], phase.SignalStateAt(states.Signal(s), step))
            << "signal " << s << ", step " << step;
}

TEST(StepStates, GiveTheStatesOfEverySignalAsAskedOneByOne) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TProject project;
        BuildRandomProject(project, seed);
        const TPhaseStg& phases = project.Phases();
        TStepStates states(project.Directions());
        for (const TPhaseList* list :
             {&phases.WorkList(), &phases.DispatcherList(), &phases.CallList(1),
              &phases.CallList(2), &phases.SpecialList()})
            for (const TPhase* phase : *list) {
                states.SetPhase(*phase);
                // Tact steps first, then the main step, then the first tact step again.
                for (int step = 0; step < phase->TactStepCount(); ++step)
                    ExpectStepStates(states, *phase, step);
                ExpectStepStates(states, *phase, -1);
                if (phase->TactStepCount() > 0) ExpectStepStates(states, *phase, 0);
                for (int s = 0; s < states.SignalCount(); ++s)
                    ASSERT_EQ(states.IsOpen(s), phase->IsOpen(&states.Signal(s)));
            }
    }
}

}  // namespace
