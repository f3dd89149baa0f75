/*
 * Builds the page of one call device on the shared phase-grid page, choosing control names and
 * selection members by device number, and adds two option boxes to the grid's top row. A user
 * click on a box becomes one guarded document edit through EditOption. ShowOptions then redraws
 * both boxes from the stored project. The same happens on every document change, which keeps the
 * two call pages in step. MinusExecute wraps the base removal so the selected signal row is
 * clamped afterwards.
 */
#include "editor/pages/CallPage.h"

#include "editor/document/PhaseEdits.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/CellEdits.h"
#include "model/Project.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace {

// The controls of each page, as the help and the window layout name them.
struct TCallPageNames {
    TPhaseGridPageSetup Setup;
    const char* QuickCallBox;
    const char* UseRedBlinkBox;
};

// Any device other than 1 gets the device-2 names. The device-2 box names are absent from the help
// table, so F1 on them takes a parent's number, if any.
TCallPageNames NamesOf(int device) {
    if (device == 1)
        return {{{TPhaseListKind::Call1, &TEditorSelection::Call1Phase,
                  &TEditorSelection::Call1Column, &TEditorSelection::Call1Row, "PopupCall1PhaseNo"},
                 "dgCall1",
                 "dxButton6"},
                "cbQuickCall",
                "cbUseRedBlink"};
    return {{{TPhaseListKind::Call2, &TEditorSelection::Call2Phase, &TEditorSelection::Call2Column,
              &TEditorSelection::Call2Row, "PopupCall2PhaseNo"},
             "dgCall2",
             "dxButton7"},
            "dxCheckbox1",
            "dxCheckbox2"};
}

// Every index other than tsCall2 is treated as device 1.
int DeviceOf(TPageIndex index) {
    return index == tsCall2 ? 2 : 1;
}

}  // namespace

// The setup is computed again here because the base class is built before device_ is set.
TCallPage::TCallPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : TPhaseGridPage(index, context, NamesOf(DeviceOf(index)).Setup, parent),
      device_(DeviceOf(index)) {
    // A second NamesOf call, since the copy in the initializer went to the base class.
    const TCallPageNames names = NamesOf(device_);
    quickCall_ =
        AddOptionBox(names.QuickCallBox, QStringLiteral("Быстрый переход в ТВП"),
                     QStringLiteral("Переходить в ТВП \nне дожидаясь окончания рабочего цикла"));
    useRedBlink_ =
        AddOptionBox(names.UseRedBlinkBox, QStringLiteral("Красный мигающий при ожидании"),
                     QStringLiteral("При ожидании переводить связанный пешеходный "
                                    "светофор в режим красного мигания"));
    // clicked fires on user interaction only, unlike toggled.
    connect(quickCall_, &QCheckBox::clicked, this, &TCallPage::QuickCallClicked);
    connect(useRedBlink_, &QCheckBox::clicked, this, &TCallPage::UseRedBlinkClicked);
    ShowOptions();
}

QCheckBox* TCallPage::AddOptionBox(const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, TopRow()->parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    box->setFixedHeight(kButtonHeight);
    // Before the stretch that closes the row.
    TopRow()->insertWidget(TopRow()->count() - 1, box);
    return box;
}

// Only a user's click counts: a box set by the program changes nothing.
void TCallPage::QuickCallClicked(bool on) {
    EditOption(QStringLiteral("быстрый переход в ТВП"),
               [on](TProject& p) { PhaseEdits::SetQuickCall(p, on); });
}

void TCallPage::UseRedBlinkClicked(bool on) {
    EditOption(QStringLiteral("красный мигающий при ожидании"),
               [on](TProject& p) { PhaseEdits::SetUseRedBlink(p, on); });
}

// A click that changes nothing records nothing; the box still shows what is stored.
void TCallPage::EditOption(const QString& label, const std::function<void(TProject&)>& change) {
    // ShowOptions runs even when the edit throws, so a box the user flipped returns to the stored
    // value.
    CellEdits::Guarded(Context(), this, [&] { Context().Document.Edit(label, change); });
    ShowOptions();
}

void TCallPage::ShowOptions() {
    const TProject& project = Project();
    const TPhaseStg& phases = project.Phases();
    // No signal of either box fires while the program sets them.
    const QSignalBlocker quietQuickCall(quickCall_);
    const QSignalBlocker quietRedBlink(useRedBlink_);
    quickCall_->setChecked(project.HasImageOption(ioQuickCall));
    // On either page, the quick-call box is enabled only when device 1 has a call phase.
    quickCall_->setEnabled(PhaseEdits::HasCallPhase(project, 1));
    useRedBlink_->setChecked(project.HasImageOption(ioUseRedBlink));
    useRedBlink_->setEnabled(phases.CallList(1).HasCallSupport() ||
                             phases.CallList(2).HasCallSupport());
}

void TCallPage::DocumentChanged(const TDocumentChange& change) {
    // The grid is updated by the base first, then the options.
    TPhaseGridPage::DocumentChanged(change);
    ShowOptions();
}

void TCallPage::MinusExecute() {
    // The count before the removal tells KeepSignalRow whether a row went.
    const int rowsBefore = Project().Directions().RowCount();
    TPhaseGridPage::MinusExecute();
    KeepSignalRow(rowsBefore);
}

void TCallPage::KeepSignalRow(int rowsBefore) {
    const int rows = Project().Directions().RowCount();
    int& selected = Context().Selection.SignalRow;
    // Nothing changes when no row was removed or nothing is selected. When 3 rows remain, a
    // selection at kFirstSignalRow + 3 moves to kFirstSignalRow + 2, and with none left the
    // selection clears to -1.
    if (rows == rowsBefore || selected < 0) return;
    if (rows == 0)
        selected = -1;
    else if (selected - TEditorSelection::kFirstSignalRow >= rows)
        selected = TEditorSelection::kFirstSignalRow + rows - 1;
}
