#include "passport/PassportPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// Lengths are in points (1/72 inch); the painter is scaled from the device's pixels.
constexpr qreal kMarginMm = 15;
constexpr qreal kFooterHeight = 18;
constexpr qreal kPadding = 3;
constexpr qreal kGap = 8;
constexpr qreal kLine = 0.5;
// Pictures are drawn at most at 96 dpi, and cut into pieces rather than drawn smaller than
// this: the diagram's 11-pixel text at 6.6 points.
constexpr qreal kLargestScale = 0.75;
constexpr qreal kSmallestVectorScale = 0.6;
// The width a figure of the phase scheme is drawn at, near enough: as many go to a row as fit.
constexpr qreal kFigureWidth = 150;

enum class TFontUse { Body, Bold, Subheading, Heading, Title, Footer };

QFont FontFor(TFontUse use) {
    static const int sizes[] = {9, 9, 11, 14, 22, 8};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(sizes[int(use)]);
    font.setBold(use == TFontUse::Bold || use == TFontUse::Subheading || use == TFontUse::Heading ||
                 use == TFontUse::Title);
    return font;
}

const QColor kRuleColour(0x80, 0x80, 0x80);
const QColor kHeaderFill(0xe8, 0xec, 0xf2);

// The widths of a table's columns on a page, and which columns each band of it shows.
struct TTableLayout {
    std::vector<qreal> Widths;
    std::vector<std::vector<int>> Bands;
};

class TPageWriter {
public:
    TPageWriter(const TPassport& passport, QPagedPaintDevice& device,
                PassportPages::TLandscape landscape, QPageSize::PageSizeId paper)
        : passport_(passport), device_(device), landscape_(landscape), paper_(paper) {}

    int Write();

private:
    void StartPage(QPageLayout::Orientation orientation);
    QPageLayout Layout(QPageLayout::Orientation orientation) const;
    qreal Width() const { return area_.width(); }
    qreal Bottom() const { return area_.height() - kFooterHeight; }
    void EnsureRoom(qreal height);
    void PaintFooter();

    void PaintTitle();
    void PaintSignOff();
    void PaintSection(int number, const TPassportSection& section);
    void PaintSectionBody(int number, const TPassportSection& section);
    QPageLayout::Orientation OrientationOf(const TPassportSection& section) const;
    // How many pages the painting takes from the top of a new page of the orientation, and how
    // far down its last page it reaches; nothing is painted.
    struct TExtent {
        int Pages;
        qreal Height;
    };
    TExtent Measure(QPageLayout::Orientation orientation, const std::function<void()>& paint);
    // The least height block i needs at the foot of a page to begin there, with the blocks a
    // text before them keeps with it (a heading never stands alone).
    qreal StartHeight(const std::vector<TPassportBlock>& blocks, size_t i) const;
    qreal TextHeight(const QString& text, TFontUse use, qreal width) const;
    qreal TextBlockHeight(const TPassportText& text) const;
    void PaintText(const QString& text, TFontUse use, qreal keep = 0);

    TTableLayout LayOut(const TPassportTable& table, qreal width) const;
    qreal NaturalWidth(const TPassportTable& table, int column) const;
    qreal SmallestWidth(const TPassportTable& table, int column) const;
    void PaintTable(const TPassportTable& table);
    qreal TableStartHeight(const TPassportTable& table) const;
    void PaintBand(const TPassportTable& table, const std::vector<int>& columns,
                   const std::vector<qreal>& widths);
    qreal HeaderHeight(const TPassportTable& table, const std::vector<int>& columns,
                       const std::vector<qreal>& widths) const;
    qreal RowHeight(const QStringList& row, const std::vector<int>& columns,
                    const std::vector<qreal>& widths, TFontUse use = TFontUse::Body) const;
    void PaintRow(const QStringList& cells, const std::vector<int>& columns,
                  const std::vector<qreal>& widths, qreal height, bool header, bool matrix);

    TPassportPicture Fitted(const TPassportPicture& picture) const;
    qreal PictureScale(const TPassportPicture& picture) const;
    // The fewest pixel rows below its kept top a piece of the picture may hold at the foot of
    // a page: the whole picture when it fits on a page, else a quarter of a page.
    int LeastPieceRows(const TPassportPicture& picture, qreal scale) const;
    int RowsRoom(const TPassportPicture& picture, qreal scale) const;
    qreal PictureStartHeight(const TPassportPicture& picture) const;
    void PaintPicture(const TPassportPicture& picture);
    void PaintPiece(const TPassportPicture& picture, const QRect& source, QPointF at);

