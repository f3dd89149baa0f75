/*
 * Stores a project's design data in a JSON file beside the project file and reads it back. The
 * companion's path comes from the project's path. Saving writes both files together once either a
 * design or an old companion exists. Loading treats a bad companion as a warning rather than a
 * failure, and can keep its bytes in a ".bad" copy.
 */
#include "textform/DesignFile.h"

#include "model/Project.h"
#include "platform/Exception.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "projectfile/ProjectFile.h"
#include "textform/DesignForm.h"

#include <QFileInfo>

namespace DesignFile {

namespace {

// Far above any intersection's data; a larger file is taken for a damaged one.
constexpr qint64 kMaxCompanionBytes = 16 * 1024 * 1024;

}  // namespace

QString CompanionPath(const QString& projectFile) {
    const QFileInfo info(projectFile);
    QString base = projectFile;
    // Only a .zmr suffix, in any case, is replaced: "a.ZMR" gives "a.design.json", while "a.bak"
    // gives "a.bak.design.json".
    if (info.suffix().compare(QStringLiteral("zmr"), Qt::CaseInsensitive) == 0)
        base.chop(info.suffix().size() + 1);
    return base + QStringLiteral(".design.json");
}

QString DamagedCopyPath(const QString& companion) {
    return companion + QStringLiteral(".bad");
}

QString DamagedCompanionMessage(const QString& companion, const QString& reason,
                                const QString& keptAs) {
    QString text = QStringLiteral("Проектные данные %1 не прочитаны: %2. Проект открыт без "
                                  "проектных данных.")
                       .arg(companion, reason);
    if (!keptAs.isEmpty()) text += QStringLiteral(" Файл сохранен как %1.").arg(keptAs);
    return text;
}

void SaveProject(const TProject& project, const QString& fileName) {
    const QString companion = CompanionPath(fileName);
    const bool hasDesign = !project.Design().IsEmpty();
    if (!hasDesign && !QFileInfo(companion).isFile()) {
        // No companion before or after: the project file alone, written as it always was. (A
        // folder or device of the companion's name is no companion and is left alone.)
        ProjectFile::SaveProject(project, fileName);
        return;
    }
    std::optional<QByteArray> design;
    // Without a design, the companion entry gets an empty optional.
    if (hasDesign) design = TextForm::DesignFileText(project);
    FileWriter::WriteFiles({{fileName, ProjectFile::WriteChecked(project)}, {companion, design}});
}

std::unique_ptr<TProject> LoadProject(const QString& fileName, const TWorkspace& workspace,
                                      QStringList* warnings, TDamagedCompanion damaged) {
    // Failures of the project file itself are not caught and reach the caller.
    std::unique_ptr<TProject> project = ProjectFile::LoadProject(fileName, workspace, warnings);
    const QString companion = CompanionPath(fileName);
    if (!QFileInfo::exists(companion)) return project;
    QByteArray bytes;
    try {
        bytes = FileReader::ReadFile(companion, kMaxCompanionBytes);
        TextForm::LoadDesignFile(bytes, *project);
    } catch (const Exception& e) {
        QString keptAs;
        QString copyError;
        // A read that failed, for example on a file over 16 MiB, leaves bytes empty, so no copy is
        // made; only a file that was read but not understood is kept.
        if (damaged == TDamagedCompanion::KeepAside && !bytes.isEmpty()) {
            try {
                FileWriter::WriteFile(DamagedCopyPath(companion), bytes);
                keptAs = DamagedCopyPath(companion);
            } catch (const Exception& copy) {
                // A failed copy does not stop loading; its message follows the main warning.
                copyError = copy.Message();
            }
        }
        // With no warnings list, the problem is dropped silently.
        if (warnings) {
            warnings->append(DamagedCompanionMessage(companion, e.Message(), keptAs));
            if (!copyError.isEmpty()) warnings->append(copyError);
        }
    }
    return project;
}

}  // namespace DesignFile
