#pragma once

#include "controls/OwnerDrawTree.h"

#include <functional>

// Where a dragged node would land relative to the node under the mouse.
enum class TDropMode { Above, Onto, Below };

// The scheme window's tree: the shared owner-drawn tree with nodes that can be dragged within
// it (move only). Whether a drop is taken and what it does are the window's decision.
class TSchemeTree : public TOwnerDrawTree {
    Q_OBJECT

public:
    using TDropTest = std::function<bool(const TTreePath& target, TDropMode mode)>;
    using TDropAction = std::function<void(const TTreePath& target, TDropMode mode)>;

    TSchemeTree(const TTreeSource& source, const QStringList& captions, QWidget* parent = nullptr);

    // The dragged node is always the focused one.
    TDropTest CanDrop;
    TDropAction Dropped;

    // The drop mode for a point of the viewport over a node's row: the upper and lower quarters
    // go between nodes, the middle onto the node.
    static TDropMode ModeAt(const QRect& row, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The target and mode under a viewport point; false where no drop can go.
    bool DropAt(const QPoint& at, TTreePath& target, TDropMode& mode);

    QPoint pressedAt_;
    bool pressed_ = false;
};
