#pragma once

#include "editor/common/UserDialogs.h"

#include <QList>
#include <QStringList>

// Dialogs that answer from a script and remember what they were asked.
class TFakeDialogs : public TUserDialogs {
public:
    struct Message {
        QString caption;
        QString text;
    };

    void ShowError(QWidget* parent, const QString& caption, const QString& text) override {
        parents.append(parent);
        errors.append({caption, text});
    }
    TAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override {
        parents.append(parent);
        questions.append({caption, text});
        return answer;
    }
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override {
        parents.append(parent);
        yesNoQuestions.append({caption, text});
        return yesNoAnswer;
    }
    QString OpenFileName(QWidget* parent, const TFileDialogSetup& setup) override {
        parents.append(parent);
        openSpecs.append(setup);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString SaveFileName(QWidget* parent, const TFileDialogSetup& setup) override {
        parents.append(parent);
        saveSpecs.append(setup);
        // A queued filter is taken only when the caller passes a ChosenFilter target, so a save
        // without one leaves that filter for the next save dialog.
        if (setup.ChosenFilter && !saveFilterAnswers.isEmpty())
            *setup.ChosenFilter = saveFilterAnswers.takeFirst();
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }

    QList<Message> errors;
    QList<Message> questions;
    TAnswer answer = TAnswer::No;
    QList<Message> yesNoQuestions;
    bool yesNoAnswer = false;
    QList<TFileDialogSetup> openSpecs;
    QList<TFileDialogSetup> saveSpecs;
    QStringList openAnswers;  // an empty list cancels
    QStringList saveAnswers;
    QStringList saveFilterAnswers;  // the filter each save dialog's user chose
    QList<QWidget*> parents;  // what each dialog above was asked to belong to, in order
};
