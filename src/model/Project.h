#pragma once

#include "model/Controllers.h"
#include "model/Cycles.h"
#include "model/DesignData.h"
#include "model/PhaseStg.h"
#include "model/Plans.h"
#include "model/Scheme.h"
#include "model/Trends.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Bits of the image options byte.
enum TImageOption : uint8_t {
    ioUseRedBlink = 1 << 0,
    ioQuickStart = 1 << 1,
    ioQuickCall = 1 << 2,
    ioCalcTProm = 1 << 3,
};
constexpr uint8_t kImageOptionsMask = 0x0F;

// One project: one signal-controlled intersection with everything that belongs to it. Its
// hooks connect the directions to the phases.
class TProject {
public:
    // A new project; `configuredAllRedTime` is what every new project starts with.
    explicit TProject(uint8_t configuredAllRedTime = 3);
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    // Empties the project and gives it the defaults of a new one: one work phase, the default
    // day, week and year plans, no controller, direction or cycle.
    void Reset();

    TControllerList& Controllers() { return controllers_; }
    const TControllerList& Controllers() const { return controllers_; }
    TDirectionList& Directions() { return directions_; }
    const TDirectionList& Directions() const { return directions_; }
    TPhaseStg& Phases() { return phases_; }
    const TPhaseStg& Phases() const { return phases_; }
    TCycles& Cycles() { return cycles_; }
    const TCycles& Cycles() const { return cycles_; }
    TPlans& Plans() { return *plans_; }
    const TPlans& Plans() const { return *plans_; }

    // Work cycles; every work and call phase keeps one duration per cycle.
    int CycleCount() const { return cycles_.CycleCount(); }
    TCycle* NewCycle();
    // False, and nothing deleted, for a cycle that a day plan still runs.
    bool DeleteCycle(int index);

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    uint8_t SystemID() const { return systemID_; }
    void SetSystemID(uint8_t id) { systemID_ = id; }
    // The duration of the all-red phase.
    uint8_t AllRedTime() const { return phases_.AllRedPhase()->Tmin(); }
    void SetAllRedTime(uint8_t seconds) { phases_.AllRedPhase()->SetTmin(seconds); }
    uint8_t ConfiguredAllRedTime() const { return configuredAllRedTime_; }
    uint8_t ImageOptions() const { return imageOptions_; }
    void SetImageOptions(uint8_t options) { imageOptions_ = options & kImageOptionsMask; }
    bool HasImageOption(TImageOption option) const { return (imageOptions_ & option) != 0; }
    void SetImageOption(TImageOption option, bool on);

    // The plan picture and the scheme objects of the signal rows.
    TScheme& Scheme() { return scheme_; }
    const TScheme& Scheme() const { return scheme_; }
    // What the design calculations need beyond the project file; kept in its companion file.
    TDesignData& Design() { return design_; }
    const TDesignData& Design() const { return design_; }

    // A direction was added (before it joins the directions list) or is being removed (after
    // it left it). Its rows' scheme objects come and go with its signals; the labels of the
    // rows after it take their new names.
    void DirectionChanged(TTrendGroup& direction, bool added);
    // A signal's tact time changed.
    void TactChanged() { phases_.RecomputeAll(); }
    void CallDeviceDestroyed(const TCall& call) { phases_.CallDeviceDestroyed(call); }

private:
    // Every direction goes, from the last to the first.
    void DropDirections();

    // Declared in this order so that a new phase finds the directions and the cycles, and the
    // plans never outlive the cycles they run.
    TControllerList controllers_;
    TDirectionList directions_;
    TCycles cycles_;
    TPhaseStg phases_;
    std::unique_ptr<TPlans> plans_;
    TScheme scheme_;
    TDesignData design_;

    uint8_t configuredAllRedTime_;
    QString name_;
    uint8_t systemID_ = 1;
    uint8_t imageOptions_ = 0;
    bool droppingDirections_ = false;
};
