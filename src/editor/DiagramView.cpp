/*
 * A widget that paints a cycle timeline. It makes a TDiagramPainter on demand for each paint,
 * tooltip and click; the painter only borrows timeline_, which the view owns for as long as it
 * lives. The widget's fixed size is the painter's picture size.
 */
#include "editor/DiagramView.h"

#include "diagram/DiagramPainter.h"
#include "model/ZMRTypes.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TDiagramView::TDiagramView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // An empty timeline gives the widget its size and a first picture from the start.
    SetTimeline({});
}

void TDiagramView::SetTimeline(TCycleTimeline timeline) {
    timeline_ = std::move(timeline);
    // Each new timeline resizes the widget to its picture before repainting.
    setFixedSize(TDiagramPainter(timeline_).Size());
    update();
}

QString TDiagramView::ToolTipAt(const QPoint& point) const {
    const TDiagramHit hit = TDiagramPainter(timeline_).HitAt(point);
    if (!hit.Run) return {};
    return QStringLiteral("%1 — %2\nс %3 до %4 с, %5 с")
        .arg(timeline_.Rows()[size_t(hit.Row)].Name, ZMRTypes::StateName(hit.Run->State))
        .arg(hit.Run->Start)
        .arg(hit.Run->End())
        .arg(hit.Run->Length);
}

int TDiagramView::RowAt(const QPoint& point) const {
    return TDiagramPainter(timeline_).HitAt(point).Row;
}

bool TDiagramView::event(QEvent* event) {
    // Every other event goes to QWidget; tooltip events return true either way.
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    // Off the bars, any tooltip already shown is hidden and the event is marked ignored.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void TDiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TDiagramPainter(timeline_).Paint(painter);
}

void TDiagramView::mousePressEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    // Only a left click on a row emits; every click still reaches QWidget's handler.
    if (event->button() == Qt::LeftButton && row >= 0) emit RowClicked(row);
    QWidget::mousePressEvent(event);
}
