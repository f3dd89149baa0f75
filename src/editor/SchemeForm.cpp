/*
 * Edits an intersection scheme in a window that holds a tree (signal rows, their objects, each
 * trajectory's points), a side panel of spins, and a canvas of the project's objects enlarged by
 * the zoom. The document's project is the authority. RebuildCanvas puts scaled copies of its
 * objects on the canvas and links each one to a TPlace (row, index) held in places_. Canvas
 * gestures return through CommitCanvas, which scales copies back to plan pixels and writes them in
 * one document edit. The tree's focus path drives canvas selection, the signal or phase view, the
 * side panel and the enabled commands. quiet_ and committing_ keep the form's own updates from
 * feeding back.
 */
#include "editor/SchemeForm.h"

#include "controls/CellPainters.h"
#include "controls/Colours.h"
#include "controls/DrawnIcon.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "editor/EditorTexts.h"
#include "editor/ProjectDocument.h"
#include "editor/SchemeGeometry.h"
#include "editor/SchemeScaleTool.h"
#include "editor/UserDialogs.h"
#include "editor/WindowSizeStore.h"
#include "model/Phase.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "scheme/PlanPicture.h"
#include "scheme/TemplatePictures.h"
#include "scheme/TqmCRScheme.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmArrowPoint.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace qm;

namespace {

constexpr int kClientWidth = 515;
constexpr int kClientHeight = 208;
constexpr int kCanvasSide = 204;
// A 208-pixel panel around the 204-pixel canvas leaves a margin of (208 − 204) / 2 = 2 pixels on
// each side.
constexpr int kCanvasPanelSide = 208;
constexpr int kButtonSide = 30;
constexpr int kButtonCount = 6;
// 515 − 208 − 30 = 277 pixels for the tree and side panel while the editor is shown.
constexpr int kEditorWidth = kClientWidth - kCanvasPanelSide - kButtonSide;
// 208 − 96 = 112 pixels for the side panel; Relayout gives the tree the rest of the height.
constexpr int kSidePanelHeight = kClientHeight - 96;
constexpr int kNodeHeight = 19;
constexpr int kColumnWidth = 70;
constexpr int kIndentation = 12;
// Six command buttons of 30 pixels take 180 of the 208, leaving 28 for the zoom button under them.
constexpr int kZoomButtonHeight = kClientHeight - kButtonSide * kButtonCount;
constexpr int kTemplatePictureSide = 32;
const QColor kPointColour = ColourFromTColor(0xFFFFEA);
const QColor kSelectedPointColour = ColourFromTColor(0xFF0000);
// The key under which sizes_ keeps this window's size.
const QString kWindowName = QStringLiteral("SchemeForm");

// One text serves both the refusal thrown by CheckRoomForObject and the message queued by the
// canvas through ShowTooMany.
QString TooManyObjects() {
    return QStringLiteral("Слишком много объектов на схеме: не более %1")
        .arg(TqmCRScheme::kMaxObjects);
}

QString HideEditorHint() {
    return QStringLiteral("Скрыть редактор");
}
QString ShowEditorHint() {
    return QStringLiteral("Показать редактор");
}
QString LoadPlanTitle() {
    return QStringLiteral("Загрузить план перекрестка");
}
QString PlanFilter() {
    return QStringLiteral(
        "Все изображения (*.jpg *.jpeg *.bmp *.gif *.png *.ico *.tif *.tiff);;Все файлы (*)");
}

// An independent copy of a canvas object in plan pixels, belonging to no canvas.
std::shared_ptr<TqmSchemeObject> Snapshot(const TqmSchemeObject& object, int zoom) {
    // Scaling by 1 over zoom undoes what RebuildCanvas applies. Clearing the link and the
    // selection leaves a copy that no TPlace and no canvas state refer to.
    std::shared_ptr<TqmSchemeObject> copy = SchemeGeometry::Scaled(object, 1, zoom);
    copy->SetLink(nullptr);
    copy->SetSelected(false);
    return copy;
}

// The corners, radii and heads of a trajectory, or a label's place: what a canvas gesture can
// change of an object.
QList<int> Shape(const TqmSchemeObject& object) {
    // For a label the list is [left, top]. For a trajectory it is [head flags, x0, y0, r0, x1, y1,
    // r1, …], so two points give seven numbers.
    const auto* arrow = dynamic_cast<const TqmArrow*>(&object);
    if (!arrow) return {object.GetBounds().Left, object.GetBounds().Top};
    const TqmArrowPoints& points = arrow->Points();
    QList<int> shape{points.HeadFlags()};
    for (int i = 0; i < points.Count(); ++i)
        shape << points.Points(i)->X() << points.Points(i)->Y() << points.Points(i)->Radius();
    return shape;
}

// Whether a canvas change moved the object without changing its shape.
bool MovedOnly(const TqmSchemeObject& before, const TqmSchemeObject& after) {
    const QList<int> a = Shape(before);
    const QList<int> b = Shape(after);
    // Labels always count as only moved: their shape holds nothing but their place.
    if (!dynamic_cast<const TqmArrow*>(&before)) return true;
    // A different point count or head flags means the trajectory was reshaped.
    if (a.size() != b.size() || a[0] != b[0]) return false;
    if (a.size() < 4) return true;
    // The shift of the first point must be matched by every point, with radii unchanged. For
    // example, (10,10) and (30,20) going to (15,12) and (35,22) give dx 5 and dy 2 for both, so
    // the change is a move.
    const int dx = b[1] - a[1];
    const int dy = b[2] - a[2];
    for (int i = 1; i + 2 < a.size(); i += 3)
        if (b[i] - a[i] != dx || b[i + 1] - a[i + 1] != dy || b[i + 2] != a[i + 2]) return false;
    return true;
}

// Puts the canvas copy's shape into the project's object. Colour and visibility are what the
// window's views made of the copy, so the project's own stay.
void WriteBack(TqmSchemeObject& target, const TqmSchemeObject& shape) {
    // A shape of another class is ignored, so Assign never runs across classes.
    if (std::string_view(target.ClassName()) != shape.ClassName()) return;
    const bool visible = target.IsVisible();
    auto* arrow = dynamic_cast<TqmArrow*>(&target);
    const TColor colour = arrow ? arrow->Points().LineColor() : clLime;
    // Assign takes everything from the canvas copy. The lines below then restore what the copy got
    // from the form rather than from the project: its visibility, its selection and its line
    // colour, which ShowForSignal and ShowForPhase recolour lime or silver.
    target.Assign(shape);
    target.SetCanvas(nullptr);
    target.SetVisible(visible);
    target.SetSelected(false);
    if (arrow) arrow->Points().SetLineColor(colour);
}

// The object at a position of the project, none where there is none.
TqmSchemeObject* ObjectOf(const TProject& project, int row, int index) {
    const TScheme& scheme = project.Scheme();
    // Out-of-range rows or indexes give nullptr rather than an exception, so callers test the
    // result.
    if (row < 0 || row >= scheme.RowCount()) return nullptr;
    const TSchemeGroup& group = scheme.Group(row);
    if (index < 0 || index >= group.Count()) return nullptr;
    return group.Items(index);
}

TqmArrowPoint* PointOf(const TProject& project, int row, int index, int point) {
    // Labels and out-of-range point indexes both give nullptr.
    auto* arrow = dynamic_cast<TqmArrow*>(ObjectOf(project, row, index));
    if (!arrow || point < 0 || point >= arrow->Points().Count()) return nullptr;
    return arrow->Points().Points(point);
}

TRect MovedTo(const TRect& r, int left, int top) {
    // Width and height are kept. For example, {10,20,50,40} moved to (0,5) gives {0,5,40,25}.
    return {left, top, left + r.Right - r.Left, top + r.Bottom - r.Top};
}

}  // namespace

