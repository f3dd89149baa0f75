/*
 * Builds the controllers page: a panel of project-wide settings across the top, and below it an
 * owner-drawn tree that takes its rows, texts, pictures and painting from this page as its
 * TTreeSource. Every change from a panel control, a tree click or the minus command goes through
 * Context().Document.Edit as a labelled step, and the page never writes the project itself.
 * DocumentChanged then pulls values back: ShowSettings refills the panel without running its
 * handlers, the tree refreshes, and a rise in the controller count focuses the new last
 * controller. Merge keys renewed on each focus entry make one visit's edits a single undo step.
 */
#include "editor/pages/ControllersPage.h"

#include "controls/CellEditorHost.h"
#include "controls/CellPainters.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntSpin.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/CellEdits.h"
#include "editor/pages/OutputMenu.h"
#include "model/Project.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

namespace {

// Height of the settings panel; resizeEvent puts the tree directly under it, so a page 400 px tall
// leaves the tree 343 px.
constexpr int kPanelHeight = 57;
// Most characters the project name box accepts, handed to LimitToNameField.
constexpr int kNameLength = 40;
constexpr int kIndentation = 10;
// Inside the cell's right edge, clear of the outline and the next column.
constexpr int kImageMargin = 2;
// The unfocused frame of both spins; NewSpin's Exit handler puts it back.
constexpr QColor kNavy = QColor(0, 0, 128);
constexpr QColor kSpinButtons = ColourFromTColor(0xEEEEEF);
// Frame colour while a control has the focus, shared by the spins and the name box.
const QColor kFocusedFrame = QColor(Qt::blue);

// Headers of the tree's three columns, each naming what the column shows on a controller row and
// then on an output row, as CellText fills them.
const QStringList kCaptions = {QStringLiteral("№/Вых."), QStringLiteral("Модель/направление"),
                               QStringLiteral("Тип ламп/сигнал")};
// The first column is wider than the 55 px of old, so that a prefixed output name fits beside
// its picture under the tree's indent.
const QList<int> kColumnWidths = {80, 200, 120};

// Tooltip shared by both option boxes.
QString QuickStartHint() {
    return QStringLiteral(
        "Переходить из состояния \"Все красные\" в рабочий цикл, \nминуя промежуточные такты");
}

// Builds a panel spin limited to 1..255; position is only its starting value, shown until
// ShowSettings puts in the project's.
TqmIntSpin* NewSpin(QWidget* parent, int position, const QString& suffix) {
    auto* spin = new TqmIntSpin(parent);
    spin->SetMin(1);
    spin->SetMax(255);
    spin->SetPosition(position);
    spin->SetSuffix(suffix);
    spin->SetBorderColor(kNavy);
    spin->SetButtonColor(kSpinButtons);
    spin->SetCursor(Qt::SplitVCursor);
    spin->setFixedWidth(64);
    // The frame of the focused control is blue.
    QObject::connect(spin, &TqmIntSpin::Enter, spin,
                     [spin] { spin->SetBorderColor(kFocusedFrame); });
    QObject::connect(spin, &TqmIntSpin::Exit, spin, [spin] { spin->SetBorderColor(kNavy); });
    return spin;
}

// The direction whose lamp slot holds the output, none for a free one.
const TTrendGroup* UserOf(const TControllerOutput& output) {
    // dynamic_cast gives null both for an output with no direction and for one whose direction is
    // not a TTrendGroup, so callers treat both as free.
    return dynamic_cast<const TTrendGroup*>(output.Direction());
}

}  // namespace

// Order matters: the panel and tree must exist before ShowSettings fills them, and the controller
// count recorded last is the baseline DocumentChanged compares against.
TControllersPage::TControllersPage(TPageContext& context, QWidget* parent)
    : TEditorPage(tsControllers, context, parent) {
    // Each control's edits merge only with its own, also before it has had the focus.
    nameKey_ = context.Document.NewMergeKey();
    systemIDKey_ = context.Document.NewMergeKey();
    allRedKey_ = context.Document.NewMergeKey();
    CreatePanel();
    CreateTree();
    ShowSettings();
    shownControllers_ = Project().Controllers().Count();
}

