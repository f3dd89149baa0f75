#pragma once

#include "controls/DrawGrid.h"
#include "editor/pages/TrendsColumns.h"

#include <QColor>
#include <QString>
#include <span>

class TProject;
class TTrend;

// A grid with one row per signal row under two header rows, as the directions and the
// computed-tacts pages show it: the row name and the kind picture first, bands of colour, the
// first header row's captions and pictures spread over several columns, the selected row and
// the highlighted cell painted alike on both.
class TSignalRowGrid : public TDrawGrid {
    Q_OBJECT

public:
    // A cell of the first header row that covers its neighbours.
    struct THeaderSpan {
        int col;
        int cols;
        int rows;
        const char* caption;
        int image;
        const char* hint = nullptr;  // for a span that shows only a picture
    };

    // What a data cell shows besides its band or window colour.
    struct TContent {
        bool active = false;
        QString text;
        int image = -1;
        QChar glyph;  // of the "Marlett" glyphs
        QColor glyphColour;
    };

    static constexpr int kHeaderRows = TrendsColumns::kHeaderRows;

    // The tables must outlive the grid.
    TSignalRowGrid(std::span<const TrendsColumns::TColumn> columns,
                   std::span<const THeaderSpan> headerSpans, QWidget* parent = nullptr);

    const TrendsColumns::TColumn& Column(int col) const { return columns_[size_t(col)]; }
    // The signal of a grid row, none for a header row or past the last signal row.
    TTrend* SignalAt(const TProject& project, int row) const;

    // Fits the grid to its page for that many signal rows, the selected grid row in view.
    void Fit(int signalRows, int selectedRow);

    void DrawHeaderCell(QPainter& painter, int col, int row, const QRect& rect) const;
    // The tool tip of a header cell: the span's caption or hint on the first row, the column's
    // lamp, monitoring or state on the second.
    QString HeaderHint(int col, int row) const;
    // A cell of a signal row: its row name and kind picture filled in from the project, the
    // rest from `content`; `selectedRow` and `highlightedCol` are the page's selection.
    void DrawSignalCell(QPainter& painter, const TProject& project, int col, int row,
                        const QRect& rect, TContent content, int selectedRow,
                        int highlightedCol) const;

private:
    const THeaderSpan* HeaderSpanAt(int col) const;
    // The first-row span whose cells include the column.
    const THeaderSpan* HeaderSpanOver(int col) const;
    // A second-row cell that a first-row header reaches down over.
    bool CoveredFromAbove(int col) const;

    std::span<const TrendsColumns::TColumn> columns_;
    std::span<const THeaderSpan> headerSpans_;
};
