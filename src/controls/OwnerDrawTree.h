#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QStringList>
#include <QTreeView>

class QPainter;
class TCellEditorHost;
class TTreeModel;

// A node of a tree: its position among its siblings on each level, from the top down. The
// empty path is the invisible root.
using TTreePath = QList<int>;

// What an owner-drawn tree shows. The tree asks for it whenever it needs it and keeps no copy,
// so a node is only ever named by its position.
class TTreeSource {
public:
    // Its trees show nothing from then on. A window that is a source goes before the tree it
    // holds (QWidget's destructor deletes the children last), and the tree may still ask.
    virtual ~TTreeSource();
    virtual int ChildCount(const TTreePath& parent) const = 0;
    // Paints one cell of a node; `focused` for the tree's focused node.
    virtual void PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node, int column,
                           bool focused) const = 0;
    // The tool tip of a cell `width` pixels wide: its whole text where the cell cuts it.
    virtual QString CellHint(const TTreePath& node, int column, int width) const {
        Q_UNUSED(node)
        Q_UNUSED(column)
        Q_UNUSED(width)
        return QString();
    }

private:
    friend class TTreeModel;
    mutable QList<TTreeModel*> models_;
};

// The read-through model between a tree view and its source.
class TTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // Nodes deeper than this are not shown.
    static constexpr int kMaxDepth = 3;

    TTreeModel(const TTreeSource& source, QStringList captions, QObject* parent = nullptr);
    ~TTreeModel() override;

    // None once the source is gone.
    const TTreeSource* Source() const { return source_; }
    TTreePath PathOf(const QModelIndex& index) const;
    // The index of the node, or an invalid one where the source has no such node.
    QModelIndex IndexOf(const TTreePath& path) const;
    // The source changed: every row is asked for anew.
    void Refresh();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class TTreeSource;
    void SourceGone();

    const TTreeSource* source_;
    QStringList captions_;
};

// The owner-drawn tree of the controllers page, the plan pages and the scheme window: every
// cell painted by its source through the cell painters, the header drawn as the grids' header
// cells, no selection or branch highlight of the view's own (the source paints the focused
// node), a right click that focuses the node under it, and the collapse rule: collapsing the
// parent of the focused node closes an open in-place editor and focuses the parent.
//
// The keyboard: Up and Down move between nodes, Left and Right between the columns of the
// focused node, + and - expand and collapse it, Enter and F2 act on the focused cell as a click
// would. The focused cell is framed while the tree has the focus.
class TOwnerDrawTree : public QTreeView {
    Q_OBJECT

public:
    TOwnerDrawTree(const TTreeSource& source, const QStringList& captions,
                   QWidget* parent = nullptr);

    TTreeModel& Model() { return model_; }
    // The in-place editors the collapse rule closes; none when the tree edits nothing in place.
    void SetCellEditors(TCellEditorHost* editors) { editors_ = editors; }
    void SetColumnWidths(const QList<int>& widths);
    // Every row this many pixels high; by default the height the font asks for.
    void SetRowHeight(int height);
    int RowHeight() const { return rowHeight_; }

    // The source changed: the tree shows it anew and keeps the focused node where its path
    // still exists (else its nearest ancestor that does), and the expanded nodes likewise.
    void Refresh();
    TTreePath FocusedPath() const;
    void SetFocusedPath(const TTreePath& path);

signals:
    // The focused node changed, by the user or by the program; the empty path for none.
    void FocusChanged(const TTreePath& node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void Collapsed(const QModelIndex& index);

    TTreeModel model_;
    TCellEditorHost* editors_ = nullptr;
    int rowHeight_ = 0;  // 0: the font's
};
