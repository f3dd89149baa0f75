// A shared library in the place of the export library that does not export ExportData.
#include "model/ZMRPluginAbi.h"

ZMR_PLUGIN_EXPORT void ZMR_PLUGIN_CALL ExportImage(const uint8_t*, int32_t) {}
