/*
 * Shows a tree whose shape and cells come from a TTreeSource, with each node addressed by a path
 * of row numbers from the root. TTreeModel stores no nodes: it asks the source for child counts
 * and packs each index's parent path into the index's internal id, so any index can rebuild its
 * path. TSourceDelegate hands each cell to the source to paint. TOwnerDrawTree keeps expansion and
 * focus across refreshes, moves between columns with the arrow keys, takes tooltips from the
 * source and keeps focus out of collapsed branches. A source detaches its models when it is
 * destroyed.
 */
#include "controls/OwnerDrawTree.h"

#include "controls/CellEditorHost.h"
#include "controls/CellHeaderView.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// A parent path packed into an index's internal id: each level's position + 1 in its own bits.
constexpr int kBitsPerLevel = 20;
// Each level holds a position up to 1048574 in 20 bits, so a 64-bit quintptr fits three levels; an
// id of 0 belongs to the top-level rows.
constexpr quintptr kLevelMask = (quintptr(1) << kBitsPerLevel) - 1;

quintptr Pack(const TTreePath& path) {
    quintptr id = 0;
    for (int level = 0; level < path.size(); ++level)
        id |= quintptr(path.at(level) + 1) << (kBitsPerLevel * level);
    return id;
}

TTreePath Unpack(quintptr id) {
    TTreePath path;
    // The loop stops at the first empty level, so 3 | 1 << 20 unpacks to [2, 0] again.
    for (; id != 0; id >>= kBitsPerLevel) path.append(int(id & kLevelMask) - 1);
    return path;
}

bool StartsWith(const TTreePath& path, const TTreePath& prefix) {
    return path.size() >= prefix.size() && path.mid(0, prefix.size()) == prefix;
}

// Paints every cell through the tree's source.
class TSourceDelegate : public QStyledItemDelegate {
public:
    TSourceDelegate(TOwnerDrawTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TTreePath path = tree_.Model().PathOf(index);
        // PathOf leaves out the column, so every cell of the current row is painted as focused.
        const bool focused =
            tree_.currentIndex().isValid() && tree_.Model().PathOf(tree_.currentIndex()) == path;
        const TTreeSource* source = tree_.Model().Source();
        if (source == nullptr) return;
        painter->save();
        source->PaintCell(*painter, option.rect, path, index.column(), focused);
        if (index == tree_.currentIndex() && tree_.hasFocus()) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // The dotted frame goes only around the current cell itself, and only while the view
            // has keyboard focus.
            painter->drawRect(option.rect.adjusted(2, 2, -3, -3));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A row height of 0 or less keeps the delegate's own height.
        if (tree_.RowHeight() > 0) size.setHeight(tree_.RowHeight());
        return size;
    }

private:
    TOwnerDrawTree& tree_;
};

}  // namespace

// --- TTreeModel ---------------------------------------------------------------------------------

TTreeSource::~TTreeSource() {
    // Each model drops its pointer, so models that outlive the source report no rows instead of
    // reading it.
    for (TTreeModel* model : std::as_const(models_)) model->SourceGone();
}

TTreeModel::TTreeModel(const TTreeSource& source, QStringList captions, QObject* parent)
    : QAbstractItemModel(parent), source_(&source), captions_(std::move(captions)) {
    source.models_.append(this);
}

TTreeModel::~TTreeModel() {
    // Only a model whose source is still alive removes itself from that source's list.
    if (source_ != nullptr) source_->models_.removeOne(this);
}

// Quietly: the tree goes next, and a reset now would run its handlers on a half-destroyed owner.
void TTreeModel::SourceGone() {
    source_ = nullptr;
}

TTreePath TTreeModel::PathOf(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    // An index stores its parent's path, and its own row completes it: row 1 under [2] gives [2,
    // 1].
    TTreePath path = Unpack(index.internalId());
    path.append(index.row());
    return path;
}

QModelIndex TTreeModel::IndexOf(const TTreePath& path) const {
    QModelIndex index;
    for (int row : path) {
        // Every step is checked against the current child count, so a path that no longer exists
        // gives an invalid index.
        if (row < 0 || row >= rowCount(index)) return {};
        index = this->index(row, 0, index);
    }
    return index;
}

void TTreeModel::Refresh() {
    // The model keeps no rows it could update piece by piece, so an empty reset makes views drop
    // every index and ask again.
    beginResetModel();
    endResetModel();
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent)) return {};
    // Every column of a row gets the same id, the packed path of its parent.
    return createIndex(row, column, Pack(PathOf(parent)));
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const {
    // An id of 0 marks a top-level row, which has no parent.
    if (!child.isValid() || child.internalId() == 0) return {};
    const TTreePath parentPath = Unpack(child.internalId());
    // A child under [2, 0] holds Pack([2, 0]): its parent is row 0, with the id Pack([2]).
    return createIndex(parentPath.last(), 0, Pack(parentPath.mid(0, parentPath.size() - 1)));
}

int TTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as a tree view expects.
    if (parent.isValid() && parent.column() != 0) return 0;
    const TTreePath path = PathOf(parent);
    // Nodes at kMaxDepth get no children, so paths stay within kMaxDepth levels; a negative count
    // from the source becomes 0.
    if (path.size() >= kMaxDepth || source_ == nullptr) return 0;
    return std::max(0, source_->ChildCount(path));
}

int TTreeModel::columnCount(const QModelIndex&) const {
    return int(captions_.size());
}

QVariant TTreeModel::data(const QModelIndex&, int) const {
    // Cells carry no data, because the delegate paints them all from the source.
    return {};
}

QVariant TTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < captions_.size())
        return captions_.at(section);
    return {};
}

Qt::ItemFlags TTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// --- TOwnerDrawTree -----------------------------------------------------------------------------

TOwnerDrawTree::TOwnerDrawTree(const TTreeSource& source, const QStringList& captions,
                               QWidget* parent)
    : QTreeView(parent), model_(source, captions, this) {
    setHeader(new TCellHeaderView(Qt::Horizontal, this));
    setModel(&model_);
    setItemDelegate(new TSourceDelegate(*this));
    // The source paints the focused node; the view highlights nothing of its own.
    setSelectionMode(QAbstractItemView::NoSelection);
    setAllColumnsShowFocus(false);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeView::collapsed, this, &TOwnerDrawTree::Collapsed);
}

void TOwnerDrawTree::SetRowHeight(int height) {
    rowHeight_ = height;
    // The delegate's sizeHint reads rowHeight_, so the rows are laid out again to pick up the new
    // height.
    scheduleDelayedItemsLayout();
}

void TOwnerDrawTree::SetColumnWidths(const QList<int>& widths) {
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths.at(column));
}

TTreePath TOwnerDrawTree::FocusedPath() const {
    return model_.PathOf(currentIndex());
}

void TOwnerDrawTree::SetFocusedPath(const TTreePath& path) {
    const QModelIndex index = model_.IndexOf(path);
    // An invalid index clears the current index, so a path that does not exist leaves nothing
    // focused.
    if (index.isValid()) scrollTo(index);
    setCurrentIndex(index);
}

void TOwnerDrawTree::Refresh() {
    const TTreePath focused = FocusedPath();
    QList<TTreePath> expanded;
    // indexBelow walks only the rows that are shown, so the expanded nodes are recorded parents
    // before children.
    for (QModelIndex index = model_.index(0, 0); index.isValid(); index = indexBelow(index))
        if (isExpanded(index)) expanded.append(model_.PathOf(index));
    // The reset drops all expansion and the current index, so both are saved before it and
    // restored after it.
    model_.Refresh();
    for (const TTreePath& path : expanded) {
        const QModelIndex index = model_.IndexOf(path);
        if (index.isValid()) expand(index);
    }
    TTreePath kept = focused;
    while (!kept.isEmpty() && !model_.IndexOf(kept).isValid()) kept.removeLast();
    SetFocusedPath(kept);
}

void TOwnerDrawTree::mousePressEvent(QMouseEvent* event) {
    // A right click only moves focus to the clicked cell and skips the view's own press handling.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) setCurrentIndex(index);
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TOwnerDrawTree::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            // Enter and F2 act as a click on the current cell, so one clicked handler serves all
            // three keys.
            if (current.isValid()) emit clicked(current);
            return;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int step = event->key() == Qt::Key_Right ? 1 : -1;
            const QModelIndex beside = current.sibling(current.row(), current.column() + step);
            // With Ctrl or Alt held, or at the first or last column, the key falls through to the
            // view's own handling.
            if (plain && beside.isValid()) {
                setCurrentIndex(beside);
                return;
            }
            break;
        }
        default:
            break;
    }
    QTreeView::keyPressEvent(event);
}

bool TOwnerDrawTree::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const TTreeSource* source = model_.Source();
        // The source gets the cell's visible width, so a hint can depend on how much of the cell
        // shows.
        const QString hint = index.isValid() && source
                                 ? source->CellHint(model_.PathOf(index), index.column(),
                                                    visualRect(index).width())
                                 : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport(), visualRect(index));
        // The event is taken even when there is no hint, so the view's default tooltip handling
        // never runs.
        return true;
    }
    return QTreeView::viewportEvent(event);
}

void TOwnerDrawTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    // The whole viewport repaints, because the source draws focus across every cell of the row,
    // not only the two cells that changed.
    viewport()->update();
    emit FocusChanged(model_.PathOf(current));
}

void TOwnerDrawTree::Collapsed(const QModelIndex& index) {
    const TTreePath parent = model_.PathOf(index);
    const TTreePath focused = FocusedPath();
    // Nothing happens unless the focused path lies strictly inside the collapsed branch.
    if (focused.size() <= parent.size() || !StartsWith(focused, parent)) return;
    if (editors_) editors_->CloseCellEditor();
    // Focus moves to the collapsed node itself, in column 0, after any open cell editor has been
    // closed.
    setCurrentIndex(model_.index(index.row(), 0, index.parent()));
}
