#pragma once

#include "model/CycleTimeline.h"

#include <QAbstractScrollArea>

class TDiagramPainter;

// The timing diagram of a cycle as a scrolled widget painted by TDiagramPainter. The phase
// headers and the time axis stay at the top and the row names at the left while it scrolls.
// A tooltip on each bar names the row, the state, from, to and seconds; a left click on a row
// reports it.
class TDiagramView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TDiagramView(QWidget* parent = nullptr);

    const TCycleTimeline& Timeline() const { return timeline_; }
    void SetTimeline(TCycleTimeline timeline);

    // The signal row shown as selected (-1 none): the one clicked last, or the pages' choice.
    int SelectedRow() const { return selectedRow_; }
    void SetSelectedRow(int row);

    // Points of the viewport: where they lie in the picture, as it is scrolled.
    QPoint PicturePoint(const QPoint& viewportPoint) const;
    // The tooltip of the bar at a point of the viewport, empty off the bars.
    QString ToolTipAt(const QPoint& viewportPoint) const;
    // The signal row at a point of the viewport, or -1.
    int RowAt(const QPoint& viewportPoint) const;

signals:
    void RowClicked(int row);

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollBars();
    QPoint Scrolled() const;
    void PaintSelection(QPainter& painter, const TDiagramPainter& diagram) const;

    TCycleTimeline timeline_;
    int selectedRow_ = -1;
};
