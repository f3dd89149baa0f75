#pragma once

#include <QString>

class QWidget;

// What a file dialog is asked with.
struct TFileDialogSetup {
    QString Title;
    QString Filter;         // "Проекты ZMR-3 (*.ZMR)"
    QString DefaultSuffix;  // without the dot
    QString FileName;       // proposed; empty for none
    bool OverwritePrompt = false;
    QString SelectedFilter;          // the filter shown first; empty for the first of Filter
    QString* ChosenFilter = nullptr;  // receives the filter the user chose, where given
};

enum class TAnswer { Yes, No, Cancel };

// The modal dialogs of the main window. The program shows the platform's; tests put in answers
// of their own, so that nothing waits for a user.
class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;

    virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Да, Нет or Отмена.
    virtual TAnswer AskYesNoCancel(QWidget* parent, const QString& caption,
                                   const QString& text) = 0;
    // Да or Нет, with Нет the default: true for Да.
    virtual bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The chosen file, or empty when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const TFileDialogSetup& setup) = 0;
    virtual QString SaveFileName(QWidget* parent, const TFileDialogSetup& setup) = 0;
};

// The platform's message boxes and file dialogs.
class TQtUserDialogs : public TUserDialogs {
public:
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    TAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    QString OpenFileName(QWidget* parent, const TFileDialogSetup& setup) override;
    QString SaveFileName(QWidget* parent, const TFileDialogSetup& setup) override;
};

// For runs nobody watches (`--screenshot`): errors go to standard error, questions are
// answered "Нет" and file dialogs cancelled, so nothing ever waits for a user.
class TConsoleUserDialogs : public TUserDialogs {
public:
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    TAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    QString OpenFileName(QWidget* parent, const TFileDialogSetup& setup) override;
    QString SaveFileName(QWidget* parent, const TFileDialogSetup& setup) override;

    bool ErrorShown() const { return errorShown_; }

private:
    bool errorShown_ = false;
};
