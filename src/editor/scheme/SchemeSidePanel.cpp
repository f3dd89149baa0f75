/*
 * Builds the three-page side panel and fills it: the constructor makes a page for nothing
 * selected, one for a phase and one for a signal row, and puts the seven spins on the row page in
 * two grid groups laid out from kSpinRows. NewSpin records each spin in spins_ under its
 * TSchemeSpin index. It also turns the spin's Enter, Exit and Change signals into a blue frame and
 * the panel's SpinEntered and SpinChanged signals. ShowNone, ShowPhase and ShowTrend pick the
 * page; ShowTrend writes values through ShowValue, which blocks the spin's signals so that nothing
 * displayed is reported as an edit. The constructor ends on the empty page.
 */
#include "editor/scheme/SchemeSidePanel.h"

#include "controls/Colours.h"
#include "controls/qmIntSpin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The lowest value the spins offer; ShowValue lowers a spin's minimum below it only to hold a
// value that is already smaller.
constexpr int kMin = 0;
// The furthest place the spins offer: an object placed there is whole on the canvas, and its
// handles can be reached.
constexpr int kMax = 200;
// Each spin's fixed width in pixels.
constexpr int kSpinWidth = 52;
// The frame colour while a spin has the focus; Exit puts kBorderColour back.
const QColor kFocusedFrame = QColor(Qt::blue);

// One spin's entry: which spin it is, its object name, the caption label beside it and its
// tooltip.
struct TSpinRow {
    TSchemeSpin Spin;
    const char* Name;
    const char* Caption;
    const char* Hint;
};

// The spins in the order they stand, with their captions and hints.
const TSpinRow kSpinRows[kSchemeSpinCount] = {
    {TSchemeSpin::CurveX, "seCurveX", "X", "Координаты левой стороны"},
    {TSchemeSpin::CurveY, "seCurveY", "Y", "Координаты верхней стороны"},
    {TSchemeSpin::Width, "seWidth", "Ширина", "Ширина"},
    {TSchemeSpin::Height, "seHeight", "Высота", "Высота"},
    {TSchemeSpin::PointX, "sePointX", "X", "Координата X"},
    {TSchemeSpin::PointY, "sePointY", "Y", "Координата Y"},
    {TSchemeSpin::PointR, "sePointR", "Радиус", "Радиус"},
};

// The label a page heading uses for its value, bold and red; the parent owns it.
QLabel* BoldRed(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

// A group box with a tight grid layout; the constructor later casts group->layout() to
// QGridLayout, so this layout has to stay a grid.
QGroupBox* NewGroup(QWidget* parent, const char* name) {
    auto* group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);
    return group;
}

}  // namespace

TSchemeSidePanel::TSchemeSidePanel(QWidget* parent) : QStackedWidget(parent) {
    // A throwaway out-parameter: NewPage does not set it for the "nothing selected" caption, so it
    // stays null and is not kept.
    QLabel* none = nullptr;
    tsNone_ = NewPage(QStringLiteral("Ничего не выделено"), none);
    tsNone_->setObjectName(QStringLiteral("tsNone"));
    tsPhase_ = NewPage(QStringLiteral("Выделена фаза"), stPhase_);
    tsPhase_->setObjectName(QStringLiteral("tsPhase"));
    stPhase_->setObjectName(QStringLiteral("stPhase"));
    tsTrend_ = NewPage(QStringLiteral("Выделено направление"), stTrend_);
    tsTrend_->setObjectName(QStringLiteral("tsTrend"));
    stTrend_->setObjectName(QStringLiteral("stTrend"));

    gbArrow_ = NewGroup(tsTrend_, "gbArrow");
    gbPoint_ = NewGroup(tsTrend_, "gbPoint");
    for (const TSpinRow& row : kSpinRows) {
        // The enum lists the point spins from PointX on, so this comparison puts CurveX to Height
        // in the arrow group and PointX to PointR in the point group.
        const bool ofPoint = row.Spin >= TSchemeSpin::PointX;
        QGroupBox* group = ofPoint ? gbPoint_ : gbArrow_;
        // The grid row inside the spin's group, for example Height (3) goes to row 3 of the arrow
        // group, and PointY (5) minus PointX (4) goes to row 1 of the point group.
        const int line = int(row.Spin) - (ofPoint ? int(TSchemeSpin::PointX) : 0);
        TqmIntSpin* spin = NewSpin(row.Spin, QString::fromUtf8(row.Hint));
        // NewSpin parents the spin to the panel; it is moved into the group so that it shows
        // inside it.
        spin->setParent(group);
        spin->setObjectName(QString::fromLatin1(row.Name));
        auto* layout = static_cast<QGridLayout*>(group->layout());
        layout->addWidget(new QLabel(QString::fromUtf8(row.Caption), group), line, 0);
        layout->addWidget(spin, line, 1);
    }
    auto* groups = new QHBoxLayout;
    groups->setSpacing(3);
    groups->addWidget(gbArrow_, 0, Qt::AlignTop);
    groups->addWidget(gbPoint_, 0, Qt::AlignTop);
    groups->addStretch(1);
    // The page's layout is the QVBoxLayout that NewPage made.
    static_cast<QVBoxLayout*>(tsTrend_->layout())->addLayout(groups);
    // A closing stretch keeps each page's content at the top; the pages join the stack in the
    // order none, phase, row.
    for (QWidget* page : {tsNone_, tsPhase_, tsTrend_}) {
        static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
        addWidget(page);
    }
    ShowNone();
}

