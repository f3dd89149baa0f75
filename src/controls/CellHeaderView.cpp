#include "controls/CellHeaderView.h"

#include "controls/CellPainters.h"

TCellHeaderView::TCellHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

void TCellHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QString caption =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    CellPainters::HeaderCell(*painter, rect, caption, font(), visualIndex(logicalIndex) == 0);
}