TSchemeForm::TSchemeForm(TProjectDocument& document, TUserDialogs& dialogs,
                         TWindowSizeStore* sizes, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      document_(document),
      dialogs_(dialogs),
      sizes_(sizes) {
    setObjectName(QStringLiteral("SchemeForm"));
    setWindowTitle(QStringLiteral("Схема движения"));
    // Closing hides the window; the main window shows it again.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Actions come first because the strip's buttons and the menus take them. The scale tool below
    // needs both the canvas and popupScheme_.
    CreateActions();
    CreateWidgets();
    CreateMenus();
    auto* scaleTool = new TSchemeScaleTool(*CRScheme_, [this] { return zoom_; }, document_, dialogs_);
    popupScheme_->addSeparator();
    popupScheme_->addAction(scaleTool->Action());
    // The editor panel's width as CreateWidgets set it (277), used when hiding or showing the
    // editor.
    editorWidth_ = editorPanel_->width();
    setMinimumSize(kClientWidth, kClientHeight);
    const QSize kept = sizes_ ? sizes_->Size(kWindowName) : QSize();
    // A kept size is never smaller than the minimum; without one, the window opens at the client
    // size.
    resize(kept.isValid() ? kept.expandedTo(minimumSize()) : QSize(kClientWidth, kClientHeight));
    // Relayout also chooses the first zoom, and with it the scale RebuildCanvas uses.
    Relayout();
    connect(&document_, &TProjectDocument::Changed, this, &TSchemeForm::DocumentChanged);
    // CanvasObjectCommand depends on which widget has focus, so every focus change refreshes the
    // commands.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActions(); });
    // The first fill of the canvas and tree runs as a change of the whole document.
    DocumentChanged({ProjectFile::TAreas{}, true});
}

TSchemeForm::~TSchemeForm() {
    // Children going may move the focus; nothing of this window answers any more.
    disconnect(qApp, nullptr, this, nullptr);
    vtScheme_->disconnect(this);
    PageControl1_->disconnect(this);
    // The canvas goes with its objects before the places their links name.
    CRScheme_->OnSelect = {};
    CRScheme_->OnChange = {};
    CRScheme_->OnReOrder = {};
}

// --- Building the window ---------------------------------------------------------------------

QAction* TSchemeForm::NewAction(const char* name, const QString& text, const QKeySequence& shortcut,
                                void (TSchemeForm::*execute)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setToolTip(text);
    // Added to the window, the action's shortcut works while this window is active even when the
    // action is in no menu.
    addAction(action);
    // Every command runs inside Guarded and then refreshes the enabled commands, including when it
    // failed.
    connect(action, &QAction::triggered, this, [this, execute] {
        Guarded([this, execute] { (this->*execute)(); });
        UpdateActions();
    });
    return action;
}

void TSchemeForm::CreateActions() {
    const TImageList& images = TImageList::ForName(TImageListId::ilScheme);
    actSchemeEdit_ =
        NewAction("actSchemeEdit", HideEditorHint(), QKeySequence(Qt::CTRL | Qt::Key_E),
                  &TSchemeForm::actSchemeEditExecute);
    actLoadScheme_ =
        NewAction("actLoadScheme", LoadPlanTitle(), {}, &TSchemeForm::actLoadSchemeExecute);
    actClearScheme_ = NewAction("actClearScheme", QStringLiteral("Очичтить план перекрестка"), {},
                                &TSchemeForm::actClearSchemeExecute);
    actPlusCurve_ = NewAction("actPlusCurve", QStringLiteral("Новая траектория"), {},
                              &TSchemeForm::actPlusCurveExecute);
    actMinusCurve_ = NewAction("actMinusCurve", QStringLiteral("Удалить траекторию"),
                               QKeySequence(Qt::Key_Delete), &TSchemeForm::actMinusCurveExecute);
    actHideScheme_ = NewAction("actHideScheme", QStringLiteral("Закрыть"), {},
                               &TSchemeForm::actHideSchemeExecute);
    // Only the six commands of the button strip get pictures; the canvas commands show text alone.
    const std::pair<QAction*, int> pictures[] = {
        {actSchemeEdit_, SchemeImages::HideEditor}, {actLoadScheme_, SchemeImages::LoadPlan},
        {actClearScheme_, SchemeImages::ClearPlan}, {actPlusCurve_, SchemeImages::PlusCurve},
        {actMinusCurve_, SchemeImages::MinusCurve}, {actHideScheme_, SchemeImages::HideScheme}};
    for (auto [action, image] : pictures) action->setIcon(images.Icon(image));

    actInsertPoint_ = NewAction("actInsertPoint", QStringLiteral("Вставить точку"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert),
                                &TSchemeForm::actInsertPointExecute);
    actDeletePoint_ = NewAction("actDeletePoint", QStringLiteral("Удалить точку"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
                                &TSchemeForm::actDeletePointExecute);
    actCurveToFront_ = NewAction("actCurveToFront", QStringLiteral("На передний план"),
                                 QKeySequence(Qt::Key_Home), &TSchemeForm::actCurveToFrontExecute);
    actCurveToEnd_ = NewAction("actCurveToEnd", QStringLiteral("На задний план"),
                               QKeySequence(Qt::Key_End), &TSchemeForm::actCurveToEndExecute);
    actDeleteCurve_ = NewAction("actDeleteCurve", QStringLiteral("Удалить объект"),
                                QKeySequence(Qt::Key_Delete), &TSchemeForm::actDeleteCurveExecute);
    actInsertCopy_ = NewAction("actInsertCopy", QStringLiteral("Вставить копию"),
                               QKeySequence(Qt::Key_Insert), &TSchemeForm::actInsertCopyExecute);
    actReverse_ = NewAction("actReverse", QStringLiteral("Реверс"), QKeySequence(Qt::Key_F5),
                            &TSchemeForm::actReverseExecute);
    actFlipVertical_ =
        NewAction("actFlipVertical", QStringLiteral("Отразить вертикально"),
                  QKeySequence(Qt::Key_PageUp), &TSchemeForm::actFlipVerticalExecute);
    actFlipHorizontal_ =
        NewAction("actFlipHorizontal", QStringLiteral("Отразить горизонтально"),
                  QKeySequence(Qt::Key_PageDown), &TSchemeForm::actFlipHorizontalExecute);
    canvasActions_ = {actInsertPoint_, actDeletePoint_,  actCurveToFront_,
                      actCurveToEnd_,  actDeleteCurve_,  actInsertCopy_,
                      actReverse_,     actFlipVertical_, actFlipHorizontal_};

    // Two commands share Delete and Qt runs neither of two enabled actions with one key: both
    // show the key in their menus, and one dispatcher takes it in their order.
    for (QAction* action : {actMinusCurve_, actDeleteCurve_})
        action->setShortcutContext(Qt::WidgetShortcut);
    // With empty text, deleteKey_ appears in no menu. It exists only to take the Delete key for
    // the window and pass it to DeleteKeyExecute.
    deleteKey_ = NewAction("deleteKey", QString(), QKeySequence(Qt::Key_Delete),
                           &TSchemeForm::DeleteKeyExecute);
}

void TSchemeForm::CreateWidgets() {
    editorPanel_ = new QWidget(this);
    editorPanel_->setObjectName(QStringLiteral("pnEditor"));
    editorPanel_->setGeometry(0, 0, kEditorWidth, kClientHeight);
    // The tree has one column and asks this form for its child counts and cell painting
    // (ChildCount, PaintCell).
    vtScheme_ = new TSchemeTree(*this, {QStringLiteral("№")}, editorPanel_);
    vtScheme_->setObjectName(QStringLiteral("vtScheme"));
    vtScheme_->setIndentation(kIndentation);
    vtScheme_->SetRowHeight(kNodeHeight);
    vtScheme_->SetColumnWidths({kColumnWidth});
    vtScheme_->header()->setStretchLastSection(false);
    vtScheme_->header()->setFixedHeight(kNodeHeight);
    vtScheme_->setIconSize(QSize(16, kNodeHeight - 3));
    // Drag-over only reads the project, so it runs unguarded; the drop edits it and is guarded.
    vtScheme_->CanDrop = [this](const TTreePath& target, TDropMode mode) {
        return vtSchemeDragOver(target, mode);
    };
    vtScheme_->Dropped = [this](const TTreePath& target, TDropMode mode) {
        Guarded([&] { vtSchemeDragDrop(target, mode); });
    };
    connect(vtScheme_, &TOwnerDrawTree::FocusChanged, this,
            [this](const TTreePath& node) { Guarded([&] { vtSchemeFocusChanged(node); }); });
    PageControl1_ = new TSchemeSidePanel(editorPanel_);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    // Each time a spin is entered it gets a fresh merge key, so all changes made in one visit to a
    // spin become one undo step.
    connect(PageControl1_, &TSchemeSidePanel::SpinEntered, this,
            [this] { spinKey_ = document_.NewMergeKey(); });
    connect(
        PageControl1_, &TSchemeSidePanel::SpinChanged, this,
        [this](TSchemeSpin spin, int value) { Guarded([&] { SidePanelChanged(spin, value); }); });

    canvasPanel_ = new QWidget(this);
    canvasPanel_->setObjectName(QStringLiteral("pnScheme"));
    CRScheme_ = new TqmCRScheme(canvasPanel_);
    CRScheme_->setObjectName(QStringLiteral("CRScheme"));
    CRScheme_->setGeometry((kCanvasPanelSide - kCanvasSide) / 2,
                           (kCanvasPanelSide - kCanvasSide) / 2, kCanvasSide, kCanvasSide);
    // The unzoomed font: ApplyZoom scales from it and LabelBounds measures with it.
    canvasFont_ = CRScheme_->font();
    CRScheme_->SetEditable(true);
    CRScheme_->SetCaption(QStringLiteral("[Нет схемы]"));
    // A custom menu lets SchemePopupPopup give the canvas focus before the canvas commands are
    // checked.
    CRScheme_->setContextMenuPolicy(Qt::CustomContextMenu);
    CRScheme_->OnSelect = [this](TqmSender) { Guarded([this] { CRSchemeSelect(); }); };
    CRScheme_->OnChange = [this](TqmSender) { Guarded([this] { CRSchemeChange(); }); };
    CRScheme_->OnReOrder = [this](TqmSender) { Guarded([this] { CRSchemeReOrder(); }); };
    // Told once the canvas's own handler has returned: no message box inside a mouse gesture.
    CRScheme_->OnTooMany = [this](TqmSender) {
        QMetaObject::invokeMethod(this, &TSchemeForm::ShowTooMany, Qt::QueuedConnection);
    };
    // Wheel notches add to the current zoom; ChooseZoom clamps the result to the allowed range.
    CRScheme_->OnZoomWheel = [this](int notches) { ChooseZoom(zoom_ + notches); };
    connect(CRScheme_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        SchemePopupPopup();
        schemePopup_->popup(CRScheme_->mapToGlobal(at));
    });

    buttonStrip_ = new QWidget(this);
    buttonStrip_->setObjectName(QStringLiteral("pnButtons"));
    buttonStrip_->resize(kButtonSide, kButtonSide * kButtonCount);
    // The six buttons stack 30 pixels apart, so top ends at 180, where the zoom button begins.
    int top = 0;
    for (QAction* action : {actSchemeEdit_, actLoadScheme_, actClearScheme_, actPlusCurve_,
                            actMinusCurve_, actHideScheme_}) {
        auto* button = new QToolButton(buttonStrip_);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(24, 24));
        button->setGeometry(0, top, kButtonSide, kButtonSide);
        top += kButtonSide;
    }
    // The zoom, under the commands: it shows the factor and offers the others.
    zoomButton_ = new QToolButton(buttonStrip_);
    zoomButton_->setObjectName(QStringLiteral("btnZoom"));
    zoomButton_->setAutoRaise(true);
    zoomButton_->setFocusPolicy(Qt::NoFocus);
    zoomButton_->setPopupMode(QToolButton::InstantPopup);
    zoomButton_->setToolTip(QStringLiteral("Масштаб (Ctrl+колесо мыши)"));
    zoomButton_->setGeometry(0, top, kButtonSide, kZoomButtonHeight);
    auto* zoomMenu = new QMenu(zoomButton_);
    // One item for each zoom from kMinZoom to kMaxZoom; each one resizes the window for its
    // factor.
    for (int zoom = SchemeGeometry::kMinZoom; zoom <= SchemeGeometry::kMaxZoom; ++zoom) {
        QAction* item = zoomMenu->addAction(QStringLiteral("×%1").arg(zoom));
        connect(item, &QAction::triggered, this, [this, zoom] { ChooseZoom(zoom); });
    }
    zoomButton_->setMenu(zoomMenu);
    // The strip is 180 + 28 = 208 pixels high.
    buttonStrip_->resize(kButtonSide, top + kZoomButtonHeight);
}

