#pragma once

#include "controls/OwnerDrawTree.h"
#include "editor/pages/EditorPage.h"

#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>

class TLinkedObject;

// What one cell of a plan tree shows.
struct TPlanCellLook {
    QColor colour;
    QString text;
    int image = -1;  // of ilAnchor, right-aligned
    QColor textColour = Qt::black;
    bool framed = false;  // only an outline in the border colour, whether focused or not
};

// A page that edits plans as an owner-drawn tree of two levels, or one: the focused node is the
// page's selection, a click on a cell of it opens an in-place editor or a menu, and every change
// goes through the document.
//
// The focus follows the editor selection whenever the project is rebuilt (new project, opened
// file, undo, redo): the node the selection names when it still exists, else its plan, else
// none; a new or opened project starts with nothing selected and so with no node focused.
class TPlanTreePage : public TEditorPage, protected TTreeSource {
    Q_OBJECT

public:
    TPlanTreePage(TPageIndex index, TPageContext& context, const QStringList& captions,
                  const QList<int>& widths, QWidget* parent = nullptr);

    TOwnerDrawTree& Tree() { return *tree_; }
    // The menu opened last by a click, while it exists.
    QMenu* OpenMenu() const { return menu_; }
    // What a left click on a cell of the focused node runs.
    void CellClicked(const TTreePath& node, int column);

    void SelectionChanged() override;
    // What the cell of the node shows.
    virtual TPlanCellLook Look(const TTreePath& node, int column) const = 0;

protected:
    void DocumentChanged(const TDocumentChange& change) override;

    // The node the editor selection names (empty for none) and the selection a node makes.
    virtual TTreePath SelectedPath() const = 0;
    virtual void SelectPath(const TTreePath& node) = 0;
    virtual void ClickCell(const TTreePath& node, int column) = 0;
    // Not pure: the tree goes after the page's own part, and may still ask then.
    int ChildCount(const TTreePath&) const override { return 0; }

    // Focuses the node (expanding its plan), makes it the selection and updates the commands.
    void FocusNode(const TTreePath& node);
    // The node to show after the focused one goes: its next sibling, else the previous one,
    // else its parent; given as it will be named once the node is gone.
    TTreePath NodeAfterRemoving(const TTreePath& node) const;

    // Trees of plans with their entries: the node a plan and an entry of the selection name (-1
    // for none), the selection a node makes, and the children of a node.
    static TTreePath NodeOf(int plan, int entry);
    static void StoreNode(const TTreePath& node, int& plan, int& entry);
    static int PlanChildCount(const TTreePath& parent, int planCount,
                              const std::function<int(int)>& entryCount);
    // The number cell of a plan node, with the picture of a plan in use.
    static TPlanCellLook PlanNumberLook(int plan, const TLinkedObject& object);
    // Removes the node through `remove` and focuses the node after it.
    void RemoveNode(const TTreePath& node, const QString& label,
                    const std::function<void(TProject&)>& remove);

    // The cell's rectangle in the tree's viewport.
    QRect CellRect(const TTreePath& node, int column) const;
    // The cell's rectangle, widened to the right where the picker needs more room than the
    // narrow first column gives.
    QRect PickerRect(const TTreePath& node, int column, const QWidget& picker) const;
    // A new menu in the plan menus' look, opened at the cell's bottom-left corner without
    // blocking. The page keeps it until the next one.
    QMenu* NewCellMenu();
    void PopupAtCell(QMenu* menu, const TTreePath& node, int column);
    // A checkable item that runs action when chosen.
    void AddMenuItem(QMenu* menu, const QString& caption, int image, bool checked,
                     std::function<void()> action);
    // Opens the name box over the cell; each change stores the name of the plan `name` finds.
    void OpenNameBox(const TTreePath& node, int column, const QString& text,
                     std::function<void(TProject&, const QString&)> store);

private:
    void PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node, int column,
                   bool focused) const override;
    QString CellHint(const TTreePath& node, int column, int width) const override;
    void Rebuild();
    // The room a cell's text and picture take, its node's indent not counted.
    int ContentWidth(const TPlanCellLook& look) const;
    // Each column as wide as its widest cell, never narrower than it started.
    void FitColumnsToText();

    TOwnerDrawTree* tree_;
    QList<int> widths_;
    QPointer<QMenu> menu_;
};
