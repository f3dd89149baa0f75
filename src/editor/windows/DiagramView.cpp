/*
 * Shows a TCycleTimeline in a scroll area. Whenever the picture's size, layout or pixels are
 * needed, it makes a new TDiagramPainter from the timeline; only the timeline and the selected row
 * are kept. The scroll bars cover the part of the picture that does not fit the viewport, and are
 * reset when the timeline or the viewport size changes. The headers above RowsTop and the names
 * left of ChartLeft stay put while scrolling. So viewport points map to picture points by adding
 * the scroll only past those edges, and tooltips, clicks and painting all use that mapping.
 */
#include "editor/windows/DiagramView.h"

#include "diagram/DiagramPainter.h"
#include "model/ZMRTypes.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

constexpr int kScrollStep = 20;

}  // namespace

TDiagramView::TDiagramView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The paint event fills the whole viewport white itself, so the widget need not be cleared
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
    UpdateScrollBars();
}

void TDiagramView::SetTimeline(TCycleTimeline timeline) {
    timeline_ = std::move(timeline);
    // A selected row past the end of the new timeline is dropped; one still in range stays
    // selected.
    if (selectedRow_ >= int(timeline_.Rows().size())) selectedRow_ = -1;
    UpdateScrollBars();
    viewport()->update();
}

void TDiagramView::SetSelectedRow(int row) {
    selectedRow_ = row >= 0 && row < int(timeline_.Rows().size()) ? row : -1;
    viewport()->update();
}

void TDiagramView::UpdateScrollBars() {
    // The range is how far the picture overhangs the viewport, 0 when it fits; e.g. a picture 1200
    // wide in an 800 wide viewport scrolls 0..400 with a page of 800.
    const QSize picture = TDiagramPainter(timeline_).Size();
    const QSize shown = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, picture.width() - shown.width()));
    horizontalScrollBar()->setPageStep(shown.width());
    verticalScrollBar()->setRange(0, std::max(0, picture.height() - shown.height()));
    verticalScrollBar()->setPageStep(shown.height());
}

QPoint TDiagramView::Scrolled() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint TDiagramView::PicturePoint(const QPoint& viewportPoint) const {
    const TDiagramPainter diagram(timeline_);
    const QPoint scrolled = Scrolled();
    // A point in the names column keeps its x, one in the headers keeps its y; e.g. with scroll
    // (100, 50), a point left of ChartLeft and below RowsTop only moves down by 50.
    return {viewportPoint.x() < diagram.ChartLeft() ? viewportPoint.x()
                                                    : viewportPoint.x() + scrolled.x(),
            viewportPoint.y() < diagram.RowsTop() ? viewportPoint.y()
                                                  : viewportPoint.y() + scrolled.y()};
}

QString TDiagramView::ToolTipAt(const QPoint& viewportPoint) const {
    const TDiagramHit hit = TDiagramPainter(timeline_).HitAt(PicturePoint(viewportPoint));
    // No run under the point gives an empty text, which viewportEvent turns into hiding the
    // tooltip.
    if (!hit.Run) return {};
    return QStringLiteral("%1 — %2\nс %3 до %4 с, %5 с")
        .arg(timeline_.Rows()[size_t(hit.Row)].Name, ZMRTypes::StateName(hit.Run->State))
        .arg(hit.Run->Start)
        .arg(hit.Run->End())
        .arg(hit.Run->Length);
}

int TDiagramView::RowAt(const QPoint& viewportPoint) const {
    // A point over the frozen headers is never a row, whatever HitAt would say.
    if (viewportPoint.y() < TDiagramPainter(timeline_).RowsTop()) return -1;
    return TDiagramPainter(timeline_).HitAt(PicturePoint(viewportPoint)).Row;
}

bool TDiagramView::viewportEvent(QEvent* event) {
    // Only tooltip events are handled here; every other event goes on to the scroll area.
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, viewport());
    }
    // The tooltip event counts as handled either way; an empty text hides any tooltip still
    // showing.
    return true;
}

// The picture scrolled, then over it the headers scrolled sideways only, the names up and down
// only, and the corner where they meet not at all.
void TDiagramView::paintEvent(QPaintEvent*) {
    const TDiagramPainter diagram(timeline_);
    const QRect shown = viewport()->rect();
    const QPoint scrolled = Scrolled();
    QPainter painter(viewport());
    painter.fillRect(shown, Qt::white);
    const auto paintPart = [&](const QRect& part, const QPoint& shift) {
        painter.save();
        painter.setClipRect(part);
        painter.translate(-shift);
        // The painter is shifted back by the scroll, so Paint is given the viewport part moved by
        // the same shift, in picture points.
        diagram.Paint(painter, part.translated(shift));
        painter.restore();
    };
    const int headers = diagram.RowsTop();
    const int names = diagram.ChartLeft();
    // Order matters: each later part paints over the earlier ones, so the headers and names cover
    // the scrolled body and the fixed corner lies on top of both.
    paintPart(shown, scrolled);
    paintPart(QRect(0, 0, shown.width(), headers), {scrolled.x(), 0});
    paintPart(QRect(0, 0, names, shown.height()), {0, scrolled.y()});
    paintPart(QRect(0, 0, names, headers), {0, 0});
    PaintSelection(painter, diagram);
}

// A frame in the highlight colour round the selected row, below the headers.
void TDiagramView::PaintSelection(QPainter& painter, const TDiagramPainter& diagram) const {
    if (selectedRow_ < 0) return;
    // The frame moves with the vertical scroll only; the clip below keeps it out of the headers.
    const QRect row = diagram.RowRect(selectedRow_).translated(0, -Scrolled().y());
    painter.save();
    painter.setClipRect(QRect(0, diagram.RowsTop(), viewport()->width(), viewport()->height()));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by one pixel so the 2-pixel pen stays inside the row rectangle.
    painter.drawRect(row.adjusted(1, 1, -1, -1));
    painter.restore();
}

void TDiagramView::mousePressEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    // Only a left press on a row selects it; every press still goes on to the base class.
    if (event->button() == Qt::LeftButton && row >= 0) {
        SetSelectedRow(row);
        emit RowClicked(row);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TDiagramView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll bars follow the new viewport size, after the base class has resized it.
    UpdateScrollBars();
}
