#pragma once

#include "editor/common/UserDialogs.h"
#include "startup/RecentFiles.h"

#include <QObject>
#include <QString>
#include <QWidget>

class TProjectDocument;

// The project's files: opening (dialog, recent files, command line), saving, the list of recent
// files and the window caption that names the project and its file. A file is read into a new
// project that replaces the open one only when the whole file was read; errors of reading or
// writing are shown and leave the program with the project it had.
class TProjectFiles : public QObject {
    Q_OBJECT

public:
    TProjectFiles(TProjectDocument& document, TUserDialogs& dialogs, QWidget* dialogParent,
                  QString programArgument, QString recentIniPath);

    // The file names the open and the save dialogs hold; the save dialog's is the project's
    // file, empty for a project never saved.
    const QString& OpenFileName() const { return openFileName_; }
    const QString& SaveFileName() const { return saveFileName_; }
    // A name for a file made from the project: the project's file with the extension given
    // (with its dot), or, for a project not yet saved, its name in the current folder.
    QString ProposedFileName(const QString& extension) const;
    const TRecentFiles& Recent() const { return recent_; }
    QString RecentIniPath() const { return recentIniPath_; }

    // Dialogs and messages are shown over dialogParent, which also owns this object.

    // The project's name, with the file it came from or went to when there is one.
    QString Caption() const;

    // Asks for a file and opens it.
    void OpenWithDialog();
    // Opens the file and puts it at the top of the recent files; false when it was not read.
    bool OpenProject(const QString& path);
    // Opens the file named by the program's first argument, if any.
    void OpenCommandLineProject();
    // Saves under the project's file, or asks for one; true when the project was written.
    bool Save();
    bool SaveAs();
    // Before the project is closed or replaced: a modified project asks whether to save its
    // changes. False when the user chose to keep it open (also when saving did not happen).
    bool ConfirmClose();
    // A new project: it has no file yet.
    void ProjectReset();

    void LoadRecent();
    // Failing to write the list is no error.
    void SaveRecent() const;

    static TFileDialogSetup OpenDialogSetup();
    static TFileDialogSetup SaveDialogSetup();

signals:
    // The document holds a project read from a file.
    void ProjectReplaced();
    void CaptionChanged();
    void RecentChanged();

private:
    bool Read(const QString& path);
    bool Write(const QString& path);
    void ShowError(const QString& text);
    void AddRecent(const QString& path);

    TProjectDocument& document_;
    TUserDialogs& dialogs_;
    QWidget* dialogParent_;
    QString programArgument_;
    // The program's argument names the project until a new one replaces it.
    bool argumentNamesProject_;
    QString recentIniPath_;
    QString openFileName_;
    QString saveFileName_;
    TRecentFiles recent_;
};