void TSchemeForm::CreateMenus() {
    popupScheme_ = new QMenu(this);
    popupScheme_->setObjectName(QStringLiteral("PopupScheme"));
    // Only the window menu shares the strip's picture list; the canvas menu gets none.
    TMenuStyle::Apply(popupScheme_, &TImageList::ForName(TImageListId::ilScheme));
    popupScheme_->addActions({actSchemeEdit_, actLoadScheme_, actClearScheme_, actPlusCurve_,
                              actMinusCurve_, actHideScheme_});
    connect(popupScheme_, &QMenu::aboutToShow, this, &TSchemeForm::PopupSchemePopup);

    schemePopup_ = new QMenu(this);
    schemePopup_->setObjectName(QStringLiteral("SchemePopup"));
    TMenuStyle::Apply(schemePopup_, nullptr);
    schemePopup_->addActions(
        {actInsertPoint_, actDeletePoint_, actReverse_, actFlipVertical_, actFlipHorizontal_});
    schemePopup_->addSeparator();
    schemePopup_->addActions({actCurveToFront_, actCurveToEnd_, actDeleteCurve_, actInsertCopy_});

    popupCurves_ = new QMenu(this);
    popupCurves_->setObjectName(QStringLiteral("PopupCurves"));
    TMenuStyle::Apply(popupCurves_, QSize(kTemplatePictureSide, kTemplatePictureSide));
    using SchemeTemplates::TTemplateGroup;
    // Templates are listed in these four groups, in this order; each template goes into its own
    // group's submenu.
    for (TTemplateGroup group : {TTemplateGroup::Straight, TTemplateGroup::Right,
                                 TTemplateGroup::Left, TTemplateGroup::Pedestrians}) {
        QMenu* submenu = popupCurves_->addMenu(SchemeTemplates::GroupCaption(group));
        for (const SchemeTemplates::TTrajectoryTemplate& shape : SchemeTemplates::Trajectories()) {
            if (shape.Group != group) continue;
            QAction* item = submenu->addAction(QString());
            item->setIcon(DrawnIcon([tag = shape.Tag] {
                return SchemeTemplatePicture(tag, kTemplatePictureSide);
            }));
            // The tag in the item's data is what CurveItem looks items up by.
            item->setData(shape.Tag);
            const int tag = shape.Tag;
            connect(item, &QAction::triggered, this, [this, tag] {
                Guarded([this, tag] { N5Click(tag); });
                UpdateActions();
            });
            curveItems_.append(item);
        }
    }
    // The label item comes after the groups. actPlusCurveExecute replaces its picture with one for
    // the focused row's name.
    QAction* label = popupCurves_->addAction(SchemeTemplates::LabelCaption());
    label->setIcon(DrawnIcon(
        [] { return SchemeTemplatePicture(SchemeTemplates::kLabelTag, kTemplatePictureSide); }));
    label->setData(SchemeTemplates::kLabelTag);
    connect(label, &QAction::triggered, this, [this] {
        Guarded([this] { N24Click(); });
        UpdateActions();
    });
    curveItems_.append(label);
}

QAction* TSchemeForm::CurveItem(int tag) const {
    // Linear search over the template items; nullptr when no item has the tag.
    for (QAction* item : curveItems_)
        if (item->data().toInt() == tag) return item;
    return nullptr;
}

void TSchemeForm::Relayout() {
    const int left = editorHidden_ ? 0 : editorWidth_;
    const int h = height();
    editorPanel_->setVisible(!editorHidden_);
    // The tree takes what the side panel leaves.
    editorPanel_->setGeometry(0, 0, editorWidth_, h);
    vtScheme_->setGeometry(0, 0, editorWidth_, h - kSidePanelHeight);
    PageControl1_->setGeometry(0, h - kSidePanelHeight, editorWidth_, kSidePanelHeight);
    // The canvas area is never narrower than 208, even when the window is.
    const QSize area(std::max(width() - left - kButtonSide, kCanvasPanelSide), h);
    canvasPanel_->setGeometry(left, 0, area.width(), area.height());
    buttonStrip_->move(left + area.width(), 0);
    // The canvas is 204 × zoom pixels, centred in the area. For example, with zoom 2 in a 430 ×
    // 420 area, the 408-pixel canvas sits at (11, 6).
    const int zoom = SchemeGeometry::FitZoom(area);
    const int side = kCanvasSide * zoom;
    CRScheme_->setGeometry((area.width() - side) / 2, (area.height() - side) / 2, side, side);
    ApplyZoom(zoom);
    // Only a visible tree scrolls, so the focused node stays in view after a resize.
    if (vtScheme_->isVisible()) vtScheme_->scrollTo(vtScheme_->Model().IndexOf(focus_));
}

void TSchemeForm::ApplyZoom(int zoom) {
    // The factor's text is set even when the zoom is unchanged; only the rebuild is skipped.
    zoomButton_->setText(QStringLiteral("×%1").arg(zoom));
    if (zoom == zoom_) return;
    zoom_ = zoom;
    CRScheme_->SetKeyStep(zoom);
    // Labels keep their size against the plan.
    QFont font = canvasFont_;
    // pixelSize is positive only for a font sized in pixels; otherwise the point size is scaled,
    // for example 8 pt at zoom 3 becomes 24 pt.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * zoom);
    else
        font.setPointSizeF(font.pointSizeF() * zoom);
    CRScheme_->setFont(font);
    // This runs from Relayout and so from resizeEvent, where an exception must not escape; Guarded
    // catches it.
    Guarded([this] {
        RebuildCanvas();
        ApplyFocus();
    });
}

