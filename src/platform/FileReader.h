#pragma once

#include <QByteArray>
#include <QString>

namespace FileReader {

// What a reader takes when it names no limit of its own: far more than any file of the program.
constexpr qint64 kDefaultMaxBytes = 64 * 1024 * 1024;

// The whole file, refused before anything is read when it is larger than `maxBytes` ("Файл %1
// слишком велик") or not a regular file: a device or a pipe may never end. Throws Exception
// "Не удается открыть файл %1: %2" with the system's reason.
QByteArray ReadFile(const QString& fileName, qint64 maxBytes = kDefaultMaxBytes);

// The message of a file past its reader's limit.
QString TooLargeMessage(const QString& fileName);

}  // namespace FileReader
