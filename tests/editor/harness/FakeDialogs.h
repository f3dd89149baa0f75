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

    void ShowError(QWidget*, const QString& caption, const QString& text) override {
        errors.append({caption, text});
    }
    TAnswer AskYesNoCancel(QWidget*, const QString& caption, const QString& text) override {
        questions.append({caption, text});
        return answer;
    }
    bool AskYesNo(QWidget*, const QString& caption, const QString& text) override {
        yesNoQuestions.append({caption, text});
        return yesNoAnswer;
    }
    QString OpenFileName(QWidget*, const TFileDialogSetup& setup) override {
        openSpecs.append(setup);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString SaveFileName(QWidget*, const TFileDialogSetup& setup) override {
        saveSpecs.append(setup);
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
};
