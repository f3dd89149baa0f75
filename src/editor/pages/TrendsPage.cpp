/*
 * The directions page runs the signal-row page over the full column table, with header spans for
 * outputs, monitoring and the two tact groups, and keeps its highlighted column in
 * TEditorSelection::TrendsColumn. A left click on an active cell is routed by column kind. A lamp
 * slot pops up the output menu, whose choice returns through AssignOutput, a monitoring cell flips
 * its flag in one document edit, and a tact cell opens a spin editor. The plus and minus commands
 * add a direction from a pop-up menu or delete the selected one, then reset the highlighted
 * column, refit the grid and notify the scheme.
 */
#include "editor/pages/TrendsPage.h"

#include "controls/CellEditorHost.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MarlettGlyphs.h"
#include "controls/MenuStyle.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/CellEdits.h"
#include "editor/pages/OutputMenu.h"
#include "editor/pages/SignalRowGrid.h"
#include "editor/pages/TrendsColumns.h"
#include "model/Project.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>

namespace {

using namespace TrendsColumns;
using TKind = TrendsColumns::TKind;

// The spans tile the columns: 0, 1, 2 + 7 = 9, 9 + 3 = 12, 12 + 3 = 15 and 15 + 2 = 17, the
// table's size. The picture-only spans carry a hint for their tool tip.
const TSignalRowGrid::THeaderSpan kHeaderSpans[] = {
    {0, 1, 2, "№", -1},
    {1, 1, 2, "Тип", -1},
    {2, 7, 1, "Выходы", -1},
    {9, 3, 1, "Контроль", -1},
    {12, 3, 1, "", TrendsImages::ClosingTacts, "Такты при закрытии"},
    {15, 2, 1, "", TrendsImages::OpeningTacts, "Такты при открытии"},
};

// The add-direction menu: caption, type code, picture.
struct TAddItem {
    // Set as the menu action's object name.
    const char* name;
    const char* caption;
    // AddDirection turns the code into a kind and drops the action when the kind is negative.
    int typeCode;
    int image;
};

const TAddItem kAddItems[] = {
    {"N17", "Транспортное", 0, PopupTrendsImages::Transport},
    {"N18", "Пешеходное", 10, PopupTrendsImages::Walkman},
    {"N19", "Пешеходное ЗМ", 20, PopupTrendsImages::WalkmanGB},
    {"N20", "Стрелка", 30, PopupTrendsImages::Arrow},
    {"N14", "Стрелка ЗМ", 35, PopupTrendsImages::ArrowGB},
    {"N21", "Трамвайное", 40, PopupTrendsImages::Tram},
};

// The label of the document edit. Every kind but the two monitoring ones gets the tact-time label.
QString StepLabel(TKind kind) {
    switch (kind) {
        case TKind::RedMonitoring:
            return QStringLiteral("контроль красного");
        case TKind::GreenMonitoring:
            return QStringLiteral("контроль зеленого");
        default:
            return QStringLiteral("время такта");
    }
}

}  // namespace

TTrendsPage::TTrendsPage(TPageContext& context, QWidget* parent)
    : TSignalRowPage(tsTrends, context, Columns(), kHeaderSpans, &TEditorSelection::TrendsColumn,
                     parent),
      dgTrends_(Grid()),
      popupAddTrends_(new QMenu(this)),
      popupOutputs_(new TOutputMenu(this)) {
    dgTrends_->setObjectName(QStringLiteral("dgTrends"));
    CreateAddMenu();
    // The output menu is rebuilt from the current project each time it is about to show.
    connect(popupOutputs_->Menu(), &QMenu::aboutToShow, this,
            [this] { popupOutputs_->Rebuild(Project()); });
    // The chosen output goes to whichever column is selected when the choice arrives.
    connect(popupOutputs_, &TOutputMenu::OutputChosen, this, &TTrendsPage::AssignOutput);
}

