#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file: projects, image files, pictures, diagrams, exports.
namespace FileWriter {

// Writes the bytes to the file and returns only when they are all on disk. A regular file (or
// a new one) is written atomically: a temporary file beside it is written, flushed, checked
// and then put in place, and on any error the old file stays as it was and no temporary file
// is left. A device, pipe or other non-regular file ("/dev/stdout", "/dev/null") is written
// directly, with the same checks, and never replaced. Throws Exception
// "Ошибка записи файла %1: %2" with the system's reason; a folder is refused the same way.
void WriteFile(const QString& fileName, const QByteArray& bytes);

// The message of a file that could not be written.
QString WriteErrorMessage(const QString& fileName, const QString& reason);

}  // namespace FileWriter
