#pragma once

// The export library ("DataExp" with the platform's suffix, in the program folder): one entry
// point that takes a controller's flash image to the controller. The image memory is valid
// only during the call; how the library reaches the controller is its own business.

#include "model/ZMRPluginAbi.h"

#include <cstdint>

namespace zmr_export {

constexpr const char* kExportDataSymbol = "ExportData";
using ExportData = void(ZMR_PLUGIN_CALL*)(const uint8_t* image, int32_t size);

}  // namespace zmr_export
