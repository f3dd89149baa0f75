/*
 * Builds the cycle-diagram window: a bar with the cycle and phase-list choosers, the cycle time
 * and the SUMO button above a TDiagramView. Refresh reads the project through the stored getter.
 * It refills the cycle chooser only when the names changed, then hands the view a new
 * TCycleTimeline built from the chosen list and cycle. Either chooser changing runs Refresh again.
 * The SUMO export remembers the last choices in sumoChoice_ and writes either a calendar or a
 * single program. The window size is saved each time the window hides.
 */
#include "editor/windows/DiagramForm.h"

#include "editor/common/EditorTexts.h"
#include "editor/common/UserDialogs.h"
#include "editor/common/WindowSizeStore.h"
#include "editor/windows/DiagramView.h"
#include "model/CycleTimeline.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "platform/FileWriter.h"
#include "sumo/SumoCalendar.h"
#include "sumo/SumoProgram.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The key under which the size store keeps this window's size; also the window's object name.
const QString kWindowName = QStringLiteral("DiagramForm");
const QSize kDefaultSize(900, 500);

// The lists the chooser offers, in its order.
const TPhaseList& ListAt(const TProject& project, int index) {
    // Index 0 and any other index outside 1..2 give the work list, matching the chooser's order:
    // work phases, ТВП1, ТВП2.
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
                           TUserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      project_(std::move(project)),
      sizes_(sizes),
      dialogs_(dialogs),
      cycle_(new QComboBox(this)),
      list_(new QComboBox(this)),
      cycleTime_(new QLabel(this)),
      view_(new TDiagramView(this)),
      sumo_(new QPushButton(QStringLiteral("Экспорт в SUMO…"), this)) {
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
    sumo_->setObjectName(QStringLiteral("btnSumo"));
    sumo_->setToolTip(QStringLiteral("Программа светофора для симулятора SUMO"));
    bar->addWidget(sumo_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);

    // An invalid size from the store falls back to 900×500.
    const QSize kept = sizes_.Size(kWindowName);
    resize(kept.isValid() ? kept : kDefaultSize);

    // Both choosers run Refresh; FillCycles blocks the cycle chooser while refilling it, so
    // Refresh is not re-entered from inside itself.
    connect(cycle_, &QComboBox::currentIndexChanged, this, &TDiagramForm::Refresh);
    connect(list_, &QComboBox::currentIndexChanged, this, &TDiagramForm::Refresh);
    connect(view_, &TDiagramView::RowClicked, this, &TDiagramForm::RowClicked);
    connect(sumo_, &QPushButton::clicked, this, &TDiagramForm::AskAndExportToSumo);
    // The export dialog starts at today; later choices are kept in sumoChoice_ and offered again
    // next time.
    sumoChoice_.From = QDate::currentDate();
    // Filled once here so the window has a diagram before the first project change.
    Refresh();
}

void TDiagramForm::Refresh() {
    const TProject& project = project_();
    FillCycles(project);
    // Chooser entry 0 is Tmin and reaches the timeline as -1; entry c+1 is work cycle c, e.g. the
    // second work cycle, at entry 2, goes as 1.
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
    // Unchanged names leave the chooser and its current entry untouched.
    if (shown == names) return;
    // Without the blocker, clear and addItems would emit currentIndexChanged and start Refresh in
    // the middle of this one.
    const QSignalBlocker blocker(cycle_);
    cycle_->clear();
    cycle_->addItems(names);
    // The old entry stays if it is still in range; e.g. entry 3 with two work cycles left (three
    // entries) falls back to 0, Tmin.
    cycle_->setCurrentIndex(chosen >= 0 && chosen < names.size() ? chosen : 0);
}

const TPhaseList& TDiagramForm::ListChosen(const TProject& project) const {
    return ListAt(project, list_->currentIndex());
}

void TDiagramForm::AskAndExportToSumo() {
    // The dialog gets the name shown in the cycle chooser; a cancelled dialog leaves sumoChoice_
    // as it was.
    TSumoExportDialog dialog(cycle_->currentText(), this);
    dialog.SetChoice(sumoChoice_);
    if (dialog.exec() != QDialog::Accepted) return;
    sumoChoice_ = dialog.Choice();
    ExportToSumo(sumoChoice_);
}

void TDiagramForm::ExportToSumo(const TSumoExportChoice& choice) {
    const QString file = dialogs_.SaveFileName(
        this, {QStringLiteral("Экспорт в SUMO"), QStringLiteral("Программы SUMO (*.add.xml)"),
               QStringLiteral("add.xml"), QString(), true});
    // An empty name means no file was chosen, and nothing is written.
    if (file.isEmpty()) return;
    try {
        const TProject& project = project_();
        // A calendar works from the whole project with start date, day count and id; a single
        // program works from the timeline shown, built the same way as in Refresh and named by the
        // chosen cycle.
        const QByteArray bytes =
            choice.Calendar ? SumoCalendar::Write(project, choice.From, choice.Days, choice.Id)
                            : SumoProgram::Write(
                                  TCycleTimeline(ListChosen(project), cycle_->currentIndex() - 1),
                                  choice.Id, cycle_->currentText());
        // The bytes are built first, so an exception while building them skips the write entirely.
        FileWriter::WriteFile(file, bytes);
    } catch (const Exception& e) {
        dialogs_.ShowError(this, EditorTexts::ErrorCaption(), e.Message());
    }
}

// Saved on every hide, so the next window made with this store opens at this size.
void TDiagramForm::hideEvent(QHideEvent* event) {
    sizes_.SetSize(kWindowName, size());
    QWidget::hideEvent(event);
}
