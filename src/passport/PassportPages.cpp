#include "passport/PassportPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <algorithm>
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
                PassportPages::TLandscape landscape)
        : passport_(passport), device_(device), landscape_(landscape) {}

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
    QPageLayout::Orientation OrientationOf(const TPassportSection& section) const;
    qreal TextHeight(const QString& text, TFontUse use, qreal width) const;
    void PaintText(const QString& text, TFontUse use);

    TTableLayout LayOut(const TPassportTable& table, qreal width) const;
    qreal NaturalWidth(const TPassportTable& table, int column) const;
    qreal SmallestWidth(const TPassportTable& table, int column) const;
    void PaintTable(const TPassportTable& table);
    void PaintBand(const TPassportTable& table, const std::vector<int>& columns,
                   const std::vector<qreal>& widths);
    qreal HeaderHeight(const TPassportTable& table, const std::vector<int>& columns,
                       const std::vector<qreal>& widths) const;
    qreal RowHeight(const QStringList& row, const std::vector<int>& columns,
                    const std::vector<qreal>& widths, TFontUse use = TFontUse::Body) const;
    void PaintRow(const QStringList& cells, const std::vector<int>& columns,
                  const std::vector<qreal>& widths, qreal height, bool header, bool matrix);

    qreal PictureScale(const TPassportPicture& picture) const;
    void PaintPicture(const TPassportPicture& picture);
    void PaintPiece(const TPassportPicture& picture, const QRect& source, QPointF at);

    const TPassport& passport_;
    QPagedPaintDevice& device_;
    PassportPages::TLandscape landscape_;
    QPainter painter_;
    QSizeF area_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    qreal y_ = 0;
    int pages_ = 0;
};

QPageLayout TPageWriter::Layout(QPageLayout::Orientation orientation) const {
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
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

void TPageWriter::PaintText(const QString& text, TFontUse use) {
    const qreal height = TextHeight(text, use, Width());
    EnsureRoom(height);
    painter_.setFont(FontFor(use));
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(0, y_, Width(), height), Qt::TextWordWrap, text);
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

// Landscape when something of the section does not fit a portrait page at its natural size.
QPageLayout::Orientation TPageWriter::OrientationOf(const TPassportSection& section) const {
    const qreal portrait = Layout(QPageLayout::Portrait).paintRect(QPageLayout::Point).width();
    for (const TPassportBlock& block : section.Blocks) {
        qreal width = 0;
        if (const auto* table = std::get_if<TPassportTable>(&block))
            for (int c = 0; c < int(table->Header.size()); ++c) width += NaturalWidth(*table, c);
        if (const auto* picture = std::get_if<TPassportPicture>(&block);
            picture && !picture->Raster)
            width = picture->Size.width() * kSmallestVectorScale;
        if (width > portrait) return QPageLayout::Landscape;
    }
    return QPageLayout::Portrait;
}

void TPageWriter::PaintSection(int number, const TPassportSection& section) {
    StartPage(OrientationOf(section));
    PaintText(QStringLiteral("%1. %2").arg(number).arg(section.Title), TFontUse::Heading);
    for (const TPassportBlock& block : section.Blocks) {
        if (const auto* text = std::get_if<TPassportText>(&block)) {
            if (text->Subheading) y_ += kGap / 2;
            PaintText(text->Text, text->Subheading ? TFontUse::Subheading : TFontUse::Body);
        } else if (const auto* table = std::get_if<TPassportTable>(&block)) {
            PaintTable(*table);
        } else {
            PaintPicture(std::get<TPassportPicture>(block));
        }
    }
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

// Natural widths where they fit; else the wide columns give up room down to their longest
// word, in proportion to what they can give; else the columns are split into bands.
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
        qreal total = 0;
        qreal slack = 0;
        for (int c : columns) {
            total += layout.Widths[size_t(c)];
            slack += layout.Widths[size_t(c)] - smallest[size_t(c)];
        }
        if (total <= width || slack <= 0) continue;
        const qreal share = std::min(1.0, (total - width) / slack);
        for (int c : columns)
            layout.Widths[size_t(c)] -= (layout.Widths[size_t(c)] - smallest[size_t(c)]) * share;
    }
    return layout;
}

void TPageWriter::PaintTable(const TPassportTable& table) {
    const TTableLayout layout = LayOut(table, Width());
    for (size_t b = 0; b < layout.Bands.size(); ++b) {
        if (b > 0)
            PaintText(QStringLiteral("Продолжение таблицы (часть %1)").arg(b + 1), TFontUse::Body);
        PaintBand(table, layout.Bands[b], layout.Widths);
    }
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

qreal TPageWriter::PictureScale(const TPassportPicture& picture) const {
    const qreal width = Width() / picture.Size.width();
    const qreal height = Bottom() / picture.Size.height();
    if (picture.Raster) return std::min({kLargestScale, width, height});
    return std::clamp(std::min(width, height), kSmallestVectorScale, kLargestScale);
}

// Cut into pieces a page wide and high; every piece begins with the picture's kept left part
// and kept top part, so that each shows its row names and its time axis.
void TPageWriter::PaintPicture(const TPassportPicture& picture) {
    const qreal scale = PictureScale(picture);
    const int keepLeft = picture.KeepLeft;
    const int keepTop = picture.KeepTop;
    const int width = picture.Size.width();
    const int height = picture.Size.height();
    const int pieceWidth = std::max(1, int(Width() / scale) - keepLeft);
    const int pieceHeight = std::max(1, int(Bottom() / scale) - keepTop);
    for (int top = keepTop; top < std::max(keepTop + 1, height); top += pieceHeight) {
        const int rows = std::min(pieceHeight, height - top);
        for (int left = keepLeft; left < std::max(keepLeft + 1, width); left += pieceWidth) {
            const int columns = std::min(pieceWidth, width - left);
            EnsureRoom((keepTop + rows) * scale);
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
            y_ += (keepTop + rows) * scale + kGap;
        }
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

int Paint(const TPassport& passport, QPagedPaintDevice& device, TLandscape landscape) {
    return TPageWriter(passport, device, landscape).Write();
}

QByteArray Pdf(const TPassport& passport) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("%1 — %2").arg(
            passport.Title, passport.FieldValue(QStringLiteral("object"))));
        writer.setCreator(QStringLiteral("ZMR-3"));
        writer.setResolution(1200);
        Paint(passport, writer);
    }
    return bytes;
}

}  // namespace PassportPages
