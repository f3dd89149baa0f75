#include "controls/CellHeaderView.h"

#include "controls/CellPainters.h"

#include <QStyleOptionHeader>

TCellHeaderView::TCellHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

void TCellHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QString caption =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    CellPainters::HeaderCell(*painter, rect, caption, font(), visualIndex(logicalIndex) == 0);
}

// Qt measures a section in the bold face a highlighted section would have. These sections are
// never highlighted and are drawn in the header's font, so they are measured in it: the bold
// face is not loaded at start only to be measured.
QSize TCellHeaderView::sectionSizeFromContents(int logicalIndex) const {
    ensurePolished();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.fontMetrics = fontMetrics();
    if (model()) option.text = model()->headerData(logicalIndex, orientation()).toString();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}
