/*
 * Keeps the recently used project paths in memory, newest first, and stores them in an INI file
 * with the newest under the highest key. Load replays keys 1 upward through Add, so each later key
 * lands on top, and Save numbers the list back the same way.
 */
#include "startup/RecentFiles.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("Recent");

}  // namespace

void TRecentFiles::Add(const QString& path) {
    // Removing first means a path that is already listed moves to the top instead of appearing
    // twice.
    paths_.removeAll(path);
    if (paths_.size() >= kMaxPaths) paths_.removeLast();
    paths_.prepend(path);
}

void TRecentFiles::Load(const QString& iniPath) {
    if (!QFileInfo::exists(iniPath)) return;
    const TIniFile ini(iniPath);
    if (!ini.SectionExists(kSection)) return;
    for (int key = 1; key <= kMaxPaths; ++key) {
        const QString path = ini.ReadString(kSection, QString::number(key), QString());
        if (!path.isEmpty() && QFileInfo(path).isFile()) Add(path);
    }
}

bool TRecentFiles::Save(const QString& iniPath) const {
    // An empty list with no file yet creates nothing and counts as success.
    if (paths_.isEmpty() && !QFileInfo::exists(iniPath)) return true;
    if (!QDir().mkpath(QFileInfo(iniPath).absolutePath())) return false;
    TIniFile ini(iniPath);
    // With three paths, the newest (index 0) goes to key 3 and the oldest to key 1; keys 4 and 5
    // are then removed.
    for (int i = 0; i < paths_.size(); ++i)
        ini.WriteString(kSection, QString::number(paths_.size() - i), paths_.at(i));
    // Keys of a longer list written before would come back as the newest paths.
    for (int key = int(paths_.size()) + 1; key <= kMaxPaths; ++key)
        ini.DeleteKey(kSection, QString::number(key));
    return ini.Flush();
}

QString TRecentFiles::IniPath(const QString& programFolder) {
    return IniPath(programFolder, !ProgramFolder::IsSystemFolder(programFolder) &&
                                      ProgramFolder::IsWritable(programFolder));
}

QString TRecentFiles::IniPath(const QString& programFolder, bool programFolderWritable) {
    const QString fileName = QString::fromLatin1(kFileName);
    if (programFolderWritable) return ProgramFolder::FileIn(programFolder, fileName);
    return ProgramFolder::FileIn(ProgramFolder::UserConfigFolder(), fileName);
}