// A grid of labels in row 0 above their controls in row 1, with the two option boxes stacked in
// column 3 and an empty stretching column 4 that keeps everything to the left.
void TControllersPage::CreatePanel() {
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QGridLayout(panel1_);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(2);

    edProjectName_ = new TqmEditBox(panel1_);
    edProjectName_->setObjectName(QStringLiteral("edProjectName"));
    CellEdits::LimitToNameField(edProjectName_->Edit(), kNameLength);
    edProjectName_->SetAutoSelect(true);
    edProjectName_->SetBorderColor(kBorderColour);
    edProjectName_->setToolTip(QStringLiteral("Укажите наименование светофорного объекта!"));
    edProjectName_->setMinimumWidth(190);
    // Each focus entry takes a fresh merge key, so typing during one visit merges into one undo
    // step while a later visit starts a new one.
    connect(edProjectName_, &TqmEditBox::Enter, this, [this] {
        edProjectName_->SetBorderColor(kFocusedFrame);
        nameKey_ = Context().Document.NewMergeKey();
    });
    connect(edProjectName_, &TqmEditBox::Exit, this,
            [this] { edProjectName_->SetBorderColor(kBorderColour); });
    // Every change of the text becomes an edit under the current key; the name is captured by
    // value, so the edit keeps the text as it was at that moment.
    connect(edProjectName_, &TqmEditBox::Change, this, [this] {
        const QString name = edProjectName_->Text();
        EditSettings(
            QStringLiteral("название объекта"), [name](TProject& p) { p.SetName(name); }, nameKey_);
    });

    seSystemID_ = NewSpin(panel1_, 1, QString());
    seSystemID_->setObjectName(QStringLiteral("seSystemID"));
    connect(seSystemID_, &TqmIntSpin::Enter, this,
            [this] { systemIDKey_ = Context().Document.NewMergeKey(); });
    connect(seSystemID_, &TqmIntSpin::Change, this, [this] {
        // The cast cannot wrap, since NewSpin keeps the position within 1..255.
        const auto id = uint8_t(seSystemID_->Position());
        EditSettings(
            QStringLiteral("системный идентификатор"), [id](TProject& p) { p.SetSystemID(id); },
            systemIDKey_);
    });

    udAllRedTime_ = NewSpin(panel1_, 3, QStringLiteral("с"));
    udAllRedTime_->setObjectName(QStringLiteral("udAllRedTime"));
    connect(udAllRedTime_, &TqmIntSpin::Enter, this,
            [this] { allRedKey_ = Context().Document.NewMergeKey(); });
    connect(udAllRedTime_, &TqmIntSpin::Change, this, [this] {
        // Same 1..255 range, so the seconds fit uint8_t too.
        const auto seconds = uint8_t(udAllRedTime_->Position());
        EditSettings(
            QStringLiteral("время \"Все красные\""),
            [seconds](TProject& p) { p.SetAllRedTime(seconds); }, allRedKey_);
    });

    // Only a user's click counts: a box set by the program changes nothing.
    const auto optionBox = [this](const char* name, const QString& caption, TImageOption option,
                                  const QString& step) {
        auto* box = new QCheckBox(caption, panel1_);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QuickStartHint());
        // Because setChecked does not emit clicked, ShowSettings can set these boxes without
        // causing an edit; kNoMerge keeps each toggle its own undo step.
        connect(box, &QCheckBox::clicked, this, [this, option, step](bool on) {
            EditSettings(
                step, [option, on](TProject& p) { p.SetImageOption(option, on); },
                TProjectDocument::kNoMerge);
        });
        return box;
    };
    cbQuickStart_ = optionBox("cbQuickStart", QStringLiteral("Быстрый запуск"), ioQuickStart,
                              QStringLiteral("быстрый запуск"));
    cbCalcTProm_ = optionBox("cbCalcTProm", QStringLiteral("Выч. промтакты"), ioCalcTProm,
                             QStringLiteral("вычисление промтактов"));

    layout->addWidget(new QLabel(QStringLiteral("Светофорный объект"), panel1_), 0, 0);
    layout->addWidget(edProjectName_, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Системный идентификатор"), panel1_), 0, 1);
    layout->addWidget(seSystemID_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Длительность состояния \"Все красные\""), panel1_),
                      0, 2);
    layout->addWidget(udAllRedTime_, 1, 2);
    layout->addWidget(cbQuickStart_, 0, 3);
    layout->addWidget(cbCalcTProm_, 1, 3);
    layout->setColumnStretch(4, 1);
}

