#include "model/Project.h"

#include "model/ZMRTypes.h"

TProject::TProject(uint8_t configuredAllRedTime)
    : directions_(*this),
      phases_(*this),
      plans_(std::make_unique<TPlans>(cycles_.OSCycle())),
      scheme_(directions_),
      design_(directions_),
      configuredAllRedTime_(configuredAllRedTime) {
    Reset();
}

TProject::~TProject() {
    // The phases go first, so no direction leaving has a phase to close its signals in, and
    // nothing is recomputed on the way; controllers go last, as in a reset.
    phases_.BeginUpdate();
    phases_.Clear();
    plans_.reset();
    DropDirections();
    controllers_.Clear();
}

void TProject::Reset() {
    // The plans go before the cycles they run, the directions before the controllers whose
    // outputs they hold.
    plans_->Reset(cycles_.OSCycle());
    cycles_.ClearCycles();
    phases_.Reset();
    phases_.BeginUpdate();
    DropDirections();
    phases_.EndUpdate();
    controllers_.Clear();
    imageOptions_ = 0;
    name_ = ZMRTypes::DefaultProjectName();
    systemID_ = 1;
    SetAllRedTime(configuredAllRedTime_);
    scheme_.SetPlanPicture({});
    design_.Clear();
}

void TProject::DirectionChanged(TTrendGroup& direction, bool added) {
    directions_.CountRows(direction, added);
    phases_.DirectionChanged(direction, added);
    if (!added && !droppingDirections_) scheme_.RefreshLabelTexts();
}

void TProject::DropDirections() {
    // The list is emptied from its last direction, so no row that stays changes its name.
    droppingDirections_ = true;
    directions_.Clear();
    droppingDirections_ = false;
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
