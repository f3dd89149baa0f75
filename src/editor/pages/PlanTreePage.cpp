/*
 * Provides the common machinery of the plan tree pages: the page is the tree's source, so
 * subclasses give child counts, cell looks and click handling while this code paints cells, sizes
 * columns and keeps the focus and the editor selection in step. Focus moves become the selection,
 * and a click on the already focused node runs the subclass's cell action. A replacing document
 * change rebuilds the tree from the selection, and a plan or cycle edit only widens columns. Cell
 * menus and the name box are opened over cell rectangles taken from the tree's viewport.
 */
#include "editor/pages/PlanTreePage.h"

#include "controls/CellEditorHost.h"
#include "controls/CellPainters.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/CellEdits.h"
#include "editor/pages/PlanTexts.h"
#include "model/LinkedObjs.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kNodeHeight = 19;
constexpr int kImageMargin = 3;
// Narrow columns ("ДН" is 55 px wide) keep room for an entry's weekday or time below its plan.
constexpr int kIndentation = 12;

const TImageList& AnchorImageList() {
    return TImageList::ForName(TImageListId::ilAnchor);
}

}  // namespace

TPlanTreePage::TPlanTreePage(TPageIndex index, TPageContext& context, const QStringList& captions,
                             const QList<int>& widths, QWidget* parent)
    : TEditorPage(index, context, parent),
      tree_(new TOwnerDrawTree(*this, captions, this)),
      widths_(widths) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setIndentation(kIndentation);
    tree_->SetRowHeight(kNodeHeight);
    tree_->SetColumnWidths(widths);
    tree_->header()->setMinimumSectionSize(50);
    tree_->header()->setFixedHeight(kNodeHeight);
    tree_->header()->setStretchLastSection(false);
    // The icons are 3 px shorter than a node so they fit inside its row.
    tree_->setIconSize(QSize(16, kNodeHeight - 3));
    tree_->SetCellEditors(&context.CellEditors);
    // Each focus move becomes the selection before the commands are updated, so the commands see
    // the new node.
    connect(tree_, &TOwnerDrawTree::FocusChanged, this, [this](const TTreePath& node) {
        SelectPath(node);
        Context().UpdateCommands();
    });
    connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        CellClicked(tree_->Model().PathOf(index), index.column());
    });
}

void TPlanTreePage::CellClicked(const TTreePath& node, int column) {
    // Clicks on no node, or on a node other than the focused one, are ignored: a cell action runs
    // only on the node that already has the focus.
    if (node.isEmpty() || node != tree_->FocusedPath()) return;
    ClickCell(node, column);
    Context().UpdateCommands();
}

void TPlanTreePage::SelectionChanged() {
    Rebuild();
}

void TPlanTreePage::DocumentChanged(const TDocumentChange& change) {
    // A replaced project (new, opened, undo, redo) can change any node, so the whole tree is
    // refreshed and refocused from the selection.
    if (change.Replaced) {
        Rebuild();
        return;
    }
    // The trees show plans and the names of cycles only; measuring every cell's text is the
    // dearest part of an edit, so an edit of anything else leaves the widths alone.
    if (change.Areas & (ProjectFile::paPlans | ProjectFile::paCycles)) FitColumnsToText();
    tree_->viewport()->update();
}

// The width is the text's advance, plus the picture's width and 3 px on each side of it when the
// look has a picture, plus 8 px of text margin.
int TPlanTreePage::ContentWidth(const TPlanCellLook& look) const {
    constexpr int kTextMargin = 8;
    const int image =
        look.image >= 0 ? AnchorImageList().ImageSize().width() + 2 * kImageMargin : 0;
    return tree_->fontMetrics().horizontalAdvance(look.text) + image + kTextMargin;
}

// Starts from the widths the page was made with, so a column only grows, and walks the whole tree
// recursively to kMaxDepth.
void TPlanTreePage::FitColumnsToText() {
    QList<int> widths = widths_;
    const std::function<void(const TTreePath&)> measure = [&](const TTreePath& parent) {
        for (int child = 0; child < ChildCount(parent); ++child) {
            const TTreePath node = TTreePath(parent) << child;
            for (int column = 0; column < widths.size(); ++column) {
                // Only the first column carries the indent: 12 px per level, so an entry node at
                // depth 2 needs 24 px more than its content.
                const int indent = column == 0 ? kIndentation * node.size() : 0;
                widths[column] =
                    std::max(widths[column], ContentWidth(Look(node, column)) + indent);
            }
            if (node.size() < TTreeModel::kMaxDepth) measure(node);
        }
    };
    measure({});
    // A width is set only where it differs, so an unchanged column is left untouched.
    for (int column = 0; column < widths.size(); ++column)
        if (tree_->columnWidth(column) != widths[column])
            tree_->setColumnWidth(column, widths[column]);
}

QString TPlanTreePage::CellHint(const TTreePath& node, int column, int width) const {
    const TPlanCellLook look = Look(node, column);
    // The hint is the full text only when the content does not fit the cell's width; otherwise it
    // is empty and no hint shows.
    return ContentWidth(look) > width ? look.text : QString();
}

void TPlanTreePage::Rebuild() {
    tree_->Model().Refresh();
    FitColumnsToText();
    TTreePath node = SelectedPath();
    while (!node.isEmpty() && !tree_->Model().IndexOf(node).isValid()) node.removeLast();
    for (int row = 0; row < ChildCount({}); ++row) tree_->expand(tree_->Model().IndexOf({row}));
    tree_->SetFocusedPath(node);
    // The selection is set from the trimmed node, so it never names a node that no longer exists.
    SelectPath(node);
}

