// Every file the project reader accepts goes through its JSON form and back to the same bytes:
// dump, load, and compare the file written with the file the project read would write.
#include "model/Workspace.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"
#include "textform/TextForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

TWorkspace& Workspace() {
    static TStartup startup = TStartup::Run(QStringLiteral(ZMR3_BIN_DIR));
    static TWorkspace workspace(*startup.Models, startup.Config.AllRedTime);
    return workspace;
}

void RoundTrip(QByteArrayView file) {
    std::unique_ptr<TProject> project;
    QByteArray resaved;
    try {
        project = ProjectFile::Read(file, Workspace(), QStringLiteral("fuzz.ZMR"));
        resaved = ProjectFile::Write(*project);
    } catch (const Exception&) {
        return;  // not a project this program takes or writes
    }
    QByteArray loaded;
    try {
        loaded = ProjectFile::Write(*TextForm::Load(TextForm::Dump(*project), Workspace()));
    } catch (const Exception& e) {
        std::fprintf(stderr, "the dump of an accepted file does not load: %s\n", e.what());
        std::abort();
    }
    if (loaded != resaved) {
        std::fprintf(stderr, "the loaded dump writes other bytes than the project\n");
        std::abort();
    }
}

}  // namespace

// The input is the body of a file; its CRC is made good so that the reader gets to the blocks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const uint16_t crc = Kermit16CRC(file);
    file.append(static_cast<char>(crc & 0xFF));
    file.append(static_cast<char>(crc >> 8));
    RoundTrip(file);
    return 0;
}