void TSchemeForm::ChooseZoom(int zoom) {
    zoom = std::clamp(zoom, SchemeGeometry::kMinZoom, SchemeGeometry::kMaxZoom);
    const int left = editorHidden_ ? 0 : editorWidth_;
    // The window size a zoom needs is the editor (when shown), the canvas of 204 × zoom plus its
    // frame, and the 30-pixel strip. Its height is at least 208.
    const int panel = kCanvasSide * zoom + SchemeGeometry::kCanvasFrame;
    QSize wanted(left + panel + kButtonSide, std::max(panel, kClientHeight));
    if (const QScreen* screen = this->screen()) {
        const QSize frame = frameGeometry().size() - size();
        // The outer frame is taken off the screen's free area, so the window with its frame fits
        // there.
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    resize(wanted.expandedTo(minimumSize()));
    // Relayout applies whatever zoom fits the resulting area. When the screen bounded the size,
    // that can be less than the zoom asked for.
    Relayout();
    if (const QScreen* screen = this->screen()) {
        // Grown past the screen's edge, the window moves back onto it.
        const QRect available = screen->availableGeometry();
        QRect frame = frameGeometry();
        // Right and bottom are pulled in before left and top are pushed out, so a frame larger
        // than the screen keeps its top-left corner on it.
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
        if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
    }
}

QSize TSchemeForm::SizeWithEditor() const {
    // The kept size always includes the editor, matching how the constructor lays out a new window
    // with the editor shown.
    return editorHidden_ ? size() + QSize(editorWidth_, 0) : size();
}

void TSchemeForm::SetHint(QAction* action, const QString& hint) {
    // Text and tooltip change together, because PopupSchemePopup copies each tooltip back into its
    // item's text.
    action->setText(hint);
    action->setToolTip(hint);
}

// --- Guards and edits ------------------------------------------------------------------------

void TSchemeForm::Guarded(const std::function<void()>& handler) {
    // Only Exception and std::exception are shown to the user; any other exception leaves the
    // handler.
    try {
        handler();
        return;
    } catch (const Exception& e) {
        dialogs_.ShowError(this, EditorTexts::ErrorCaption(), e.Message());
    } catch (const std::exception& e) {
        dialogs_.ShowError(this, EditorTexts::ErrorCaption(), QString::fromLocal8Bit(e.what()));
    }
    // The canvas may hold a change the project refused. It shows the project again once the
    // handler that failed, maybe one of its objects' own, has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            RebuildCanvas();
            ApplyFocus();
        },
        Qt::QueuedConnection);
}

const TProject& TSchemeForm::Project() const {
    return document_.Project();
}

bool TSchemeForm::Edit(const QString& label, const std::function<void(TProject&)>& change,
                       int mergeKey) {
    // Returns what the document's Edit returns; callers here do not test it.
    return document_.Edit(label, change, mergeKey);
}

// --- Following the document ------------------------------------------------------------------

void TSchemeForm::DocumentChanged(const TDocumentChange&) {
    // A phase view of other signal rows would show the wrong objects.
    if (phaseView_ && phaseView_->OpenRows.size() != Project().Scheme().RowCount())
        phaseView_.reset();
    // During CommitCanvas the canvas keeps its own objects, because they are still inside their
    // handlers.
    if (committing_ == 0) RebuildCanvas();
    {
        // Blocked, the refresh cannot report a focus change halfway through; the focus is then
        // applied explicitly below.
        const QSignalBlocker quiet(vtScheme_);
        vtScheme_->Refresh();
    }
    // A commit of the canvas sets the focus itself, once the canvas's links follow the project.
    if (committing_ == 0) vtSchemeFocusChanged(vtScheme_->FocusedPath());
}

void TSchemeForm::RebuildCanvas() {
    // A gesture still running would go on with whatever object now stands in its place.
    CRScheme_->CancelGesture();
    // quiet_ makes CRSchemeSelect and CRSchemeChange ignore the selections and removals that
    // follow.
    ++quiet_;
    CRScheme_->BeginUpdate();
    try {
        CRScheme_->Select(nullptr);
        while (CRScheme_->Count() > 0) CRScheme_->RemoveObject(CRScheme_->Objects(0));
        places_.clear();
        const TScheme& scheme = Project().Scheme();
        for (int row = 0; row < scheme.RowCount(); ++row) {
            const TSchemeGroup& group = scheme.Group(row);
            for (int index = 0; index < group.Count(); ++index) {
                const TqmSchemeObject* source = group.Items(index);
                TqmSchemeObject* copy = CRScheme_->AddObject(source->ClassType());
                // Each copy is the project object scaled by zoom_, unselected. Its link points at
                // a TPlace owned by places_, which must outlive the link.
                copy->Assign(*SchemeGeometry::Scaled(*source, zoom_, 1));
                copy->SetSelected(false);
                places_.push_back(std::make_unique<TPlace>(TPlace{row, index}));
                copy->SetLink(places_.back().get());
            }
        }
        // The plan picture is decoded only when its bytes differ from the ones shown.
        if (scheme.PlanPicture() != shownPlan_) {
            shownPlan_ = scheme.PlanPicture();
            CRScheme_->SetBkgnd(PlanPicture::Decode(shownPlan_));
        }
    } catch (...) {
        CRScheme_->EndUpdate();
        --quiet_;
        throw;
    }
    CRScheme_->EndUpdate();
    --quiet_;
}

TqmSchemeObject* TSchemeForm::CanvasObjectAt(int row, int index) const {
    // Linear search by link; nullptr when no copy stands for the place, such as for a copy not yet
    // linked.
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        const auto* place = static_cast<const TPlace*>(object->Link());
        if (place && place->Row == row && place->Index == index) return object;
    }
    return nullptr;
}

std::optional<TSchemeForm::TPlace> TSchemeForm::PlaceOf(const TqmSchemeObject* object) const {
    // Objects without a link, such as copies made on the canvas that have not joined the project,
    // have no place.
    if (!object || !object->Link()) return std::nullopt;
    return *static_cast<const TPlace*>(object->Link());
}

TqmArrow* TSchemeForm::SelectedTrajectory() const {
    return dynamic_cast<TqmArrow*>(CRScheme_->Selected());
}

// --- The tree --------------------------------------------------------------------------------

void TSchemeForm::vtSchemeFocusChanged(const TTreePath& node) {
    if (node != focus_) {
        focus_ = node;
        // A new focus ends the phase view.
        phaseView_.reset();
        // The last row focused is kept for CopyRow once the focus is cleared.
        if (!node.isEmpty()) lastFocusedRow_ = node[0];
        // The callback gets -1 when nothing is focused.
        if (OnSignalRowFocused) OnSignalRowFocused(node.isEmpty() ? -1 : node[0]);
    }
    // This runs even when the node is unchanged, because a rebuilt canvas has to select its object
    // again.
    ApplyFocus();
}

void TSchemeForm::FocusPath(const TTreePath& node) {
    const TTreePath before = vtScheme_->FocusedPath();
    vtScheme_->SetFocusedPath(node);
    // The tree reports nothing when its focus stays where it was; the canvas and the views may
    // still have to follow it.
    if (vtScheme_->FocusedPath() == before) vtSchemeFocusChanged(before);
}

void TSchemeForm::ApplyFocus() {
    ++quiet_;
    try {
        TqmSchemeObject* object =
            focus_.size() >= 2 && !phaseView_ ? CanvasObjectAt(focus_[0], focus_[1]) : nullptr;
        if (CRScheme_->Selected() != object) CRScheme_->Select(object);
        if (auto* arrow = dynamic_cast<TqmArrow*>(object)) {
            TqmArrowPoints& points = arrow->Points();
            // A path without a point level gives -1, which clears the selected point.
            const int point = focus_.value(2, -1);
            TqmArrowPoint* wanted =
                point >= 0 && point < points.Count() ? points.Points(point) : nullptr;
            if (points.SelectedPoint() != wanted) {
                points.SetSelectedPoint(wanted);
                CRScheme_->Paint();
            }
        }
    } catch (...) {
        // quiet_ is restored before rethrowing, as in RebuildCanvas.
        --quiet_;
        throw;
    }
    --quiet_;
    if (phaseView_)
        ShowForPhase();
    else
        ShowForSignal();
    ApplyExpansion();
    UpdateSidePanel();
    // The focused node stays in view, wherever a copy or a drop put it.
    if (!focus_.isEmpty()) vtScheme_->scrollTo(vtScheme_->Model().IndexOf(focus_));
    // Cell pictures depend on the canvas selection, so the whole tree repaints.
    vtScheme_->viewport()->update();
    UpdateActions();
}

void TSchemeForm::ApplyExpansion() {
    // Only the focused node's ancestors are open; nothing is with nothing focused.
    TTreeModel& model = vtScheme_->Model();
    const auto open = [&](const TTreePath& node, bool expanded) {
        const QModelIndex index = model.IndexOf(node);
        if (index.isValid() && vtScheme_->isExpanded(index) != expanded)
            vtScheme_->setExpanded(index, expanded);
    };
    for (int row = 0; row < ChildCount({}); ++row) {
        // A row is open only while something inside it is focused, and an object only while one of
        // its points is. For example, focus {1,2,0} opens row 1 and object {1,2} and closes
        // everything else.
        const bool rowOpen = focus_.size() > 1 && focus_[0] == row;
        if (rowOpen)
            for (int index = 0; index < ChildCount({row}); ++index)
                open({row, index}, focus_.size() > 2 && focus_[1] == index);
        open({row}, rowOpen);
    }
}

