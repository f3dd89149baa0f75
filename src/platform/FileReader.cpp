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

QByteArray ReadFile(const QString& fileName) {
    if (QFileInfo(fileName).isDir()) Fail(fileName, SystemError::Text(EISDIR, QString()));
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        Fail(fileName, SystemError::Text(errno, file.errorString()));
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail(fileName, SystemError::Text(errno, file.errorString()));
    return bytes;
}

}  // namespace FileReader
