#include "platform/FileWriter.h"

#include "platform/Exception.h"
#include "platform/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace FileWriter {

namespace {

// Why the last call on `file` failed: the system's reason where it gave one.
QString Reason(const QFileDevice& file, int code) {
    return SystemError::Text(code, file.errorString());
}

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw Exception(WriteErrorMessage(fileName, reason));
}

// Unbuffered, so that a full disk fails the write itself rather than a flush whose failure
// the save file would not see.
constexpr QIODevice::OpenMode kWriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

void WriteAll(QFileDevice& file, const QString& fileName, const QByteArray& bytes) {
    errno = 0;
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        // A short write without an error is a full disk.
        Fail(fileName, Reason(file, errno ? errno : ENOSPC));
    }
    errno = 0;
    if (!file.flush()) Fail(fileName, Reason(file, errno));
}

// Devices and pipes are written in place: replacing "/dev/null" by a file would be wrong.
void WriteInPlace(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    errno = 0;
    if (!file.open(kWriteMode)) Fail(fileName, Reason(file, errno));
    WriteAll(file, fileName, bytes);
    file.close();
    if (file.error() != QFileDevice::NoError) Fail(fileName, Reason(file, 0));
}

void WriteAtomically(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(kWriteMode)) Fail(fileName, Reason(file, errno));
    try {
        WriteAll(file, fileName, bytes);
    } catch (...) {
        file.cancelWriting();  // leaves the old file and removes the temporary one
        throw;
    }
    errno = 0;
    if (!file.commit()) Fail(fileName, Reason(file, errno));
    // What the file system holds now must be what was meant, not what a cache promised.
    if (QFileInfo(fileName).size() != bytes.size())
        Fail(fileName, SystemError::Text(ENOSPC, QString()));
}

}  // namespace

QString WriteErrorMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("Ошибка записи файла %1: %2").arg(fileName, reason);
}

void WriteFile(const QString& fileName, const QByteArray& bytes) {
    if (fileName.isEmpty()) Fail(fileName, SystemError::Text(ENOENT, QString()));
    const QFileInfo info(fileName);
    if (info.isDir()) Fail(fileName, SystemError::Text(EISDIR, QString()));
    if (info.exists() && !info.isFile())
        WriteInPlace(fileName, bytes);
    else
        WriteAtomically(fileName, bytes);
}

}  // namespace FileWriter