// The children at each level: rows at the top, objects of a row, then the points of a trajectory.
// Labels, bad rows and deeper paths have none.
int TSchemeForm::ChildCount(const TTreePath& parent) const {
    const TScheme& scheme = Project().Scheme();
    if (parent.isEmpty()) return scheme.RowCount();
    if (parent[0] < 0 || parent[0] >= scheme.RowCount()) return 0;
    if (parent.size() == 1) return scheme.Group(parent[0]).Count();
    if (parent.size() == 2) {
        const auto* arrow =
            dynamic_cast<const TqmArrow*>(ObjectOf(Project(), parent[0], parent[1]));
        return arrow ? arrow->Points().Count() : 0;
    }
    return 0;
}

int TSchemeForm::ObjectImage(int row, int index) const {
    const TqmSchemeObject* object = CanvasObjectAt(row, index);
    const auto* arrow = dynamic_cast<const TqmArrow*>(object);
    // Any object not found on the canvas also gets the label picture.
    if (!arrow) return SchemeTreeImages::Label;
    if (CRScheme_->Selected() == object) return SchemeTreeImages::SelectedTrajectory;
    // With nothing selected, every trajectory gets the lime picture. Otherwise only the ones the
    // view coloured lime do.
    if (!CRScheme_->Selected() || arrow->Points().LineColor() == clLime)
        return SchemeTreeImages::LimeTrajectory;
    return SchemeTreeImages::OtherTrajectory;
}

int TSchemeForm::PointImage(int row, int index, int point) const {
    const auto* arrow = dynamic_cast<const TqmArrow*>(CanvasObjectAt(row, index));
    if (!arrow) return -1;
    const TqmArrowPoints& points = arrow->Points();
    // Base picture by position, then an offset by state. For example, the last of three points
    // with a head at its end, while selected, gives LastPointWithHead + SelectedPointOffset. A
    // single point counts as the first.
    int base = SchemeTreeImages::MiddlePoint;
    if (point == 0)
        base = points.HeadAtStart() ? SchemeTreeImages::FirstPointWithHead
                                    : SchemeTreeImages::FirstPoint;
    else if (point == points.Count() - 1)
        base =
            points.HeadAtEnd() ? SchemeTreeImages::LastPointWithHead : SchemeTreeImages::LastPoint;
    int offset = SchemeTreeImages::OtherOffset;
    if (points.SelectedPoint() && points.SelectedPoint()->Index() == point)
        offset = SchemeTreeImages::SelectedPointOffset;
    else if (CRScheme_->Selected() == arrow)
        offset = SchemeTreeImages::SelectedObjectOffset;
    else if (!CRScheme_->Selected() || points.LineColor() == clLime)
        offset = SchemeTreeImages::UnselectedLimeOffset;
    return base + offset;
}

void TSchemeForm::PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node, int,
                            bool focused) const {
    const TProject& project = Project();
    const QFont& font = vtScheme_->font();
    // Row and object cells are framed and point cells filled; the focused node at any level is
    // drawn as selected.
    const QRect cell = CellPainters::WidenForOutline(rect, true, false);
    // Rows and objects are framed and points filled; the focused node of any level is drawn
    // selected, so that the tree shows where the canvas selection is.
    if (focused)
        CellPainters::SelectedCell(painter, cell, kSelectedPointColour);
    else if (node.size() <= 2)
        CellPainters::FramedCell(painter, cell, kBorderColour);
    else
        CellPainters::PlainCell(painter, cell, kPointColour);
    if (node.size() == 1) {
        CellPainters::CentredText(painter, font, project.Directions().RowName(node[0]), cell);
        const TTrend* signal = project.Directions().SignalByRow(node[0]);
        // A row whose signal exists also shows that signal's kind as a picture on the right.
        if (signal)
            CellPainters::RightImage(painter, TImageList::ForName(TImageListId::ilTrends),
                                     TrendsImages::KindFirst + signal->Kind(), cell, 0);
    } else if (node.size() == 2) {
        // The number is centred in what the picture leaves, so a long one never runs under it.
        const TImageList& images = TImageList::ForName(TImageListId::TrendImages);
        const QRect text = cell.adjusted(0, 0, -images.ImageSize().width(), 0);
        // Object numbers are one-based: index 0 shows as "#1".
        CellPainters::CentredText(painter, font, QStringLiteral("#%1").arg(node[1] + 1), text);
        CellPainters::RightImage(painter, images, ObjectImage(node[0], node[1]), cell, 0);
    } else {
        CellPainters::RightImage(painter, TImageList::ForName(TImageListId::TrendImages),
                                 PointImage(node[0], node[1], node[2]), cell, 0);
    }
}

// --- Pages asking ----------------------------------------------------------------------------

void TSchemeForm::SelectSignalRow(int row) {
    // Rows past the end are ignored; a negative row clears the focus.
    if (row >= Project().Scheme().RowCount()) return;
    if (row < 0) {
        if (!focus_.isEmpty()) FocusPath({});
        return;
    }
    // A row that is already focused keeps any deeper focus inside it.
    if (focus_.value(0, -1) != row) FocusPath({row});
}

void TSchemeForm::ShowPhase(const TPhase* phase) {
    if (!phase) {
        phaseView_.reset();
        ApplyFocus();
        return;
    }
    // OpenRows holds one flag per direction row: whether the phase opens that row's signal.
    TPhaseView view{phase->Number(), {}};
    const TDirectionList& directions = Project().Directions();
    for (int row = 0; row < directions.RowCount(); ++row)
        view.OpenRows.append(phase->IsOpen(directions.SignalByRow(row)));
    phaseView_ = view;
    ApplyFocus();
}

// --- The views -------------------------------------------------------------------------------

void TSchemeForm::ShowForSignal() {
    // With no focus, row is -1, so every trajectory is drawn silver; labels keep their colour.
    const int row = focus_.value(0, -1);
    ++quiet_;
    CRScheme_->BeginUpdate();
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        object->SetVisible(true);
        if (auto* arrow = dynamic_cast<TqmArrow*>(object)) {
            const std::optional<TPlace> place = PlaceOf(object);
            arrow->Points().SetLineColor(place && place->Row == row ? clLime : clSilver);
        }
    }
    CRScheme_->EndUpdate();
    --quiet_;
}

void TSchemeForm::ShowForPhase() {
    ++quiet_;
    CRScheme_->BeginUpdate();
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        const std::optional<TPlace> place = PlaceOf(object);
        // Objects without a place are left as they are.
        if (!place) continue;
        // Rows beyond OpenRows count as closed and their objects are hidden.
        const bool open = phaseView_->OpenRows.value(place->Row, false);
        object->SetVisible(open);
        if (auto* arrow = dynamic_cast<TqmArrow*>(object))
            arrow->Points().SetLineColor(open ? clLime : clSilver);
    }
    CRScheme_->EndUpdate();
    --quiet_;
}

void TSchemeForm::UpdateSidePanel() {
    if (phaseView_) {
        PageControl1_->ShowPhase(phaseView_->Number);
        return;
    }
    if (focus_.isEmpty()) {
        PageControl1_->ShowNone();
        return;
    }
    const TProject& project = Project();
    const int row = focus_[0];
    std::optional<TSchemeObjectValues> object;
    std::optional<TSchemePointValues> point;
    // Values come from the project, not the canvas: the number is one-based and the bounds are
    // given as x, y, width and height. For example, {10,20,50,40} shows as 10, 20, 40, 20.
    if (const TqmSchemeObject* selected = ObjectOf(project, row, focus_.value(1, -1))) {
        const TRect r = selected->GetBounds();
        object =
            TSchemeObjectValues{dynamic_cast<const TqmArrow*>(selected) != nullptr, focus_[1] + 1,
                                QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top)};
    }
    if (const TqmArrowPoint* p = PointOf(project, row, focus_.value(1, -1), focus_.value(2, -1)))
        point = TSchemePointValues{focus_[2] + 1, p->X(), p->Y(), p->Radius()};
    PageControl1_->ShowTrend(project.Directions().RowName(row), object, point);
}

