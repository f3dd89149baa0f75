#pragma once

#include <QObject>
#include <functional>

class QAction;
class QPlainTextEdit;
class QWidget;
class TInterGreenForm;
class TProject;
class TUserDialogs;
struct TConfig;

// The editor's commands that prove what goes to the controller: "Проверить образ…" runs an image
// file the user chooses against the open project and shows the result in a window of its own;
// "Промежуточные времена" shows the inter-green matrix. Both first run `takeTypedValues`, so that
// a value still being typed into a cell is part of the project they show.
class TImageProofCommands : public QObject {
    Q_OBJECT

public:
    TImageProofCommands(QWidget& window, std::function<const TProject&()> project,
                        TUserDialogs& dialogs, const TConfig& config,
                        std::function<void()> takeTypedValues);

    QAction* VerifyImageAction() const { return actVerifyImage_; }
    QAction* InterGreenAction() const { return actInterGreen_; }
    // Made when first shown; none before.
    TInterGreenForm* InterGreenForm() const { return interGreen_; }
    // Made when a result is first shown; none before.
    QPlainTextEdit* VerifyResult() const { return result_; }

    // Compares the image file with the project and shows what was found.
    void VerifyImageFile(const QString& file);
    // The project changed: the open matrix follows it.
    void Refresh();
    // The image file the open dialog proposes, from the project's file; none when unset.
    void SetProposedImage(std::function<QString()> proposed) {
        proposedImage_ = std::move(proposed);
    }

private:
    void actVerifyImageExecute();
    void actInterGreenExecute();
    QPlainTextEdit& ResultWindow();

    QWidget& window_;
    std::function<const TProject&()> project_;
    TUserDialogs& dialogs_;
    std::function<void()> takeTypedValues_;
    std::function<QString()> proposedImage_;
    uint8_t ybTime_;
    int minInterGreen_;
    QAction* actVerifyImage_;
    QAction* actInterGreen_;
    TInterGreenForm* interGreen_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
};
