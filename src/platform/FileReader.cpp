#include "platform/FileReader.h"

#include "platform/Exception.h"
#include "platform/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace FileReader {

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw Exception(QStringLiteral("Не удается открыть файл %1: %2").arg(fileName, reason));
}

}  // namespace

QString TooLargeMessage(const QString& fileName) {
    return QStringLiteral("Файл %1 слишком велик").arg(fileName);
}

QByteArray ReadFile(const QString& fileName, qint64 maxBytes) {
    const QFileInfo info(fileName);
    if (info.isDir()) Fail(fileName, SystemError::Text(EISDIR, QString()));
    // Asked before opening: opening a pipe waits for a writer.
    if (info.exists() && !info.isFile())
        Fail(fileName, QStringLiteral("это не файл, а устройство или канал"));
    if (info.size() > maxBytes) throw Exception(TooLargeMessage(fileName));
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        Fail(fileName, SystemError::Text(errno, file.errorString()));
    if (file.isSequential()) Fail(fileName, QStringLiteral("это не файл, а устройство или канал"));
    // Read in pieces, so that a file that grew since it was measured (or one whose size the
    // system does not report) takes no more memory than the limit.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray bytes;
    char piece[kPiece];
    for (;;) {
        errno = 0;
        const qint64 got = file.read(piece, kPiece);
        if (got < 0) Fail(fileName, SystemError::Text(errno, file.errorString()));
        if (got == 0) break;
        if (bytes.size() + got > maxBytes) throw Exception(TooLargeMessage(fileName));
        bytes.append(piece, got);
    }
    return bytes;
}

}  // namespace FileReader