void TSchemeForm::SidePanelChanged(TSchemeSpin spin, int value) {
    // Only a spin of the object or point the tree focuses writes, and only into that.
    if (focus_.size() < 2 || phaseView_) return;
    // Point spins are PointX and every spin after it in the enum.
    const bool ofPoint = spin >= TSchemeSpin::PointX;
    if (ofPoint && focus_.size() < 3) return;
    const int row = focus_[0];
    const int index = focus_[1];
    const int point = focus_.value(2, -1);
    // The object is checked in the current project before the edit; the change checks again in the
    // project it runs on.
    if (!ObjectOf(Project(), row, index)) return;
    const QString label =
        ofPoint ? QStringLiteral("точка траектории") : QStringLiteral("размеры объекта");
    Edit(
        label,
        [=](TProject& p) {
            TqmSchemeObject* object = ObjectOf(p, row, index);
            if (!object) return;
            const TRect r = object->GetBounds();
            const bool trajectory = dynamic_cast<TqmArrow*>(object) != nullptr;
            // Width and height apply to trajectories only; a label keeps its size.
            switch (spin) {
                case TSchemeSpin::CurveX:
                    object->SetBounds(MovedTo(r, value, r.Top));
                    break;
                case TSchemeSpin::CurveY:
                    object->SetBounds(MovedTo(r, r.Left, value));
                    break;
                case TSchemeSpin::Width:
                    if (trajectory) object->SetBounds({r.Left, r.Top, r.Left + value, r.Bottom});
                    break;
                case TSchemeSpin::Height:
                    if (trajectory) object->SetBounds({r.Left, r.Top, r.Right, r.Top + value});
                    break;
                case TSchemeSpin::PointX:
                case TSchemeSpin::PointY:
                    if (TqmArrowPoint* q = PointOf(p, row, index, point))
                        q->SetCoord(spin == TSchemeSpin::PointX ? 0 : 1, value);
                    break;
                case TSchemeSpin::PointR:
                    if (TqmArrowPoint* q = PointOf(p, row, index, point)) q->SetRadius(value);
                    break;
            }
        },
        spinKey_);
    // A value that could not apply (a width given to a line without one) is not kept: the spin
    // shows what the object holds, once its own change has run to its end.
    QMetaObject::invokeMethod(this, &TSchemeForm::UpdateSidePanel, Qt::QueuedConnection);
}

// --- The canvas ------------------------------------------------------------------------------

void TSchemeForm::CRSchemeSelect() {
    // The form's own selection changes pass without moving the tree.
    if (quiet_ > 0) return;
    const TqmSchemeObject* selected = CRScheme_->Selected();
    if (selected && !selected->Link()) return;  // a copy being made joins at its end
    const std::optional<TPlace> place = PlaceOf(selected);
    // A click on empty canvas clears the tree's focus.
    FocusPath(place ? TTreePath{place->Row, place->Index} : TTreePath{});
}

void TSchemeForm::CRSchemeChange() {
    if (quiet_ > 0) return;
    CommitCanvas();
}

int TSchemeForm::CopyRow() const {
    const int rows = Project().Scheme().RowCount();
    // The order is the focused row, then the last focused row if it still exists, then row 0, then
    // -1 when there are no rows. For example, with no focus, lastFocusedRow_ 5 and three rows, the
    // result is 0.
    if (!focus_.isEmpty()) return focus_[0];
    if (lastFocusedRow_ >= 0 && lastFocusedRow_ < rows) return lastFocusedRow_;
    return rows > 0 ? 0 : -1;
}

void TSchemeForm::CommitCanvas() {
    // What the canvas holds now against the places it was made from: shapes to write back,
    // objects gone, and copies made on the canvas, which join the focused row.
    struct TWrite {
        TPlace Place;
        std::shared_ptr<TqmSchemeObject> Shape;
    };
    QList<TWrite> writes;
    QList<TqmSchemeObject*> copies;
    // The TPlace pointers some canvas object still links to; every other place in places_ was
    // deleted on the canvas.
    QSet<const void*> linked;
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        if (const std::optional<TPlace> place = PlaceOf(object)) {
            linked.insert(object->Link());
            writes.append({*place, Snapshot(*object, zoom_)});
        } else {
            copies.append(object);
        }
    }
    QList<TPlace> gone;
    for (const std::unique_ptr<TPlace>& place : places_)
        if (!linked.contains(place.get())) gone.append(*place);
    // Deletions run last to first, by row and then by index, so each deletion leaves the indexes
    // still to delete intact. For example, {1,5} goes before {1,2}.
    std::sort(gone.begin(), gone.end(), [](const TPlace& a, const TPlace& b) {
        return a.Row != b.Row ? a.Row > b.Row : a.Index > b.Index;
    });
    const int copyRow = CopyRow();
    QList<std::shared_ptr<TqmSchemeObject>> shapes;
    for (const TqmSchemeObject* copy : copies) shapes.append(Snapshot(*copy, zoom_));
    // With no row to join, canvas copies are not added; Relink then takes them off the canvas.
    if (copyRow < 0) shapes.clear();

    QList<TPlace> changed;
    bool movedOnly = true;
    for (const TWrite& write : writes) {
        const TqmSchemeObject* before = ObjectOf(Project(), write.Place.Row, write.Place.Index);
        // Every write goes back to the project, but changed lists only those whose shape really
        // differs, for the step's label.
        if (!before || std::string_view(before->ClassName()) != write.Shape->ClassName() ||
            Shape(*before) == Shape(*write.Shape))
            continue;
        changed.append(write.Place);
        movedOnly = movedOnly && MovedOnly(*before, *write.Shape);
    }
    int firstCopy = 0;
    QString label = CanvasChangeLabel(changed, gone, !shapes.isEmpty());
    // When the only change is moves, the step is labelled as a move of the first object changed.
    if (movedOnly && !changed.isEmpty() && shapes.isEmpty() && gone.isEmpty())
        label = QStringLiteral("перемещение: %1").arg(ObjectName(changed.first()));
    // Nudges of one object by the arrow keys, one after another, are one step.
    int mergeKey = TProjectDocument::kNoMerge;
    // Nudges merge only while they hit the same object one after another; any other commit starts
    // over.
    const bool nudge = CRScheme_->Nudging() && changed.size() == 1 && shapes.isEmpty() &&
                       gone.isEmpty();
    if (nudge) {
        const TPlace place = changed.first();
        if (!nudged_ || nudged_->Row != place.Row || nudged_->Index != place.Index)
            nudgeKey_ = document_.NewMergeKey();
        nudged_ = place;
        mergeKey = nudgeKey_;
    } else {
        nudged_.reset();
    }
    // The canvas already shows what the project is about to hold, and its objects are still in
    // the middle of their own handlers: it keeps them and only its links follow the edit.
    ++committing_;
    try {
        Edit(label, [&](TProject& p) {
            for (const TWrite& write : writes)
                if (TqmSchemeObject* target = ObjectOf(p, write.Place.Row, write.Place.Index))
                    WriteBack(*target, *write.Shape);
            for (const TPlace& place : gone) p.Scheme().DeleteObject(place.Row, place.Index);
            if (shapes.isEmpty()) return;
            // Copies are appended after the deletions, so the first one takes the row's count at
            // this point.
            firstCopy = p.Scheme().Group(copyRow).Count();
            for (const std::shared_ptr<TqmSchemeObject>& shape : shapes) {
                std::unique_ptr<TqmSchemeObject> object = shape->ClassType()();
                object->Assign(*shape);
                object->SetCanvas(nullptr);
                object->SetVisible(true);
                p.Scheme().AppendObject(copyRow, std::move(object));
            }
        }, mergeKey);
    } catch (...) {
        --committing_;
        throw;
    }
    --committing_;
    Relink(gone, copies, copyRow, firstCopy);
    // Zoomed, the canvas may hold a place between two stored pixels: once its handlers have
    // returned, it shows the stored shapes again.
    if (zoom_ > 1)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (CRScheme_->Changing()) return;
                RebuildCanvas();
                ApplyFocus();
            },
            Qt::QueuedConnection);

    TTreePath focus;
    // The focus follows the canvas selection, down to its selected point. Without a selection it
    // falls back to the focused row, but only when nothing was deleted.
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected())) {
        focus = {place->Row, place->Index};
        const auto* arrow = dynamic_cast<const TqmArrow*>(CRScheme_->Selected());
        if (arrow && arrow->Points().SelectedPoint())
            focus.append(arrow->Points().SelectedPoint()->Index());
    } else if (!focus_.isEmpty() && gone.isEmpty()) {
        focus = {focus_[0]};
    }
    FocusPath(focus);
}

