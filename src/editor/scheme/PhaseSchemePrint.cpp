/*
 * Supplies the window's print action, which opens a print preview whose painting callback is
 * PaintOn. PaintOn builds a sheet of phase pictures from the current project, scales it to the
 * page width and cuts it into pages at the tops the sheet gives. Each page draws only its own
 * horizontal band of the sheet.
 */
#include "editor/scheme/PhaseSchemePrint.h"

#include "editor/common/PrintPreview.h"
#include "model/Project.h"
#include "scheme/PhaseScheme.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {

QString Caption() {
    return QStringLiteral("Схема пофазного разъезда");
}

}  // namespace

TPhaseSchemePrint::TPhaseSchemePrint(QWidget& window, std::function<const TProject&()> project)
    : QObject(&window), window_(window), project_(std::move(project)) {
    actPrint_ = new QAction(QStringLiteral("Печать схемы пофазного разъезда…"), &window);
    actPrint_->setObjectName(QStringLiteral("actPrintPhaseScheme"));
    // The scheme window's menus show an action's hint as its text.
    actPrint_->setToolTip(actPrint_->text());
    connect(actPrint_, &QAction::triggered, this, &TPhaseSchemePrint::actPrintExecute);
}

int TPhaseSchemePrint::PaintOn(QPrinter& printer) {
    // project_ is called on each print, so the project open at that moment is printed.
    const TProject& project = project_();
    // Three pictures to a row, each twice the canvas's size: the canvas's pixels stay crisp.
    const PhaseScheme::TSheet sheet(
        PhaseScheme::Build(project, QApplication::font()),
        QStringLiteral("%1 — %2").arg(project.Name(), Caption().toLower()), 3, 2);
    QPainter painter;
    // If the painter cannot start on the printer, nothing is drawn and zero pages are reported.
    if (!painter.begin(&printer)) return 0;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = sheet.Size();
    // The scale maps sheet pixels to page pixels. A 4800-pixel-wide page with a 2400-pixel sheet
    // gives a scale of 2.
    const qreal scale = page.width() / size.width();
    // The page height is converted back to sheet units, so a 6800-pixel page at scale 2 holds 3400
    // sheet pixels.
    const std::vector<int> tops = sheet.PageTops(int(page.height() / scale));
    for (size_t p = 0; p < tops.size(); ++p) {
        if (p > 0) printer.newPage();
        // A page ends where the next one starts; the last page ends at the sheet's full height.
        const int bottom = p + 1 < tops.size() ? tops[p + 1] : size.height();
        painter.save();
        painter.scale(scale, scale);
        // The translation brings the page's band to the top, and the clip keeps neighbouring bands
        // off the page.
        painter.translate(0, -tops[p]);
        painter.setClipRect(QRect(0, tops[p], size.width(), bottom - tops[p]));
        sheet.Paint(painter, tops[p], bottom);
        painter.restore();
    }
    painter.end();
    return int(tops.size());
}

void TPhaseSchemePrint::actPrintExecute() {
    // The preview only needs the drawing, so the page count is dropped here.
    ShowPrintPreview(window_, Caption(), [this](QPrinter& printer) { PaintOn(printer); });
}
