/*
 * Loads a controller-model plug-in library, resolves its exports into function pointers and wraps
 * its outputs and inputs in objects that query the plug-in through the model. The constructor must
 * resolve every export before asking for the output and input counts. Each TZMRModelOutput then
 * calls back into the model's private getters, which turn a nonzero plug-in status into EZMRModel.
 * OutputFlagsFromCtlOptions maps a control-options word to an output flag set, and TZMRModelList
 * finds a model by the identifier its plug-in reports.
 */
#include "model/ZMRModels.h"

#include "platform/CodePage.h"
#include "platform/SharedLibrary.h"

#include <array>

namespace {

// Element e of the output flags is set when the control-options word has any bit of entry e.
constexpr std::array<uint32_t, 4> kCtlOptionBits = {0, 2, 1, 4};

constexpr const char* kInvalidImplementation = "Invalid library implementation";

template <class Fn>
Fn ResolveExport(TSharedLibrary& library, const char* name, const QString& fileName) {
    void* address = library.Resolve(name);
    // Resolution stops at the first missing export, so a library lacking any of them is rejected
    // with its file name.
    if (address == nullptr)
        throw EZMRModel(QStringLiteral("%1 is not valid library").arg(fileName));
    return reinterpret_cast<Fn>(address);
}

void CheckStatus(int32_t status) {
    // Every nonzero status gives the same message; the status value itself is not reported.
    if (status != 0) throw EZMRModel(QString::fromLatin1(kInvalidImplementation));
}

}  // namespace

TOutputFlags OutputFlagsFromCtlOptions(uint32_t options) {
    TOutputFlags flags = 0;
    for (size_t e = 0; e < kCtlOptionBits.size(); ++e)
        if (options & kCtlOptionBits[e]) flags |= static_cast<TOutputFlags>(1u << e);
    if (flags == 0) flags = ofNoMonitoring;
    return flags;
}

TZMRModelOutput::TZMRModelOutput(TZMRModel& model, int32_t index) : model_(model), index_(index) {
    Flags();
    Mask();
    Description();
}

TOutputFlags TZMRModelOutput::Flags() const {
    return OutputFlagsFromCtlOptions(model_.OutputCtlOptions(index_));
}

uint32_t TZMRModelOutput::Mask() const { return model_.OutputMask(index_); }

QString TZMRModelOutput::Description() const { return model_.OutputDescription(index_); }

TZMRModel::TZMRModel(const QString& folder, const QString& fileName) : fileName_(fileName) {
    library_ = std::make_unique<TSharedLibrary>(folder + QLatin1Char('/') + fileName);
    TSharedLibrary& lib = *library_;
    using namespace zmr_plugin;
    // IsCML is resolved only to confirm the library exposes it; the pointer is not kept.
    ResolveExport<IsCML>(lib, "IsCML", fileName);
    getDescription_ = ResolveExport<GetDescriptionA>(lib, "GetDescriptionA", fileName);
    getID_ = ResolveExport<GetID>(lib, "GetID", fileName);
    getRevision_ = ResolveExport<GetRevision>(lib, "GetRevision", fileName);
    getOutputCount_ = ResolveExport<GetOutputCount>(lib, "GetOutputCount", fileName);
    getOutputDescription_ =
        ResolveExport<GetOutputDescriptionA>(lib, "GetOutputDescriptionA", fileName);
    getOutputMask_ = ResolveExport<GetOutputMask>(lib, "GetOutputMask", fileName);
    getOutputCtlOptions_ = ResolveExport<GetOutputCtlOptions>(lib, "GetOutputCtlOptions", fileName);
    getInputCount_ = ResolveExport<GetInputCount>(lib, "GetInputCount", fileName);

    // Outputs are created only after all exports are resolved, because each output's constructor
    // calls back into the model's getters and may throw.
    const int32_t outputCount = getOutputCount_();
    for (int32_t i = 0; i < outputCount; ++i)
        outputs_.Add(std::make_unique<TZMRModelOutput>(*this, i));
    const int32_t inputCount = getInputCount_();
    for (int32_t i = 0; i < inputCount; ++i)
        inputs_.Add(std::make_unique<TZMRModelInput>(*this, i));
}

TZMRModel::~TZMRModel() {
    inputs_.Clear();
    outputs_.Clear();
}

QString TZMRModel::Description() const { return CodePage::FromSystem(getDescription_()); }

int32_t TZMRModel::ID() const { return getID_(); }

uint8_t TZMRModel::Revision() const { return getRevision_(); }

// Asks the plug-in each time rather than counting inputs_, which was filled once at construction.
int TZMRModel::InputCount() const { return getInputCount_(); }

uint32_t TZMRModel::OutputCtlOptions(int32_t index) const {
    uint32_t options = 0;
    CheckStatus(getOutputCtlOptions_(index, &options));
    return options;
}

uint32_t TZMRModel::OutputMask(int32_t index) const {
    uint32_t mask = 0;
    CheckStatus(getOutputMask_(index, &mask));
    return mask;
}

QString TZMRModel::OutputDescription(int32_t index) const {
    const char* description = nullptr;
    CheckStatus(getOutputDescription_(index, &description));
    return CodePage::FromSystem(description);
}

TZMRModel* TZMRModelList::FindByID(int32_t id) const {
    // Calls each plug-in's GetID on every search and returns the first match in list order.
    for (TZMRModel* model : *this)
        if (model->ID() == id) return model;
    return nullptr;
}
