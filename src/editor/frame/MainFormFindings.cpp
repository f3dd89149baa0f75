// The main window's findings: the checks after every change, the status line, the findings
// window and going to a finding.

#include "editor/frame/MainForm.h"

#include "check/ProjectCheck.h"
#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "controls/WindowPlacement.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/UserDialogs.h"
#include "editor/document/ProjectDocument.h"
#include "editor/help/HelpTopics.h"
#include "editor/windows/FindingsForm.h"
#include "platform/Exception.h"
#include "startup/Startup.h"

#include <QStatusBar>
#include <QToolButton>

// Each run of RunChecks replaces findings_ with the checks of the current project under the
// configured check settings, rewrites the status button's text and turns it red when any finding
// is an error. Clicking that button opens the findings window, whose FindingChosen signal carries
// an index into findings_ back to ShowFinding. ShowFinding copies the finding's place into the
// shared selection, lets the pages made so far follow it, and then switches to the page for the
// finding's area. ConfirmImageWithErrors reads the same findings_, so it sees the result of the
// last RunChecks.
void TMainForm::CreateStatusLine() {
    checkStatus_ = new QToolButton(this);
    checkStatus_->setObjectName(QStringLiteral("btnCheckStatus"));
    checkStatus_->setAutoRaise(true);
    checkStatus_->setFocusPolicy(Qt::NoFocus);
    checkStatus_->setToolTip(QStringLiteral("Проверка проекта"));
    connect(checkStatus_, &QToolButton::clicked, this, &TMainForm::ShowFindings);
    statusBar()->addWidget(checkStatus_);
    statusBar()->setSizeGripEnabled(false);
}

// After every change: the status line, and the findings window when it is open.
void TMainForm::RunChecks() {
    // The whole vector is replaced, so indices handed out by an open findings window are valid
    // only once it has been shown this new list below.
    findings_ = CheckProject(Project(), startup_.Config.CheckSettings());
    checkStatus_->setText(FindingsSummary(findings_));
    QPalette palette = checkStatus_->palette();
    // Only errors turn the text red; with warnings or no findings it takes the palette's normal
    // window text colour.
    palette.setColor(QPalette::ButtonText, CountOf(findings_, TSeverity::Error) > 0
                                               ? QColor(Qt::red)
                                               : palette.color(QPalette::WindowText));
    checkStatus_->setPalette(palette);
    if (findingsForm_ && findingsForm_->isVisible()) findingsForm_->Show(findings_);
}

void TMainForm::ShowFindings() {
    // Made when first asked for, as nothing shows it at start.
    if (!findingsForm_) {
        findingsForm_ = new TFindingsForm(this);
        connect(findingsForm_, &TFindingsForm::FindingChosen, this, &TMainForm::ShowFinding);
        HelpTopics::AssignContexts(findingsForm_);
    }
    findingsForm_->Show(findings_);
    // The window is placed only when hidden, so a window the user has moved stays where it is on
    // later clicks.
    if (!findingsForm_->isVisible()) WindowPlacement::PlaceWithin(findingsForm_, this);
    findingsForm_->show();
    findingsForm_->raise();
    findingsForm_->activateWindow();
}

namespace {

// The page that shows a finding's area; -1 for the project as a whole.
int PageOfArea(TFindingArea area) {
    switch (area) {
        case TFindingArea::Controllers:
            return tsControllers;
        case TFindingArea::Directions:
            return tsTrends;
        case TFindingArea::Conflicts:
            return tsCollisions;
        case TFindingArea::Phases:
            return tsPhases;
        case TFindingArea::DispatcherPhases:
            return tsGreenStreets;
        case TFindingArea::Call1:
            return tsCall1;
        case TFindingArea::Call2:
            return tsCall2;
        case TFindingArea::Cycles:
            return tsCycles;
        case TFindingArea::DayPlans:
            return tsDayPlans;
        case TFindingArea::WeekPlans:
            return tsWeekPlans;
        case TFindingArea::YearPlan:
            return tsYearPlan;
        case TFindingArea::Project:
        case TFindingArea::Norms:
            break;
    }
    return -1;
}

}  // namespace

void TMainForm::ShowFinding(int index) {
    // An index outside the current findings is ignored rather than read.
    if (index < 0 || index >= int(findings_.size())) return;
    const TFindingPlace place = findings_[size_t(index)].Place;
    // Typed cell values are stored before the selection moves away from their cell.
    cellEditors_->TakeTypedValues();
    if (!place.Rows.empty())
        selection_.SignalRow = TEditorSelection::kFirstSignalRow + place.Rows.front();
    if (place.Phase >= 0) {
        switch (place.List) {
            case TPhaseListKind::Work:
                selection_.WorkPhase = place.Phase;
                // A work phase also becomes the phase selected in the cycles grid.
                selection_.CyclesGridPhase = place.Phase;
                break;
            case TPhaseListKind::Dispatcher:
                selection_.DispatcherPhase = place.Phase;
                break;
            case TPhaseListKind::Call1:
                selection_.Call1Phase = place.Phase;
                break;
            case TPhaseListKind::Call2:
                selection_.Call2Phase = place.Phase;
                break;
            case TPhaseListKind::Special:
                break;
        }
    }
    if (place.Cycle >= 0) selection_.CyclesRow = TEditorSelection::kFirstCycleRow + place.Cycle;
    if (place.Plan >= 0) {
        // The plan number selects a day or week plan only when the area says which; other areas
        // leave both unchanged.
        if (place.Area == TFindingArea::DayPlans) selection_.DayPlan = place.Plan;
        if (place.Area == TFindingArea::WeekPlans) selection_.WeekPlan = place.Plan;
    }
    if (place.Controller >= 0) selection_.Controller = place.Controller;
    selection_.Revalidate(Project());
    PagesFollowSelection();
    const int page = PageOfArea(PageArea(place));
    // Project and norms findings, and pages the configuration hides, keep the current page; the
    // selection is still updated.
    if (page >= 0 && IsPageShown(PageInfo(page), startup_.Config)) actGeneralExecute(page);
    raise();
    activateWindow();
}

bool TMainForm::ConfirmImageWithErrors() {
    QStringList errors;
    for (const TFinding& finding : findings_)
        if (finding.Severity == TSeverity::Error) errors << finding.Message;
    // Without errors nothing is asked and the image may be written; warnings alone never ask.
    if (errors.isEmpty()) return true;
    constexpr int kShown = 5;
    QString list = errors.mid(0, kShown).join(QLatin1Char('\n'));
    // With 7 errors, 5 messages are listed and a final line gives the remaining count, 2.
    if (errors.size() > kShown) list += QStringLiteral("\n… и ещё %1").arg(errors.size() - kShown);
    return dialogs_.AskYesNo(this, EditorTexts::ApplicationTitle(),
                             EditorTexts::WriteImageWithErrorsQuestion(list));
}
