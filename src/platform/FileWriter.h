#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The one way the program writes a file: projects, image files, pictures, diagrams, exports.
namespace FileWriter {

// Writes the bytes to the file and returns only when they are all on disk. A regular file (or
// a new one) is written atomically: a temporary file beside it is written, flushed, checked
// and then put in place, and on any error the old file stays as it was and no temporary file
// is left. A device, pipe or other non-regular file ("/dev/stdout", "/dev/null") is written
// directly, with the same checks, and never replaced. Throws Exception
// "Ошибка записи файла %1: %2" with the system's reason; a folder is refused the same way.
void WriteFile(const QString& fileName, const QByteArray& bytes);

// One file of a set written together: its new bytes, or none to remove it.
struct TFileChange {
    QString FileName;
    std::optional<QByteArray> Bytes;
};

// Changes regular files together, so that either all of them change or none does: every new
// file is first written to a temporary file beside it, flushed and checked; only then is each
// old file kept aside (a hard link, or a copy where the file system has none) and replaced or
// removed. Any error puts every old file back, removes what this call created and throws the
// Exception of WriteFile naming the file that failed. A name that is not a regular file (a
// folder, a device) is refused before anything changes.
void WriteFiles(const std::vector<TFileChange>& changes);

// The message of a file that could not be written.
QString WriteErrorMessage(const QString& fileName, const QString& reason);

}  // namespace FileWriter
