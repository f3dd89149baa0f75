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
#include "textform/DesignForm.h"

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

// An input of the text form fuzzer with design data: a project of two conflicting rows drawn
// crossing, then the marker line and its companion file with a value of every kind.
void SaveDesignSeed(const TWorkspace& workspace, const QDir& folder) {
    auto project = workspace.CreateProject();
    TDirectionList& directions = project->Directions();
    for (int kind : {skTransport, skArrow, skWalkman}) directions.AddDirection(kind);
    TTrend::SetConflict(*directions.SignalByRow(0), *directions.SignalByRow(1), true);
    project->Scheme().InsertTemplate(0, 1);
    project->Scheme().InsertTemplate(1, 5);
    TDesignData& design = project->Design();
    design.SetPlanScale(0.25);
    design.SetProfile(QStringLiteral("RiLSA"));
    design.AddPeriod({QStringLiteral("Утро"), 7 * 60, 9 * 60, QStringLiteral("Утро")});
    TRowDesign row;
    row.Speed = 60;
    row.Class = TMovementClass::TurningTight;
    row.Volumes = {640};
    row.Width = 3.5;
    row.SaturationFlow = 1800;
    design.SetRow(0, row);
    TRowDesign pedestrian;
    pedestrian.CrossingLength = 12.5;
    design.SetRow(2, pedestrian);
    TPairDesign pair;
    pair.ClearingDistance = 14;
    pair.EnteringDistance = 6.5;
    pair.FixedInterGreen = 5;
    design.SetPair(1, 0, pair);
    SaveBytes(folder, "design",
              ProjectFile::Write(*project).chopped(2) + "\n--design--\n" +
                  TextForm::DesignFileText(*project));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s PROJECT-FOLDER SCHEME-FOLDER IMAGE-FOLDER TEXTFORM-FOLDER\n",
                     argv[0]);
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
    SaveDesignSeed(workspace, Folder(argv[4]));
    return 0;
}
