/*
 * Draws a cycle timeline as a signal timing diagram: an optional caption, a box per main step, a
 * time axis, a kind picture and name per row, and a coloured state bar per run, with the tacts
 * shaded. The constructor fixes the layout, sizing the name column to the widest row name. TimeX
 * and RowTop then map seconds and rows to pixels, and the painting steps and the hit test all
 * build on them. Paint takes an optional area, and each step skips what lies outside it, so a
 * window can repaint one piece while a file gets the whole picture. Shapes of one colour are
 * gathered and drawn in a single call.
 */
#include "diagram/DiagramPainter.h"

#include "diagram/KindPictures.h"
#include "model/ZMRTypes.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <limits>

namespace {

// The layout, in pixels.
constexpr int kMargin = 8;
constexpr int kCaptionHeight = 20;
constexpr int kHeaderHeight = 20;
constexpr int kAxisHeight = 20;
constexpr int kTimesAxisHeight = 30;  // room for "255" written upwards
constexpr int kRowHeight = 20;
constexpr int kBarHeight = 12;
constexpr int kPictureSize = 16;
constexpr int kGap = 4;
// A short tick every 5 s, and a long tick, a grid line and a label every 10 s.
constexpr int kTickEvery = 5;
constexpr int kLabelEvery = 10;
constexpr int kHatchStep = 4;
constexpr int kFontPixels = 11;
// Seconds narrower than this get no grid line each: the lines would merge into a grey field.
constexpr double kNarrowestGridSecond = 5;

// The colours of the signal lamps, as the kind pictures draw them.
const QColor kGreen(0x1f, 0xae, 0x2e);
const QColor kYellow(0xff, 0xc8, 0x00);
const QColor kRed(0xe0, 0x20, 0x20);
const QColor kOff(0x90, 0x90, 0x90);
const QColor kTactShade(0xe6, 0xe6, 0xe6);
const QColor kHeaderFill(0xee, 0xf2, 0xfa);
const QColor kGridLine(0xd8, 0xd8, 0xd8);
const QColor kSecondLine(0xee, 0xee, 0xee);
const QColor kText(0x20, 0x20, 0x20);

// How a bar shows a state: its colour, the colour of its lower half (when it differs) and
// whether it is hatched (flashing).
struct TStateLook {
    QColor upper;
    QColor lower;
    bool hatched;
};

// This table is indexed by signal state number. Red with yellow is the only state whose two halves
// differ, and only the two flashing states are hatched.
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
    // An out-of-range state is clamped to the nearest end of the table: state −1 is drawn as
    // green, and state 20 as lamps off.
    return kLooks[size_t(std::clamp(state, 0, kSignalStateCount - 1))];
}

// Diagonal lines across the rectangle, every kHatchStep pixels, ending at its edges.
void AddHatch(QPainterPath& path, const QRectF& r) {
    // Lines start half a step in from the left and run up-right at 45°. A line that would begin
    // left of the rectangle is moved along its own diagonal to the left edge. Example: for h = 10
    // the first line starts 8 px left, so it is moved to (left, bottom − 8). Lines that would
    // leave through the right edge are shortened the same way.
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
}

}  // namespace

// Example: a widest name of 60 px puts the chart at 8 + 16 + 4 + 60 + 8 = 96 px. The name column
// is never narrower than the axis title "t, с", and the caption band is reserved only when a
// caption is given.
TDiagramPainter::TDiagramPainter(const TCycleTimeline& timeline, QString caption,
                                 TDiagramStyle style)
    : timeline_(timeline),
      caption_(std::move(caption)),
      style_(style),
      axisHeight_(style.StepStartTimes ? kTimesAxisHeight : kAxisHeight) {
    font_.setPixelSize(kFontPixels);
    const QFontMetrics metrics(font_);
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("t, с"));
    for (const TTimelineRow& row : timeline_.Rows())
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(row.Name));
    headerTop_ = kMargin + (caption_.isEmpty() ? 0 : kCaptionHeight);
    chartLeft_ = kMargin + kPictureSize + kGap + nameWidth + 2 * kGap;
}

