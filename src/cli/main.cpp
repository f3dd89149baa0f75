#include "cli/CliMain.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <memory>

int main(int argc, char* argv[]) {
    if (const QString error = NonUtf8ArgumentError(argc, argv); !error.isEmpty()) {
        QTextStream(stderr) << "zmr3-cli: " << error << '\n';
        return 2;
    }
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString folder = ProgramFolder::Path();
    // Drawing needs a GUI application, made by the drawing library, so this one goes first.
    if (!arguments.isEmpty() && CommandDraws(arguments.first())) {
        app.reset();
        return RunDrawingLibrary(folder, argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunCli(arguments, folder, out, err);
}
