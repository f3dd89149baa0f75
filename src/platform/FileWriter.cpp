#include "platform/FileWriter.h"

#include "platform/Exception.h"
#include "platform/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

namespace fs = std::filesystem;

fs::path NativePath(const QString& fileName) {
    return fs::path(fileName.toStdU16String());
}

// A name beside the file that nothing has yet.
QString FreeNameBeside(const QString& fileName, const char* suffix) {
    for (;;) {
        const QString name = QStringLiteral("%1.%2%3")
                                 .arg(fileName)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                                 .arg(QLatin1StringView(suffix));
        if (!QFileInfo::exists(name)) return name;
    }
}

// The new bytes of one file of a set, complete on disk under a temporary name.
QString WriteTemporary(const QString& fileName, const QByteArray& bytes) {
    const QString temporary = FreeNameBeside(fileName, ".tmp");
    QFile file(temporary);
    errno = 0;
    if (!file.open(kWriteMode | QIODevice::NewOnly)) Fail(fileName, Reason(file, errno));
    try {
        if (QFileInfo::exists(fileName)) file.setPermissions(QFileInfo(fileName).permissions());
        WriteAll(file, fileName, bytes);
#ifdef Q_OS_UNIX
        errno = 0;
        if (::fsync(file.handle()) != 0) Fail(fileName, Reason(file, errno));
#endif
        file.close();
        if (file.error() != QFileDevice::NoError) Fail(fileName, Reason(file, 0));
        if (QFileInfo(temporary).size() != bytes.size())
            Fail(fileName, SystemError::Text(ENOSPC, QString()));
    } catch (...) {
        file.close();
        QFile::remove(temporary);
        throw;
    }
    return temporary;
}

// One file of a set on its way: where its new bytes wait and where its old file is kept.
struct TPendingFile {
    QString FileName;
    QString Temporary;  // empty when the file is removed
    QString Backup;     // empty when there was no old file
    bool Changed = false;
};

void KeepAside(TPendingFile& file) {
    if (!QFileInfo::exists(file.FileName)) return;
    const QString backup = FreeNameBeside(file.FileName, ".old");
    std::error_code error;
    fs::create_hard_link(NativePath(file.FileName), NativePath(backup), error);
    if (error && !QFile::copy(file.FileName, backup))
        Fail(file.FileName, SystemError::Text(error.value(), QString()));
    file.Backup = backup;
}

void Change(TPendingFile& file) {
    std::error_code error;
    if (file.Temporary.isEmpty())
        fs::remove(NativePath(file.FileName), error);
    else
        fs::rename(NativePath(file.Temporary), NativePath(file.FileName), error);
    if (error) Fail(file.FileName, SystemError::Text(error.value(), QString()));
    file.Changed = true;
}

// Puts back what the set had before; nothing here may throw.
void PutBack(std::vector<TPendingFile>& files) {
    std::error_code ignored;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (it->Changed && !it->Backup.isEmpty())
            fs::rename(NativePath(it->Backup), NativePath(it->FileName), ignored);
        else if (it->Changed && !it->Temporary.isEmpty())
            fs::remove(NativePath(it->FileName), ignored);
        else if (!it->Backup.isEmpty())
            fs::remove(NativePath(it->Backup), ignored);
        if (!it->Changed && !it->Temporary.isEmpty())
            fs::remove(NativePath(it->Temporary), ignored);
    }
}

}  // namespace

void WriteFiles(const std::vector<TFileChange>& changes) {
    for (const TFileChange& change : changes) {
        const QFileInfo info(change.FileName);
        if (change.FileName.isEmpty()) Fail(change.FileName, SystemError::Text(ENOENT, QString()));
        if (info.isDir()) Fail(change.FileName, SystemError::Text(EISDIR, QString()));
        if (info.exists() && !info.isFile())
            Fail(change.FileName, SystemError::Text(EINVAL, QString()));
    }
    std::vector<TPendingFile> files;
    files.reserve(changes.size());
    try {
        for (const TFileChange& change : changes) {
            files.push_back({change.FileName, QString(), QString(), false});
            if (change.Bytes) files.back().Temporary = WriteTemporary(change.FileName, *change.Bytes);
        }
        for (TPendingFile& file : files) KeepAside(file);
        for (TPendingFile& file : files)
            if (!file.Temporary.isEmpty() || !file.Backup.isEmpty()) Change(file);
    } catch (...) {
        PutBack(files);
        throw;
    }
    std::error_code ignored;
    for (const TPendingFile& file : files)
        if (!file.Backup.isEmpty()) fs::remove(NativePath(file.Backup), ignored);
}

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