void TTrendsPage::CreateAddMenu() {
    popupAddTrends_->setObjectName(QStringLiteral("PopupAddTrends"));
    const TImageList& images = TImageList::ForName(TImageListId::ilPopupTrends);
    for (const TAddItem& item : kAddItems) {
        QAction* action =
            popupAddTrends_->addAction(images.Icon(item.image), QString::fromUtf8(item.caption),
                                       this, [this, code = item.typeCode] { AddDirection(code); });
        // Latin-1 is used for the object names, which are plain ASCII.
        action->setObjectName(QString::fromLatin1(item.name));
    }
    TMenuStyle::Apply(popupAddTrends_, &images);
}

// --- Drawing ---------------------------------------------------------------------------------

TSignalRowGrid::TContent TTrendsPage::CellContent(const TTrend& signal, int col) const {
    const TColumn& column = Column(col);
    TSignalRowGrid::TContent content;
    switch (column.kind) {
        case TKind::LampSlot:
            // An output name can be wider than its column, and FitColumnsToText widens the column
            // to fit it.
            content.text = Project().Controllers().OutputName(signal.Output(column.slotOrState));
            break;
        case TKind::RedMonitoring:
            // With the flag off, the glyph stays null and only the cell's colours are drawn.
            if (signal.RedMonitoring())
                content.glyph = Marlett::kCheck, content.glyphColour = Qt::red;
            break;
        case TKind::GreenMonitoring:
            if (signal.GreenMonitoring())
                content.glyph = Marlett::kBoldCheck, content.glyphColour = Qt::green;
            break;
        case TKind::TactTime:
            // With no time for the state, the cell is active but shows no text.
            if (signal.TactStatePresent(column.slotOrState))
                content.text = QString::number(signal.TactTime(column.slotOrState));
            break;
        default:
            break;
    }
    return content;
}

// --- Clicks ----------------------------------------------------------------------------------

void TTrendsPage::RunCellCommand(const TTrend& signal, int col, int row) {
    const TColumn& column = Column(col);
    // The cell rectangle is in viewport coordinates, so it is mapped through the viewport to place
    // the menu at the cell's bottom-left corner.
    const QRect rect = dgTrends_->CellRect(col, row);
    switch (column.kind) {
        case TKind::LampSlot:
            // GridMouseDown has already stored this column as TrendsColumn, and AssignOutput reads
            // the slot from it.
            popupOutputs_->Menu()->popup(dgTrends_->viewport()->mapToGlobal(rect.bottomLeft()));
            break;
        case TKind::RedMonitoring:
            // The lambda reads the flag from the project's copy of the signal inside the edit, not
            // from `signal`.
            EditSignal(
                StepLabel(column.kind), row,
                [](TTrend& s) { s.SetRedMonitoring(!s.RedMonitoring()); },
                TProjectDocument::kNoMerge);
            break;
        case TKind::GreenMonitoring:
            EditSignal(
                StepLabel(column.kind), row,
                [](TTrend& s) { s.SetGreenMonitoring(!s.GreenMonitoring()); },
                TProjectDocument::kNoMerge);
            break;
        case TKind::TactTime:
            OpenTactEditor(signal, column.slotOrState, row, rect);
            break;
        default:
            break;
    }
}

void TTrendsPage::OpenTactEditor(const TTrend& signal, int state, int row, const QRect& cell) {
    TCellEditorHost::TSpinSettings settings;
    // The spin starts at the current tact time.
    settings.position = signal.TactTime(state);
    settings.suffix = QStringLiteral("с");
    const int signalRow = row - kHeaderRows;
    CellEdits::OpenSpin(Context(), dgTrends_->viewport(), cell, settings,
                        StepLabel(TKind::TactTime), [signalRow, state](TProject& p, int value) {
                            // If no signal is at that row when the edit runs, nothing changes.
                            if (TTrend* s = p.Directions().SignalByRow(signalRow))
                                s->SetTactTime(state, uint8_t(value));
                        });
}

