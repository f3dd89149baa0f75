/*
 * Draws and sizes a grid of signal rows under two header rows, its columns taken from a column
 * table and its header captions from spans that merge header cells. Fit turns the signal row count
 * and the selected row into a request for GridFitting. A span's caption is drawn once, from its
 * first column in row 0, across all its columns and rows; the cells it covers draw nothing of
 * their own. A signal cell takes its text or picture from its column's kind and the project, then
 * is painted plain, selected or highlighted from the selected row and highlighted column.
 */
#include "editor/pages/SignalRowGrid.h"

#include "controls/CellPainters.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MarlettGlyphs.h"
#include "editor/pages/GridFitting.h"
#include "model/Project.h"

#include <QPainter>

namespace {

using namespace TrendsColumns;

constexpr int kGridOffset = 8;
constexpr int kGlyphPoints = 12;
// The grid's text: the window font at a character height of 11 px, as the narrow output
// columns of the directions grid need.
constexpr int kFontPixels = 11;

const TImageList& Images() {
    return TImageList::ForName(TImageListId::ilTrends);
}

}  // namespace

// columns_ and headerSpans_ are spans that do not own their elements, so both tables must outlive
// the grid.
TSignalRowGrid::TSignalRowGrid(std::span<const TColumn> columns,
                               std::span<const THeaderSpan> headerSpans, QWidget* parent)
    : TDrawGrid(parent), columns_(columns), headerSpans_(headerSpans) {
    QFont gridFont = font();
    gridFont.setPixelSize(kFontPixels);
    setFont(gridFont);
    move(kGridOffset, kGridOffset);
    SetDefaultRowHeight(kRowHeight);
    // No fixed rows or columns at first; Fit fixes the header rows once there are signal rows.
    SetFixedCols(0);
    SetColCount(int(columns.size()));
    for (int col = 0; col < ColCount(); ++col) SetColWidth(col, Column(col).width);
    SetRowCount(kHeaderRows);
    SetFixedRows(0);
}

TTrend* TSignalRowGrid::SignalAt(const TProject& project, int row) const {
    // Grid rows count from the header rows: grid row 2 is signal row 0.
    return project.Directions().SignalByRow(row - kHeaderRows);
}

void TSignalRowGrid::Fit(int signalRows, int selectedRow) {
    GridFitting::TRequest request;
    request.RowCount = signalRows + kHeaderRows;
    request.ColCount = ColCount();
    // The header rows are fixed only when there are signal rows below them.
    request.FixedRows = signalRows > 0 ? kHeaderRows : 0;
    request.ContentWidth = GridWidth();
    // Five signal rows give 7 rows × kRowHeight of content height.
    request.ContentHeight = request.RowCount * kRowHeight;
    request.Area = GridFitting::TArea::Inset;
    request.Scroll = GridFitting::TScroll::SelectedRowIntoView;
    // After an undo the selection may still name a row that went; it is checked afterwards.
    request.SelectedRow = selectedRow < request.RowCount ? selectedRow : -1;
    GridFitting::FitGrid(*this, request);
}

const TSignalRowGrid::THeaderSpan* TSignalRowGrid::HeaderSpanAt(int col) const {
    // The span that starts at col exactly; HeaderSpanOver instead finds a span whose columns cover
    // col.
    for (const THeaderSpan& span : headerSpans_)
        if (span.col == col) return &span;
    return nullptr;
}

const TSignalRowGrid::THeaderSpan* TSignalRowGrid::HeaderSpanOver(int col) const {
    for (const THeaderSpan& span : headerSpans_)
        if (col >= span.col && col < span.col + span.cols) return &span;
    return nullptr;
}

QString TSignalRowGrid::HeaderHint(int col, int row) const {
    const THeaderSpan* span = HeaderSpanOver(col);
    // In row 0, or under a span two rows high, the hint is the covering span's hint, else its
    // caption, and empty where no span covers the column.
    if (row == 0 || CoveredFromAbove(col)) {
        if (!span) return QString();
        return QString::fromUtf8(span->hint ? span->hint : span->caption);
    }
    return TrendsColumns::HeaderHint(Column(col));
}

bool TSignalRowGrid::CoveredFromAbove(int col) const {
    for (const THeaderSpan& span : headerSpans_)
        if (span.rows > 1 && col >= span.col && col < span.col + span.cols) return true;
    return false;
}

void TSignalRowGrid::DrawHeaderCell(QPainter& painter, int col, int row, const QRect& rect) const {
    const int lastCol = ColCount() - 1;
    QRect cell = rect;
    QString caption;
    int image = -1;
    if (row == 0) {
        const THeaderSpan* span = HeaderSpanAt(col);
        if (!span) return;
        // The cell grows by the widths of the span's other columns, and to span->rows rows in
        // height, so a two-row span also covers row 1.
        for (int c = col + 1; c < col + span->cols; ++c) cell.setWidth(cell.width() + ColWidth(c));
        cell.setHeight(span->rows * kRowHeight);
        caption = QString::fromUtf8(span->caption);
        image = span->image;
        // A span touches the grid's last row only when there are no signal rows below it, and only
        // then is it widened for the bottom outline.
        const bool reachesLastRow = row + span->rows == RowCount();
        cell = CellPainters::WidenForOutline(cell, col + span->cols - 1 == lastCol, reachesLastRow);
    } else {
        // A row-1 cell under a tall span draws nothing, as the span drawn from row 0 already
        // covers it.
        if (CoveredFromAbove(col)) return;
        image = Column(col).headerImage;
        cell = CellPainters::WidenForOutline(cell, col == lastCol, row == RowCount() - 1);
    }
    // The fill is the band of the column the cell starts in, which for a span is its first column.
    CellPainters::PlainCell(painter, cell, Column(col).band);
    CellPainters::CentredImage(painter, Images(), image, cell);
    if (!caption.isEmpty()) CellPainters::CentredText(painter, font(), caption, cell);
}

void TSignalRowGrid::DrawSignalCell(QPainter& painter, const TProject& project, int col, int row,
                                    const QRect& rect, TContent content, int selectedRow,
                                    int highlightedCol) const {
    // content comes in by value and only the row name and kind columns fill it here; in a kind
    // column a row with no signal keeps the picture it was given.
    switch (Column(col).kind) {
        case TKind::RowName:
            content.text = project.Directions().RowName(row - kHeaderRows);
            break;
        case TKind::KindImage:
            if (const TTrend* signal = SignalAt(project, row))
                content.image = TrendsImages::KindFirst + signal->Kind();
            break;
        default:
            break;
    }
    // An active cell is filled with the window colour instead of its column's band.
    const QColor fill = content.active ? WindowColour() : Column(col).band;
    const QRect cell =
        CellPainters::WidenForOutline(rect, col == ColCount() - 1, row == RowCount() - 1);
    // In the selected row, the highlighted column gets a highlight outline and the rest of the row
    // is drawn as selected.
    if (row == selectedRow && col == highlightedCol)
        CellPainters::PlainCell(painter, cell, fill, kHighlightColour);
    else if (row == selectedRow)
        CellPainters::SelectedCell(painter, cell, fill);
    else
        CellPainters::PlainCell(painter, cell, fill);
    CellPainters::CentredImage(painter, Images(), content.image, cell);
    // The glyph is drawn only when content has one, at an em size of 12 points in pixels.
    if (!content.glyph.isNull())
        Marlett::DrawGlyph(painter, content.glyph, cell, content.glyphColour,
                           Marlett::EmPixels(kGlyphPoints));
    if (!content.text.isEmpty()) CellPainters::CentredText(painter, font(), content.text, cell);
}
