/*
 * Two implementations of the user dialogs. The Qt one shows message boxes with Russian button
 * labels and uses one file dialog, set up from a TFileDialogSetup, for both opening and saving.
 * The console one prints each error to standard error and notes that an error was shown. It
 * answers every question with No or false and every file prompt with an empty string, so a run
 * without a window never blocks.
 */
#include "editor/common/UserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <cstdio>

namespace {

QString RunFileDialog(QWidget* parent, const TFileDialogSetup& setup,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, setup.Title, QString(), setup.Filter);
    dialog.setAcceptMode(mode);
    // Opening needs an existing file; saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(setup.DefaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.OverwritePrompt);
    if (!setup.FileName.isEmpty()) dialog.selectFile(setup.FileName);
    // Preselects one of the filters when the setup names one.
    if (!setup.SelectedFilter.isEmpty()) dialog.selectNameFilter(setup.SelectedFilter);
    // Cancelling returns an empty string and leaves ChosenFilter untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The filter the user ended on is reported only when the caller passed somewhere to put it.
    if (setup.ChosenFilter) *setup.ChosenFilter = dialog.selectedNameFilter();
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
    // Escape counts as Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        default:
            return TAnswer::Cancel;
    }
}

QString TQtUserDialogs::OpenFileName(QWidget* parent, const TFileDialogSetup& setup) {
    return RunFileDialog(parent, setup, QFileDialog::AcceptOpen);
}

QString TQtUserDialogs::SaveFileName(QWidget* parent, const TFileDialogSetup& setup) {
    return RunFileDialog(parent, setup, QFileDialog::AcceptSave);
}

bool TQtUserDialogs::AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // No is both the default and the Escape answer, so Enter or Escape alone never confirms.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TConsoleUserDialogs::ShowError(QWidget*, const QString&, const QString& text) {
    // The flag records that at least one error was reported.
    errorShown_ = true;
    QTextStream(stderr) << text << '\n';
}

TAnswer TConsoleUserDialogs::AskYesNoCancel(QWidget*, const QString&, const QString&) {
    // A console run answers the save question with No.
    return TAnswer::No;
}

bool TConsoleUserDialogs::AskYesNo(QWidget*, const QString&, const QString&) {
    // A console run declines every yes/no question.
    return false;
}

QString TConsoleUserDialogs::OpenFileName(QWidget*, const TFileDialogSetup&) {
    // An empty name means no file was chosen.
    return {};
}

QString TConsoleUserDialogs::SaveFileName(QWidget*, const TFileDialogSetup&) {
    return {};
}
