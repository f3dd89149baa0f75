/*
 * Supplies shared project fixtures: the build's three sample models loaded once, an output holder
 * that stands in for a direction, and builders for the two-signal worked example and its scheme
 * trajectories. AddTrajectories uses the rows of the signals that BuildWorkedExample returns, so
 * it must run after that builder on the same project.
 */
#include "ProjectFixture.h"

#include "ProgramFolderFixture.h"
#include "schemeobjects/TqmArrow.h"

#include <algorithm>

const TZMRModelList& SampleModels() {
    // The list is allocated once and never freed, so references from Model16 and Model8L stay
    // valid for the whole test program. The fill order fixes their indices.
    static TZMRModelList* models = [] {
        auto* list = new TZMRModelList;
        for (const char* file : {"ZMR3-16.CML", "ZMR3-32.CML", "ZMR3-8L.CML"})
            list->Add(std::make_unique<TZMRModel>(ProgramFolderFixture::BuildProgramFolder(),
                                                  QString::fromLatin1(file)));
        return list;
    }();
    return *models;
}

// Index 0 is ZMR3-16.CML and index 2 is ZMR3-8L.CML, by the order in which the list was filled.
TZMRModel& Model16() { return *SampleModels()[0]; }
TZMRModel& Model8L() { return *SampleModels()[2]; }

OutputBlocker::~OutputBlocker() {
    // Detaches every output still held. Outputs already released were erased from held_ and are
    // left alone.
    for (TControllerOutput* output : held_) output->SetDirection(nullptr);
}

void OutputBlocker::Take(TControllerOutput* output) {
    output->SetDirection(this);
    held_.push_back(output);
}

// Called when an output is taken back. The output leaves held_ and is counted, so tests can check
// both.
void OutputBlocker::ReleaseOutput(TControllerOutput& output) {
    std::erase(held_, &output);
    ++released_;
}

TSignalSet SetOf(std::initializer_list<TTrend*> members) {
    TSignalSet set;
    for (TTrend* signal : members) set.Add(signal);
    return set;
}

void SetTactTimes(TTrend& signal, std::initializer_list<std::pair<int, int>> times) {
    for (const auto& [state, value] : times) signal.SetTactTime(state, static_cast<uint8_t>(value));
}

WorkedExample BuildWorkedExample(TProject& project, int p2Tmin) {
    TDirectionList& directions = project.Directions();
    WorkedExample example{};
    // The value AddDirection returns is used as the row of the new direction.
    example.a = directions.SignalByRow(directions.AddDirection(skTransport));
    example.b = directions.SignalByRow(directions.AddDirection(skTransport));
    for (TTrend* signal : {example.a, example.b})
        SetTactTimes(*signal, {{1, 6}, {2, 6}, {3, 3}, {4, 0}, {6, 2}, {7, 2}, {8, 0}});
    TPhaseList& work = project.Phases().WorkList();
    // P1 is the work list's existing first phase and P2 is a newly appended one.
    example.p1 = work.First();
    example.p2 = work.Append(false);
    example.p1->SetOpen(example.a, true);
    example.p2->SetOpen(example.b, true);
    example.p1->SetTmin(10);
    // The value is narrowed to uint8_t, so values above 255 wrap.
    example.p2->SetTmin(static_cast<uint8_t>(p2Tmin));
    return example;
}

void AddTrajectories(TProject& project, const WorkedExample& example) {
    TDirectionList& directions = project.Directions();
    TScheme& scheme = project.Scheme();
    // The template's points lie within 10..50 as it comes.
    scheme.InsertTemplate(directions.RowOf(example.a), 5);
    // Moving the template by 130 puts its points, 10..50 as inserted, at 140..180, inside
    // kTrajectoryB and clear of kTrajectoryA.
    scheme.InsertTemplate(directions.RowOf(example.b), 5)->MoveBy(130, 130);
    scheme.InsertLabel(directions.RowOf(example.a));
}
