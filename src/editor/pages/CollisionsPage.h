#pragma once

#include "editor/pages/EditorPage.h"

class TDrawGrid;

// The conflicts page: the square grid dgCollisions of signal rows against signal rows, in which
// a mark says that the two signals may not be open at the same time and a click switches it.
class TCollisionsPage : public TEditorPage {
    Q_OBJECT

public:
    TCollisionsPage(TPageContext& context, QWidget* parent = nullptr);

    void FitGrid() override;

    TDrawGrid* Grid() const { return dgCollisions_; }

    // A press of a mouse button at a viewport point of the grid.
    void dgCollisionsMouseDown(Qt::MouseButton button, QPoint pos);

protected:
    void DocumentChanged(const TDocumentChange& change) override;

private:
    void dgCollisionsDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    int SignalRowCount() const;

    TDrawGrid* dgCollisions_;
};
