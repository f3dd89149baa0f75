/*
 * Qt implementations of the error message, the yes/no/cancel question and the open and save file
 * prompts. The message boxes relabel their buttons in Russian. Both file prompts share
 * RunFileDialog, which sets up a QFileDialog from a TFileDialogSpec and returns the chosen path,
 * or an empty string when nothing is chosen.
 */
#include "editor/UserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString RunFileDialog(QWidget* parent, const TFileDialogSpec& spec, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, spec.Title, QString(), spec.Filter);
    dialog.setAcceptMode(mode);
    // Opening needs an existing file; saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(spec.DefaultSuffix);
    // The overwrite confirmation is shown only when the spec asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.OverwritePrompt);
    if (!spec.FileName.isEmpty()) dialog.selectFile(spec.FileName);
    // Cancelling, or accepting with no file, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void TQtUserDialogs::ShowError(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text);
}

TAnswer TQtUserDialogs::AskYesNoCancel(QWidget* parent, const QString& caption,
                                       const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and closing the box both end as Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    // Any result other than Yes or No, including closing the window, counts as Cancel.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        default:
            return TAnswer::Cancel;
    }
}

QString TQtUserDialogs::OpenFileName(QWidget* parent, const TFileDialogSpec& spec) {
    return RunFileDialog(parent, spec, QFileDialog::AcceptOpen);
}

QString TQtUserDialogs::SaveFileName(QWidget* parent, const TFileDialogSpec& spec) {
    return RunFileDialog(parent, spec, QFileDialog::AcceptSave);
}