void TPlanTreePage::FocusNode(const TTreePath& node) {
    tree_->Model().Refresh();
    for (int row = 0; row < ChildCount({}); ++row) tree_->expand(tree_->Model().IndexOf({row}));
    tree_->SetFocusedPath(node);
    // The selection is taken from the node the tree actually focused, which may differ from the
    // node asked for.
    SelectPath(tree_->FocusedPath());
    Context().UpdateCommands();
}

TTreePath TPlanTreePage::NodeAfterRemoving(const TTreePath& node) const {
    TTreePath parent = node.mid(0, node.size() - 1);
    const int siblings = ChildCount(parent);
    const int row = node.last();
    // Example with three siblings: removing row 1 returns {p, 1}, which names the former row 2
    // once row 1 is gone; removing row 2 returns {p, 1}; removing the only child returns {p}.
    if (row + 1 < siblings) return node;  // the next sibling takes the removed one's place
    if (row > 0) return parent + TTreePath{row - 1};
    return parent;
}

TTreePath TPlanTreePage::NodeOf(int plan, int entry) {
    if (plan < 0) return {};
    if (entry < 0) return {plan};
    return {plan, entry};
}

void TPlanTreePage::StoreNode(const TTreePath& node, int& plan, int& entry) {
    // Missing levels read as -1: {} gives plan -1 and entry -1, {4} gives plan 4 and entry -1.
    plan = node.value(0, -1);
    entry = node.value(1, -1);
}

int TPlanTreePage::PlanChildCount(const TTreePath& parent, int planCount,
                                  const std::function<int(int)>& entryCount) {
    // Only the root and an existing plan have children; an entry, or a plan past planCount, has
    // none.
    if (parent.isEmpty()) return planCount;
    if (parent.size() == 1 && parent[0] < planCount) return entryCount(parent[0]);
    return 0;
}

TPlanCellLook TPlanTreePage::PlanNumberLook(int plan, const TLinkedObject& object) {
    // The plan is shown 1-based (index 0 reads "1"), framed in the border colour, with the used
    // picture only while something uses the plan.
    return {kBorderColour, QString::number(plan + 1),
            object.UseCount() > 0 ? AnchorImages::Used : -1, Qt::black, true};
}

void TPlanTreePage::RemoveNode(const TTreePath& node, const QString& label,
                               const std::function<void(TProject&)>& remove) {
    if (node.isEmpty()) return;
    // The next node has to be worked out before the edit, while the removed node and its siblings
    // are still counted.
    const TTreePath next = NodeAfterRemoving(node);
    Context().Document.Edit(label, remove);
    FocusNode(next);
}

QRect TPlanTreePage::CellRect(const TTreePath& node, int column) const {
    const QModelIndex index = tree_->Model().IndexOf(node);
    return tree_->visualRect(index.siblingAtColumn(column));
}

QRect TPlanTreePage::PickerRect(const TTreePath& node, int column, const QWidget& picker) const {
    QRect cell = CellRect(node, column);
    // The editor host lays the picker 1 px inside the rectangle on either side.
    cell.setWidth(std::max(cell.width(), picker.sizeHint().width() + 2));
    return cell;
}

QMenu* TPlanTreePage::NewCellMenu() {
    // The previous menu is deleted later rather than at once, and the new one is kept open for
    // reuse instead of being deleted on close, so OpenMenu returns it until the next menu replaces
    // it.
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    menu_->setAttribute(Qt::WA_DeleteOnClose, false);
    TMenuStyle::Apply(menu_, &AnchorImageList());
    return menu_;
}

void TPlanTreePage::PopupAtCell(QMenu* menu, const TTreePath& node, int column) {
    // popup returns at once; items run their actions later through their triggered connections.
    menu->popup(tree_->viewport()->mapToGlobal(CellRect(node, column).bottomLeft()));
}

void TPlanTreePage::AddMenuItem(QMenu* menu, const QString& caption, int image, bool checked,
                                std::function<void()> action) {
    QAction* item = menu->addAction(caption);
    if (image >= 0) item->setIcon(AnchorImageList().Icon(image));
    item->setCheckable(true);
    item->setChecked(checked);
    // The action is moved into the connection, and the connection goes when the page does.
    connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
}

void TPlanTreePage::OpenNameBox(const TTreePath& node, int column, const QString& text,
                                std::function<void(TProject&, const QString&)> store) {
    CellEdits::OpenName(Context(), tree_->viewport(), CellRect(node, column), text,
                        PlanTexts::PlanNameStep(), std::move(store));
}

void TPlanTreePage::PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node,
                              int column, bool focused) const {
    const TPlanCellLook look = Look(node, column);
    QRect cell = rect;
    // Cells after the first start 1 px further left, so the borders of neighbouring cells overlap
    // into one line.
    if (column > 0) cell.setLeft(cell.left() - 1);
    cell = CellPainters::WidenForOutline(cell, column == tree_->Model().columnCount() - 1, false);
    // A framed look is drawn as a framed cell even on the focused node.
    if (look.framed)
        CellPainters::FramedCell(painter, cell, kBorderColour);
    else if (focused)
        CellPainters::SelectedCell(painter, cell, look.colour);
    else
        CellPainters::PlainCell(painter, cell, look.colour);
    // The text keeps clear of the picture at the cell's right.
    const int imageRoom =
        look.image >= 0 ? AnchorImageList().ImageSize().width() + 2 * kImageMargin : 0;
    CellPainters::CentredText(painter, tree_->font(), look.text, cell.adjusted(0, 0, -imageRoom, 0),
                              look.textColour);
    CellPainters::RightImage(painter, AnchorImageList(), look.image, cell, kImageMargin);
}