// The page is its own tree source, so the tree asks it for counts, texts and painting; focus
// changes update the shared selection and clicks may switch a lamp type.
void TControllersPage::CreateTree() {
    vtControllers_ = new TOwnerDrawTree(*this, kCaptions, this);
    vtControllers_->setObjectName(QStringLiteral("vtControllers"));
    vtControllers_->SetColumnWidths(kColumnWidths);
    // Room in the narrow first column for an output's name beside its picture.
    vtControllers_->setIndentation(kIndentation);
    vtControllers_->SetCellEditors(&Context().CellEditors);
    connect(vtControllers_, &TOwnerDrawTree::FocusChanged, this,
            &TControllersPage::vtControllersFocusChanged);
    connect(vtControllers_, &QAbstractItemView::clicked, this,
            &TControllersPage::vtControllersClick);
}

// The base handler runs first; then the panel spans the top at a fixed height and the tree fills
// the rest.
void TControllersPage::resizeEvent(QResizeEvent* event) {
    TEditorPage::resizeEvent(event);
    panel1_->setGeometry(0, 0, width(), kPanelHeight);
    vtControllers_->setGeometry(0, kPanelHeight, width(), height() - kPanelHeight);
}

// --- The upper panel -------------------------------------------------------------------------

void TControllersPage::ShowSettings() {
    const TProject& project = Project();
    // Comparing first means text typed here and echoed back by the document is not set again; when
    // it does differ, the blocker keeps Change from firing, which would otherwise issue a new
    // edit.
    if (edProjectName_->Text() != project.Name()) {
        const QSignalBlocker quiet(edProjectName_);
        edProjectName_->SetText(project.Name());
    }
    seSystemID_->ShowStored(project.SystemID());
    udAllRedTime_->ShowStored(project.AllRedTime());
    cbQuickStart_->setChecked(project.HasImageOption(ioQuickStart));
    cbCalcTProm_->setChecked(project.HasImageOption(ioCalcTProm));
}

// Every panel control funnels through here; the merge key decides whether the step joins the
// previous one.
void TControllersPage::EditSettings(const QString& label,
                                    const std::function<void(TProject&)>& change, int mergeKey) {
    Context().Document.Edit(label, change, mergeKey);
}

// --- Following the document ------------------------------------------------------------------

void TControllersPage::DocumentChanged(const TDocumentChange& change) {
    using namespace ProjectFile;
    // The panel is refilled only when the whole project was replaced or its settings changed, so
    // controller edits leave the panel's controls alone.
    if (change.Replaced || (change.Areas & paSettings)) ShowSettings();
    vtControllers_->Refresh();
    const int count = Project().Controllers().Count();
    // A larger count after an ordinary edit means a controller was added, and it gets the focus;
    // after a replacement, such as a loaded project with more controllers, nothing is focused. The
    // count is recorded either way, so a removal then an addition compares against the lowered
    // count.
    if (!change.Replaced && count > shownControllers_) FocusNewController();
    shownControllers_ = count;
    vtControllers_->viewport()->update();
}

void TControllersPage::FocusNewController() {
    // The newest controller is the last one: with 4 controllers the path is {3}.
    const TTreePath last = {Project().Controllers().Count() - 1};
    vtControllers_->SetFocusedPath(last);
}

void TControllersPage::vtControllersFocusChanged(const TTreePath& node) {
    // Both a controller row and its output rows have the controller as the first index, so either
    // selects that controller; an empty path gives -1.
    Context().Selection.Controller = node.isEmpty() ? -1 : node.first();
    // UpdateCommands may be unset, hence the check.
    if (Context().UpdateCommands) Context().UpdateCommands();
}

void TControllersPage::vtControllersClick(const QModelIndex& index) {
    const TTreePath node = vtControllers_->Model().PathOf(index);
    // Only the third column of a controller row reacts; output rows and other columns ignore the
    // click.
    if (node.size() != 1 || index.column() != 2) return;
    const int controller = node.first();
    Context().Document.Edit(QStringLiteral("тип ламп"), [controller](TProject& p) {
        // The index is checked against the project the edit is handed, and an out-of-range one
        // changes nothing.
        if (controller >= p.Controllers().Count()) return;
        TController& c = *p.Controllers()[controller];
        // LED becomes incandescent and anything else becomes LED.
        c.SetLampType(c.IsLED() ? ltIncandescent : ltLED);
    });
}

void TControllersPage::MinusExecute() {
    const int controller = Context().Selection.Controller;
    // A selection of -1 or past the end of the list does nothing.
    if (controller < 0 || controller >= Project().Controllers().Count()) return;
    // The focus is cleared before the deletion, so no node stays focused on the removed index.
    vtControllers_->SetFocusedPath({});
    Context().Document.Edit(QStringLiteral("удаление контроллера"), [controller](TProject& p) {
        p.Controllers().DeleteController(controller);
    });
}

