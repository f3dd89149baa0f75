/*
 * Owns two actions parented to the main window, and the windows they open, each made on first use.
 * Verifying an image first takes in typed values, then asks for a file, proposed by the optional
 * callback. It reads the file, runs VerifyImage against the project with ybTime_ from the config,
 * and writes the verdict and details into one result window. The inter-green command makes its
 * TInterGreenForm once, refreshes it and shows it over the window. Refresh afterwards updates that
 * form only while it is visible.
 */
#include "editor/windows/ImageProofCommands.h"

#include "controls/WindowPlacement.h"
#include "editor/common/UserDialogs.h"
#include "editor/windows/InterGreenForm.h"
#include "flash/ImageVerifier.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "platform/FileReader.h"
#include "startup/Config.h"

#include <QAction>
#include <QPlainTextEdit>

TImageProofCommands::TImageProofCommands(QWidget& window, std::function<const TProject&()> project,
                                         TUserDialogs& dialogs, const TConfig& config,
                                         std::function<void()> takeTypedValues)
    : QObject(&window),
      window_(window),
      project_(std::move(project)),
      dialogs_(dialogs),
      takeTypedValues_(std::move(takeTypedValues)),
      ybTime_(config.YBTime),
      minInterGreen_(config.MinInterGreen) {
    // The actions belong to the window, which is also this object's parent, so they go with it.
    actVerifyImage_ = new QAction(QStringLiteral("Проверить образ…"), &window);
    actVerifyImage_->setObjectName(QStringLiteral("actVerifyImage"));
    actInterGreen_ = new QAction(QStringLiteral("Промежуточные времена"), &window);
    actInterGreen_->setObjectName(QStringLiteral("actInterGreen"));
    connect(actVerifyImage_, &QAction::triggered, this,
            &TImageProofCommands::actVerifyImageExecute);
    connect(actInterGreen_, &QAction::triggered, this, &TImageProofCommands::actInterGreenExecute);
}

// Made once and kept: later results replace its text instead of opening new windows.
QPlainTextEdit& TImageProofCommands::ResultWindow() {
    if (!result_) {
        result_ = new QPlainTextEdit(&window_);
        // A top-level window of its own, though owned by the main window.
        result_->setWindowFlag(Qt::Window);
        result_->setObjectName(QStringLiteral("VerifyImageResult"));
        result_->setWindowTitle(QStringLiteral("Проверка образа"));
        result_->setReadOnly(true);
        result_->resize(640, 320);
        WindowPlacement::CloseOnEscape(result_);
    }
    return *result_;
}

void TImageProofCommands::actVerifyImageExecute() {
    // Runs before the dialog, so a half-typed cell is already in the project VerifyImage sees.
    takeTypedValues_();
    TFileDialogSetup setup;
    setup.Title = QStringLiteral("Проверка образа");
    setup.Filter = QStringLiteral("Прошивки флэш ZMR-3 (*.k*);;Все файлы (*)");
    // Without the callback the dialog proposes no file name.
    if (proposedImage_) setup.FileName = proposedImage_();
    const QString file = dialogs_.OpenFileName(&window_, setup);
    if (!file.isEmpty()) VerifyImageFile(file);
}

void TImageProofCommands::VerifyImageFile(const QString& file) {
    TImageVerification result;
    try {
        // Reading and verifying both sit inside the try, so either failure ends in one error box
        // and no result window.
        result = VerifyImage(project_(), FileReader::ReadFile(file), ybTime_);
    } catch (const Exception& e) {
        dialogs_.ShowError(&window_, QStringLiteral("Проверка образа"), e.Message());
        return;
    }
    // The verdict comes first, the file it is about second, the details after them.
    const QString controller = result.Controller >= 0
                                   ? QStringLiteral(" (контроллер %1)").arg(result.Controller + 1)
                                   : QString();
    QStringList lines;
    if (result.Matches())
        lines << QStringLiteral("Образ соответствует проекту%1.").arg(controller);
    else
        lines << QStringLiteral("Образ не соответствует проекту%1: повреждений %2, расхождений %3.")
                     .arg(controller)
                     .arg(result.Damages.size())
                     .arg(result.Differences.size());
    lines << file;
    for (const TImageDamage& damage : result.Damages)
        lines << QStringLiteral("Повреждение: ") + damage.Text();
    // Damages come before differences, each on a line of its own.
    for (const TImageDifference& difference : result.Differences) lines << difference.Text();
    QPlainTextEdit& window = ResultWindow();
    window.setPlainText(lines.join(QLatin1Char('\n')));
    WindowPlacement::ShowOver(&window, &window_);
}

void TImageProofCommands::actInterGreenExecute() {
    takeTypedValues_();
    // Given the project getter, not a project, so it reads whichever project is open at each
    // refresh.
    if (!interGreen_) interGreen_ = new TInterGreenForm(project_, minInterGreen_, &window_);
    interGreen_->Refresh();
    WindowPlacement::ShowOver(interGreen_, &window_);
}

void TImageProofCommands::Refresh() {
    // A hidden or never-opened matrix is skipped; actInterGreenExecute refreshes it when it is
    // next shown.
    if (interGreen_ && interGreen_->isVisible()) interGreen_->Refresh();
}
