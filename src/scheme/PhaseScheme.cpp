/*
 * Builds a picture of the intersection scheme for each phase and lays all of them out on one sheet
 * for showing or printing. Build goes through the work list, each call list that has call support,
 * and then the dispatcher list. For each phase, AddGroup marks the scheme rows whose signal the
 * phase opens, renders only those rows and notes whether any arrow is among them. TSheet works out
 * every position from the pixel constants below. Size, Parts, PageTops and Paint all walk the
 * groups in the same order with the same row arithmetic, so a change to one of them must be made
 * to all.
 */
#include "scheme/PhaseScheme.h"

#include "model/Project.h"
#include "schemeobjects/TqmArrow.h"
#include "scheme/SchemePainting.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace PhaseScheme {

namespace {

// The sheet's layout, in its pixels.
constexpr int kMargin = 8;
// Used both between columns and after every row of cells, including the last row of each group.
constexpr int kGap = 16;
constexpr int kCaptionHeight = 28;
constexpr int kGroupTitleHeight = 24;
constexpr int kTitleHeight = 20;
constexpr int kNoteHeight = 18;

const QColor kText(0x20, 0x20, 0x20);
const QColor kFrame(0x80, 0x80, 0x80);

// Only TqmArrow objects count as trajectories, so a row that holds only labels gives false. `rows`
// must have an entry for every scheme row.
bool HasTrajectory(const TScheme& scheme, const std::vector<bool>& rows) {
    for (int row = 0; row < scheme.RowCount(); ++row)
        if (rows[size_t(row)])
            for (const TqmSchemeObject* object : scheme.Group(row))
                if (dynamic_cast<const TqmArrow*>(object)) return true;
    return false;
}

// An empty list adds no group. For each phase, one flag per scheme row is set from whether the
// phase opens that row's signal, and the same flags drive both the rendering and the trajectory
// note.
void AddGroup(std::vector<TGroup>& groups, const TProject& project, const QString& title,
              const TPhaseList& list, const QFont& font) {
    if (list.Count() == 0) return;
    const TDirectionList& directions = project.Directions();
    const TScheme& scheme = project.Scheme();
    TGroup group{title, {}};
    for (const TPhase* phase : list) {
        std::vector<bool> open(size_t(scheme.RowCount()), false);
        for (int row = 0; row < scheme.RowCount(); ++row)
            open[size_t(row)] = phase->IsOpen(directions.SignalByRow(row));
        group.Pictures.push_back({PhaseTitle(list, *phase),
                                  SchemePainting::RenderRows(scheme, open, font),
                                  HasTrajectory(scheme, open)});
    }
    groups.push_back(std::move(group));
}

// Sizes are in pixels, so text keeps the same size relative to the sheet's pixel layout. The style
// hint lets Qt substitute another sans-serif face when the named family is not installed.
QFont SheetFont(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

QString NoTrajectoriesText() {
    return QStringLiteral("траекторий нет");
}

QString PhaseTitle(const TPhaseList& list, const TPhase& phase) {
    return QStringLiteral("%1 (Tmin %2 с)")
        .arg(list.StepTitle(list.StepOfPhase(&phase, true), true))
        .arg(phase.Tmin());
}

// The order of the AddGroup calls is the order of the groups on the sheet. A call list appears
// only when HasCallSupport is true, and even then only if it holds phases.
std::vector<TGroup> Build(const TProject& project, const QFont& font) {
    std::vector<TGroup> groups;
    const TPhaseStg& phases = project.Phases();
    AddGroup(groups, project, QStringLiteral("Рабочие фазы"), phases.WorkList(), font);
    for (int device = 1; device <= 2; ++device)
        if (phases.CallList(device).HasCallSupport())
            AddGroup(groups, project, QStringLiteral("Фазы вызова ТВП%1").arg(device),
                     phases.CallList(device), font);
    AddGroup(groups, project, QStringLiteral("Диспетчерские фазы"), phases.DispatcherList(),
             font);
    return groups;
}

// Columns and enlargement are raised to at least 1. Columns are then lowered to the size of the
// largest group. For example, a request for 3 columns with groups of 2 and 1 pictures gives 2
// columns. With no pictures at all, `largest` stays 1, so the sheet has one column.
TSheet::TSheet(std::vector<TGroup> groups, QString caption, int columns, int enlargement)
    : groups_(std::move(groups)),
      caption_(std::move(caption)),
      columns_(std::max(1, columns)),
      enlargement_(std::max(1, enlargement)),
      font_(SheetFont(12, false)),
      bold_(SheetFont(13, true)) {
    // No column stays empty in every row.
    size_t largest = 1;
    for (const TGroup& group : groups_) largest = std::max(largest, group.Pictures.size());
    columns_ = std::min(columns_, int(largest));
}

// A cell is as wide as the enlarged square image, so it is also the image's height.
int TSheet::CellWidth() const {
    return SchemePainting::kCanvasSide * enlargement_;
}

int TSheet::CellHeight() const {
    return kTitleHeight + CellWidth() + kNoteHeight;
}

// Rows are rounded up, and each row carries its gap. For example, 5 pictures in 3 columns give 2
// rows, so the height is kGroupTitleHeight + 2 × (CellHeight + kGap).
int TSheet::GroupHeight(const TGroup& group) const {
    const int rows = (int(group.Pictures.size()) + columns_ - 1) / columns_;
    return kGroupTitleHeight + rows * (CellHeight() + kGap);
}

// The width is two margins, the columns and the gaps between them; with 2 columns it is 16 + 2 ×
// CellWidth + 16. The height is never less than a margin plus one title height, even with no
// caption and no groups.
QSize TSheet::Size() const {
    int height = kMargin + (caption_.isEmpty() ? 0 : kCaptionHeight);
    for (const TGroup& group : groups_) height += GroupHeight(group);
    return {2 * kMargin + columns_ * CellWidth() + (columns_ - 1) * kGap,
            std::max(height, kMargin + kTitleHeight) + kMargin};
}

// The caption's part starts at 0, so the top margin stays with it. Each group title belongs to the
// part of its first row of cells, which is why `top` is taken before the title height is added. A
// group without pictures still yields a part made of its title alone.
std::vector<std::pair<int, int>> TSheet::Parts() const {
    std::vector<std::pair<int, int>> parts;
    int y = kMargin;
    if (!caption_.isEmpty()) {
        parts.emplace_back(0, y + kCaptionHeight);
        y += kCaptionHeight;
    }
    for (const TGroup& group : groups_) {
        const int rows = (int(group.Pictures.size()) + columns_ - 1) / columns_;
        int top = y;
        y += kGroupTitleHeight;
        for (int row = 0; row < rows; ++row) {
            y += CellHeight() + kGap;
            parts.emplace_back(top, y);
            top = y;
        }
        if (rows == 0) parts.emplace_back(top, y);
    }
    return parts;
}

// A new page starts at a part's top once that part would end more than `height` below the current
// page top. The test `top > tops.back()` stops a part taller than a page from producing an empty
// page: such a part simply overruns its page. For example, with height 500 and parts [0,300),
// [300,600), [600,900), the result is {0, 300, 600}.
std::vector<int> TSheet::PageTops(int height) const {
    std::vector<int> tops{0};
    for (const auto& [top, bottom] : Parts())
        if (bottom - tops.back() > height && top > tops.back()) tops.push_back(top);
    return tops;
}

void TSheet::Paint(QPainter& painter, int top, int bottom) const {
    // In Qt, QRect::bottom() is top + height − 1, so a rectangle that ends exactly at `top` does
    // not count as shown.
    const auto shown = [&](const QRect& rect) { return rect.bottom() >= top && rect.top() < bottom; };
    painter.save();
    // Only the band being painted, cut to the sheet, is filled white; other pages' areas are left
    // untouched.
    painter.fillRect(QRect(QPoint(0, 0), Size()).intersected(
                         QRect(0, top, Size().width(), std::min(bottom, Size().height()) - top)),
                     Qt::white);
    painter.setPen(kText);
    const int width = Size().width() - 2 * kMargin;
    int y = kMargin;
    if (!caption_.isEmpty()) {
        const QRect room(kMargin, y, width, kCaptionHeight);
        painter.setFont(SheetFont(16, true));
        if (shown(room)) painter.drawText(room, Qt::AlignLeft | Qt::AlignTop, caption_);
        y += kCaptionHeight;
    }
    const int side = CellWidth();
    for (const TGroup& group : groups_) {
        const QRect title(kMargin, y, width, kGroupTitleHeight);
        painter.setPen(kText);
        painter.setFont(bold_);
        if (shown(title)) painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, group.Title);
        y += kGroupTitleHeight;
        for (size_t i = 0; i < group.Pictures.size(); ++i) {
            const TPicture& picture = group.Pictures[i];
            const int column = int(i) % columns_;
            const int left = kMargin + column * (side + kGap);
            // Picture i sits in row i / columns_ of its group. For example, i = 4 with 3 columns
            // gives column 1 in the second row.
            const int cellTop = y + int(i) / columns_ * (CellHeight() + kGap);
            if (!shown(QRect(left, cellTop, side, CellHeight()))) continue;
            painter.setFont(font_);
            painter.setPen(kText);
            painter.drawText(QRect(left, cellTop, side, kTitleHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, picture.Title);
            const QRect place(left, cellTop + kTitleHeight, side, side);
            painter.drawImage(place, picture.Image);
            painter.setPen(kFrame);
            painter.setBrush(Qt::NoBrush);
            // The frame is shrunk by one pixel because the right and bottom edges of a QRect are
            // inclusive; this keeps the frame inside the image's square.
            painter.drawRect(place.adjusted(0, 0, -1, -1));
            if (!picture.HasTrajectories) {
                painter.setPen(kText);
                painter.drawText(QRect(left, place.bottom() + 1, side, kNoteHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, NoTrajectoriesText());
            }
        }
        // Moves past the group's rows and gaps so that the next title lands where Parts and
        // GroupHeight place it.
        y += GroupHeight(group) - kGroupTitleHeight;
    }
    // Gives the caller back the pen, brush and font it had before.
    painter.restore();
}

}  // namespace PhaseScheme
