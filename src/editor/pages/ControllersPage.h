#pragma once

#include "controls/OwnerDrawTree.h"
#include "editor/pages/EditorPage.h"

class QCheckBox;
class QLabel;
class QModelIndex;
class TqmEditBox;
class TqmIntSpin;

// The controllers page: the project-wide values above, and the tree vtControllers of the
// controllers with their outputs, each output showing the direction and lamp slot that use it.
// A controller is added by the model menu of the window (an edit of the document); the page
// follows the document and focuses the new node.
class TControllersPage : public TEditorPage, private TTreeSource {
    Q_OBJECT

public:
    TControllersPage(TPageContext& context, QWidget* parent = nullptr);

    // Removes the selected controller; its outputs leave the lamp slots that held them.
    void MinusExecute() override;

    TqmEditBox* ProjectNameEdit() const { return edProjectName_; }
    TqmIntSpin* SystemIDSpin() const { return seSystemID_; }
    TqmIntSpin* AllRedTimeSpin() const { return udAllRedTime_; }
    QCheckBox* QuickStartBox() const { return cbQuickStart_; }
    QCheckBox* CalcTPromBox() const { return cbCalcTProm_; }
    TOwnerDrawTree* Tree() const { return vtControllers_; }

    // What a cell of the tree shows: its text and its picture of ilTrends (-1 for none).
    QString CellText(const TTreePath& node, int column) const;
    int CellImage(const TTreePath& node, int column) const;

    // A click on a cell of the tree.
    void vtControllersClick(const QModelIndex& index);

protected:
    void DocumentChanged(const TDocumentChange& change) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreatePanel();
    void CreateTree();
    // Puts the project's values into the controls without running their change handlers.
    void ShowSettings();
    void EditSettings(const QString& label, const std::function<void(TProject&)>& change,
                      int mergeKey);
    void vtControllersFocusChanged(const TTreePath& node);
    void FocusNewController();

    int ChildCount(const TTreePath& parent) const override;
    void PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node, int column,
                   bool focused) const override;

    QWidget* panel1_;
    TqmEditBox* edProjectName_;
    TqmIntSpin* seSystemID_;
    TqmIntSpin* udAllRedTime_;
    QCheckBox* cbQuickStart_;
    QCheckBox* cbCalcTProm_;
    TOwnerDrawTree* vtControllers_;
    // The steps of one visit to a control merge into one undo step.
    int nameKey_ = 0;
    int systemIDKey_ = 0;
    int allRedKey_ = 0;
    int shownControllers_ = 0;
};
