/*
 * Builds a phase grid page: a row of optional buttons across the top and a draw grid below it,
 * whose drawing, clicks and phase edits are left to a TPhaseGrid bound to one phase list. Document
 * changes refit the grid, resizes stretch the button row, and the normalise button runs a document
 * edit. The two setup functions give the bindings and widget names of the work list page and the
 * dispatcher list page.
 */
#include "editor/pages/PhaseGridPage.h"

#include "editor/document/PhaseEdits.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/CellEdits.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

TPhaseGridPage::TPhaseGridPage(TPageIndex index, TPageContext& context,
                               const TPhaseGridPageSetup& setup, QWidget* parent)
    : TEditorPage(index, context, parent),
      top_(new QWidget(this)),
      topRow_(new QHBoxLayout(top_)),
      grid_(new TDrawGrid(this)) {
    topRow_->setContentsMargins(0, 0, 0, 0);
    topRow_->setSpacing(kMargin);
    // The details button appears only when the setup names it, and it gets the expand/collapse
    // action only when the context has one.
    if (setup.ShowDetailsButton) {
        auto* button = new QToolButton(top_);
        button->setObjectName(QString::fromLatin1(setup.ShowDetailsButton));
        if (context.ShowDetails) button->setDefaultAction(context.ShowDetails);
        button->setFixedSize(kShowDetailsWidth, kButtonHeight);
        topRow_->addWidget(button);
    }
    if (setup.NormaliseButton) {
        auto* button = new QPushButton(QStringLiteral("Нормализовать номера фаз"), top_);
        button->setObjectName(QString::fromLatin1(setup.NormaliseButton));
        button->setFixedHeight(kButtonHeight);
        button->setProperty("helpContext", 10503);
        connect(button, &QPushButton::clicked, this, &TPhaseGridPage::Normalise);
        topRow_->addWidget(button);
    }
    // The stretch after the buttons keeps them packed at the left.
    topRow_->addStretch(1);
    // top_ is placed by hand rather than by a page layout, so its width is set here and again in
    // resizeEvent.
    top_->setGeometry(kMargin, kMargin, width() - 2 * kMargin, kButtonHeight);
    grid_->setObjectName(QString::fromLatin1(setup.GridName));
    grid_->setProperty("helpContext", 10501);
    // The grid sits below the button row: x 8, y 2 × 8 + 19 = 35.
    grid_->move(kMargin, 2 * kMargin + kButtonHeight);
    // Made last, once the grid is named; the TPhaseGrid then belongs to the grid.
    phaseGrid_ = new TPhaseGrid(context, *grid_, setup.Binding);
}

// Every change refits, whatever part of the project it touched.
void TPhaseGridPage::DocumentChanged(const TDocumentChange&) {
    phaseGrid_->Fit();
}

void TPhaseGridPage::resizeEvent(QResizeEvent* event) {
    TEditorPage::resizeEvent(event);
    top_->setGeometry(kMargin, kMargin, width() - 2 * kMargin, kButtonHeight);
}

// Phase numbers are saved and become the record codes of the flash image: an edit like any.
void TPhaseGridPage::Normalise() {
    CellEdits::Guarded(Context(), this, [this] {
        Context().Document.Edit(QStringLiteral("нормализация номеров фаз"),
                                [](TProject& p) { PhaseEdits::Normalise(p); });
    });
}

TPhaseGridPageSetup WorkPhasesSetup() {
    return {{TPhaseListKind::Work, &TEditorSelection::WorkPhase, &TEditorSelection::PhasesColumn,
             &TEditorSelection::PhasesRow, "PopupPhaseNo"},
            "dgPhases",
            "btnShowDetails",
            "dxButton3"};
}

// No details button here: the dispatcher grid has no tact columns to expand.
TPhaseGridPageSetup GreenStreetsSetup() {
    return {{TPhaseListKind::Dispatcher, &TEditorSelection::DispatcherPhase,
             &TEditorSelection::DispatcherColumn, &TEditorSelection::DispatcherRow,
             "popupGreenStreetNo"},
            "dgGreenStreets",
            nullptr,
            "dxButton4"};
}
