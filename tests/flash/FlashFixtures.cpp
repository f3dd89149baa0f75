/*
 * Builds flash images from test projects and shapes projects so that their images are known: a
 * smallest project with its expected bytes, projects grown to an exact image size by adding plan
 * entries, and a loop running a check over every controller and options byte of the smallest and
 * of seeded random projects.
 */
#include "FlashFixtures.h"

#include "ImageReader.h"
#include "ProjectFixture.h"
#include "RandomProject.h"
#include "flash/ImageBuilder.h"
#include "model/OleDateTime.h"

#include <gtest/gtest.h>
#include <stdexcept>

QByteArray Build(const TProject& project, int controller, uint8_t options) {
    // Passes the project's own controller object, since BuildImage refuses a controller taken from
    // another project.
    return BuildImage(project, *project.Controllers()[controller], options, 1);
}

void MakeSmallestProject(TProject& project) {
    project.Controllers().AddController(Model16());
    project.Directions().AddDirection(skTransport);
    TTrend& signal = *project.Directions().SignalByRow(0);
    signal.SetRedMonitoring(false);
    signal.SetGreenMonitoring(false);
    TPhase& phase = *project.Phases().WorkList().First();
    phase.SetOpen(&signal, true);
    phase.SetTmin(10);
    project.Plans().DayPlans(0)->Entries(0)->SetCycle(&project.Cycles().JMCycle());
}

QByteArray SmallestImage() {
    return FromHex(
        "26 5A 4D 72 01 91 00 71 00 3B 00 3B 00 26 00 01"
        "01 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 E1 02 15 0E 02 00 00 00 00 00 00 00"
        "3B 00 26 00 FF FF 01 FF FF 83 04 15 0D 01 00 00"
        "00 01 00 00 00 50 00 26 00 FF FF 03 FF FF 99 04"
        "15 01 04 00 00 00 04 00 00 00 50 00 3B 00 FF FF"
        "0A FF FF AF 04 06 00 00 FE 04 01 06 00 65 00 6B"
        "00 07 01 01 6B 00 74 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 2D"
        "16");
}

uint32_t SlotMask(const TProject& project, int direction, int slot) {
    const TControllerOutput* output = project.Directions()[direction]->Output(slot);
    // A slot with no output gives mask 0, so it adds nothing when slot masks are OR-ed together.
    return output == nullptr ? 0 : output->ModelOutput().Mask();
}

void AddDayPlanEntries(TDayPlan& plan, int count) {
    while (plan.Count() < count) {
        // Entry n is timed at n minutes: with two entries present, the third is appended after
        // index 1 at 2 minutes.
        const int minute = plan.Count();
        plan.AddEntryAfter(plan.Count() - 1)->SetTime(minute * OleDateTime::kOneMinute);
    }
}

void GrowImageTo(TProject& project, int size) {
    TPlans& plans = project.Plans();
    // Year plan entries take 4 bytes, day plan entries 3: first make the rest a multiple of 3.
    while ((size - Build(project).size()) % 3 != 0) {
        // For example, growing 377 bytes to 390 leaves 13: one year entry makes it 9, then three
        // day entries close the gap.
        TYearPlan& year = plans.YearPlan();
        year.AddEntryAfter(year.Count() - 1);
    }
    while (Build(project).size() < size) {
        TDayPlan& plan = *plans.DayPlans(plans.DayPlanCount() - 1);
        // A day plan is filled to 84 entries before a new one is started with the OS cycle; the
        // final check throws if any step overshoots the size.
        if (plan.Count() < 84)
            AddDayPlanEntries(plan, plan.Count() + 1);
        else
            plans.NewDayPlan(project.Cycles().OSCycle());
    }
    if (Build(project).size() != size) throw std::logic_error("cannot grow the image to size");
}

void ForEveryImage(uint32_t randomProjects,
                   const std::function<void(TProject& project, int controller, uint8_t options)>& check) {
    auto everyOption = [&](TProject& project) {
        for (int c = 0; c < project.Controllers().Count(); ++c)
            for (int options = 0; options <= kImageOptionsMask; ++options) {
                SCOPED_TRACE(testing::Message() << "controller " << c << ", options " << options);
                check(project, c, uint8_t(options));
                // Stops this project's remaining options after a fatal failure; the seed loop
                // below checks the same flag to skip further projects.
                if (testing::Test::HasFatalFailure()) return;
            }
    };
    TProject smallest;
    MakeSmallestProject(smallest);
    everyOption(smallest);
    for (uint32_t seed = 1; seed <= randomProjects && !testing::Test::HasFatalFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "random project " << seed);
        TProject project;
        BuildRandomProject(project, seed);
        everyOption(project);
    }
}
