/*
 * Builds and runs the directions grid dgTrends. It has kHeaderRows header rows, drawn from
 * kHeaderSpans and from per-column header images, followed by one row per signal row of the
 * project's directions. TDrawGrid hands drawing and mouse presses back through callbacks. A press
 * sets the shared selection, with SignalRow as a grid row and TrendsColumn as the column or -1. A
 * left press on an active cell then opens the output menu, toggles a monitoring flag, or opens a
 * spin editor for a tact time. Each edit goes through Context().Document.Edit, and adding or
 * removing a direction then fixes the selection, refits the grid and announces the row change.
 */
#include "editor/TrendsPage.h"

#include "controls/CellEditorHost.h"
#include "controls/CellPainters.h"
#include "controls/DrawGrid.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MarlettGlyphs.h"
#include "controls/MenuStyle.h"
#include "editor/CellEdits.h"
#include "editor/EditorSelection.h"
#include "editor/GridFitting.h"
#include "editor/OutputMenu.h"
#include "editor/ProjectDocument.h"
#include "editor/TrendsColumns.h"
#include "model/Project.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>

namespace {

using namespace TrendsColumns;
using TKind = TrendsColumns::TKind;

// The grid is placed kGridOffset pixels from the page's top-left corner in both directions.
constexpr int kGridOffset = 8;
// Passed to Marlett::EmPixels to size the monitoring check glyphs.
constexpr int kMonitoringPoints = 12;
// The grid's text: the window font at a character height of 11 px, as the narrow output
// columns need.
constexpr int kFontPixels = 11;

// A cell of the first header row that covers its neighbours.
struct THeaderSpan {
    // First grid column of the span; the other fields say how many columns and header rows it
    // covers.
    int col;
    int cols;
    int rows;
    const char* caption;
    // Index into the ilTrends image list, or -1 for a span that shows only its caption.
    int image;
};

// The spans start at columns 0, 1, 2, 9, 12 and 15 and together cover columns 0 to 16; the two
// spans that cover two rows fill both header rows, while under each one-row span every column
// draws its own second-row header image.
const THeaderSpan kHeaderSpans[] = {
    {0, 1, 2, "№", -1},
    {1, 1, 2, "Тип", -1},
    {2, 7, 1, "Выходы", -1},
    {9, 3, 1, "Контроль", -1},
    {12, 3, 1, "", TrendsImages::ClosingTacts},
    {15, 2, 1, "", TrendsImages::OpeningTacts},
};

// Linear search over the six spans; it returns null for a column inside a span, which the first
// header row then leaves to the span's starting cell.
const THeaderSpan* HeaderSpanAt(int col) {
    for (const THeaderSpan& span : kHeaderSpans)
        if (span.col == col) return &span;
    return nullptr;
}

// The add-direction menu: caption, type code, picture.
struct TAddItem {
    // Becomes the QAction's object name, so the item can be found by name.
    const char* name;
    const char* caption;
    // Handed to AddDirection, where TTrendGroup::KindOfTypeCode turns it into a direction kind.
    int typeCode;
    int image;
};

// One menu action per entry, in this order.
const TAddItem kAddItems[] = {
    {"N17", "Транспортное", 0, PopupTrendsImages::Transport},
    {"N18", "Пешеходное", 10, PopupTrendsImages::Walkman},
    {"N19", "Пешеходное ЗМ", 20, PopupTrendsImages::WalkmanGB},
    {"N20", "Стрелка", 30, PopupTrendsImages::Arrow},
    {"N14", "Стрелка ЗМ", 35, PopupTrendsImages::ArrowGB},
    {"N21", "Трамвайное", 40, PopupTrendsImages::Tram},
};

// Label passed with each edit to Context().Document.Edit; every kind other than the two monitoring
// kinds gets the tact-time label.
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
    : TEditorPage(tsTrends, context, parent),
      dgTrends_(new TDrawGrid(this)),
      popupAddTrends_(new QMenu(this)),
      popupOutputs_(new TOutputMenu(this)) {
    dgTrends_->setObjectName(QStringLiteral("dgTrends"));
    // Only the pixel size changes; the family and style stay those of the grid's own font.
    QFont gridFont = dgTrends_->font();
    gridFont.setPixelSize(kFontPixels);
    dgTrends_->setFont(gridFont);
    dgTrends_->move(kGridOffset, kGridOffset);
    dgTrends_->SetDefaultRowHeight(kRowHeight);
    // No fixed columns; fixed rows start at 0 here and are set by FitGrid only once there are
    // signal rows.
    dgTrends_->SetFixedCols(0);
    dgTrends_->SetColCount(kCount);
    for (int col = 0; col < kCount; ++col) dgTrends_->SetColWidth(col, Column(col).width);
    // Until the first FitGrid the grid holds only the header rows.
    dgTrends_->SetRowCount(kHeaderRows);
    dgTrends_->SetFixedRows(0);
    dgTrends_->SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        dgTrendsDrawCell(painter, col, row, rect);
    });
    dgTrends_->SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        dgTrendsMouseDown(button, pos);
    });
    CreateAddMenu();
    // The output menu is rebuilt from the current project each time just before it shows, so it
    // lists the controllers and outputs that exist at that moment.
    connect(popupOutputs_->Menu(), &QMenu::aboutToShow, this,
            [this] { popupOutputs_->Rebuild(Project()); });
    // The chosen output goes to AssignOutput, which writes it into the slot under the currently
    // selected cell.
    connect(popupOutputs_, &TOutputMenu::OutputChosen, this, &TTrendsPage::AssignOutput);
}

