/*
 * Builds a throw-away program folder and fills it, either by copying sample models, programs and
 * test plug-ins from the build's folders or by writing files directly. Every failure throws
 * std::runtime_error, so a test stops during setup.
 */
#include "ProgramFolderFixture.h"

#include <QFile>
#include <stdexcept>

ProgramFolderFixture::ProgramFolderFixture() {
    // Without its folder the fixture has nothing to work in, so construction fails.
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

QString ProgramFolderFixture::BuildProgramFolder() { return QStringLiteral(ZMR3_BIN_DIR); }

void ProgramFolderFixture::Copy(const QString& from, const QString& to) {
    // QFile::copy will not overwrite, so an earlier file of that name is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error(("cannot copy " + from + " to " + to).toStdString());
    // Owner write permission is added so that a copy of a read-only source can later be
    // overwritten or deleted.
    QFile::setPermissions(to, QFile::permissions(from) | QFile::WriteOwner);
}

void ProgramFolderFixture::CopyFromProgramFolder(const QString& name, const QString& as) {
    Copy(QStringLiteral(ZMR3_BIN_DIR "/") + name, FilePath(as.isEmpty() ? name : as));
}

void ProgramFolderFixture::CopyTestPlugin(const QString& name, const QString& as) {
    Copy(QStringLiteral(ZMR3_TEST_PLUGIN_DIR "/") + name, FilePath(as.isEmpty() ? name : as));
}

void ProgramFolderFixture::CopySampleModels() {
    for (const char* model : {"ZMR3-16.CML", "ZMR3-32.CML", "ZMR3-8L.CML"})
        CopyFromProgramFolder(QString::fromLatin1(model));
}

void ProgramFolderFixture::WriteFile(const QString& name, const QByteArray& contents) {
    QFile file(FilePath(name));
    // A short write counts as a failure, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}
