/*
 * Wraps each event delivery in try/catch, so that an exception from any receiver is reported and
 * the event counts as unhandled.
 */
#include "editor/common/GuardedApplication.h"

#include "editor/common/EditorTexts.h"
#include "editor/common/UserDialogs.h"
#include "platform/Exception.h"

#include <cstdio>
#include <exception>

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        // The program's own exception type shows its message unchanged.
        ShowError(e.Message());
    } catch (const std::exception& e) {
        ShowError(
            QStringLiteral("Внутренняя ошибка программы: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        ShowError(QStringLiteral("Внутренняя ошибка программы"));
    }
    // Reached only after a caught exception.
    return false;
}

void TGuardedApplication::ShowError(const QString& text) {
    // Before SetDialogs is called, messages go to standard error.
    if (dialogs_ == nullptr) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    dialogs_->ShowError(QApplication::activeWindow(), EditorTexts::ErrorCaption(), text);
}