    int FigureColumns() const;
    // The figures [first, first + count) side by side: their height.
    qreal FigureRowHeight(const TPassportFigures& figures, size_t first) const;
    void PaintFigures(const TPassportFigures& figures);

    const TPassport& passport_;
    QPagedPaintDevice& device_;
    PassportPages::TLandscape landscape_;
    QPageSize::PageSizeId paper_;
    QPainter painter_;
    // Measuring: pages are counted and filled, nothing is painted.
    bool dry_ = false;
    QSizeF area_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    qreal y_ = 0;
    int pages_ = 0;
};

QPageLayout TPageWriter::Layout(QPageLayout::Orientation orientation) const {
    return QPageLayout(QPageSize(paper_), orientation,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

int TPageWriter::Write() {
    device_.setPageLayout(Layout(QPageLayout::Portrait));
    if (!painter_.begin(&device_)) return 0;
    StartPage(QPageLayout::Portrait);
    PaintTitle();
    for (size_t s = 0; s < passport_.Sections.size(); ++s)
        PaintSection(int(s) + 1, passport_.Sections[s]);
    painter_.end();
    return pages_;
}

// The painter's origin is the top left corner of the printable area; a turned landscape page
// has it at the top right corner of the portrait page, its x axis running down.
void TPageWriter::StartPage(QPageLayout::Orientation orientation) {
    if (dry_) {
        orientation_ = orientation;
        ++pages_;
        area_ = Layout(orientation).paintRect(QPageLayout::Point).size();
        y_ = 0;
        return;
    }
    const bool turned = landscape_ == PassportPages::TLandscape::Turned;
    if (pages_ > 0) {
        if (orientation != orientation_ && !turned) device_.setPageLayout(Layout(orientation));
        device_.newPage();
    }
    orientation_ = orientation;
    ++pages_;
    const QSizeF portrait = Layout(QPageLayout::Portrait).paintRect(QPageLayout::Point).size();
    area_ = Layout(orientation).paintRect(QPageLayout::Point).size();
    painter_.resetTransform();
    painter_.scale(device_.logicalDpiX() / 72.0, device_.logicalDpiY() / 72.0);
    if (turned && orientation == QPageLayout::Landscape) {
        painter_.translate(portrait.width(), 0);
        painter_.rotate(90);
    }
    y_ = 0;
    PaintFooter();
}

void TPageWriter::EnsureRoom(qreal height) {
    if (y_ > 0 && y_ + height > Bottom()) StartPage(orientation_);
}

void TPageWriter::PaintFooter() {
    if (dry_) return;
    painter_.save();
    painter_.setFont(FontFor(TFontUse::Footer));
    painter_.setPen(kRuleColour);
    const qreal top = area_.height() - kFooterHeight + 6;
    painter_.drawLine(QPointF(0, top - 3), QPointF(Width(), top - 3));
    const QRectF room(0, top, Width(), kFooterHeight - 6);
    painter_.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("%1 — %2").arg(
                          passport_.Title, passport_.FieldValue(QStringLiteral("object"))));
    painter_.drawText(room, Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("Лист %1").arg(pages_));
    painter_.restore();
}

qreal TPageWriter::TextHeight(const QString& text, TFontUse use, qreal width) const {
    return QFontMetricsF(FontFor(use))
        .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text)
        .height();
}

qreal TPageWriter::TextBlockHeight(const TPassportText& text) const {
    return TextHeight(text.Text, text.Subheading ? TFontUse::Subheading : TFontUse::Body, Width()) +
           kGap / 2 + (text.Subheading ? kGap / 2 : 0);
}

// `keep`: the room what follows needs to begin below the text on the same page.
void TPageWriter::PaintText(const QString& text, TFontUse use, qreal keep) {
    const qreal height = TextHeight(text, use, Width());
    EnsureRoom(height + keep);
    if (!dry_) {
        painter_.setFont(FontFor(use));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(0, y_, Width(), height), Qt::TextWordWrap, text);
    }
    y_ += height + kGap / 2;
}

