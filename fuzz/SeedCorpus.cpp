// Writes valid project files of several shapes into a folder, as the fuzzer's seed corpus.
#include "SchemeFuzzInput.h"
#include "SeedProjects.h"
#include "flash/ImageBuilder.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/SchemeBlock.h"
#include "scheme/PlanPicture.h"
#include "schemeobjects/TqmTrendLabel.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>

namespace {

// The fuzzer makes the CRC good itself, so the seeds are the files without it.
void Save(const TProject& project, const QDir& folder, const char* name) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly)) file.write(ProjectFile::Write(project).chopped(2));
}

void SaveBytes(const QDir& folder, const char* name, const QByteArray& bytes) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QDir Folder(const char* path) {
    QDir folder;
    folder.mkpath(QString::fromLocal8Bit(path));
    folder.setPath(QString::fromLocal8Bit(path));
    return folder;
}

// Inputs of the scheme fuzzer: a plan picture of a few colours and a scheme block of every
// kind of object, together and alone.
void SaveSchemeSeeds(const TWorkspace& workspace, const QDir& folder) {
    QImage plan(200, 200, QImage::Format_RGB32);
    plan.fill(QColor(60, 140, 60));
    QPainter painter(&plan);
    painter.fillRect(85, 0, 30, 200, Qt::gray);
    painter.fillRect(0, 85, 200, 30, Qt::gray);
    painter.end();
    const QByteArray picture = PlanPicture::Encode(plan);

    auto project = workspace.CreateProject();
    for (int kind : {skTransport, skWalkman, skTramLeft, skArrow})
        project->Directions().AddDirection(kind);
    TScheme& scheme = project->Scheme();
    scheme.InsertTemplate(0, 1);
    scheme.InsertTemplate(0, 5);
    scheme.InsertLabel(1);
    scheme.InsertTemplate(3, 13);
    const QByteArray block = SchemeBlock::Write(scheme);

    SaveBytes(folder, "both", SchemeFuzzInput::Join({picture, block}));
    SaveBytes(folder, "block", SchemeFuzzInput::Join({{}, block}));
    SaveBytes(folder, "picture", SchemeFuzzInput::Join({picture, {}}));

    // A label as far away as a record can put it: measuring it once overflowed.
    scheme.ClearObjects();
    scheme.InsertLabel(0)->SetBounds({INT32_MAX, INT32_MIN, 0, 0});
    SaveBytes(folder, "far-label", SchemeFuzzInput::Join({{}, SchemeBlock::Write(scheme)}));
}

// Inputs of the image decoder: the project's images under every image options byte.
void SaveImages(const TProject& project, const QDir& folder, const char* name, uint8_t ybTime) {
    for (int options = 0; options <= kImageOptionsMask; ++options)
        SaveBytes(folder, QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(options).toLatin1().constData(),
                  BuildImage(project, *project.Controllers()[0], uint8_t(options), ybTime));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROJECT-FOLDER SCHEME-FOLDER IMAGE-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder = Folder(argv[1]);
    TStartup startup = TStartup::Run(QStringLiteral(ZMR3_BIN_DIR));
    TWorkspace workspace(*startup.Models, startup.Config.AllRedTime);
    // The reader's seeds, and the images of the two that have directions for the image reader.
    const QDir images = Folder(argv[3]);
    BuildSeedProjects(workspace, [&](const TProject& project, const char* name) {
        Save(project, folder, name);
        const QString base = QFileInfo(QString::fromLatin1(name)).completeBaseName();
        if (project.Directions().RowCount() > 0)
            SaveImages(project, images, base.toLatin1().constData(), startup.Config.YBTime);
    });

    SaveSchemeSeeds(workspace, Folder(argv[2]));
    return 0;
}
