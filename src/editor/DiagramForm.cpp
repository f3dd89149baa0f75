/*
 * A separate window that shows the cycle diagram for a chosen cycle and phase list. Refresh reads
 * the project afresh through the callback and refills the cycle chooser only when its names
 * differ. It then builds a timeline from the chosen list and cycle, shows the total time and hands
 * the timeline to the view. Changing either chooser refreshes the window, and a clicked row is
 * passed on as RowClicked. The window size is kept in the size store when the window is hidden and
 * restored when it is made.
 */
#include "editor/DiagramForm.h"

#include "editor/DiagramView.h"
#include "editor/WindowSizeStore.h"
#include "model/CycleTimeline.h"
#include "model/Project.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kWindowName = QStringLiteral("DiagramForm");
const QSize kDefaultSize(900, 500);

// The lists the chooser offers, in its order.
const TPhaseList& ListAt(const TProject& project, int index) {
    // Index 0, and any other index including the -1 of an empty chooser, gives the work list.
    switch (index) {
        case 1:
            return project.Phases().CallList(1);
        case 2:
            return project.Phases().CallList(2);
        default:
            return project.Phases().WorkList();
    }
}

}  // namespace

TDiagramForm::TDiagramForm(std::function<const TProject&()> project, TWindowSizeStore& sizes,
                           QWidget* parent)
    : QWidget(parent, Qt::Window),
      project_(std::move(project)),
      sizes_(sizes),
      cycle_(new QComboBox(this)),
      list_(new QComboBox(this)),
      cycleTime_(new QLabel(this)),
      view_(new TDiagramView(this)) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Диаграмма цикла"));
    cycle_->setObjectName(QStringLiteral("cboCycle"));
    list_->setObjectName(QStringLiteral("cboList"));
    list_->addItems(
        {QStringLiteral("Рабочие фазы"), QStringLiteral("ТВП1"), QStringLiteral("ТВП2")});
    cycle_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Цикл:"), this));
    bar->addWidget(cycle_);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Фазы:"), this));
    bar->addWidget(list_);
    bar->addSpacing(12);
    bar->addWidget(cycleTime_);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);

    const QSize kept = sizes_.Size(kWindowName);
    // A size that was never stored comes back invalid, and the 900×500 default is used instead.
    resize(kept.isValid() ? kept : kDefaultSize);

    connect(cycle_, &QComboBox::currentIndexChanged, this, &TDiagramForm::Refresh);
    connect(list_, &QComboBox::currentIndexChanged, this, &TDiagramForm::Refresh);
    connect(view_, &TDiagramView::RowClicked, this, &TDiagramForm::RowClicked);
    // Refreshing here fills the choosers and the view before the window is first shown.
    Refresh();
}

void TDiagramForm::Refresh() {
    const TProject& project = project_();
    FillCycles(project);
    // Chooser entry 0 is "Tmin" and is passed as cycle -1; entry 1 is the project's first cycle
    // and is passed as 0.
    TCycleTimeline timeline(ListChosen(project), cycle_->currentIndex() - 1);
    cycleTime_->setText(QStringLiteral("Время цикла: %1 с").arg(timeline.TotalSeconds()));
    view_->SetTimeline(std::move(timeline));
}

void TDiagramForm::SetSelectedRow(int row) {
    view_->SetSelectedRow(row);
}

// "Tmin" and then each work cycle by name; the chosen entry stays while it exists.
void TDiagramForm::FillCycles(const TProject& project) {
    QStringList names{QStringLiteral("Tmin")};
    for (int c = 0; c < project.CycleCount(); ++c) names << project.Cycles().Cycles(c)->Name();
    const int chosen = cycle_->currentIndex();
    QStringList shown;
    for (int i = 0; i < cycle_->count(); ++i) shown << cycle_->itemText(i);
    // Unchanged names leave the chooser, and the entry chosen in it, as they are.
    if (shown == names) return;
    // The blocker keeps clear and addItems from emitting currentIndexChanged, which would call
    // Refresh from within Refresh.
    const QSignalBlocker blocker(cycle_);
    cycle_->clear();
    cycle_->addItems(names);
    // A choice beyond the new list falls back to "Tmin". With the fourth entry chosen and two
    // cycles left (three entries), entry 0 is chosen.
    cycle_->setCurrentIndex(chosen >= 0 && chosen < names.size() ? chosen : 0);
}

const TPhaseList& TDiagramForm::ListChosen(const TProject& project) const {
    return ListAt(project, list_->currentIndex());
}

void TDiagramForm::hideEvent(QHideEvent* event) {
    // Stored on every hide, so the next window made with this name opens at the size the user
    // left.
    sizes_.SetSize(kWindowName, size());
    QWidget::hideEvent(event);
}
