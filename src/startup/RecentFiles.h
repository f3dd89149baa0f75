#pragma once

#include <QString>
#include <QStringList>

// The project files used last, newest first, kept between runs in "ZMR-3.ini" (section
// "Recent", key "1" the oldest, the highest key the newest).
class TRecentFiles {
public:
    static constexpr int kMaxPaths = 5;
    static constexpr const char* kFileName = "ZMR-3.ini";

    const QStringList& Paths() const { return paths_; }

    // Puts the path at the top; the same path (compared exactly) further down goes, and so does
    // the oldest when the list would grow past kMaxPaths.
    void Add(const QString& path);

    // Adds the entries of the file that name an existing file, oldest first. A missing file or
    // section is an empty list.
    void Load(const QString& iniPath);
    // Writes every path under its key; keys already in the file are never deleted. Returns
    // false when the file could not be written, which the program takes in its stride.
    bool Save(const QString& iniPath) const;

    // Where the list lives: beside the program when its folder can be written and is not an
    // installed system folder (below /usr), else in the user's configuration folder.
    static QString IniPath(const QString& programFolder);
    static QString IniPath(const QString& programFolder, bool programFolderWritable);

private:
    QStringList paths_;
};
