#pragma once

#include "editor/pages/EditorPage.h"
#include "editor/pages/PhaseGrid.h"

class QHBoxLayout;

// How a phase grid page is made: its grid and the buttons above it.
struct TPhaseGridPageSetup {
    TPhaseGridBinding Binding;
    const char* GridName;
    const char* ShowDetailsButton = nullptr;  // bound to the expand/collapse command; none
    const char* NormaliseButton = nullptr;  // "Нормализовать номера фаз"; none
};

// A page that edits one phase list in a phase grid, with its buttons in a row above it: the
// work phase page, the dispatcher phase page and, with controls of their own, the call pages.
class TPhaseGridPage : public TEditorPage {
    Q_OBJECT

public:
    static constexpr int kMargin = 8;
    static constexpr int kButtonHeight = 19;
    static constexpr int kShowDetailsWidth = 153;

    TPhaseGridPage(TPageIndex index, TPageContext& context, const TPhaseGridPageSetup& setup,
                   QWidget* parent = nullptr);

    TPhaseGrid& PhaseGrid() const { return *phaseGrid_; }

    void FitGrid() override { phaseGrid_->Fit(); }
    void PlusExecute() override { phaseGrid_->AddPhase(); }
    void MinusExecute() override { phaseGrid_->RemovePhase(); }
    void SelectionChanged() override { phaseGrid_->Grid().Repaint(); }

protected:
    void DocumentChanged(const TDocumentChange& change) override;
    void resizeEvent(QResizeEvent* event) override;
    // The row of controls above the grid, for a page's own controls.
    QHBoxLayout* TopRow() const { return topRow_; }

private:
    void Normalise();

    QWidget* top_;
    QHBoxLayout* topRow_;
    TDrawGrid* grid_;
    TPhaseGrid* phaseGrid_;
};

// The pages of the work list and the dispatcher list.
TPhaseGridPageSetup WorkPhasesSetup();
TPhaseGridPageSetup GreenStreetsSetup();