void TTrendsPage::CreateAddMenu() {
    popupAddTrends_->setObjectName(QStringLiteral("PopupAddTrends"));
    const TImageList& images = TImageList::ForName(TImageListId::ilPopupTrends);
    for (const TAddItem& item : kAddItems) {
        QAction* action =
            popupAddTrends_->addAction(images.Icon(item.image), QString::fromUtf8(item.caption),
                                       this, [this, code = item.typeCode] { AddDirection(code); });
        action->setObjectName(QString::fromLatin1(item.name));
    }
    TMenuStyle::Apply(popupAddTrends_, &images);
}

int TTrendsPage::SignalRowCount() const {
    return Project().Directions().RowCount();
}

void TTrendsPage::FitGrid() {
    const int signalRows = SignalRowCount();
    GridFitting::TRequest request;
    request.RowCount = signalRows + kHeaderRows;
    request.ColCount = kCount;
    // With no signal rows, no rows are fixed.
    request.FixedRows = signalRows > 0 ? kHeaderRows : 0;
    request.ContentWidth = ContentWidth();
    // For 4 signal rows, the height is (4 + kHeaderRows) * kRowHeight.
    request.ContentHeight = request.RowCount * kRowHeight;
    request.Area = GridFitting::TArea::Inset;
    request.Scroll = GridFitting::TScroll::SelectedRowIntoView;
    // After an undo the selection may still name a row that went; it is checked afterwards.
    const int selected = Context().Selection.SignalRow;
    // A stale row at or past RowCount is passed as -1, so nothing is scrolled to; the selection
    // itself is left as it is here.
    request.SelectedRow = selected < request.RowCount ? selected : -1;
    GridFitting::FitGrid(*dgTrends_, request);
}

void TTrendsPage::DocumentChanged(const TDocumentChange& change) {
    using namespace ProjectFile;
    // Same rule as the other signal-row pages: a refit when rows or controllers may have changed,
    // otherwise only a repaint.
    if (change.Replaced || (change.Areas & (paSignalRows | paControllers)))
        FitGrid();
    else
        dgTrends_->Repaint();
}

void TTrendsPage::SelectionChanged() {
    dgTrends_->Repaint();
}

// --- Drawing ---------------------------------------------------------------------------------

void TTrendsPage::dgTrendsDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    // Header rows and signal rows take separate drawing paths.
    if (row < kHeaderRows)
        DrawHeaderCell(painter, col, row, rect);
    else
        DrawSignalCell(painter, col, row, rect);
}

