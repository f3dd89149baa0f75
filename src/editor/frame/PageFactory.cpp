/*
 * Maps each page index to the class that builds its page. The two phase-grid indexes share
 * TPhaseGridPage with different setups, both call indexes share TCallPage, and any index not
 * listed here gets a plain TEditorPage. Pages built from the index receive it; the others are
 * built from the context alone.
 */
#include "editor/frame/PageFactory.h"

#include "editor/pages/CallPage.h"
#include "editor/pages/CollisionsPage.h"
#include "editor/pages/ControllersPage.h"
#include "editor/pages/CyclesPage.h"
#include "editor/pages/DayPlansPage.h"
#include "editor/pages/PhaseGridPage.h"
#include "editor/pages/TPromsPage.h"
#include "editor/pages/TrendsPage.h"
#include "editor/pages/WeekPlansPage.h"
#include "editor/pages/YearPlanPage.h"

TEditorPage* CreateEditorPage(TPageIndex index, TPageContext& context) {
    switch (index) {
        case tsControllers:
            return new TControllersPage(context);
        case tsTrends:
            return new TTrendsPage(context);
        case tsPhases:
            // Work phases and green streets are the same grid class, told apart only by the setup
            // they are given.
            return new TPhaseGridPage(index, context, WorkPhasesSetup());
        case tsGreenStreets:
            return new TPhaseGridPage(index, context, GreenStreetsSetup());
        case tsCycles:
            return new TCyclesPage(index, context);
        case tsDayPlans:
            return new TDayPlansPage(index, context);
        case tsWeekPlans:
            return new TWeekPlansPage(index, context);
        case tsYearPlan:
            return new TYearPlanPage(index, context);
        case tsCall1:
        case tsCall2:
            return new TCallPage(index, context);
        case tsCollisions:
            return new TCollisionsPage(context);
        case tsTProms:
            return new TTPromsPage(context);
        // An index with no page class of its own still gets a working base page instead of a null
        // pointer.
        default:
            return new TEditorPage(index, context);
    }
}
