#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>

class TProject;
class TWorkspace;
class TZMRModelList;

// The project file (".ZMR"): a 125-byte header with the offsets of its blocks, the blocks, and
// a CRC-16/KERMIT over everything before it.
namespace ProjectFile {

// A project file is a few kilobytes; a larger file is refused before it is read.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// The whole file as bytes. Throws Exception when the project holds more than the format can.
QByteArray Write(const TProject& project);

// Reads the bytes written of the project back (in memory) and writes the result again; throws
// Exception (NotReadableMessage) unless that gives the same bytes, so that no file is ever
// written that this program would refuse to open or open as another project.
void CheckReadsBack(const QByteArray& bytes, const TProject& project);
// Write, then CheckReadsBack.
QByteArray WriteChecked(const TProject& project);
QString NotReadableMessage();

// Writes the checked bytes atomically: an existing file is replaced only once the new one is
// complete, and not at all when the project cannot be written or would not read back.
void SaveProject(const TProject& project, const QString& fileName);

// Reads a file into a new project built by `workspace`; the workspace's own project is left
// alone. Throws Exception: "Файл %s поврежден или имеет неправильный формат", EModelNotFound
// naming the model's code and the file, the file system's error, or "Файл %s слишком велик"
// past kMaxFileBytes. Damage the project survives (a damaged scheme block) goes into
// `warnings`, one message each, for the caller to show once.
std::unique_ptr<TProject> Read(QByteArrayView bytes, const TWorkspace& workspace,
                               const QString& fileName, QStringList* warnings = nullptr);
std::unique_ptr<TProject> LoadProject(const QString& fileName, const TWorkspace& workspace,
                                      QStringList* warnings = nullptr);

// The error message for a file that is not a readable project.
QString DamagedFileMessage(const QString& fileName);

}  // namespace ProjectFile