// The signal is found by its row inside the change, so that the edit never writes into a
// project other than the one it runs on.
void TTrendsPage::EditSignal(const QString& label, int row,
                             const std::function<void(TTrend&)>& change, int mergeKey) {
    // The grid row becomes a signal index, so grid row 5 gives index 3.
    const int signalRow = row - kHeaderRows;
    Context().Document.Edit(
        label,
        [signalRow, change](TProject& p) {
            // A row that no longer holds a signal skips the change.
            if (TTrend* signal = p.Directions().SignalByRow(signalRow)) change(*signal);
        },
        mergeKey);
}

void TTrendsPage::AssignOutput(int controller, int output) {
    const TEditorSelection& selection = Context().Selection;
    // The output is assigned only while the selected column is a lamp slot.
    if (selection.TrendsColumn < 0 || Column(selection.TrendsColumn).kind != TKind::LampSlot)
        return;
    const int slot = Column(selection.TrendsColumn).slotOrState;
    EditSignal(
        QStringLiteral("выход"), selection.SignalRow,
        [controller, output, slot](TTrend& s) {
            // The controllers come from the project that owns the signal being edited.
            const TControllerList& controllers = s.Group().Project().Controllers();
            TControllerOutput* chosen = nullptr;
            // A controller or output out of range, for example -1, leaves chosen null, and
            // SetOutput receives nullptr for the slot.
            if (controller >= 0 && controller < controllers.Count() && output >= 0 &&
                output < controllers[controller]->OutputCount())
                chosen = controllers[controller]->Outputs(output);
            s.SetOutput(slot, chosen);
        },
        TProjectDocument::kNoMerge);
}

// --- Adding and removing ---------------------------------------------------------------------

void TTrendsPage::PlusExecute() {
    QWidget* anchor = QApplication::focusWidget();
    // The menu opens under the focused widget when it is visible and inside this page, and under
    // the grid otherwise.
    if (!anchor || !anchor->isVisible() || !isAncestorOf(anchor)) anchor = dgTrends_;
    popupAddTrends_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void TTrendsPage::AddDirection(int typeCode) {
    const int kind = TTrendGroup::KindOfTypeCode(typeCode);
    if (kind < 0) return;
    // If the closure leaves first at -1 or AddDirection returns a negative value, the selection is
    // left alone.
    int first = -1;
    Context().Document.Edit(QStringLiteral("новое направление"), [kind, &first](TProject& p) {
        first = p.Directions().AddDirection(kind);
    });
    if (first < 0) return;
    Context().Selection.TrendsColumn = -1;
    // The new direction's first row is selected: index 0 becomes grid row 2.
    Context().Selection.SignalRow = first + kHeaderRows;
    // The grid is refitted after the row is chosen, so Fit brings it into view. SelectedRowChanged
    // is then called directly, because the selection was written without SelectCell.
    FitGrid();
    SelectedRowChanged();
}

void TTrendsPage::MinusExecute() {
    TEditorSelection& selection = Context().Selection;
    const int row = selection.SignalRow - kHeaderRows;
    const TTrend* signal = Project().Directions().SignalByRow(row);
    // No selection, a header row or a row past the end gives null, and a signal that is not
    // switchable is kept.
    if (!signal || !signal->IsSwitchable()) return;
    Context().Document.Edit(QStringLiteral("удаление направления"),
                            [row](TProject& p) { p.Directions().DeleteDirection(row); });
    selection.TrendsColumn = -1;
    // The count is taken after the deletion. With no rows left the selection clears. Deleting the
    // last of 4 rows leaves 3, so the selection moves to grid row 4. Otherwise the same grid row
    // stays selected and now shows the next signal.
    const int rows = SignalRowCount();
    if (rows == 0)
        selection.SignalRow = -1;
    else if (row >= rows)
        selection.SignalRow = rows - 1 + kHeaderRows;
    FitGrid();
    SelectedRowChanged();
}
