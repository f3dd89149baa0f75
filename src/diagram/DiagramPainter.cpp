#include "diagram/DiagramPainter.h"

#include "diagram/KindPictures.h"
#include "model/ZMRTypes.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace {

// The layout, in pixels.
constexpr int kMargin = 8;
constexpr int kCaptionHeight = 20;
constexpr int kHeaderHeight = 20;
constexpr int kAxisHeight = 20;
constexpr int kRowHeight = 20;
constexpr int kBarHeight = 12;
constexpr int kPictureSize = 16;
constexpr int kGap = 4;
constexpr int kSecondWidth = 8;
constexpr int kTickEvery = 5;
constexpr int kLabelEvery = 10;
constexpr int kHatchStep = 4;
constexpr int kFontPixels = 11;

// The colours of the signal lamps, as the kind pictures draw them.
const QColor kGreen(0x1f, 0xae, 0x2e);
const QColor kYellow(0xff, 0xc8, 0x00);
const QColor kRed(0xe0, 0x20, 0x20);
const QColor kOff(0x90, 0x90, 0x90);
const QColor kTactShade(0xe6, 0xe6, 0xe6);
const QColor kHeaderFill(0xee, 0xf2, 0xfa);
const QColor kGridLine(0xd8, 0xd8, 0xd8);
const QColor kText(0x20, 0x20, 0x20);

// How a bar shows a state: its colour, the colour of its lower half (when it differs) and
// whether it is hatched (flashing).
struct TStateLook {
    QColor upper;
    QColor lower;
    bool hatched;
};

const std::array<TStateLook, kSignalStateCount> kLooks = {{
    {kGreen, kGreen, false},    // 0 green
    {kGreen, kGreen, false},    // 1 additional green
    {kGreen, kGreen, true},     // 2 green flashing
    {kYellow, kYellow, false},  // 3 yellow
    {kRed, kRed, false},        // 4 leading red
    {kRed, kRed, false},        // 5 red
    {kRed, kRed, false},        // 6 additional red
    {kRed, kYellow, false},     // 7 red with yellow
    {kGreen, kGreen, false},    // 8 leading green
    {kRed, kRed, false},        // 9 all red
    {kYellow, kYellow, true},   // 10 yellow flashing
    {kOff, kOff, false},        // 11 lamps off
}};

const TStateLook& LookOf(int state) {
    return kLooks[size_t(std::clamp(state, 0, kSignalStateCount - 1))];
}

// Diagonal lines across the rectangle, every kHatchStep pixels, ending at its edges.
QPainterPath Hatch(const QRectF& r) {
    QPainterPath path;
    const qreal h = r.height();
    for (qreal c = -h + kHatchStep / 2.0; c < r.width(); c += kHatchStep) {
        // From the bottom edge at x + c up to the right at 45 degrees.
        QPointF from(r.left() + c, r.bottom());
        QPointF to(r.left() + c + h, r.top());
        if (from.x() < r.left()) from = QPointF(r.left(), r.bottom() - (r.left() - from.x()));
        if (to.x() > r.right()) to = QPointF(r.right(), r.top() + (to.x() - r.right()));
        path.moveTo(from);
        path.lineTo(to);
    }
    return path;
}

}  // namespace

TDiagramPainter::TDiagramPainter(const TCycleTimeline& timeline, QString caption)
    : timeline_(timeline), caption_(std::move(caption)) {
    font_.setPixelSize(kFontPixels);
    const QFontMetrics metrics(font_);
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("t, с"));
    for (const TTimelineRow& row : timeline_.Rows())
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(row.Name));
    headerTop_ = kMargin + (caption_.isEmpty() ? 0 : kCaptionHeight);
    chartLeft_ = kMargin + kPictureSize + kGap + nameWidth + 2 * kGap;
}

QSize TDiagramPainter::Size() const {
    // Room on the right for the last label, centred on its tick.
    return {TimeX(timeline_.TotalSeconds()) + 2 * kMargin + kGap, ChartBottom() + kMargin};
}

int TDiagramPainter::TimeX(int second) const {
    return chartLeft_ + second * kSecondWidth;
}

int TDiagramPainter::RowTop(int row) const {
    return headerTop_ + kHeaderHeight + kAxisHeight + row * kRowHeight;
}

int TDiagramPainter::ChartBottom() const {
    return RowTop(int(timeline_.Rows().size()));
}

QRect TDiagramPainter::RowRect(int row) const {
    return {kMargin, RowTop(row), TimeX(timeline_.TotalSeconds()) - kMargin, kRowHeight};
}

QRect TDiagramPainter::BarRect(int row, const TStateRun& run) const {
    const int left = TimeX(run.Start);
    return {left, RowTop(row) + (kRowHeight - kBarHeight) / 2, TimeX(run.End()) - left, kBarHeight};
}