void TPageWriter::PaintTitle() {
    y_ = 40;
    PaintText(passport_.Title, TFontUse::Title);
    PaintText(passport_.FieldValue(QStringLiteral("object")), TFontUse::Heading);
    y_ += kGap;
    TPassportTable fields{{QStringLiteral("Сведение"), QStringLiteral("Значение")}, {}};
    for (const TPassportField& field : passport_.Fields)
        fields.Rows.push_back({field.Label, field.Value});
    PaintTable(fields);
    y_ += 3 * kGap;
    PaintSignOff();
}

// A line for the signature and one for the date after each role.
void TPageWriter::PaintSignOff() {
    const QFont font = FontFor(TFontUse::Body);
    const QFontMetricsF metrics(font);
    qreal roleWidth = 0;
    for (const QString& role : passport_.SignOff)
        roleWidth = std::max(roleWidth, metrics.horizontalAdvance(role));
    const qreal signature = (Width() - roleWidth - 3 * kGap) * 0.6;
    const qreal date = Width() - roleWidth - 3 * kGap - signature;
    painter_.setFont(font);
    for (const QString& role : passport_.SignOff) {
        EnsureRoom(3 * metrics.height());
        const qreal line = y_ + 1.6 * metrics.height();
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(0, y_, roleWidth, 1.6 * metrics.height()),
                          Qt::AlignLeft | Qt::AlignBottom, role);
        const qreal signatureLeft = roleWidth + kGap;
        const qreal dateLeft = signatureLeft + signature + 2 * kGap;
        painter_.drawLine(QPointF(signatureLeft, line), QPointF(signatureLeft + signature, line));
        painter_.drawLine(QPointF(dateLeft, line), QPointF(dateLeft + date, line));
        painter_.setFont(FontFor(TFontUse::Footer));
        painter_.setPen(kRuleColour);
        painter_.drawText(QRectF(signatureLeft, line + 1, signature, metrics.height()),
                          Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("подпись"));
        painter_.drawText(QRectF(dateLeft, line + 1, date, metrics.height()),
                          Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("дата"));
        painter_.setFont(font);
        y_ += 3 * metrics.height();
    }
}

// Landscape when something of the section does not fit a portrait page.
QPageLayout::Orientation TPageWriter::OrientationOf(const TPassportSection& section) const {
    const qreal portrait = Layout(QPageLayout::Portrait).paintRect(QPageLayout::Point).width();
    for (const TPassportBlock& block : section.Blocks) {
        qreal width = 0;
        // A table that wraps its texts to fit stays portrait; one whose words alone are too
        // wide would be split into bands of columns there.
        if (const auto* table = std::get_if<TPassportTable>(&block))
            for (int c = 0; c < int(table->Header.size()); ++c) width += SmallestWidth(*table, c);
        if (const auto* picture = std::get_if<TPassportPicture>(&block);
            picture && picture->Fit) {
            // Landscape when the picture cannot shrink to a portrait page's width.
            const int pixels = int(portrait / kLargestScale);
            if (picture->Fit(pixels).Size.width() > pixels) return QPageLayout::Landscape;
        } else if (picture && !picture->Raster) {
            width = picture->Size.width() * kSmallestVectorScale;
        }
        if (width > portrait) return QPageLayout::Landscape;
    }
    return QPageLayout::Portrait;
}

TPageWriter::TExtent TPageWriter::Measure(QPageLayout::Orientation orientation,
                                          const std::function<void()>& paint) {
    const bool dry = dry_;
    const qreal y = y_;
    const int pages = pages_;
    const QPageLayout::Orientation current = orientation_;
    const QSizeF area = area_;
    dry_ = true;
    pages_ = 0;
    StartPage(orientation);
    paint();
    const TExtent extent{pages_, y_};
    dry_ = dry;
    y_ = y;
    pages_ = pages;
    orientation_ = current;
    area_ = area;
    return extent;
}

// Sections follow each other on a page of their orientation. One starts a new page when it
// would not fit on the rest of the current one but does on a page of its own; a longer one
// begins where it is, as long as its heading and the beginning of what follows fit.
void TPageWriter::PaintSection(int number, const TPassportSection& section) {
    const QPageLayout::Orientation orientation = OrientationOf(section);
    bool fresh = orientation != orientation_;
    if (!fresh) {
        const TExtent extent =
            Measure(orientation, [&] { PaintSectionBody(number, section); });
        fresh = extent.Pages == 1 && y_ + kGap + extent.Height > Bottom();
    }
    if (fresh)
        StartPage(orientation);
    else if (y_ > 0)
        y_ += kGap;
    PaintSectionBody(number, section);
}

