// A controller model plug-in whose outputs report the masks 0, 0x2, 0x6 and 0x1: an output
// without a bit, and two outputs sharing their lowest bit.
#include "model/ZMRPluginAbi.h"

#include <array>
#include <cstddef>

namespace {
constexpr std::array<uint32_t, 4> kMasks = {0x0, 0x2, 0x6, 0x1};
constexpr int32_t kOutputs = static_cast<int32_t>(kMasks.size());
bool Valid(int32_t index) {
    return index >= 0 && index < kOutputs;
}
}  // namespace

ZMR_PLUGIN_EXPORT void ZMR_PLUGIN_CALL IsCML() {}
ZMR_PLUGIN_EXPORT const char* ZMR_PLUGIN_CALL GetDescriptionA() {
    return "Shared bits";
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetID() {
    return 901;
}
ZMR_PLUGIN_EXPORT uint8_t ZMR_PLUGIN_CALL GetRevision() {
    return 4;
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputCount() {
    return kOutputs;
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetInputCount() {
    return 0;
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputDescriptionA(int32_t index, const char** text) {
    *text = "S";
    return Valid(index) ? 0 : 1;
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputMask(int32_t index, uint32_t* mask) {
    if (!Valid(index)) return 1;
    *mask = kMasks[static_cast<std::size_t>(index)];
    return 0;
}
ZMR_PLUGIN_EXPORT int32_t ZMR_PLUGIN_CALL GetOutputCtlOptions(int32_t index, uint32_t* options) {
    *options = 0;
    return Valid(index) ? 0 : 1;
}