void TSchemeForm::Relink(const QList<TPlace>& gone, const QList<TqmSchemeObject*>& copies,
                         int copyRow, int firstCopy) {
    QSet<const void*> linked;
    for (int i = 0; i < CRScheme_->Count(); ++i) linked.insert(CRScheme_->Objects(i)->Link());
    // Places no canvas object links to, those deleted, are freed.
    std::erase_if(places_, [&](const std::unique_ptr<TPlace>& place) {
        return !linked.contains(place.get());
    });
    // Each surviving place moves down by the deleted objects before it in its row. For example,
    // with {1,2} and {1,5} gone, {1,6} becomes {1,4} and {1,3} becomes {1,2}.
    for (const std::unique_ptr<TPlace>& place : places_)
        place->Index -= int(std::count_if(gone.begin(), gone.end(), [&](const TPlace& g) {
            return g.Row == place->Row && g.Index < place->Index;
        }));
    for (int k = 0; k < copies.size(); ++k) {
        if (copyRow < 0) {
            CRScheme_->RemoveObject(copies[k]);
            continue;
        }
        // Copies take consecutive places from firstCopy, in the order the canvas holds them.
        places_.push_back(std::make_unique<TPlace>(TPlace{copyRow, firstCopy + k}));
        copies[k]->SetLink(places_.back().get());
    }
}

void TSchemeForm::CRSchemeReOrder() {
    if (quiet_ > 0) return;
    const TqmSchemeObject* selected = CRScheme_->Selected();
    const std::optional<TPlace> place = PlaceOf(selected);
    if (!place) return;
    // A selected object that the canvas moved to index 0 went to the back; in any other case it
    // went to the front.
    MoveWithinRow(*place, CRScheme_->IndexOf(selected) != 0);
}

void TSchemeForm::MoveWithinRow(const TPlace& place, bool toFront) {
    const int last = Project().Scheme().Group(place.Row).Count() - 1;
    // Front is the row's last index and back is index 0.
    const int to = toFront ? last : 0;
    Edit(QStringLiteral("порядок объектов"), [place, to](TProject& p) {
        p.Scheme().MoveObject(place.Row, place.Index, place.Row, to);
    });
    RebuildCanvas();
    FocusPath({place.Row, to});
}

QString TSchemeForm::ObjectName(const TPlace& place) const {
    const TqmSchemeObject* object = ObjectOf(Project(), place.Row, place.Index);
    const QString kind = dynamic_cast<const TqmArrow*>(object) ? QStringLiteral("траектория")
                                                                : QStringLiteral("ярлычок");
    // Row name, kind and one-based number. For example, index 0 of a trajectory gives "<row>,
    // траектория #1".
    return QStringLiteral("%1, %2 #%3")
        .arg(Project().Directions().RowName(place.Row), kind)
        .arg(place.Index + 1);
}

QString TSchemeForm::CanvasChangeLabel(const QList<TPlace>& changed, const QList<TPlace>& gone,
                                       bool copies) const {
    // Copies outrank deletions, and deletions outrank changes.
    if (copies) return QStringLiteral("копия объекта");
    if (gone.size() == 1) return QStringLiteral("удаление: %1").arg(ObjectName(gone.first()));
    if (!gone.isEmpty()) return QStringLiteral("удаление объектов");
    if (changed.size() == 1)
        return QStringLiteral("изменение: %1").arg(ObjectName(changed.first()));
    return QStringLiteral("изменение объектов");
}

void TSchemeForm::CheckRoomForObject() const {
    // The limit counts every object in the scheme. The throw leaves it to Guarded to show the
    // message.
    if (Project().Scheme().ObjectCount() >= TqmCRScheme::kMaxObjects)
        throw Exception(TooManyObjects());
}

void TSchemeForm::ShowTooMany() {
    dialogs_.ShowError(this, EditorTexts::ErrorCaption(), TooManyObjects());
}

QList<TRect> TSchemeForm::TakenPlaces() const {
    QList<TRect> taken;
    for (int i = 0; i < CRScheme_->Count(); ++i)
        taken.append(SchemeGeometry::Scaled(*CRScheme_->Objects(i), 1, zoom_)->GetBounds());
    return taken;
}

TRect TSchemeForm::LabelBounds(const QString& text) const {
    // As the label sizes itself when the canvas draws it at zoom 1.
    const QFontMetrics metrics(canvasFont_);
    // Placed at the origin. For example, an advance of 40 and a height of 13 give {0,0,46,19}.
    return {0, 0, metrics.horizontalAdvance(text) + 6, metrics.height() + 6};
}

void TSchemeForm::DeleteObjectAt(const TPlace& place) {
    if (!ObjectOf(Project(), place.Row, place.Index)) return;
    // The next focus is worked out before the edit changes the count. It is the object that takes
    // this index, else the one before it, else the row; deleting index 2 of 3 focuses {row,1}.
    const int count = Project().Scheme().Group(place.Row).Count();
    TTreePath next = {place.Row};
    if (place.Index + 1 < count)
        next = {place.Row, place.Index};
    else if (place.Index > 0)
        next = {place.Row, place.Index - 1};
    Edit(QStringLiteral("удаление: %1").arg(ObjectName(place)),
         [place](TProject& p) { p.Scheme().DeleteObject(place.Row, place.Index); });
    FocusPath(next);
}

// --- Commands --------------------------------------------------------------------------------

bool TSchemeForm::TrajectoryWithPoint() const {
    const TqmArrow* arrow = SelectedTrajectory();
    // Point commands need this window active and a selected trajectory with a selected point.
    return isActiveWindow() && arrow && arrow->Points().SelectedPoint();
}

bool TSchemeForm::CanvasObjectCommand() const {
    // Object commands also need the keyboard focus on the canvas.
    return isActiveWindow() && focusWidget() == CRScheme_ && CRScheme_->Selected();
}

void TSchemeForm::UpdateActions() {
    actPlusCurve_->setEnabled(!focus_.isEmpty());
    actMinusCurve_->setEnabled(focus_.size() >= 2);
    const bool t = TrajectoryWithPoint();
    const bool c = CanvasObjectCommand();
    const TqmArrow* arrow = SelectedTrajectory();
    // Canvas commands are hidden as well as disabled, so the canvas menu lists only those that
    // apply.
    const auto set = [](QAction* action, bool on) {
        action->setEnabled(on);
        action->setVisible(on);
    };
    set(actInsertPoint_, t);
    set(actDeletePoint_, t && arrow->Points().Count() > 2);
    set(actReverse_, t);
    set(actFlipVertical_, t);
    set(actFlipHorizontal_, t);
    for (QAction* action : {actCurveToFront_, actCurveToEnd_, actDeleteCurve_, actInsertCopy_})
        set(action, c);
    // The Delete dispatcher is live whenever either delete command is.
    deleteKey_->setEnabled(actMinusCurve_->isEnabled() || actDeleteCurve_->isEnabled());
}

void TSchemeForm::PopupSchemePopup() {
    UpdateActions();
    // Each item reads its command's current hint.
    for (QAction* action : popupScheme_->actions()) action->setText(action->toolTip());
}

void TSchemeForm::SchemePopupPopup() {
    // The canvas takes focus first, so CanvasObjectCommand holds while the menu's commands are
    // refreshed.
    CRScheme_->setFocus(Qt::PopupFocusReason);
    UpdateActions();
}

void TSchemeForm::actSchemeEditExecute() {
    // The left edge moves by the editor's width, so the canvas stays where it is on the screen.
    // The minimum width drops from 515 to 238 while the editor is hidden.
    const int w = editorWidth_;
    QRect bounds = geometry();
    if (editorHidden_) {
        bounds.setLeft(bounds.left() - w);
        actSchemeEdit_->setIcon(
            TImageList::ForName(TImageListId::ilScheme).Icon(SchemeImages::HideEditor));
        SetHint(actSchemeEdit_, HideEditorHint());
    } else {
        bounds.setLeft(bounds.left() + w);
        actSchemeEdit_->setIcon(
            TImageList::ForName(TImageListId::ilScheme).Icon(SchemeImages::ShowEditor));
        SetHint(actSchemeEdit_, ShowEditorHint());
    }
    editorHidden_ = !editorHidden_;
    setMinimumSize(kClientWidth - (editorHidden_ ? w : 0), kClientHeight);
    setGeometry(bounds);
    Relayout();
}

void TSchemeForm::actLoadSchemeExecute() {
    TFileDialogSetup setup;
    setup.Title = LoadPlanTitle();
    setup.Filter = PlanFilter();
    // Parented to this window, the dialog opens above it, never beneath.
    const QString fileName = dialogs_.OpenFileName(this, setup);
    // A cancelled dialog leaves the plan as it was.
    if (fileName.isEmpty()) return;
    QImage picture = PlanPicture::ReadFile(fileName);
    // The plan is square: a picture that is not keeps its proportions unless the user would
    // rather have it stretched.
    if (picture.width() != picture.height() &&
        dialogs_.AskYesNo(this, LoadPlanTitle(),
                          QStringLiteral("Рисунок не квадратный. Сохранить его пропорции?\n"
                                         "(\"Нет\" растянет его на весь план.)")))
        picture = PlanPicture::Fitted(picture, TqmImageCanvas::ToQColor(CRScheme_->Color()));
    // The project keeps the picture as encoded bytes, and RebuildCanvas decodes them when they
    // differ from what it shows.
    const QByteArray gif = PlanPicture::Encode(picture);
    Edit(QStringLiteral("план перекрестка"),
         [gif](TProject& p) { p.Scheme().SetPlanPicture(gif); });
}

