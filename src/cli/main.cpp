#include "cli/CliMain.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    // Drawing needs fonts, which need a GUI application; the offscreen platform needs no
    // display. Every other command stays without one.
    const bool gui = argc > 1 && CommandNeedsGui(QString::fromLocal8Bit(argv[1]));
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes on its platform (no runtime folder, no session) are not the tool's output.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    }
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QGuiApplication>(argc, argv)
            : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunCli(QCoreApplication::arguments().mid(1), ProgramFolder::Path(), out, err);
}