// --- The tree --------------------------------------------------------------------------------

int TControllersPage::ChildCount(const TTreePath& parent) const {
    // Tree shape: the root's children are the controllers, a controller's children are its
    // outputs, and outputs have none; an out-of-range controller index also gives 0.
    const TControllerList& controllers = Project().Controllers();
    if (parent.isEmpty()) return controllers.Count();
    if (parent.size() == 1 && parent.first() < controllers.Count())
        return controllers[parent.first()]->OutputCount();
    return 0;
}

QString TControllersPage::CellText(const TTreePath& node, int column) const {
    const TControllerList& controllers = Project().Controllers();
    // An empty path or one past the last controller shows nothing.
    if (node.isEmpty() || node.first() >= controllers.Count()) return {};
    const TController& controller = *controllers[node.first()];
    if (node.size() == 1) {
        switch (column) {
            case 0:
                // Controllers are numbered from 1, so path {0} shows 1.
                return QString::number(node.first() + 1);
            case 1:
                return controller.Model().Description();
            default:
                // Column 2 and any later column show the lamp type.
                return controller.IsLED() ? QStringLiteral("Светодиодный")
                                          : QStringLiteral("Ламповый");
        }
    }
    // A deeper path is an output row, with node.at(1) as the output's index.
    const TControllerOutput& output = *controller.Outputs(node.at(1));
    if (column == 0) return controllers.OutputName(&output);
    const TTrendGroup* direction = UserOf(output);
    // A free output shows only its name, in column 0.
    if (!direction) return {};
    // The direction's number in the project counts from 1, so the third direction holding this
    // output reads "3" followed by its type name.
    if (column == 1)
        return QStringLiteral("%1 %2")
            .arg(Project().Directions().IndexOf(direction) + 1)
            .arg(direction->TypeName());
    // Column 2 and beyond show the letter of the lamp slot that holds the output.
    return ZMRTypes::SlotLetter(direction->SlotOf(&output));
}

int TControllersPage::CellImage(const TTreePath& node, int column) const {
    const TControllerList& controllers = Project().Controllers();
    if (node.isEmpty() || node.first() >= controllers.Count()) return -1;
    // A controller row has a picture only in column 0, and only when some of its outputs are used.
    if (node.size() == 1)
        return column == 0 && !controllers.HasNoUsedOutputs(node.first())
                   ? TrendsImages::UsedController
                   : -1;
    const TControllerOutput& output = *controllers[node.first()]->Outputs(node.at(1));
    if (column == 0) return TOutputMenu::OutputImage(output.ModelOutput());
    const TTrendGroup* direction = UserOf(output);
    if (!direction) return -1;
    // The direction's picture follows the kind of its last signal; the slot picture is offset by
    // the slot index, so slot 2 gives LampFirst + 2.
    if (column == 1)
        return TrendsImages::KindFirst + direction->Signals(direction->SignalCount() - 1)->Kind();
    return TrendsImages::LampFirst + direction->SlotOf(&output);
}

void TControllersPage::PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node,
                                 int column, bool focused) const {
    // Every column but the first starts 1 px further left, so that the outlines overlap.
    const QRect cell = column == 0 ? rect : rect.adjusted(-1, 0, 0, 0);
    const bool controllerNode = node.size() == 1;
    // A controller's number cell is always framed, even when focused; other cells show focus, and
    // their fill follows the level, 0 for controllers and 1 for outputs.
    if (controllerNode && column == 0)
        CellPainters::FramedCell(painter, cell, kBorderColour);
    else if (focused)
        CellPainters::SelectedCell(painter, cell, TreeLevelColour(node.size() - 1));
    else
        CellPainters::PlainCell(painter, cell, TreeLevelColour(node.size() - 1));
    const TImageList& images = TImageList::ForName(TImageListId::ilTrends);
    const int image = CellImage(node, column);
    CellPainters::RightImage(painter, images, image, cell, kImageMargin);
    // The text keeps clear of the picture.
    const int imageRoom = image < 0 ? 0 : images.ImageSize().width() + kImageMargin;
    // With images 16 px wide, the text's box loses 18 px on the right; a cell with no picture
    // keeps its full width.
    CellPainters::CentredText(painter, font(), CellText(node, column),
                              cell.adjusted(0, 0, -imageRoom, 0));
}
