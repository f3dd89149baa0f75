// A sample controller model plug-in. One source serves the three sample models; the build
// chooses one with ZMR_MODEL_16, ZMR_MODEL_32 or ZMR_MODEL_8L.

#include "model/ZMRPluginAbi.h"

#include <array>
#include <string>

namespace {

// Everything the model reports to the host. The build keeps one constant of it, which the exported
// getters read.
struct ModelInfo {
    const char* description;
    int32_t id;
    uint8_t revision;
    int32_t outputs;
    char outputLetter;
    int32_t inputs;
    bool lineModel;  // masks from the top bit down and alternating red/green monitoring
};

#if defined(ZMR_MODEL_16)
constexpr ModelInfo kModel = {"ZMR-3, 16 выходов", 316, 1, 16, 'K', 4, false};
#elif defined(ZMR_MODEL_32)
constexpr ModelInfo kModel = {"ZMR-3, 32 выхода", 332, 2, 32, 'K', 8, false};
#elif defined(ZMR_MODEL_8L)
constexpr ModelInfo kModel = {"ZMR-3L, 8 выходов", 308, 3, 8, 'L', 0, true};
#else
#error "Choose a sample model"
#endif

constexpr int32_t kOk = 0;
constexpr int32_t kBadIndex = 1;

// Valid indices run from 0 to outputs - 1, for example 0 to 15 for the 16-output model. Each
// per-output query checks this first and, on failure, returns kBadIndex without writing its
// out-parameter.
bool ValidOutput(int32_t index) { return index >= 0 && index < kModel.outputs; }

// "K1" ... "K32": built once, so the strings outlive every call.
const std::array<std::string, 32>& OutputNames() {
    // There are always 32 names, whatever the model, because 32 is the largest output count;
    // ValidOutput keeps the handed-out ones below kModel.outputs. A function-local static is
    // initialised once, even under concurrent first calls.
    static const std::array<std::string, 32> names = [] {
        std::array<std::string, 32> result;
        // Adding a char to a std::string gives a string, so index 0 with the letter 'K' becomes
        // "K1" and index 31 becomes "K32".
        for (int i = 0; i < 32; ++i) result[i] = kModel.outputLetter + std::to_string(i + 1);
        return result;
    }();
    return names;
}

}  // namespace

ZMR_PLUGIN_EXPORT void ZMR_PLUGIN_CALL IsCML() {}

ZMR_PLUGIN_EXPORT const char* ZMR_PLUGIN_CALL GetDescriptionA() { return kModel.description; }

ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetID() { return kModel.id; }

ZMR_PLUGIN_EXPORT uint8_t ZMR_PLUGIN_CALL GetRevision() { return kModel.revision; }

ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputCount() { return kModel.outputs; }

ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetInputCount() { return kModel.inputs; }

ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputDescriptionA(int32_t index,
                                                                const char** description) {
    if (!ValidOutput(index)) return kBadIndex;
    *description = OutputNames()[static_cast<size_t>(index)].c_str();
    return kOk;
}

// The line model counts from the top bit: index 0 gives bit 31 and index 7 gives bit 24. Otherwise
// index 3 gives 1u << 3 = 8. Indices stay below 32, so the shift is defined.
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputMask(int32_t index, uint32_t* mask) {
    if (!ValidOutput(index)) return kBadIndex;
    *mask = kModel.lineModel ? 1u << (31 - index) : 1u << index;
    return kOk;
}

// The line model gives 3 for even indices and 4 for odd ones. Other models cycle 1, 0, 2 by index
// modulo 3, so index 4 gets 0 and index 5 gets 2.
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputCtlOptions(int32_t index, uint32_t* options) {
    if (!ValidOutput(index)) return kBadIndex;
    if (kModel.lineModel) {
        *options = index % 2 == 0 ? 3u : 4u;
    } else {
        static constexpr uint32_t kByThree[3] = {1, 0, 2};
        *options = kByThree[index % 3];
    }
    return kOk;
}