void TTrendsPage::DrawHeaderCell(QPainter& painter, int col, int row, const QRect& rect) {
    const TImageList& images = TImageList::ForName(TImageListId::ilTrends);
    // True when the grid has no signal rows below this header row.
    const bool lastRow = row == dgTrends_->RowCount() - 1;
    QRect cell = rect;
    QString caption;
    int image = -1;
    if (row == 0) {
        const THeaderSpan* span = HeaderSpanAt(col);
        // No span starts here: the column lies inside a span to its left, whose enlarged cell
        // covers it.
        if (!span) return;
        // The span's width is the sum of its column widths; the span at column 2 adds the widths
        // of columns 3 to 8 to its own.
        for (int c = col + 1; c < col + span->cols; ++c)
            cell.setWidth(cell.width() + Column(c).width);
        // A span covering both header rows is drawn two row heights tall.
        cell.setHeight(span->rows * kRowHeight);
        caption = QString::fromUtf8(span->caption);
        image = span->image;
        const bool reachesLastRow = row + span->rows == dgTrends_->RowCount();
        // The flags tell whether the span touches the grid's right edge and its last row.
        cell = CellPainters::WidenForOutline(cell, col + span->cols == kCount, reachesLastRow);
    } else {
        if (col < kFirstLampSlot) return;  // under the "№" and "Тип" headers
        image = Column(col).headerImage;
        cell = CellPainters::WidenForOutline(cell, col == kCount - 1, lastRow);
    }
    // The background uses the band colour of the column where the cell or span starts.
    CellPainters::PlainCell(painter, cell, Column(col).band);
    CellPainters::CentredImage(painter, images, image, cell);
    if (!caption.isEmpty()) CellPainters::CentredText(painter, dgTrends_->font(), caption, cell);
}

void TTrendsPage::DrawSignalCell(QPainter& painter, int col, int row, const QRect& rect) {
    const TProject& project = Project();
    // The grid row is turned into a signal-row index; a null result leaves the cell blank.
    const TTrend* signal = project.Directions().SignalByRow(row - kHeaderRows);
    if (!signal) return;
    const TColumn& column = Column(col);
    const bool active = IsActive(*signal, col);
    // Active cells are filled with the window colour; inactive cells show the column's band
    // colour.
    const QColor fill = active ? WindowColour() : column.band;
    QString text;
    int image = -1;
    QChar glyph;
    QColor glyphColour;
    switch (column.kind) {
        case TKind::RowName:
            text = project.Directions().RowName(row - kHeaderRows);
            break;
        case TKind::KindImage:
            // Kind images follow one another in the image list, starting at KindFirst.
            image = TrendsImages::KindFirst + signal->Kind();
            break;
        case TKind::LampSlot:
            // A lamp slot shows the name of the controller output assigned to that slot of the
            // signal.
            if (active) text = project.Controllers().OutputName(signal->Output(column.slotOrState));
            break;
        case TKind::RedMonitoring:
            // The comma operator sets both the glyph and its colour under the one condition.
            if (active && signal->RedMonitoring()) glyph = Marlett::kCheck, glyphColour = Qt::red;
            break;
        case TKind::GreenMonitoring:
            if (active && signal->GreenMonitoring())
                glyph = Marlett::kBoldCheck, glyphColour = Qt::green;
            break;
        case TKind::TactTime:
            // A tact time is shown only for a state the signal has.
            if (active && signal->TactStatePresent(column.slotOrState))
                text = QString::number(signal->TactTime(column.slotOrState));
            break;
        case TKind::Spare:
            break;
    }

    const TEditorSelection& selection = Context().Selection;
    const QRect cell =
        CellPainters::WidenForOutline(rect, col == kCount - 1, row == dgTrends_->RowCount() - 1);
    // On the selected row, the highlighted column gets kHighlightColour and the row's other cells
    // are drawn as selected; cells on other rows are drawn plain.
    if (row == selection.SignalRow && col == selection.TrendsColumn)
        CellPainters::PlainCell(painter, cell, fill, kHighlightColour);
    else if (row == selection.SignalRow)
        CellPainters::SelectedCell(painter, cell, fill);
    else
        CellPainters::PlainCell(painter, cell, fill);
    CellPainters::CentredImage(painter, TImageList::ForName(TImageListId::ilTrends), image, cell);
    // A null glyph means no check mark is drawn.
    if (!glyph.isNull())
        Marlett::DrawGlyph(painter, glyph, cell, glyphColour, Marlett::EmPixels(kMonitoringPoints));
    if (!text.isEmpty()) CellPainters::CentredText(painter, dgTrends_->font(), text, cell);
}

