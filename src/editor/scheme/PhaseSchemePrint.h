#pragma once

#include <QObject>
#include <functional>

class QAction;
class QPrinter;
class QWidget;
class TProject;

// "Печать схемы пофазного разъезда…" of the scheme window: the phase scheme of movements (the
// plan of each phase with the trajectories of the rows it opens) as a printable sheet, shown in
// a print preview from which Qt's print dialog prints it.
class TPhaseSchemePrint : public QObject {
    Q_OBJECT

public:
    TPhaseSchemePrint(QWidget& window, std::function<const TProject&()> project);

    QAction* PrintAction() const { return actPrint_; }

    // The open project's phase scheme on the printer's pages, the width of a page, cut between
    // rows of pictures. Returns the number of pages.
    int PaintOn(QPrinter& printer);

private:
    void actPrintExecute();

    QWidget& window_;
    std::function<const TProject&()> project_;
    QAction* actPrint_;
};
