/*
 * The computed-tacts page reuses the signal-row page with the computed-tacts column table, its
 * header spans and TEditorSelection::TPromsColumn as its highlighted column. Each cell shows the
 * signal's transition time for the column's state. A left click opens a spin editor that writes
 * the new time through SignalRowEdits.
 */
#include "editor/pages/TPromsPage.h"

#include "controls/CellEditorHost.h"
#include "controls/ImageIndexes.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/SignalRowEdits.h"
#include "editor/pages/CellEdits.h"
#include "model/Project.h"

namespace {

using TrendsColumns::kHeaderRows;

// Columns 0 and 1 span both header rows. Columns 2 to 4 and 5 to 6 share one picture each on the
// first row, and their empty caption leaves the hint as the tool tip. The spans end at 5 + 2 = 7,
// the table's size.
const TSignalRowGrid::THeaderSpan kHeaderSpans[] = {
    {0, 1, 2, "№", -1},
    {1, 1, 2, "Тип", -1},
    {2, 3, 1, "", TrendsImages::ClosingTacts, "Такты при закрытии"},
    {5, 2, 1, "", TrendsImages::OpeningTacts, "Такты при открытии"},
};

}  // namespace

TTPromsPage::TTPromsPage(TPageContext& context, QWidget* parent)
    : TSignalRowPage(tsTProms, context, TrendsColumns::TPromsColumns(), kHeaderSpans,
                     &TEditorSelection::TPromsColumn, parent) {
    Grid()->setObjectName(QStringLiteral("dgTProms"));
    Grid()->setProperty("helpContext", 10301);
}

TSignalRowGrid::TContent TTPromsPage::CellContent(const TTrend& signal, int col) const {
    const int state = Grid()->Column(col).slotOrState;
    TSignalRowGrid::TContent content;
    // A valid state with no transition time gives an active cell with empty text.
    if (signal.TransitionStatePresent(state))
        content.text = QString::number(signal.TransitionTime(state));
    return content;
}

void TTPromsPage::RunCellCommand(const TTrend& signal, int col, int row) {
    const int state = Grid()->Column(col).slotOrState;
    TCellEditorHost::TSpinSettings settings;
    settings.position = signal.TransitionTime(state);
    settings.suffix = QStringLiteral("с");
    // The closure captures the signal index and the state, not the signal, so it finds its target
    // in the project it is given.
    const int signalRow = row - kHeaderRows;
    CellEdits::OpenSpin(Context(), Grid()->viewport(), Grid()->CellRect(col, row), settings,
                        QStringLiteral("время перехода"),
                        [signalRow, state](TProject& p, int value) {
                            SignalRowEdits::SetTransitionTime(p, signalRow, state, uint8_t(value));
                        });
}
