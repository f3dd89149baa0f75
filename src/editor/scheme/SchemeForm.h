#pragma once

#include "controls/OwnerDrawTree.h"
#include "editor/document/SchemeView.h"
#include "editor/scheme/SchemeSidePanel.h"
#include "editor/scheme/SchemeTree.h"
#include "schemeobjects/SchemeTypes.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QToolButton;
class TProject;
class TProjectDocument;
class TUserDialogs;
class TWindowSizeStore;
class TqmArrow;
class TqmCRScheme;
class TqmSchemeObject;
struct TDocumentChange;

// The scheme window "Схема движения": the tree of the signal rows with their trajectories,
// labels and points, the side panel for exact values, the canvas with the plan, and the strip of
// commands. It is a view and editor of the project's scheme: the canvas shows copies of the
// project's objects, made afresh after every change of the document, and every finished change a
// user makes (a canvas gesture, a side-panel value, a template, a drop, a deletion) is one edit
// of the document that finds its object by position (signal row, index in the row). The tree
// reads the project whenever it paints; the focused node is the window's one selection.
// Its source is split by role: SchemeForm.cpp (building the window, following the document,
// window events), SchemeFormTree.cpp, SchemeFormViews.cpp (row and phase views, side panel),
// SchemeFormCanvas.cpp and SchemeFormCommands.cpp.
class TSchemeForm : public QWidget, public TSchemeView, private TTreeSource {
    Q_OBJECT

public:
    // `sizes` keeps the window's size from one run to the next; none keeps nothing.
    TSchemeForm(TProjectDocument& document, TUserDialogs& dialogs,
                TWindowSizeStore* sizes = nullptr, QWidget* parent = nullptr);
    ~TSchemeForm() override;

    // The focused signal row changed (counted from 0, -1 for none): the main window's
    // SelectSignalRow.
    std::function<void(int row)> OnSignalRowFocused;

    // What the main window asks of the scheme window.
    void ShowPhase(const TPhase* phase) override;
    void SelectSignalRow(int row) override;

    TqmCRScheme* CRScheme() const { return CRScheme_; }
    TSchemeTree* Tree() const { return vtScheme_; }
    TSchemeSidePanel* SidePanel() const { return PageControl1_; }
    QWidget* EditorPanel() const { return editorPanel_; }
    QMenu* PopupScheme() const { return popupScheme_; }
    QMenu* SchemePopup() const { return schemePopup_; }
    QMenu* PopupCurves() const { return popupCurves_; }
    bool EditorHidden() const { return editorHidden_; }
    bool PhaseViewShown() const { return phaseView_.has_value(); }
    // The whole factor (1 to 4) at which the canvas shows the plan: the largest that fits the
    // window. Choosing one resizes the window to it, as far as the screen allows.
    int Zoom() const { return zoom_; }
    void ChooseZoom(int zoom);
    QToolButton* ZoomButton() const { return zoomButton_; }
    // The template item of PopupCurves (tags 1 to 14, the label 15).
    QAction* CurveItem(int tag) const;

    // The commands.
    void actSchemeEditExecute();
    void actLoadSchemeExecute();
    void actClearSchemeExecute();
    void actPlusCurveExecute();
    void actMinusCurveExecute();
    void actHideSchemeExecute();
    void actInsertPointExecute();
    void actDeletePointExecute();
    void actCurveToFrontExecute();
    void actCurveToEndExecute();
    void actDeleteCurveExecute();
    void actInsertCopyExecute();
    void actReverseExecute();
    void actFlipVerticalExecute();
    void actFlipHorizontalExecute();
    // Delete: the focused node's object, else the canvas's selected object, else the key goes
    // to the focused control.
    void DeleteKeyExecute();
    // A template (tag 1 to 14) or the label as a new object of the focused row.
    void N5Click(int tag);
    void N24Click();

    // The focused node is dragged onto, above or below the target.
    bool vtSchemeDragOver(const TTreePath& target, TDropMode mode) const;
    void vtSchemeDragDrop(const TTreePath& target, TDropMode mode);

    // Enables (and for the canvas's commands shows) the commands as the selection allows.
    void UpdateActions();
    // The context menus as they open.
    void PopupSchemePopup();
    void SchemePopupPopup();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct TPlace {
        int Row;
        int Index;
    };
    struct TPhaseView {
        int Number;
        QList<bool> OpenRows;
    };

    void CreateActions();
    QAction* NewAction(const char* name, const QString& text, const QKeySequence& shortcut,
                       void (TSchemeForm::*execute)());
    void CreateWidgets();
    void CreateMenus();
    void Relayout();
    void ApplyZoom(int zoom);
    // The window's size with the editor shown, as it is kept.
    QSize SizeWithEditor() const;
    void SetHint(QAction* action, const QString& hint);