void TPageWriter::PaintSectionBody(int number, const TPassportSection& section) {
    PaintText(QStringLiteral("%1. %2").arg(number).arg(section.Title), TFontUse::Heading,
              StartHeight(section.Blocks, 0));
    for (size_t b = 0; b < section.Blocks.size(); ++b) {
        const TPassportBlock& block = section.Blocks[b];
        if (const auto* text = std::get_if<TPassportText>(&block)) {
            if (text->Subheading) y_ += kGap / 2;
            PaintText(text->Text, text->Subheading ? TFontUse::Subheading : TFontUse::Body,
                      StartHeight(section.Blocks, b + 1));
        } else if (const auto* table = std::get_if<TPassportTable>(&block)) {
            PaintTable(*table);
        } else if (const auto* figures = std::get_if<TPassportFigures>(&block)) {
            PaintFigures(*figures);
        } else {
            PaintPicture(Fitted(std::get<TPassportPicture>(block)));
        }
    }
}

qreal TPageWriter::StartHeight(const std::vector<TPassportBlock>& blocks, size_t i) const {
    if (i >= blocks.size()) return 0;
    const TPassportBlock& block = blocks[i];
    if (const auto* text = std::get_if<TPassportText>(&block))
        return TextBlockHeight(*text) + StartHeight(blocks, i + 1);
    if (const auto* table = std::get_if<TPassportTable>(&block)) return TableStartHeight(*table);
    if (const auto* figures = std::get_if<TPassportFigures>(&block))
        return figures->Figures.empty() ? 0 : FigureRowHeight(*figures, 0);
    return PictureStartHeight(Fitted(std::get<TPassportPicture>(block)));
}

qreal TPageWriter::NaturalWidth(const TPassportTable& table, int column) const {
    const QFontMetricsF body(FontFor(TFontUse::Body));
    const QFontMetricsF bold(FontFor(TFontUse::Bold));
    qreal width =
        table.Matrix && column > 0 ? bold.height() : bold.horizontalAdvance(table.Header[column]);
    for (const QStringList& row : table.Rows)
        if (column < row.size()) width = std::max(width, body.horizontalAdvance(row[column]));
    return width + 2 * kPadding + 1;
}

// The longest word of the column: no text is broken inside a word.
qreal TPageWriter::SmallestWidth(const TPassportTable& table, int column) const {
    const QFontMetricsF body(FontFor(TFontUse::Body));
    const QFontMetricsF bold(FontFor(TFontUse::Bold));
    const auto longestWord = [](const QFontMetricsF& metrics, const QString& text) {
        qreal width = 0;
        for (const QString& word : text.split(QLatin1Char(' ')))
            width = std::max(width, metrics.horizontalAdvance(word));
        return width;
    };
    qreal width =
        table.Matrix && column > 0 ? bold.height() : longestWord(bold, table.Header[column]);
    for (const QStringList& row : table.Rows)
        if (column < row.size()) width = std::max(width, longestWord(body, row[column]));
    return std::min(width + 2 * kPadding + 1, Width());
}

// Natural widths where they fit; else the widest columns give up room, down to their longest
// word; else the columns are split into bands.
TTableLayout TPageWriter::LayOut(const TPassportTable& table, qreal width) const {
    const int count = int(table.Header.size());
    TTableLayout layout;
    std::vector<qreal> smallest(size_t(count), 0);
    for (int c = 0; c < count; ++c) {
        layout.Widths.push_back(std::min(NaturalWidth(table, c), width));
        smallest[size_t(c)] = SmallestWidth(table, c);
    }
    std::vector<int> band{0};
    qreal used = layout.Widths[0];
    for (int c = 1; c < count; ++c) {
        if (used + smallest[size_t(c)] > width && band.size() > 1) {
            layout.Bands.push_back(band);
            band = {0};
            used = layout.Widths[0];
        }
        band.push_back(c);
        used += smallest[size_t(c)];
    }
    layout.Bands.push_back(band);
    for (const std::vector<int>& columns : layout.Bands) {
        // Every column wider than a cap comes down to it (never below its longest word), the
        // cap as high as lets the band fit: the widest columns wrap first.
        const auto fitted = [&](qreal cap) {
            qreal total = 0;
            for (int c : columns)
                total += std::max(smallest[size_t(c)], std::min(layout.Widths[size_t(c)], cap));
            return total;
        };
        if (fitted(width) <= width) continue;
        qreal low = 0;
        qreal high = width;
        for (int i = 0; i < 40; ++i) {
            const qreal cap = (low + high) / 2;
            (fitted(cap) <= width ? low : high) = cap;
        }
        for (int c : columns)
            layout.Widths[size_t(c)] =
                std::max(smallest[size_t(c)], std::min(layout.Widths[size_t(c)], low));
    }
    return layout;
}