// Example: with the chart starting at 96 px, 60 s and 4 px per second, the chart ends at 336 px
// and the picture is 336 + 20 = 356 px wide.
QSize TDiagramPainter::Size() const {
    // Room on the right for the last label, centred on its tick.
    return {TimeX(timeline_.TotalSeconds()) + 2 * kMargin + kGap, ChartBottom() + kMargin};
}

// Each second is rounded on its own, so the same second always maps to the same x; a bar ending at
// second s and the next bar starting at s share one pixel edge.
int TDiagramPainter::TimeX(int second) const {
    return chartLeft_ + qRound(second * style_.SecondWidth);
}

// This returns the second width that would make the picture `width` pixels wide. The fixed part is
// the picture width minus the chart's length. Example: 356 − 240 = 116, so a width of 716 gives
// (716 − 116) / 60 = 10 px. An empty timeline is divided by 1 rather than 0. Because TimeX rounds,
// the result is approximate.
double TDiagramPainter::SecondWidthFor(int width) const {
    return double(width - Size().width() + TimeX(timeline_.TotalSeconds()) - chartLeft_) /
           std::max(1, timeline_.TotalSeconds());
}

int TDiagramPainter::RowTop(int row) const {
    return headerTop_ + kHeaderHeight + axisHeight_ + row * kRowHeight;
}

// This is the top edge of the row after the last one, i.e. where the chart ends.
int TDiagramPainter::ChartBottom() const {
    return RowTop(int(timeline_.Rows().size()));
}

// The row's rectangle spans the name column and the chart, ending at the pixel before the cycle's
// end, so a hit on a name also selects its row.
QRect TDiagramPainter::RowRect(int row) const {
    return {kMargin, RowTop(row), TimeX(timeline_.TotalSeconds()) - kMargin, kRowHeight};
}

// Example: a 12 px bar in a 20 px row leaves 4 px above and 4 px below.
QRect TDiagramPainter::BarRect(int row, const TStateRun& run) const {
    const int left = TimeX(run.Start);
    return {left, RowTop(row) + (kRowHeight - kBarHeight) / 2, TimeX(run.End()) - left, kBarHeight};
}

// Rows do not overlap, so the search stops at the first match. Within that row, a later matching
// run overwrites an earlier one. A point on a name or in a gap between bars gets the row but no
// run.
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

// This returns the half-open range of rows that the area touches, clamped to the rows that exist.
// Example: an area from RowsTop() + 45 to RowsTop() + 45 gives rows 2 to 3.
std::pair<int, int> TDiagramPainter::RowsIn(const QRect& area) const {
    const int count = int(timeline_.Rows().size());
    const int first = std::clamp((area.top() - RowsTop()) / kRowHeight, 0, count);
    const int last = std::clamp((area.bottom() - RowsTop()) / kRowHeight + 1, first, count);
    return {first, last};
}

// Here `right` is exclusive while the area's edges are inclusive. Callers pass x + 1 for a
// one-pixel line.
bool TDiagramPainter::Meets(const QRect& area, int left, int right) {
    return left <= area.right() && right > area.left();
}

