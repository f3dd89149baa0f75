/*
 * Paths for the program's own files: the executable's folder, a test of whether a folder accepts
 * new files, a check for the /usr tree, and the per-user configuration folder.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ProgramFolder {

QString Path() { return QCoreApplication::applicationDirPath(); }

QString FileIn(const QString& folder, const QString& fileName) {
    return QDir(folder).filePath(fileName);
}

bool IsWritable(const QString& folder) {
    // Permission bits do not tell about read-only mounts; trying is the only sure test.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zmr3-write-test-XXXXXX")));
    // The temporary file is removed when probe is destroyed, so the test leaves nothing behind.
    return probe.open();
}

bool IsSystemFolder(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    // cleanPath turns "/usr/lib/.." into "/usr"; matching "/usr/" rather than "/usr" keeps a
    // folder such as "/usrx" out.
    return path == QLatin1String("/usr") || path.startsWith(QLatin1String("/usr/"));
}

QString UserConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zmr3");
}

}  // namespace ProgramFolder