void TPageWriter::PaintTable(const TPassportTable& table) {
    const TTableLayout layout = LayOut(table, Width());
    for (size_t b = 0; b < layout.Bands.size(); ++b) {
        if (b > 0) {
            const qreal keep =
                HeaderHeight(table, layout.Bands[b], layout.Widths) +
                (table.Rows.empty() ? 0 : RowHeight(table.Rows[0], layout.Bands[b], layout.Widths));
            PaintText(QStringLiteral("Продолжение таблицы (часть %1)").arg(b + 1), TFontUse::Body,
                      keep);
        }
        PaintBand(table, layout.Bands[b], layout.Widths);
    }
}

// The header and the first row.
qreal TPageWriter::TableStartHeight(const TPassportTable& table) const {
    const TTableLayout layout = LayOut(table, Width());
    const std::vector<int>& band = layout.Bands.front();
    return HeaderHeight(table, band, layout.Widths) +
           (table.Rows.empty() ? 0 : RowHeight(table.Rows[0], band, layout.Widths));
}

qreal TPageWriter::HeaderHeight(const TPassportTable& table, const std::vector<int>& columns,
                                const std::vector<qreal>& widths) const {
    if (!table.Matrix) return RowHeight(table.Header, columns, widths, TFontUse::Bold);
    const QFontMetricsF bold(FontFor(TFontUse::Bold));
    qreal height = bold.height();
    for (int c : columns)
        if (c > 0) height = std::max(height, bold.horizontalAdvance(table.Header[c]));
    return height + 2 * kPadding + 1;
}

qreal TPageWriter::RowHeight(const QStringList& row, const std::vector<int>& columns,
                             const std::vector<qreal>& widths, TFontUse use) const {
    qreal height = QFontMetricsF(FontFor(use)).height();
    for (int c : columns)
        if (c < row.size())
            height =
                std::max(height, TextHeight(row[c], use, widths[size_t(c)] - 2 * kPadding));
    return height + 2 * kPadding;
}

// The rows in page-sized runs, each under the header.
void TPageWriter::PaintBand(const TPassportTable& table, const std::vector<int>& columns,
                            const std::vector<qreal>& widths) {
    const qreal header = HeaderHeight(table, columns, widths);
    const auto startRun = [&](qreal firstRow) {
        EnsureRoom(header + firstRow);
        PaintRow(table.Header, columns, widths, header, true, table.Matrix);
    };
    startRun(table.Rows.empty() ? 0 : RowHeight(table.Rows[0], columns, widths));
    for (const QStringList& row : table.Rows) {
        const qreal height = RowHeight(row, columns, widths);
        if (y_ + height > Bottom()) {
            StartPage(orientation_);
            startRun(height);
        }
        PaintRow(row, columns, widths, height, false, table.Matrix);
    }
    y_ += kGap;
}