TDiagramHit TDiagramPainter::HitAt(const QPoint& point) const {
    TDiagramHit hit;
    for (int row = 0; row < int(timeline_.Rows().size()); ++row) {
        if (!RowRect(row).contains(point)) continue;
        hit.Row = row;
        for (const TStateRun& run : timeline_.Runs(row))
            if (BarRect(row, run).contains(point)) hit.Run = run;
        break;
    }
    return hit;
}

void TDiagramPainter::Paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font_);
    painter.fillRect(QRect(QPoint(0, 0), Size()), Qt::white);
    if (!caption_.isEmpty()) {
        painter.setPen(kText);
        painter.drawText(QRect(kMargin, kMargin, Size().width() - 2 * kMargin, kCaptionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
    PaintTacts(painter);
    PaintPhaseHeaders(painter);
    PaintAxis(painter);
    for (int row = 0; row < int(timeline_.Rows().size()); ++row) PaintRow(painter, row);
    painter.restore();
}

void TDiagramPainter::PaintTacts(QPainter& painter) const {
    for (const TTimelineInterval& interval : timeline_.Intervals()) {
        if (!interval.IsTact || interval.Length == 0) continue;
        const int left = TimeX(interval.Start);
        painter.fillRect(
            QRect(left, headerTop_, TimeX(interval.End()) - left, ChartBottom() - headerTop_),
            kTactShade);
    }
}

void TDiagramPainter::PaintPhaseHeaders(QPainter& painter) const {
    const QFontMetrics metrics(font_);
    for (const TTimelineInterval& interval : timeline_.Intervals()) {
        if (interval.IsTact || interval.Length == 0) continue;
        const QRect box(TimeX(interval.Start), headerTop_ + 1,
                        TimeX(interval.End()) - TimeX(interval.Start) - 1, kHeaderHeight - 3);
        painter.fillRect(box, kHeaderFill);
        painter.setPen(kGridLine);
        painter.drawRect(box);
        // The duration when it fits, else the phase alone.
        const QString full = QStringLiteral("%1 %2 с").arg(interval.Title).arg(interval.Length);
        const int room = box.width() - 2 * kGap;
        const QString text = metrics.horizontalAdvance(full) <= room             ? full
                             : metrics.horizontalAdvance(interval.Title) <= room ? interval.Title
                                                                                 : QString();
        painter.setPen(kText);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void TDiagramPainter::PaintAxis(QPainter& painter) const {
    const QFontMetrics metrics(font_);
    const int axisY = headerTop_ + kHeaderHeight + kAxisHeight - 1;
    const int total = timeline_.TotalSeconds();
    painter.setPen(kText);
    painter.drawText(
        QRect(kMargin, axisY - kAxisHeight + 1, chartLeft_ - kMargin - 2 * kGap, kAxisHeight),
        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("t, с"));
    painter.drawLine(TimeX(0), axisY, TimeX(total), axisY);
    for (int second = 0; second <= total; second += kTickEvery) {
        const int x = TimeX(second);
        const bool labelled = second % kLabelEvery == 0;
        if (labelled && second > 0) {
            painter.setPen(kGridLine);
            painter.drawLine(x, axisY + 1, x, ChartBottom() - 1);
            painter.setPen(kText);
        }
        painter.drawLine(x, axisY - (labelled ? 6 : 3), x, axisY);
        if (!labelled) continue;
        const QString label = QString::number(second);
        const int width = metrics.horizontalAdvance(label);
        painter.drawText(
            QRect(x - width / 2 - 1, axisY - kAxisHeight + 1, width + 2, kAxisHeight - 7),
            Qt::AlignCenter, label);
    }
}

void TDiagramPainter::PaintRow(QPainter& painter, int row) const {
    const TTimelineRow& signalRow = timeline_.Rows()[size_t(row)];
    const int top = RowTop(row);
    painter.setPen(kGridLine);
    painter.drawLine(kMargin, top + kRowHeight - 1, TimeX(timeline_.TotalSeconds()),
                     top + kRowHeight - 1);
    painter.setRenderHint(QPainter::Antialiasing, true);
    KindPictures::Draw(
        painter, QRectF(kMargin, top + (kRowHeight - kPictureSize) / 2, kPictureSize, kPictureSize),
        signalRow.Kind);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kText);
    painter.drawText(QRect(kMargin + kPictureSize + kGap, top, chartLeft_, kRowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, signalRow.Name);
    for (const TStateRun& run : timeline_.Runs(row))
        PaintBar(painter, BarRect(row, run), run.State);
}

void TDiagramPainter::PaintBar(QPainter& painter, const QRect& bar, int state) const {
    const TStateLook& look = LookOf(state);
    if (look.lower == look.upper) {
        painter.fillRect(bar, look.upper);
    } else {
        QRect upper = bar;
        upper.setHeight(bar.height() / 2);
        painter.fillRect(upper, look.upper);
        painter.fillRect(
            QRect(bar.left(), upper.bottom() + 1, bar.width(), bar.height() - upper.height()),
            look.lower);
    }
    if (!look.hatched) return;
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPath(Hatch(QRectF(bar)));
    painter.setRenderHint(QPainter::Antialiasing, false);
}
