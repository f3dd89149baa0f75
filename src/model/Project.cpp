#include "model/Project.h"

#include "model/ZMRTypes.h"

TProject::TProject(uint8_t configuredAllRedTime)
    : directions_(*this),
      phases_(*this),
      plans_(std::make_unique<TPlans>(cycles_.OSCycle())),
      scheme_(directions_),
      configuredAllRedTime_(configuredAllRedTime) {
    Reset();
}

TProject::~TProject() {
    // Directions leave the phases before the phases go; controllers go last, as in a reset.
    // Nothing is recomputed on the way: each direction leaving would otherwise recompute every
    // intermediate tact of the project.
    phases_.BeginUpdate();
    plans_.reset();
    directions_.Clear();
    controllers_.Clear();
}

void TProject::Reset() {
    // The plans go before the cycles they run, the directions before the controllers whose
    // outputs they hold.
    plans_->Reset(cycles_.OSCycle());
    cycles_.ClearCycles();
    phases_.Reset();
    phases_.BeginUpdate();
    directions_.Clear();
    phases_.EndUpdate();
    controllers_.Clear();
    imageOptions_ = 0;
    name_ = ZMRTypes::DefaultProjectName();
    systemID_ = 1;
    SetAllRedTime(configuredAllRedTime_);
    scheme_.SetPlanPicture({});
}

void TProject::DirectionChanged(TTrendGroup& direction, bool added) {
    phases_.DirectionChanged(direction, added);
    if (!added) scheme_.RefreshLabelTexts();
}

TCycle* TProject::NewCycle() {
    TCycle* cycle = cycles_.NewCycle();
    phases_.AppendCycle();
    return cycle;
}

bool TProject::DeleteCycle(int index) {
    if (cycles_.DeleteCycle(index) < 0) return false;
    phases_.DeleteCycle(index);
    return true;
}

void TProject::SetImageOption(TImageOption option, bool on) {
    SetImageOptions(on ? imageOptions_ | option : imageOptions_ & ~option);
}