    // Runs a handler: an error is shown with its message, and the canvas shows the project
    // again, so nothing half done stays on screen.
    void Guarded(const std::function<void()>& handler);
    const TProject& Project() const;
    // Runs the change as one step of the document.
    bool Edit(const QString& label, const std::function<void(TProject&)>& change,
              int mergeKey = -1);

    // Following the document.
    void DocumentChanged(const TDocumentChange& change);
    void RebuildCanvas();
    TqmSchemeObject* CanvasObjectAt(int row, int index) const;
    std::optional<TPlace> PlaceOf(const TqmSchemeObject* object) const;
    TqmArrow* SelectedTrajectory() const;

    // The tree.
    void vtSchemeFocusChanged(const TTreePath& node);
    void FocusPath(const TTreePath& node);
    void ApplyFocus();
    void ApplyExpansion();
    int ChildCount(const TTreePath& parent) const override;
    void PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node, int column,
                   bool focused) const override;
    int ObjectImage(int row, int index) const;
    int PointImage(int row, int index, int point) const;

    // The views.
    void ShowForSignal();
    void ShowForPhase();
    void UpdateSidePanel();
    void SidePanelChanged(TSchemeSpin spin, int value);

    // The canvas.
    void CRSchemeSelect();
    void CRSchemeChange();
    void CRSchemeReOrder();
    void CommitCanvas();
    // After a commit: the links of the canvas's objects name their places in the project again.
    void Relink(const QList<TPlace>& gone, const QList<TqmSchemeObject*>& copies, int copyRow,
                int firstCopy);
    int CopyRow() const;
    void DeleteObjectAt(const TPlace& place);
    // The 256th object is refused before anything changes.
    void CheckRoomForObject() const;
    void ShowTooMany();
    // The bounds, in plan pixels, of what the canvas shows: a label measured as it is drawn.
    QList<qm::TRect> TakenPlaces() const;
    qm::TRect LabelBounds(const QString& text) const;
    // "1Т, траектория #2": the object at a place, as undo names it.
    QString ObjectName(const TPlace& place) const;
    QString CanvasChangeLabel(const QList<TPlace>& changed, const QList<TPlace>& gone,
                              bool copies) const;
    void MoveWithinRow(const TPlace& place, bool toFront);

    // Conditions of the commands.
    bool TrajectoryWithPoint() const;
    bool CanvasObjectCommand() const;

    TProjectDocument& document_;
    TUserDialogs& dialogs_;

    QWidget* editorPanel_ = nullptr;
    TSchemeTree* vtScheme_ = nullptr;
    TSchemeSidePanel* PageControl1_ = nullptr;
    QWidget* canvasPanel_ = nullptr;
    TqmCRScheme* CRScheme_ = nullptr;
    QWidget* buttonStrip_ = nullptr;
    QToolButton* zoomButton_ = nullptr;
    QMenu* popupScheme_ = nullptr;
    QMenu* schemePopup_ = nullptr;
    QMenu* popupCurves_ = nullptr;
    QList<QAction*> curveItems_;

    QAction* actSchemeEdit_ = nullptr;
    QAction* actLoadScheme_ = nullptr;
    QAction* actClearScheme_ = nullptr;
    QAction* actPlusCurve_ = nullptr;
    QAction* actMinusCurve_ = nullptr;
    QAction* actHideScheme_ = nullptr;
    QAction* actInsertPoint_ = nullptr;
    QAction* actDeletePoint_ = nullptr;
    QAction* actCurveToFront_ = nullptr;
    QAction* actCurveToEnd_ = nullptr;
    QAction* actDeleteCurve_ = nullptr;
    QAction* actInsertCopy_ = nullptr;
    QAction* actReverse_ = nullptr;
    QAction* actFlipVertical_ = nullptr;
    QAction* actFlipHorizontal_ = nullptr;
    QAction* deleteKey_ = nullptr;
    QList<QAction*> canvasActions_;

    TWindowSizeStore* sizes_ = nullptr;
    bool editorHidden_ = false;
    bool shownBefore_ = false;
    int zoom_ = 1;
    QFont canvasFont_;
    // Consecutive key nudges of one object are one step.
    std::optional<TPlace> nudged_;
    int nudgeKey_ = -1;
    int editorWidth_ = 0;
    // Each canvas object's link names one of these.
    std::vector<std::unique_ptr<TPlace>> places_;
    QByteArray shownPlan_;
    TTreePath focus_;
    int lastFocusedRow_ = -1;
    std::optional<TPhaseView> phaseView_;
    // The canvas's events are ignored while the window itself changes the canvas.
    int quiet_ = 0;
    int committing_ = 0;
    int spinKey_ = -1;
};
