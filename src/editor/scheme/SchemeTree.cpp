/*
 * Adds in-tree drag and drop to the owner-drawn tree. A left press records its point, and a move
 * past the platform's drag distance while a node is focused starts a move-only QDrag that carries
 * only an empty marker format. Drags from anywhere else are refused. During a drag, DropAt turns
 * the mouse point into the node's path and a drop mode and asks the owner's CanDrop; an accepted
 * drop goes to the owner's Dropped. When CanDrop is unset, no drop is taken.
 */
#include "editor/scheme/SchemeTree.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace {

// The marker format carries no data: the node being dragged is the focused one.
const QString kNodeMime = QStringLiteral("application/x-zmr3-scheme-node");

}  // namespace

TSchemeTree::TSchemeTree(const TTreeSource& source, const QStringList& captions, QWidget* parent)
    : TOwnerDrawTree(source, captions, parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
}

TDropMode TSchemeTree::ModeAt(const QRect& row, int y) {
    // The quarter is at least 1 so that very short rows still have bands. For a row with top 100
    // and height 20, the quarter is 5 and bottom() is 119: y below 105 is Above, y above 114 is
    // Below, and the rest is Onto.
    const int quarter = std::max(1, row.height() / 4);
    if (y < row.top() + quarter) return TDropMode::Above;
    if (y > row.bottom() - quarter) return TDropMode::Below;
    return TDropMode::Onto;
}

void TSchemeTree::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a drag.
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->position().toPoint();
    TOwnerDrawTree::mousePressEvent(event);
}

void TSchemeTree::mouseMoveEvent(QMouseEvent* event) {
    const bool dragging = pressed_ && (event->buttons() & Qt::LeftButton) &&
                          (event->position().toPoint() - pressedAt_).manhattanLength() >=
                              QApplication::startDragDistance();
    if (!dragging || FocusedPath().isEmpty()) return TOwnerDrawTree::mouseMoveEvent(event);
    // Disarms the press so that one press starts at most one drag; exec blocks until the drag
    // ends.
    pressed_ = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(kNodeMime, QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

bool TSchemeTree::DropAt(const QPoint& at, TTreePath& target, TDropMode& mode) {
    const QModelIndex index = indexAt(at);
    if (!index.isValid()) return false;
    target = Model().PathOf(index);
    mode = ModeAt(visualRect(index), at.y());
    // An unset CanDrop refuses every target.
    return CanDrop && CanDrop(target, mode);
}

void TSchemeTree::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that started in this tree and carry the marker are accepted.
    if (event->source() == this && event->mimeData()->hasFormat(kNodeMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TSchemeTree::dragMoveEvent(QDragMoveEvent* event) {
    TTreePath target;
    TDropMode mode;
    if (event->source() == this && DropAt(event->position().toPoint(), target, mode)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TSchemeTree::dropEvent(QDropEvent* event) {
    TTreePath target;
    TDropMode mode;
    if (event->source() != this || !DropAt(event->position().toPoint(), target, mode)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (Dropped) Dropped(target, mode);
}
