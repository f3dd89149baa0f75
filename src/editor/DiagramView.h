#pragma once

#include "model/CycleTimeline.h"

#include <QWidget>

// The timing diagram of a cycle as a widget: painted by TDiagramPainter, a tooltip on each bar
// (row, state, from, to, seconds), and RowClicked when a row is clicked.
class TDiagramView : public QWidget {
    Q_OBJECT

public:
    explicit TDiagramView(QWidget* parent = nullptr);

    const TCycleTimeline& Timeline() const { return timeline_; }
    void SetTimeline(TCycleTimeline timeline);
    // The tooltip of the bar at a point, empty off the bars.
    QString ToolTipAt(const QPoint& point) const;
    // The signal row at a point, or -1.
    int RowAt(const QPoint& point) const;

signals:
    void RowClicked(int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TCycleTimeline timeline_;
};
