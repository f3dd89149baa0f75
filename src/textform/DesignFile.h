#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TProject;
class TWorkspace;

// A project file and its companion file of design data ("NAME.ZMR" and "NAME.design.json"),
// saved and opened together. The project file never holds design data; the companion is
// there only while the project has some.
namespace DesignFile {

// The companion of a project file: its last suffix (".ZMR", any case) replaced by
// ".design.json", or that appended to a name without one.
QString CompanionPath(const QString& projectFile);
// Where a companion that could not be read is kept: the companion's name with ".bad".
QString DamagedCopyPath(const QString& companion);

// Writes the project file and its companion so that a failure leaves both old files. A
// project without design data removes a companion left from before in the same step:
// keeping it would bring back, at the next opening, values the user has deleted, or give the
// project the values of another project that was saved under this name.
void SaveProject(const TProject& project, const QString& fileName);

// What to do with a companion that cannot be read.
enum class TDamagedCompanion {
    Report,     // a warning only (the command-line tool, which changes no file when reading)
    KeepAside,  // and a copy as DamagedCopyPath before any save can replace it (the editor)
};

// Reads the project file (errors as ProjectFile::LoadProject) and its companion when there is
// one. A companion that cannot be read (damaged, another version, rows or pairs the project
// does not have) leaves the project without design data and adds a warning that says why.
std::unique_ptr<TProject> LoadProject(const QString& fileName, const TWorkspace& workspace,
                                      QStringList* warnings, TDamagedCompanion damaged);

// The warning for a companion that was not read.
QString DamagedCompanionMessage(const QString& companion, const QString& reason,
                                const QString& keptAs);

}  // namespace DesignFile