// --- Clicks ----------------------------------------------------------------------------------

void TTrendsPage::dgTrendsMouseDown(Qt::MouseButton button, QPoint pos) {
    // Presses outside any cell give a negative coordinate and are ignored.
    const TGridCoord cell = dgTrends_->MouseToCell(pos);
    if (cell.col < 0 || cell.row < 0) return;
    // A press on the header clears the selection completely.
    if (cell.row < kHeaderRows) {
        SelectCell(-1, -1);
        return;
    }
    const TTrend* signal = Project().Directions().SignalByRow(cell.row - kHeaderRows);
    if (!signal) return;
    const bool active = IsActive(*signal, cell.col);
    // The cell is selected before the command runs, because AssignOutput later reads the selected
    // column to find the lamp slot.
    SelectCell(active ? cell.col : -1, cell.row);
    if (button == Qt::LeftButton && active) RunCellCommand(*signal, cell.col, cell.row);
}

void TTrendsPage::SelectCell(int col, int row) {
    TEditorSelection& selection = Context().Selection;
    selection.TrendsColumn = col;
    // Taken before the overwrite, so the scheme and commands are told only about a real row
    // change.
    const bool rowChanged = selection.SignalRow != row;
    selection.SignalRow = row;
    dgTrends_->Repaint();
    if (rowChanged) SelectedRowChanged();
}

void TTrendsPage::SelectedRowChanged() {
    const int row = Context().Selection.SignalRow;
    // Grid row kHeaderRows + 2 is announced to the scheme as signal row 2; no selection is
    // announced as -1.
    Context().Scheme.SelectSignalRow(row < 0 ? -1 : row - kHeaderRows);
    if (Context().UpdateCommands) Context().UpdateCommands();
}

void TTrendsPage::RunCellCommand(const TTrend& signal, int col, int row) {
    const TColumn& column = Column(col);
    const QRect rect = dgTrends_->CellRect(col, row);
    switch (column.kind) {
        case TKind::LampSlot:
            // The menu opens at the cell's bottom-left corner, mapped from viewport coordinates to
            // the screen; the choice comes back through OutputChosen.
            popupOutputs_->Menu()->popup(dgTrends_->viewport()->mapToGlobal(rect.bottomLeft()));
            break;
        case TKind::RedMonitoring:
            // Each press flips the red monitoring flag, as its own edit passed with kNoMerge.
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
            // slotOrState names the tact state whose time the editor changes.
            OpenTactEditor(signal, column.slotOrState, row, rect);
            break;
        default:
            break;
    }
}

void TTrendsPage::OpenTactEditor(const TTrend& signal, int state, int row, const QRect& cell) {
    TCellEditorHost::TSpinSettings settings;
    // The spin editor starts at the state's current time.
    settings.position = signal.TactTime(state);
    settings.suffix = QStringLiteral("с");
    // Converted once to a signal-row index, so the setter looks the signal up again in whatever
    // project the edit runs on.
    const int signalRow = row - kHeaderRows;
    CellEdits::OpenSpin(Context(), dgTrends_->viewport(), cell, settings,
                        StepLabel(TKind::TactTime), [signalRow, state](TProject& p, int value) {
                            if (TTrend* s = p.Directions().SignalByRow(signalRow))
                                s->SetTactTime(state, uint8_t(value));
                        });
}

