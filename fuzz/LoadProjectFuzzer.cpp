// Feeds arbitrary bytes to the project file reader: it must refuse or read them, never crash,
// hang or read outside the data.
#include "app/Startup.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <cstddef>
#include <cstdint>

namespace {

TWorkspace& Workspace() {
    static TStartup startup = TStartup::Run(QStringLiteral(ZMR3_BIN_DIR));
    static TWorkspace workspace(*startup.Models, startup.Config.AllRedTime);
    return workspace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const auto project = ProjectFile::Read(bytes, Workspace(), QStringLiteral("fuzz.ZMR"));
        // What was read must write again.
        ProjectFile::Write(*project);
    } catch (const Exception&) {
    }
    return 0;
}
