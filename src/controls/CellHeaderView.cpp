#include "controls/CellHeaderView.h"

#include "controls/CellPainters.h"

#include <QStyleOptionHeader>

TCellHeaderView::TCellHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

QString TCellHeaderView::Caption(int logicalIndex) const {
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

void TCellHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    CellPainters::HeaderCell(*painter, rect, Caption(logicalIndex), font(),
                             visualIndex(logicalIndex) == 0);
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
    option.text = Caption(logicalIndex);
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}
