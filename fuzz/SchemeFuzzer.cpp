// Feeds arbitrary scheme blocks and plan pictures to the project file reader, inside a project
// file that is good in every other respect, then decodes the picture and draws the scheme read:
// none of it may crash, hang or read outside the data, and what was read must write again.
#include "SchemeFuzzInput.h"
#include "startup/Startup.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"
#include "scheme/PlanPicture.h"
#include "scheme/SchemePainting.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

namespace {

TWorkspace& Workspace() {
    static TStartup startup = TStartup::Run(QStringLiteral(ZMR3_BIN_DIR));
    static TWorkspace workspace(*startup.Models, startup.Config.AllRedTime);
    return workspace;
}

// Drawing labels needs fonts, which only a GUI application has.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "scheme_fuzzer";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureApplication();
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SchemeFuzzInput::TParts parts = SchemeFuzzInput::Split(input);
    const QByteArray file = SchemeFuzzInput::MakeFile(Workspace(), parts);
    try {
        QStringList warnings;
        const auto project =
            ProjectFile::Read(file, Workspace(), QStringLiteral("fuzz.ZMR"), &warnings);
        PlanPicture::Decode(project->Scheme().PlanPicture());
        SchemePainting::RenderScheme(project->Scheme(), QGuiApplication::font());
        ProjectFile::Write(*project);
    } catch (const Exception&) {
    }
    return 0;
}
