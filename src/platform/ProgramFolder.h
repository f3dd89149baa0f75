#pragma once

#include <QString>

// The folder the running program was started from: where its plug-ins, its export library,
// its configuration and, when it can be written, its recent-files list live.
namespace ProgramFolder {

// The folder of the executable; needs a Qt application object.
QString Path();
// The full path of a file in the given folder.
QString FileIn(const QString& folder, const QString& fileName);
// True when a file can be created in the folder.
bool IsWritable(const QString& folder);
// True for a folder below /usr, where an installed program lives: the system keeps it read-only
// and shared by every user, and a package owns every file in it, so nothing per-user is written
// there even by a user who could (root).
bool IsSystemFolder(const QString& folder);
// The per-user configuration folder of this program (created on demand by the writer).
QString UserConfigFolder();

}  // namespace ProgramFolder
