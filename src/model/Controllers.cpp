/*
 * Builds controllers from model plug-ins and keeps them in a list that adds, checks and names
 * them. An output stays bound through its direction pointer: destroying the output tells that
 * direction to release it, and both the free-output search and the removal check read that
 * pointer.
 */
#include "model/Controllers.h"

#include "model/Limits.h"
#include "model/ZMRTypes.h"

#include <array>

TControllerOutput::~TControllerOutput() {
    // Without this, the direction's lamp slot would keep pointing at a destroyed output.
    if (direction_ != nullptr) direction_->ReleaseOutput(*this);
}

TController::TController(TZMRModel& model, uint8_t options) : model_(model), options_(options) {
    for (int i = 0; i < model.OutputCount(); ++i)
        outputs_.Add(std::make_unique<TControllerOutput>(*this, *model.Outputs(i)));
    for (int i = 0; i < model.InputCount(); ++i)
        inputs_.Add(std::make_unique<TControllerInput>(*this, *model.Inputs(i)));
}

TController::~TController() {
    // Both lists are emptied in the body, inputs first, so each output's release runs while the
    // controller is still whole.
    inputs_.Clear();
    outputs_.Clear();
}

void TController::SetLampType(TLampType type) {
    // Only bit 0 changes: options 0x06 set to LED becomes 0x07, and set back to incandescent
    // becomes 0x06.
    options_ = static_cast<uint8_t>((options_ & ~1u) | (type == ltLED ? 1u : 0u));
}

TController* TControllerList::AddController(TZMRModel& model) {
    CheckLimit(Count(), kMaxListEntries, QStringLiteral("контроллеров"));
    return Emplace<TController>(model);
}

TController* TControllerList::AddController(const TZMRModelList& models, int32_t modelID,
                                            uint8_t options) {
    // The model is looked up before the limit check, so an unknown identifier raises
    // EModelNotFound even when the list is full.
    TZMRModel* model = models.FindByID(modelID);
    if (model == nullptr) throw EModelNotFound(modelID);
    CheckLimit(Count(), kMaxListEntries, QStringLiteral("контроллеров"));
    return Emplace<TController>(*model, options);
}

bool TControllerList::HasNoUsedOutputs(int index) const {
    // An index outside the list counts as having used outputs.
    if (index < 0 || index >= Count()) return false;
    const TController* controller = Items(index);
    for (int i = 0; i < controller->OutputCount(); ++i) {
        const TOutputUser* user = controller->Outputs(i)->Direction();
        if (user != nullptr && !user->IsCallDevice()) return false;
    }
    return true;
}

TControllerOutput* TControllerList::FindFreeOutput(int slot) const {
    // Red lamps prefer outputs that can monitor red, green lamps those that can monitor green;
    // other lamps take plain outputs first and keep monitoring outputs for red and green.
    using Masks = std::array<TOutputFlags, 3>;
    static constexpr Masks kRedOrder = {ofRedMonitoring, ofNoMonitoring, ofGreenMonitoring};
    static constexpr Masks kGreenOrder = {ofGreenMonitoring, ofNoMonitoring, ofRedMonitoring};
    static constexpr Masks kOtherOrder = {ofNoMonitoring, ofRedMonitoring, ofGreenMonitoring};
    const Masks& order = slot == lsRed ? kRedOrder : slot == lsGreen ? kGreenOrder : kOtherOrder;

    // The flag preference is the outer loop, so for a green slot a green-monitoring output of the
    // second controller wins over a plain output of the first.
    for (TOutputFlags mask : order)
        for (const TController* controller : *this)
            for (int i = 0; i < controller->OutputCount(); ++i) {
                TControllerOutput* output = controller->Outputs(i);
                if ((output->ModelOutput().Flags() & mask) == mask && output->IsFree())
                    return output;
            }
    return nullptr;
}

QString TControllerList::OutputName(const TControllerOutput* output) const {
    if (output == nullptr) return {};
    const QString description = output->ModelOutput().Description();
    if (Count() == 1) return description;
    // Output K2 of the third controller becomes "3-K2".
    return QStringLiteral("%1-%2").arg(IndexOf(&output->Controller()) + 1).arg(description);
}