void TPageWriter::PaintRow(const QStringList& cells, const std::vector<int>& columns,
                           const std::vector<qreal>& widths, qreal height, bool header,
                           bool matrix) {
    if (dry_) {
        y_ += height;
        return;
    }
    painter_.setFont(FontFor(header ? TFontUse::Bold : TFontUse::Body));
    qreal x = 0;
    for (int c : columns) {
        const QRectF cell(x, y_, widths[size_t(c)], height);
        painter_.setPen(QPen(kRuleColour, kLine));
        painter_.setBrush(header ? QBrush(kHeaderFill) : QBrush(Qt::NoBrush));
        painter_.drawRect(cell);
        painter_.setPen(Qt::black);
        const QString text = c < cells.size() ? cells[c] : QString();
        const QRectF room = cell.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        painter_.save();
        painter_.setClipRect(cell);
        if (header && matrix && c > 0) {
            // Written upwards from the bottom of the cell.
            painter_.translate(room.left(), room.bottom());
            painter_.rotate(-90);
            painter_.drawText(QRectF(0, 0, room.height(), room.width()),
                              Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            const int align = matrix && c > 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
            painter_.drawText(room, align | Qt::TextWordWrap, text);
        }
        painter_.restore();
        x += widths[size_t(c)];
    }
    y_ += height;
}

TPassportPicture TPageWriter::Fitted(const TPassportPicture& picture) const {
    return picture.Fit ? picture.Fit(int(Width() / kLargestScale)) : picture;
}

// A picture laid out for the page fills its width at the largest scale; others are shrunk to
// the page (a raster picture as far as needed, a drawing not past legibility).
qreal TPageWriter::PictureScale(const TPassportPicture& picture) const {
    const qreal width = Width() / picture.Size.width();
    const qreal height = Bottom() / picture.Size.height();
    if (picture.Raster) return std::min({kLargestScale, width, height});
    if (picture.Fit) return std::clamp(width, kSmallestVectorScale, kLargestScale);
    return std::clamp(std::min(width, height), kSmallestVectorScale, kLargestScale);
}

int TPageWriter::LeastPieceRows(const TPassportPicture& picture, qreal scale) const {
    const int rows = picture.Size.height() - picture.KeepTop;
    const int step = std::max(1, picture.CutStep);
    const int page = int(Bottom() / scale) - picture.KeepTop;
    if (picture.Raster || rows <= page) return std::max(0, rows);
    return std::min(rows, std::max(step, page / 4 / step * step));
}

// The pixel rows below the kept top that fit on the rest of the page, cut at a whole step.
int TPageWriter::RowsRoom(const TPassportPicture& picture, qreal scale) const {
    const int step = std::max(1, picture.CutStep);
    const int room = int((Bottom() - y_) / scale) - picture.KeepTop;
    return std::max(0, room / step * step);
}

qreal TPageWriter::PictureStartHeight(const TPassportPicture& picture) const {
    const qreal scale = PictureScale(picture);
    return (picture.KeepTop + LeastPieceRows(picture, scale)) * scale;
}

// Cut into pieces a page wide, each as high as the rest of its page allows; every piece
// begins with the picture's kept left part and kept top part, so that each shows its row names
// and its time axis.
void TPageWriter::PaintPicture(const TPassportPicture& picture) {
    const qreal scale = PictureScale(picture);
    const int keepLeft = picture.KeepLeft;
    const int keepTop = picture.KeepTop;
    const int width = picture.Size.width();
    const int height = picture.Size.height();
    const int step = std::max(1, picture.CutStep);
    const int pieceWidth = std::max(1, int(Width() / scale) - keepLeft);
    const int least = LeastPieceRows(picture, scale);
    for (int left = keepLeft; left < std::max(keepLeft + 1, width); left += pieceWidth) {
        const int columns = std::min(pieceWidth, width - left);
        int top = keepTop;
        do {
            const int rest = height - top;
            if (y_ > 0 && RowsRoom(picture, scale) < std::min(rest, least)) StartPage(orientation_);
            // At least a step, even where a page holds less.
            const int rows = std::max(0, std::min(rest, std::max(step, RowsRoom(picture, scale))));
            if (!dry_) {
                painter_.save();
                painter_.translate(0, y_);
                painter_.scale(scale, scale);
                PaintPiece(picture, QRect(0, 0, keepLeft, keepTop), QPointF(0, 0));
                PaintPiece(picture, QRect(left, 0, columns, keepTop), QPointF(keepLeft, 0));
                PaintPiece(picture, QRect(0, top, keepLeft, rows), QPointF(0, keepTop));
                PaintPiece(picture, QRect(left, top, columns, rows), QPointF(keepLeft, keepTop));
                painter_.setPen(QPen(kRuleColour, kLine / scale));
                painter_.setBrush(Qt::NoBrush);
                painter_.drawRect(
                    QRectF(0, 0, keepLeft + std::max(0, columns), keepTop + std::max(0, rows)));
                painter_.restore();
            }
            y_ += (keepTop + rows) * scale + kGap;
            top += std::max(rows, 1);
        } while (top < height);
    }
}

// Two to four to a row, as the page's width holds figures of a readable size.
int TPageWriter::FigureColumns() const {
    return std::clamp(int((Width() + kGap) / (kFigureWidth + kGap)), 2, 4);
}

qreal TPageWriter::FigureRowHeight(const TPassportFigures& figures, size_t first) const {
    const int columns = FigureColumns();
    const qreal cell = (Width() - (columns - 1) * kGap) / columns;
    qreal height = 0;
    for (size_t f = first; f < std::min(figures.Figures.size(), first + size_t(columns)); ++f) {
        const TPassportFigure& figure = figures.Figures[f];
        const QSize size = figure.Picture.Size;
        qreal h = TextHeight(figure.Caption, TFontUse::Bold, cell) + kPadding +
                  cell * size.height() / std::max(1, size.width());
        if (!figure.Note.isEmpty()) h += kPadding + TextHeight(figure.Note, TFontUse::Body, cell);
        height = std::max(height, h);
    }
    return height;
}

// Row by row, each row kept on one page: the caption, the picture the cell's width, the note.
void TPageWriter::PaintFigures(const TPassportFigures& figures) {
    const int columns = FigureColumns();
    const qreal cell = (Width() - (columns - 1) * kGap) / columns;
    for (size_t first = 0; first < figures.Figures.size(); first += size_t(columns)) {
        const qreal height = FigureRowHeight(figures, first);
        EnsureRoom(height);
        for (size_t f = first; !dry_ && f < std::min(figures.Figures.size(), first + columns);
             ++f) {
            const TPassportFigure& figure = figures.Figures[f];
            const qreal left = qreal(f - first) * (cell + kGap);
            const qreal caption = TextHeight(figure.Caption, TFontUse::Bold, cell);
            painter_.setFont(FontFor(TFontUse::Bold));
            painter_.setPen(Qt::black);
            painter_.drawText(QRectF(left, y_, cell, caption), Qt::TextWordWrap, figure.Caption);
            const QSize size = figure.Picture.Size;
            const qreal scale = cell / std::max(1, size.width());
            const qreal top = y_ + caption + kPadding;
            painter_.save();
            painter_.translate(left, top);
            painter_.scale(scale, scale);
            PaintPiece(figure.Picture, QRect(QPoint(0, 0), size), QPointF(0, 0));
            painter_.setPen(QPen(kRuleColour, kLine / scale));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(QRectF(QPointF(0, 0), QSizeF(size)));
            painter_.restore();
            if (!figure.Note.isEmpty()) {
                const qreal noteTop = top + size.height() * scale + kPadding;
                painter_.setFont(FontFor(TFontUse::Body));
                painter_.drawText(
                    QRectF(left, noteTop, cell, TextHeight(figure.Note, TFontUse::Body, cell)),
                    Qt::TextWordWrap, figure.Note);
            }
        }
        y_ += height + kGap;
    }
}

void TPageWriter::PaintPiece(const TPassportPicture& picture, const QRect& source, QPointF at) {
    if (source.width() <= 0 || source.height() <= 0) return;
    painter_.save();
    painter_.translate(at - QPointF(source.topLeft()));
    painter_.setClipRect(source);
    picture.Paint(painter_, source);
    painter_.restore();
}

}  // namespace

namespace PassportPages {

int Paint(const TPassport& passport, QPagedPaintDevice& device, TLandscape landscape,
          QPageSize::PageSizeId paper) {
    return TPageWriter(passport, device, landscape, paper).Write();
}

std::optional<QPageSize::PageSizeId> PaperOf(const QString& name) {
    if (name.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) return QPageSize::A4;
    if (name.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0) return QPageSize::A3;
    return std::nullopt;
}

QByteArray Pdf(const TPassport& passport, QPageSize::PageSizeId paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("%1 — %2").arg(
            passport.Title, passport.FieldValue(QStringLiteral("object"))));
        writer.setCreator(QStringLiteral("ZMR-3"));
        writer.setResolution(1200);
        Paint(passport, writer, TLandscape::OwnPages, paper);
    }
    return bytes;
}

}  // namespace PassportPages
