// Feeds arbitrary bytes to the project file reader: it must refuse or read them, never crash,
// hang or read outside the data.
#include "model/Workspace.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"

#include <cstddef>
#include <cstdint>

namespace {

TWorkspace& Workspace() {
    static TStartup startup = TStartup::Run(QStringLiteral(ZMR3_BIN_DIR));
    static TWorkspace workspace(*startup.Models, startup.Config.AllRedTime);
    return workspace;
}

void ReadAndWriteAgain(QByteArrayView bytes) {
    try {
        const auto project = ProjectFile::Read(bytes, Workspace(), QStringLiteral("fuzz.ZMR"));
        // What was read must write again.
        ProjectFile::Write(*project);
    } catch (const Exception&) {
    }
}

}  // namespace

// The input is the body of a file: with its CRC made good, the fuzzer gets past the CRC check
// to the blocks; as it stands, it exercises the check itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadAndWriteAgain(body);
    QByteArray file = body.toByteArray();
    const uint16_t crc = Kermit16CRC(file);
    file.append(static_cast<char>(crc & 0xFF));
    file.append(static_cast<char>(crc >> 8));
    ReadAndWriteAgain(file);
    return 0;
}
