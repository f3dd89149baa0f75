#pragma once

// The exports of a controller model plug-in ("*.CML"). Strings are zero-terminated, in the
// system code page and owned by the library; a status of 0 means success.

#include <cstdint>

#if defined(_WIN32)
#define ZMR_PLUGIN_CALL __stdcall
#define ZMR_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define ZMR_PLUGIN_CALL
#define ZMR_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace zmr_plugin {

using IsCML = void(ZMR_PLUGIN_CALL*)();
using GetDescriptionA = const char*(ZMR_PLUGIN_CALL*)();
using GetID = int32_t(ZMR_PLUGIN_CALL*)();
using GetRevision = uint8_t(ZMR_PLUGIN_CALL*)();
using GetOutputCount = int32_t(ZMR_PLUGIN_CALL*)();
using GetOutputDescriptionA = int32_t(ZMR_PLUGIN_CALL*)(int32_t index, const char** description);
using GetOutputMask = int32_t(ZMR_PLUGIN_CALL*)(int32_t index, uint32_t* mask);
using GetOutputCtlOptions = int32_t(ZMR_PLUGIN_CALL*)(int32_t index, uint32_t* options);
using GetInputCount = int32_t(ZMR_PLUGIN_CALL*)();

}  // namespace zmr_plugin