void TDiagramPainter::Paint(QPainter& painter, const QRect& wanted) const {
    // An empty `wanted` area means the whole picture.
    const QRect area = wanted.isEmpty() ? QRect(QPoint(0, 0), Size()) : wanted;
    // Everything of one colour is drawn in one call: an SVG then holds a few groups rather than
    // one per bar, and the raster engine changes its state as seldom.
    painter.save();
    // Without antialiasing, the axis-aligned rectangles and lines stay on whole pixels and do not
    // blur at their edges; only text is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font_);
    painter.fillRect(area, Qt::white);
    // The steps run in this order so that later ones paint over earlier ones: tact shading lies
    // under the grid, and the bars come last, over everything except the caption.
    PaintTacts(painter, area);
    PaintGrid(painter, area);
    PaintPhaseHeaders(painter, area);
    PaintAxis(painter, area);
    PaintNames(painter, area);
    PaintBars(painter, area);
    // The caption lies above the headers, so it is drawn only when the area reaches that high.
    if (!caption_.isEmpty() && area.top() < headerTop_) {
        painter.setPen(kText);
        painter.drawText(QRect(kMargin, kMargin, Size().width() - 2 * kMargin, kCaptionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
    painter.restore();
}

void TDiagramPainter::PaintTacts(QPainter& painter, const QRect& area) const {
    // Each tact that meets the area is shaded as a full-height column from the header band to the
    // chart's bottom.
    QVector<QRect> shaded;
    for (const TTimelineInterval& interval : timeline_.Intervals()) {
        if (!interval.IsTact || !Meets(area, TimeX(interval.Start), TimeX(interval.End())))
            continue;
        const int left = TimeX(interval.Start);
        shaded.append(
            QRect(left, headerTop_, TimeX(interval.End()) - left, ChartBottom() - headerTop_));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTactShade);
    painter.drawRects(shaded);
}

// The line under each row and a line down from every labelled second (in the sheet style, a
// lighter one from every other second).
void TDiagramPainter::PaintGrid(QPainter& painter, const QRect& area) const {
    const int right = TimeX(timeline_.TotalSeconds());
    // The light per-second lines are drawn only when a second is at least 5 px wide; multiples of
    // 10 are skipped here because the darker lines below cover them.
    if (style_.SecondGrid && style_.SecondWidth >= kNarrowestGridSecond) {
        QVector<QLine> seconds;
        for (int second = 1; second <= timeline_.TotalSeconds(); ++second)
            if (second % kLabelEvery != 0 && Meets(area, TimeX(second), TimeX(second) + 1))
                seconds.append(QLine(TimeX(second), RowTop(0), TimeX(second), ChartBottom() - 1));
        painter.setPen(kSecondLine);
        painter.drawLines(seconds);
    }
    QVector<QLine> lines;
    const auto [first, last] = RowsIn(area);
    for (int row = first; row < last; ++row) {
        // The row line sits on the row's last pixel row, 19 px below its top.
        const int y = RowTop(row) + kRowHeight - 1;
        lines.append(QLine(kMargin, y, right, y));
    }
    for (int second = kLabelEvery; second <= timeline_.TotalSeconds(); second += kLabelEvery)
        if (Meets(area, TimeX(second), TimeX(second) + 1))
            lines.append(QLine(TimeX(second), RowTop(0), TimeX(second), ChartBottom() - 1));
    painter.setPen(kGridLine);
    painter.drawLines(lines);
}

// A box over each main step; its title and duration begin there and may run on over the
// phase's tact when the step is too short for them.
void TDiagramPainter::PaintPhaseHeaders(QPainter& painter, const QRect& area) const {
    // Nothing here reaches below the header band, so an area starting lower skips the work.
    if (area.top() >= headerTop_ + kHeaderHeight) return;
    const QFontMetrics metrics(font_);
    const std::vector<TTimelineInterval>& intervals = timeline_.Intervals();
    QVector<QRect> boxes;
    QVector<std::pair<QRect, QString>> labels;
    for (size_t i = 0; i < intervals.size(); ++i) {
        const TTimelineInterval& main = intervals[i];
        if (main.IsTact) continue;
        // A phase runs from its main step to the next main step, or to the cycle's end if it is
        // the last one; all of that width is room for the label.
        int phaseEnd = timeline_.TotalSeconds();
        for (size_t next = i + 1; next < intervals.size(); ++next)
            if (!intervals[next].IsTact) {
                phaseEnd = intervals[next].Start;
                break;
            }
        const int left = TimeX(main.Start);
        if (!Meets(area, left, TimeX(phaseEnd))) continue;
        // A main step of zero length gets no box, but it can still get a label. The 1 px and 3 px
        // insets keep the box inside the band and off the grid line.
        if (main.Length > 0)
            boxes.append(
                QRect(left, headerTop_ + 1, TimeX(main.End()) - left - 1, kHeaderHeight - 3));
        const QRect room(left + kGap, headerTop_ + 1, TimeX(phaseEnd) - left - 2 * kGap,
                         kHeaderHeight - 3);
        const QString full = QStringLiteral("%1 %2 с").arg(main.Title).arg(main.Length);
        // The label is tried as title and seconds first, then as the title alone; if neither fits
        // the phase, it is left out.
        if (metrics.horizontalAdvance(full) <= room.width())
            labels.append({room, full});
        else if (metrics.horizontalAdvance(main.Title) <= room.width())
            labels.append({room, main.Title});
    }
    painter.setPen(kGridLine);
    painter.setBrush(kHeaderFill);
    painter.drawRects(boxes);
    painter.setPen(kText);
    for (const auto& [room, text] : labels)
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void TDiagramPainter::PaintAxis(QPainter& painter, const QRect& area) const {
    // axisY is the axis band's last pixel row; the ticks rise from it.
    const int axisY = headerTop_ + kHeaderHeight + axisHeight_ - 1;
    if (area.top() > axisY) return;
    const int total = timeline_.TotalSeconds();
    QVector<QLine> lines{QLine(TimeX(0), axisY, TimeX(total), axisY)};
    // Example: for a 63 s cycle, ticks fall at 0, 5, … 60, and those at 0, 10, … 60 are 6 px high
    // rather than 3.
    for (int second = 0; second <= total; second += kTickEvery)
        lines.append(QLine(TimeX(second), axisY - (second % kLabelEvery == 0 ? 6 : 3),
                           TimeX(second), axisY));
    painter.setPen(kText);
    painter.drawLines(lines);
    painter.drawText(
        QRect(kMargin, axisY - axisHeight_ + 1, chartLeft_ - kMargin - 2 * kGap, axisHeight_),
        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("t, с"));
    if (style_.StepStartTimes)
        PaintStepStartTimes(painter, area, axisY);
    else
        PaintTenSecondLabels(painter, area, axisY);
}

void TDiagramPainter::PaintTenSecondLabels(QPainter& painter, const QRect& area, int axisY) const {
    const QFontMetrics metrics(font_);
    // A label can be wider than its second, so the visibility test reaches 10 s to either side;
    // this way a label cut by the area's edge is still drawn.
    const int reach = qRound(kLabelEvery * style_.SecondWidth);
    for (int second = 0; second <= timeline_.TotalSeconds(); second += kLabelEvery) {
        if (!Meets(area, TimeX(second) - reach, TimeX(second) + reach)) continue;
        const QString label = QString::number(second);
        const int width = metrics.horizontalAdvance(label);
        // The label is centred on its tick with 1 px of slack on each side, and it stops 7 px
        // above the axis, clear of the tallest tick.
        painter.drawText(QRect(TimeX(second) - width / 2 - 1, axisY - axisHeight_ + 1, width + 2,
                               axisHeight_ - 7),
                         Qt::AlignCenter, label);
    }
}

// The time of every step start and of the cycle's end, written upwards from above the tick.
void TDiagramPainter::PaintStepStartTimes(QPainter& painter, const QRect& area, int axisY) const {
    // Consecutive intervals with the same start give one time, and the cycle's end is added once
    // unless it is already there.
    std::vector<int> starts;
    for (const TTimelineInterval& interval : timeline_.Intervals())
        if (starts.empty() || starts.back() != interval.Start) starts.push_back(interval.Start);
    if (starts.empty() || starts.back() != timeline_.TotalSeconds())
        starts.push_back(timeline_.TotalSeconds());
    const int lineHeight = QFontMetrics(font_).height();
    // Chosen over the whole cycle, so that every piece of a cut picture leaves out the same.
    int lastLabelled = std::numeric_limits<int>::min() / 2;
    // Example: with a 13 px line height, 4 px per second, starts 0, 2 and 10 and a 60 s cycle: 0
    // is labelled, 2 is skipped (8 px after 0), 10 is labelled, and 60 is labelled because the end
    // is never skipped.
    for (size_t i = 0; i < starts.size(); ++i) {
        const int second = starts[i];
        const bool last = i + 1 == starts.size();
        const bool crowded = TimeX(second) - lastLabelled < lineHeight ||
                             TimeX(starts.back()) - TimeX(second) < lineHeight;
        if (crowded && !last) continue;
        lastLabelled = TimeX(second);
        if (!Meets(area, TimeX(second) - lineHeight, TimeX(second) + lineHeight)) continue;
        painter.save();
        // The painter is turned a quarter turn anticlockwise about a point 7 px above the axis, so
        // the text runs upwards from there.
        painter.translate(TimeX(second), axisY - 7);
        painter.rotate(-90);
        painter.drawText(QRect(0, -lineHeight / 2, axisHeight_ - 8, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(second));
        painter.restore();
    }
}

void TDiagramPainter::PaintNames(QPainter& painter, const QRect& area) const {
    // Names and pictures lie left of the chart, so an area wholly to the right of them draws
    // nothing here.
    if (area.left() >= chartLeft_) return;
    const std::vector<TTimelineRow>& rows = timeline_.Rows();
    const auto [first, last] = RowsIn(area);
    // Only the kind pictures are antialiased; it is switched off again before the text and the
    // bars.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int row = first; row < last; ++row)
        KindPictures::Draw(painter,
                           QRectF(kMargin, RowTop(row) + (kRowHeight - kPictureSize) / 2,
                                  kPictureSize, kPictureSize),
                           rows[size_t(row)].Kind);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kText);
    for (int row = first; row < last; ++row)
        painter.drawText(QRect(kMargin + kPictureSize + kGap, RowTop(row), chartLeft_, kRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, rows[size_t(row)].Name);
}

void TDiagramPainter::PaintBars(QPainter& painter, const QRect& area) const {
    // By colour, in the order of the lamps; a red-with-yellow bar is red above, yellow below.
    const QColor colours[] = {kGreen, kYellow, kRed, kOff};
    QVector<QRect> byColour[std::size(colours)];
    // Neighbouring bars of one colour (leading and additional red) become one rectangle.
    const auto add = [&](const QColor& colour, const QRect& rect) {
        for (size_t c = 0; c < std::size(colours); ++c) {
            if (colours[c] != colour) continue;
            QVector<QRect>& rects = byColour[c];
            if (!rects.isEmpty() && rects.back().top() == rect.top() &&
                rects.back().height() == rect.height() && rects.back().right() + 1 == rect.left())
                rects.back().setRight(rect.right());
            else
                rects.append(rect);
        }
    };
    QVector<QRect> hatched;
    const auto [first, last] = RowsIn(area);
    for (int row = first; row < last; ++row) {
        for (const TStateRun& run : timeline_.Runs(row)) {
            const QRect bar = BarRect(row, run);
            if (!Meets(area, bar.left(), bar.right() + 1)) continue;
            const TStateLook& look = LookOf(run.State);
            if (look.lower == look.upper) {
                add(look.upper, bar);
            } else {
                // Example: a 12 px red-with-yellow bar gets 6 px of red on top and 6 px of yellow
                // below.
                const int upper = bar.height() / 2;
                add(look.upper, QRect(bar.left(), bar.top(), bar.width(), upper));
                add(look.lower,
                    QRect(bar.left(), bar.top() + upper, bar.width(), bar.height() - upper));
            }
            // Kept a pixel inside, so that no line reaches into the neighbouring bar.
            if (look.hatched) hatched.append(bar.adjusted(1, 1, -1, -1));
        }
    }
    painter.setPen(Qt::NoPen);
    for (size_t c = 0; c < std::size(colours); ++c) {
        painter.setBrush(colours[c]);
        painter.drawRects(byColour[c]);
    }
    PaintHatches(painter, hatched);
}

// On pixels (the window, PNG) a tiled pattern is as sharp as drawn lines and far cheaper; the
// vector files get lines.
void TDiagramPainter::PaintHatches(QPainter& painter, const QVector<QRect>& rects) const {
    // The brush is built once, the first time a raster painter needs it. Its 4 px tile sets one
    // white pixel per column, from the bottom-left corner to the top-right, so neighbouring tiles
    // join into continuous up-right diagonals.
    if (painter.paintEngine()->type() == QPaintEngine::Raster) {
        static const QBrush pattern = [] {
            QImage tile(kHatchStep, kHatchStep, QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            for (int x = 0; x < kHatchStep; ++x) tile.setPixel(x, kHatchStep - 1 - x, 0xFFFFFFFF);
            return QBrush(tile);
        }();
        painter.setPen(Qt::NoPen);
        painter.setBrush(pattern);
        painter.drawRects(rects);
        return;
    }
    QPainterPath lines;
    for (const QRect& rect : rects) AddHatch(lines, QRectF(rect));
    // For vector output, white 1.2 px lines with flat caps are drawn with antialiasing on, and it
    // is switched off again afterwards to leave the painter as Paint set it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::FlatCap));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPath(lines);
    painter.setRenderHint(QPainter::Antialiasing, false);
}
