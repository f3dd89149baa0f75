// Test doubles of controller model plug-ins, one per failure path:
// TEST_NO_ISCML exports everything but IsCML; TEST_FAILING_OUTPUTS has two outputs whose calls
// fail; TEST_EMPTY has no outputs and no inputs.

#include "model/ZMRPluginAbi.h"

namespace {
#if defined(TEST_FAILING_OUTPUTS)
constexpr int32_t kOutputs = 2;
constexpr int32_t kStatus = 5;
#else
constexpr int32_t kOutputs = 0;
constexpr int32_t kStatus = 0;
#endif
}  // namespace

#if !defined(TEST_NO_ISCML)
ZMR_PLUGIN_EXPORT void ZMR_PLUGIN_CALL IsCML() {}
#endif
ZMR_PLUGIN_EXPORT const char* ZMR_PLUGIN_CALL GetDescriptionA() { return "Test double"; }
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetID() { return 900; }
ZMR_PLUGIN_EXPORT uint8_t ZMR_PLUGIN_CALL GetRevision() { return 9; }
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputCount() { return kOutputs; }
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetInputCount() { return 0; }
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputDescriptionA(int32_t, const char** text) {
    *text = "X";
    return kStatus;
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputMask(int32_t, uint32_t* mask) {
    *mask = 1;
    return kStatus;
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputCtlOptions(int32_t, uint32_t* options) {
    *options = 0;
    return kStatus;
}
