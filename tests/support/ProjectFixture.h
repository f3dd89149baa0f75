#pragma once

#include "model/Project.h"
#include "model/ZMRModels.h"

#include <initializer_list>
#include <vector>

// The sample models of the build, loaded once for all tests of a program.
const TZMRModelList& SampleModels();
// "ZMR-3, 16 выходов": output i monitors red for i mod 3 = 0, nothing for 1, green for 2.
TZMRModel& Model16();
TZMRModel& Model8L();

// Holds controller outputs the way a direction does, so that tests can take outputs out of
// the free-output search and see them released.
class OutputBlocker : public TOutputUser {
public:
    explicit OutputBlocker(bool callDevice = false) : callDevice_(callDevice) {}
    ~OutputBlocker();
    void Take(TControllerOutput* output);
    void ReleaseOutput(TControllerOutput& output) override;
    bool IsCallDevice() const override { return callDevice_; }

    const std::vector<TControllerOutput*>& Held() const { return held_; }
    int Released() const { return released_; }

private:
    std::vector<TControllerOutput*> held_;
    int released_ = 0;
    bool callDevice_;
};

// Builds a signal set from signals, for asking signal states directly.
TSignalSet SetOf(std::initializer_list<TTrend*> members);

// The worked example of intermediate tacts: vehicle signals A and B, both with the tact times
// 1 = 6, 2 = 6, 3 = 3, 4 = 0, 6 = 2, 7 = 2, 8 = 0, open in the work phases P1 (Tmin 10) and P2
// respectively. Added as the project's last two directions.
struct WorkedExample {
    TTrend* a;
    TTrend* b;
    TPhase* p1;
    TPhase* p2;
};
WorkedExample BuildWorkedExample(TProject& project, int p2Tmin = 10);

// A trajectory under each row of the worked example, apart on the 204-pixel canvas: A's (with
// its head and width) within kTrajectoryA, B's within kTrajectoryB, and a label under A.
inline constexpr int kTrajectoryA[] = {0, 0, 101, 101};  // left, top, right, bottom
inline constexpr int kTrajectoryB[] = {102, 102, 203, 203};
void AddTrajectories(TProject& project, const WorkedExample& example);

// Sets the tact times of a signal, state by state in the order given.
void SetTactTimes(TTrend& signal, std::initializer_list<std::pair<int, int>> times);
