// Every file the project reader accepts goes through its JSON form and back to the same bytes:
// dump, load, and compare the file written with the file the project read would write. An input
// may carry a companion file of design data after a marker line: whatever of it the design
// reader accepts must come back the same through the companion's text and through the dump.
#include "model/Workspace.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"
#include "textform/DesignForm.h"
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

const QByteArray kDesignMarker = "\n--design--\n";

[[noreturn]] void Fault(const char* what, const char* detail = "") {
    std::fprintf(stderr, "%s%s\n", what, detail);
    std::abort();
}

// The design data the reader accepted comes back the same through its companion text.
void DesignRoundTrip(const TProject& project, QByteArrayView file) {
    const QByteArray text = TextForm::DesignFileText(project);
    try {
        const std::unique_ptr<TProject> again =
            ProjectFile::Read(file, Workspace(), QStringLiteral("fuzz.ZMR"));
        TextForm::LoadDesignFile(text, *again);
        if (TextForm::DesignFileText(*again) != text)
            Fault("the companion written of accepted design data reads back otherwise");
    } catch (const Exception& e) {
        Fault("the companion written of accepted design data does not load: ", e.what());
    }
}

void RoundTrip(QByteArrayView file, const QByteArray* design) {
    std::unique_ptr<TProject> project;
    QByteArray resaved;
    try {
        project = ProjectFile::Read(file, Workspace(), QStringLiteral("fuzz.ZMR"));
        resaved = ProjectFile::Write(*project);
    } catch (const Exception&) {
        return;  // not a project this program takes or writes
    }
    if (design != nullptr) {
        try {
            TextForm::LoadDesignFile(*design, *project);
        } catch (const Exception&) {
            // Refused: the project must have been left without design data.
            if (!project->Design().IsEmpty()) Fault("a refused companion left design data");
        }
        DesignRoundTrip(*project, file);
    }
    QByteArray loaded;
    try {
        const QJsonObject dump = TextForm::Dump(*project);
        const std::unique_ptr<TProject> back = TextForm::Load(dump, Workspace());
        if (TextForm::Dump(*back) != dump) Fault("the loaded dump dumps otherwise");
        loaded = ProjectFile::Write(*back);
    } catch (const Exception& e) {
        Fault("the dump of an accepted file does not load: ", e.what());
    }
    if (loaded != resaved) Fault("the loaded dump writes other bytes than the project");
}

}  // namespace

// The input is the body of a file, then perhaps the marker and a companion file; the project
// file's CRC is made good so that the reader gets to the blocks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype marker = input.indexOf(kDesignMarker);
    QByteArray file = marker < 0 ? input : input.left(marker);
    const QByteArray design =
        marker < 0 ? QByteArray() : input.mid(marker + kDesignMarker.size());
    const uint16_t crc = Kermit16CRC(file);
    file.append(static_cast<char>(crc & 0xFF));
    file.append(static_cast<char>(crc >> 8));
    RoundTrip(file, marker < 0 ? nullptr : &design);
    return 0;
}