// Sets `value` only for captions other than "nothing selected"; that caption gets no value label,
// and the string compared here has to match the one the constructor passes.
QWidget* TSchemeSidePanel::NewPage(const QString& caption, QLabel*& value) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(2);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(caption, page));
    if (caption != QStringLiteral("Ничего не выделено")) {
        value = BoldRed(page);
        heading->addWidget(value);
    }
    heading->addStretch(1);
    layout->addLayout(heading);
    return page;
}

// Every spin starts with range [kMin, kMax] and step 1; ShowValue reshapes the range later.
TqmIntSpin* TSchemeSidePanel::NewSpin(TSchemeSpin which, const QString& hint) {
    auto* spin = new TqmIntSpin(this);
    spin->SetMin(kMin);
    spin->SetMax(kMax);
    spin->SetIncrement(1);
    spin->SetBorderColor(kBorderColour);
    spin->SetCursor(Qt::SplitVCursor);
    spin->setFixedWidth(kSpinWidth);
    spin->setToolTip(hint);
    // Registers the spin so that Spin(which) can find it.
    spins_[int(which)] = spin;
    // Entering a spin marks its frame and reports SpinEntered, which starts a new edit step.
    connect(spin, &TqmIntSpin::Enter, this, [this, spin, which] {
        spin->SetBorderColor(kFocusedFrame);
        emit SpinEntered(which);
    });
    connect(spin, &TqmIntSpin::Exit, this, [spin] { spin->SetBorderColor(kBorderColour); });
    // Reports the new position; while ShowValue's blocker holds, this does not fire.
    connect(spin, &TqmIntSpin::Change, this,
            [this, spin, which] { emit SpinChanged(which, spin->Position()); });
    return spin;
}

// Min, max and position are all set with the spin's signals blocked, so the Change they cause
// reaches no one.
void TSchemeSidePanel::ShowValue(TSchemeSpin which, int value, int max) {
    TqmIntSpin* spin = Spin(which);
    const QSignalBlocker quiet(spin);
    // The range follows the object, and always holds what the object holds.
    spin->SetMin(std::min(kMin, value));
    // Example: a value of 230 with max 150 gives the range [0, 230], and a value of -5 gives a
    // minimum of -5, so the position is never clipped.
    spin->SetMax(std::max(max, value));
    spin->SetPosition(value);
}

void TSchemeSidePanel::ShowNone() {
    setCurrentWidget(tsNone_);
}

void TSchemeSidePanel::ShowPhase(int number) {
    stPhase_->setText(QString::number(number));
    setCurrentWidget(tsPhase_);
}

void TSchemeSidePanel::ShowTrend(const QString& rowName,
                                 const std::optional<TSchemeObjectValues>& object,
                                 const std::optional<TSchemePointValues>& point) {
    // The row name is set only when it differs.
    if (stTrend_->text() != rowName) stTrend_->setText(rowName);
    gbArrow_->setVisible(object.has_value());
    if (object) {
        gbArrow_->setTitle(
            (object->Trajectory ? QStringLiteral("Траектория #%1") : QStringLiteral("Ярлычок #%1"))
                .arg(object->Number));
        // Width and height can be edited only for a trajectory; for the other kind of object they
        // are shown but disabled.
        Spin(TSchemeSpin::Width)->setEnabled(object->Trajectory);
        Spin(TSchemeSpin::Height)->setEnabled(object->Trajectory);
        const QRect& r = object->Bounds;
        // Each maximum keeps the object within kMax. For example, with left 30, top 10 and a 50×40
        // size, X ranges over [0, 150], Y over [0, 160], width over [0, 170] and height over [0,
        // 190].
        ShowValue(TSchemeSpin::CurveX, r.left(), kMax - r.width());
        ShowValue(TSchemeSpin::CurveY, r.top(), kMax - r.height());
        ShowValue(TSchemeSpin::Width, r.width(), kMax - r.left());
        ShowValue(TSchemeSpin::Height, r.height(), kMax - r.top());
    }
    // The point group shows only when a point is selected; its spins keep their old values while
    // it is hidden.
    gbPoint_->setVisible(point.has_value());
    if (point) {
        const QString title = QStringLiteral("Точка #%1").arg(point->Number);
        // The title is set only when it changes.
        if (gbPoint_->title() != title) gbPoint_->setTitle(title);
        // The point's coordinates and radius all share the fixed range [0, kMax], widened only to
        // hold their own value.
        ShowValue(TSchemeSpin::PointX, point->X, kMax);
        ShowValue(TSchemeSpin::PointY, point->Y, kMax);
        ShowValue(TSchemeSpin::PointR, point->Radius, kMax);
    }
    setCurrentWidget(tsTrend_);
}