void TSchemeForm::actClearSchemeExecute() {
    // An empty byte array clears the plan.
    Edit(QStringLiteral("план перекрестка"), [](TProject& p) { p.Scheme().SetPlanPicture({}); });
}

void TSchemeForm::actPlusCurveExecute() {
    if (focus_.isEmpty()) return;
    // The label item shows the label the focused row would get.
    if (QAction* label = CurveItem(SchemeTemplates::kLabelTag))
        label->setIcon(SchemeLabelPicture(Project().Directions().RowName(focus_[0]),
                                          kTemplatePictureSide));
    // The template menu opens under the focused widget of this window, or under the button strip
    // when focus is elsewhere.
    QWidget* below = focusWidget() && focusWidget()->window() == this
                         ? focusWidget()
                         : static_cast<QWidget*>(buttonStrip_);
    popupCurves_->popup(below->mapToGlobal(QPoint(0, below->height())));
}

void TSchemeForm::actMinusCurveExecute() {
    if (focus_.size() < 2) return;
    // This deletes the tree's focused object, while actDeleteCurveExecute deletes the canvas
    // selection.
    DeleteObjectAt({focus_[0], focus_[1]});
}

void TSchemeForm::actHideSchemeExecute() {
    hide();
}

void TSchemeForm::actInsertPointExecute() {
    // The point and shape commands change the canvas copy, not the project.
    if (TrajectoryWithPoint()) SelectedTrajectory()->InsertPointNearSelection();
}

void TSchemeForm::actDeletePointExecute() {
    // The point count is checked again here, as in UpdateActions: a trajectory keeps at least two
    // points.
    if (TrajectoryWithPoint() && SelectedTrajectory()->Points().Count() > 2)
        SelectedTrajectory()->DeleteSelectedPoint();
}

void TSchemeForm::actReverseExecute() {
    if (TrajectoryWithPoint()) SelectedTrajectory()->Reverse();
}

void TSchemeForm::actFlipVerticalExecute() {
    if (TrajectoryWithPoint()) SelectedTrajectory()->FlipVertical();
}

void TSchemeForm::actFlipHorizontalExecute() {
    if (TrajectoryWithPoint()) SelectedTrajectory()->FlipHorizontal();
}

void TSchemeForm::actCurveToFrontExecute() {
    if (!CanvasObjectCommand()) return;
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected()))
        MoveWithinRow(*place, true);
}

void TSchemeForm::actCurveToEndExecute() {
    if (!CanvasObjectCommand()) return;
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected()))
        MoveWithinRow(*place, false);
}

void TSchemeForm::actDeleteCurveExecute() {
    if (!CanvasObjectCommand()) return;
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected())) DeleteObjectAt(*place);
}

void TSchemeForm::actInsertCopyExecute() {
    if (!CanvasObjectCommand()) return;
    const TqmSchemeObject* selected = CRScheme_->Selected();
    const std::optional<TPlace> place = PlaceOf(selected);
    if (!place) return;
    CheckRoomForObject();
    // The copy is filed at once under the row of its original, beside it, so no object ever
    // waits outside the tree or hides under another.
    const TqmSchemeObject* original = ObjectOf(Project(), place->Row, place->Index);
    if (!original) return;
    // The copy's offset is chosen against the plan area from the original's bounds in the project.
    const QPoint step = TqmCRScheme::CopyOffset(
        original->GetBounds(), {TqmCRScheme::kCopyOffset, TqmCRScheme::kCopyOffset},
        SchemeGeometry::PlanArea());
    int index = -1;
    Edit(QStringLiteral("копия: %1").arg(ObjectName(*place)), [&](TProject& p) {
        TqmSchemeObject* copy = p.Scheme().CopyObject(place->Row, place->Index);
        copy->MoveBy(step.x(), step.y());
        // The copy's index is taken as the row's last after the copy is made.
        index = p.Scheme().Group(place->Row).Count() - 1;
    });
    FocusPath({place->Row, index});
    CRScheme_->setFocus();
}

void TSchemeForm::DeleteKeyExecute() {
    // Enabled states are refreshed first, because focus may have moved since they were last set.
    UpdateActions();
    if (actMinusCurve_->isEnabled()) {
        actMinusCurveExecute();
    } else if (actDeleteCurve_->isEnabled()) {
        actDeleteCurveExecute();
    } else if (QWidget* target = focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
}

void TSchemeForm::N5Click(int tag) {
    if (focus_.isEmpty()) return;
    CheckRoomForObject();
    const int row = focus_[0];
    // Free places are measured from the canvas before the edit adds the template.
    const QList<TRect> taken = TakenPlaces();
    int index = -1;
    Edit(QStringLiteral("новая траектория"), [&](TProject& p) {
        TqmArrow* arrow = p.Scheme().InsertTemplate(row, tag);
        // The template is moved off the places the canvas objects take.
        const QPoint offset = SchemeGeometry::FreePlaceOffset(arrow->GetBounds(), taken);
        arrow->MoveBy(offset.x(), offset.y());
        index = p.Scheme().Group(row).Count() - 1;
    });
    FocusPath({row, index});
    CRScheme_->setFocus();
}

void TSchemeForm::N24Click() {
    if (focus_.isEmpty()) return;
    CheckRoomForObject();
    const int row = focus_[0];
    const TRect bounds = LabelBounds(Project().Directions().RowName(row));
    const QPoint offset = SchemeGeometry::FreePlaceOffset(bounds, TakenPlaces());
    Edit(QStringLiteral("ярлычок"), [&](TProject& p) {
        p.Scheme().InsertLabel(row)->SetBounds(bounds.Offset(offset.x(), offset.y()));
    });
    // The new label is focused at index 0 of its row.
    FocusPath({row, 0});
    CRScheme_->setFocus();
}

// --- Drag and drop ---------------------------------------------------------------------------

bool TSchemeForm::vtSchemeDragOver(const TTreePath& target, TDropMode mode) const {
    // Only trajectories move; they go between trajectories or onto a row.
    if (focus_.size() != 2 || target.isEmpty() || target == focus_) return false;
    if (!dynamic_cast<const TqmArrow*>(ObjectOf(Project(), focus_[0], focus_[1]))) return false;
    // Onto a row only; above or below a trajectory only.
    if (target.size() == 1) return mode == TDropMode::Onto;
    if (target.size() == 2)
        return mode != TDropMode::Onto &&
               dynamic_cast<const TqmArrow*>(ObjectOf(Project(), target[0], target[1]));
    return false;
}

void TSchemeForm::vtSchemeDragDrop(const TTreePath& target, TDropMode mode) {
    if (!vtSchemeDragOver(target, mode)) return;
    const TPlace from{focus_[0], focus_[1]};
    const int toRow = target[0];
    int to = 0;
    if (target.size() == 1) {
        to = Project().Scheme().Group(toRow).Count();
        // Onto its own row, the trajectory goes to the last index, since its removal shortens the
        // row by one.
        if (toRow == from.Row) --to;
    } else {
        to = target[1] + (mode == TDropMode::Below ? 1 : 0);
        // Within the same row, a later target shifts down for the removal. For example, dropping
        // index 1 below index 3 gives 4 − 1 = 3.
        if (toRow == from.Row && from.Index < to) --to;
    }
    Edit(QStringLiteral("перенос траектории"), [from, toRow, to](TProject& p) {
        p.Scheme().MoveObject(from.Row, from.Index, toRow, to);
    });
    FocusPath({toRow, to});
}

// --- Window events ---------------------------------------------------------------------------

void TSchemeForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void TSchemeForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownBefore_) return;
    shownBefore_ = true;
    // The first show is whole on the screen and centred on it.
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    // The first size fits the screen's free area less the frame, and never goes below the minimum.
    const QSize fitting = size().boundedTo(available.size() - frame).expandedTo(minimumSize());
    if (fitting != size()) resize(fitting);
    const QSize outer = fitting + frame;
    move(available.left() + (available.width() - outer.width()) / 2,
         available.top() + (available.height() - outer.height()) / 2);
}

void TSchemeForm::hideEvent(QHideEvent* event) {
    // The size is saved as if the editor were shown, whichever way the window was closed.
    if (sizes_) sizes_->SetSize(kWindowName, SizeWithEditor());
    QWidget::hideEvent(event);
}

void TSchemeForm::changeEvent(QEvent* event) {
    // Point and object commands need this window active, so activation changes refresh them.
    if (event->type() == QEvent::ActivationChange) UpdateActions();
    QWidget::changeEvent(event);
}

void TSchemeForm::contextMenuEvent(QContextMenuEvent* event) {
    // Commands and hints are refreshed before the window menu opens.
    PopupSchemePopup();
    popupScheme_->popup(event->globalPos());
}