// The signal is found by its row inside the change, so that the edit never writes into a
// project other than the one it runs on.
void TTrendsPage::EditSignal(const QString& label, int row,
                             const std::function<void(TTrend&)>& change, int mergeKey) {
    // Grid row to signal row; the lambda copies both the index and the change.
    const int signalRow = row - kHeaderRows;
    Context().Document.Edit(
        label,
        [signalRow, change](TProject& p) {
            // A row that holds no signal in that project leaves the edit without effect.
            if (TTrend* signal = p.Directions().SignalByRow(signalRow)) change(*signal);
        },
        mergeKey);
}

void TTrendsPage::AssignOutput(int controller, int output) {
    const TEditorSelection& selection = Context().Selection;
    // Nothing happens unless the selected column is a lamp slot, for example after a header press
    // has cleared the column.
    if (selection.TrendsColumn < 0 || Column(selection.TrendsColumn).kind != TKind::LampSlot)
        return;
    const int slot = Column(selection.TrendsColumn).slotOrState;
    EditSignal(
        QStringLiteral("выход"), selection.SignalRow,
        [controller, output, slot](TTrend& s) {
            // The controllers come from the project that owns the signal, which is the project the
            // edit runs on.
            const TControllerList& controllers = s.Group().Project().Controllers();
            TControllerOutput* chosen = nullptr;
            // Any controller or output index out of range leaves chosen null, and null is what
            // SetOutput then receives.
            if (controller >= 0 && controller < controllers.Count() && output >= 0 &&
                output < controllers[controller]->OutputCount())
                chosen = controllers[controller]->Outputs(output);
            s.SetOutput(slot, chosen);
        },
        TProjectDocument::kNoMerge);
}

// --- Adding and removing ---------------------------------------------------------------------

void TTrendsPage::PlusExecute() {
    // The menu hangs under the focused widget when that widget is visible and inside this page;
    // otherwise it hangs under the grid.
    QWidget* anchor = QApplication::focusWidget();
    if (!anchor || !anchor->isVisible() || !isAncestorOf(anchor)) anchor = dgTrends_;
    popupAddTrends_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void TTrendsPage::AddDirection(int typeCode) {
    const int kind = TTrendGroup::KindOfTypeCode(typeCode);
    // A type code with no kind adds nothing.
    if (kind < 0) return;
    int first = -1;
    // first is captured by reference and stays -1 unless the lambda runs and AddDirection returns
    // a row.
    Context().Document.Edit(QStringLiteral("новое направление"), [kind, &first](TProject& p) {
        first = p.Directions().AddDirection(kind);
    });
    if (first < 0) return;
    Context().Selection.TrendsColumn = -1;
    // The new direction's first signal row becomes the selected grid row, with no column
    // highlighted.
    Context().Selection.SignalRow = first + kHeaderRows;
    // FitGrid runs before the announcement so that the grid already holds the new rows and scrolls
    // the selected one into view.
    FitGrid();
    SelectedRowChanged();
}

void TTrendsPage::MinusExecute() {
    TEditorSelection& selection = Context().Selection;
    // With no selection this index is negative, and the lookup must then yield no signal for the
    // early return to apply.
    const int row = selection.SignalRow - kHeaderRows;
    const TTrend* signal = Project().Directions().SignalByRow(row);
    // Only a switchable signal's direction can be removed.
    if (!signal || !signal->IsSwitchable()) return;
    Context().Document.Edit(QStringLiteral("удаление направления"),
                            [row](TProject& p) { p.Directions().DeleteDirection(row); });
    selection.TrendsColumn = -1;
    // Counted after the deletion, which may remove several rows at once.
    const int rows = SignalRowCount();
    // Example: with signal rows 0 to 4, deleting row 4 leaves 3 rows, so 4 ≥ 3 and the selection
    // moves to signal row 2; an index still in range keeps its grid row, which now shows the next
    // signal.
    if (rows == 0)
        selection.SignalRow = -1;
    else if (row >= rows)
        selection.SignalRow = rows - 1 + kHeaderRows;
    FitGrid();
    SelectedRowChanged();
}
