#pragma once

#include <QByteArray>
#include <QString>

namespace FileReader {

// The whole file. Throws Exception "Не удается открыть файл %1: %2" with the system's reason.
QByteArray ReadFile(const QString& fileName);

}  // namespace FileReader
