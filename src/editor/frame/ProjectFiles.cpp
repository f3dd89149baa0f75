/*
 * Reads and writes the project through DesignFile, turning each thrown Exception into an error
 * dialog and a false result. Opening by dialog, recent item or command line, and Save As, all go
 * through Read or Write. Only after these succeed are the open and save file names, the recent
 * list and the caption changed. ConfirmClose is asked before a project is replaced, except for the
 * command-line file read at start.
 */
#include "editor/frame/ProjectFiles.h"

#include "editor/common/EditorTexts.h"
#include "editor/document/ProjectDocument.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "projectfile/ProjectFile.h"
#include "textform/DesignFile.h"

#include <QDir>
#include <QFileInfo>

TProjectFiles::TProjectFiles(TProjectDocument& document, TUserDialogs& dialogs,
                             QWidget* dialogParent, QString programArgument, QString recentIniPath)
    : QObject(dialogParent),
      document_(document),
      dialogs_(dialogs),
      dialogParent_(dialogParent),
      programArgument_(std::move(programArgument)),
      argumentNamesProject_(!programArgument_.isEmpty()),
      recentIniPath_(std::move(recentIniPath)) {}

TFileDialogSetup TProjectFiles::OpenDialogSetup() {
    return {EditorTexts::OpenProjectTitle(), EditorTexts::ProjectFilter(), QStringLiteral("ZMR"),
            QString(), false};
}

TFileDialogSetup TProjectFiles::SaveDialogSetup() {
    return {EditorTexts::SaveProjectTitle(), EditorTexts::ProjectFilter(), QStringLiteral("ZMR"),
            QString(), true};
}

QString TProjectFiles::Caption() const {
    const QString& name = document_.Project().Name();
    // A project named Cross opened from C:/p/x.zmr gets "Cross - C:/p/x.zmr"; with no file but an
    // argument, the argument takes the file's place; otherwise the name stands alone.
    if (!openFileName_.isEmpty()) return QStringLiteral("%1 - %2").arg(name, openFileName_);
    if (!argumentNamesProject_) return name;
    return QStringLiteral("%1 - %2").arg(name, programArgument_);
}

void TProjectFiles::ShowError(const QString& text) {
    dialogs_.ShowError(dialogParent_, EditorTexts::ErrorCaption(), text);
}

bool TProjectFiles::Read(const QString& path) {
    std::unique_ptr<TProject> project;
    QStringList warnings;
    try {
        project = DesignFile::LoadProject(path, document_.Workspace(), &warnings,
                                          DesignFile::TDamagedCompanion::KeepAside);
    } catch (const Exception& e) {
        // The document is untouched here: the loaded project is still null and is never installed.
        ShowError(e.Message());
        return false;
    }
    document_.ReplaceProject(std::move(project));
    // A loaded project counts as pending, so the main window's ChooseModel first offers to close
    // it and then resets it.
    document_.Workspace().SetNewProjectPending(true);
    emit ProjectReplaced();
    // Damage the project survived is told once it is open.
    for (const QString& warning : warnings) ShowError(warning);
    return true;
}

bool TProjectFiles::Write(const QString& path) {
    try {
        DesignFile::SaveProject(document_.Project(), path);
    } catch (const Exception& e) {
        ShowError(e.Message());
        return false;
    }
    // The project is marked saved only after the write succeeded, so ConfirmClose stops asking
    // until the next change.
    document_.MarkSaved();
    return true;
}

void TProjectFiles::AddRecent(const QString& path) {
    recent_.Add(path);
    emit RecentChanged();
}

void TProjectFiles::OpenWithDialog() {
    TFileDialogSetup setup = OpenDialogSetup();
    // The open dialog starts at the last opened file.
    setup.FileName = openFileName_;
    const QString path = dialogs_.OpenFileName(dialogParent_, setup);
    if (!path.isEmpty()) OpenProject(path);
}

bool TProjectFiles::OpenProject(const QString& path) {
    // ConfirmClose comes before Read: on Cancel nothing is read, and a failed read leaves the
    // names, the recent list and the caption as they were.
    if (!ConfirmClose() || !Read(path)) return false;
    openFileName_ = path;
    saveFileName_ = path;
    AddRecent(path);
    emit CaptionChanged();
    return true;
}

void TProjectFiles::OpenCommandLineProject() {
    if (programArgument_.isEmpty()) return;
    // The command-line file bypasses ConfirmClose and is not added to the recent files.
    if (Read(programArgument_)) {
        openFileName_ = programArgument_;
        saveFileName_ = programArgument_;
    } else {
        // The window shows the new project, which has no file.
        argumentNamesProject_ = false;
    }
    emit CaptionChanged();
}

bool TProjectFiles::Save() {
    // A project with no file yet goes to Save As, which asks for one.
    if (saveFileName_.isEmpty()) return SaveAs();
    return Write(saveFileName_);
}

bool TProjectFiles::SaveAs() {
    TFileDialogSetup setup = SaveDialogSetup();
    // An unsaved project proposes its trimmed name: "  Cross " becomes "Cross".
    setup.FileName = saveFileName_.isEmpty() ? document_.Project().Name().trimmed() : saveFileName_;
    const QString path = dialogs_.SaveFileName(dialogParent_, setup);
    if (path.isEmpty() || !Write(path)) return false;
    saveFileName_ = path;
    openFileName_ = path;
    emit CaptionChanged();
    AddRecent(path);
    return true;
}

bool TProjectFiles::ConfirmClose() {
    if (!document_.Modified()) return true;
    switch (dialogs_.AskYesNoCancel(dialogParent_, EditorTexts::ApplicationTitle(),
                                    EditorTexts::SaveChangesQuestion(document_.Project().Name()))) {
        case TAnswer::Yes:
            // The answer is Save's result, so a cancelled or failed save keeps the project open.
            return Save();
        case TAnswer::No:
            return true;
        case TAnswer::Cancel:
            break;
    }
    return false;
}

void TProjectFiles::ProjectReset() {
    openFileName_.clear();
    saveFileName_.clear();
    // After a reset, the program argument no longer names the project in the caption.
    argumentNamesProject_ = false;
    emit CaptionChanged();
}

void TProjectFiles::LoadRecent() {
    recent_.Load(recentIniPath_);
    emit RecentChanged();
}

void TProjectFiles::SaveRecent() const {
    recent_.Save(recentIniPath_);
}

QString TProjectFiles::ProposedFileName(const QString& extension) const {
    // An unsaved "Cross " with ".k0" gives "Cross.k0", a bare name; a save file C:/p/a.b.zmr gives
    // C:/p/a.b.k0, since completeBaseName drops only the last suffix.
    if (saveFileName_.isEmpty()) return document_.Project().Name().trimmed() + extension;
    const QFileInfo file(saveFileName_);
    return file.dir().filePath(file.completeBaseName() + extension);
}
