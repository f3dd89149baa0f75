/*
 * Hosts the scheme window, with a tree and side panel on the left, the canvas CRScheme in the
 * middle and a command strip with a zoom button on the right. The project is the source of truth.
 * Each document change rebuilds the canvas as zoom-scaled copies of the scheme objects, and each
 * copy is linked to a TPlace (row, index) owned by places_. Canvas callbacks use those links to
 * map objects back to the project, and commit through Edit. Every handler runs inside Guarded,
 * which shows errors and then rebuilds the canvas from the project. Zoom is a whole factor:
 * Relayout fits it to the window, and ChooseZoom resizes the window for a requested factor.
 */
#include "editor/scheme/SchemeForm.h"

#include "controls/CellPainters.h"
#include "controls/DrawnIcon.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "controls/WindowPlacement.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/UserDialogs.h"
#include "editor/common/WindowSizeStore.h"
#include "editor/document/ProjectDocument.h"
#include "editor/scheme/PhaseSchemePrint.h"
#include "editor/scheme/SchemeFormParts.h"
#include "editor/scheme/SchemeGeometry.h"
#include "editor/scheme/SchemeScaleTool.h"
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
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace qm;
using namespace SchemeFormParts;

namespace {

const QString kWindowName = QStringLiteral("SchemeForm");

}  // namespace

TSchemeForm::TSchemeForm(TProjectDocument& document, TUserDialogs& dialogs, TWindowSizeStore* sizes,
                         QWidget* parent)
    // Owned by the main window, it stays above that window without staying above every
    // window: the questions, help and dialogs the program opens later come above it.
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document),
      dialogs_(dialogs),
      sizes_(sizes) {
    setObjectName(QStringLiteral("SchemeForm"));
    setWindowTitle(QStringLiteral("Схема движения"));
    // Closing hides the window; the main window shows it again.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Actions come first because the strip buttons and menus take them. Widgets come before menus
    // because the scale tool in CreateMenus needs CRScheme_.
    CreateActions();
    CreateWidgets();
    CreateMenus();
    editorWidth_ = editorPanel_->width();
    setMinimumSize(kClientWidth, kClientHeight);
    // With no size store, or no kept size, the window opens at the default client size. A kept
    // size is never smaller than the minimum.
    const QSize kept = sizes_ ? sizes_->Size(kWindowName) : QSize();
    resize(kept.isValid() ? kept.expandedTo(minimumSize()) : QSize(kClientWidth, kClientHeight));
    Relayout();
    connect(&document_, &TProjectDocument::Changed, this, &TSchemeForm::DocumentChanged);
    // Any focus change in the application re-evaluates which commands are enabled.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActions(); });
    // The first fill runs as a change of the whole document.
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
    addAction(action);
    // Every command runs inside Guarded and then updates the enabled states, even after it failed.
    connect(action, &QAction::triggered, this, [this, execute] {
        Guarded([this, execute] { (this->*execute)(); });
        UpdateActions();
    });
    return action;
}

void TSchemeForm::CreateActions() {
    // Only the six strip commands get icons, all from the scheme image list.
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
    // canvasActions_ keeps the nine canvas commands together.
    canvasActions_ = {actInsertPoint_, actDeletePoint_,  actCurveToFront_,
                      actCurveToEnd_,  actDeleteCurve_,  actInsertCopy_,
                      actReverse_,     actFlipVertical_, actFlipHorizontal_};

    // Two commands share Delete and Qt runs neither of two enabled actions with one key: both
    // show the key in their menus, and one dispatcher takes it in their order.
    for (QAction* action : {actMinusCurve_, actDeleteCurve_})
        action->setShortcutContext(Qt::WidgetShortcut);
    // deleteKey_ has no text; in the shown code it is only a window-wide Delete shortcut and sits
    // in no menu.
    deleteKey_ = NewAction("deleteKey", QString(), QKeySequence(Qt::Key_Delete),
                           &TSchemeForm::DeleteKeyExecute);
}

void TSchemeForm::CreateWidgets() {
    editorPanel_ = new QWidget(this);
    editorPanel_->setObjectName(QStringLiteral("pnEditor"));
    editorPanel_->setGeometry(0, 0, kEditorWidth, kClientHeight);
    vtScheme_ = new TSchemeTree(*this, {QStringLiteral("№")}, editorPanel_);
    vtScheme_->setObjectName(QStringLiteral("vtScheme"));
    vtScheme_->setIndentation(kIndentation);
    vtScheme_->SetRowHeight(kNodeHeight);
    vtScheme_->SetColumnWidths({kColumnWidth});
    vtScheme_->header()->setStretchLastSection(false);
    vtScheme_->header()->setFixedHeight(kNodeHeight);
    vtScheme_->setIconSize(QSize(16, kNodeHeight - 3));
    // vtSchemeDragOver decides whether a drop is allowed. vtSchemeDragDrop applies the drop inside
    // Guarded.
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
    // Each time a spin is entered, it gets a fresh merge key in spinKey_ for the changes that
    // follow.
    connect(PageControl1_, &TSchemeSidePanel::SpinEntered, this,
            [this] { spinKey_ = document_.NewMergeKey(); });
    connect(
        PageControl1_, &TSchemeSidePanel::SpinChanged, this,
        [this](TSchemeSpin spin, int value) { Guarded([&] { SidePanelChanged(spin, value); }); });

    canvasPanel_ = new QWidget(this);
    canvasPanel_->setObjectName(QStringLiteral("pnScheme"));
    CRScheme_ = new TqmCRScheme(canvasPanel_);
    CRScheme_->setObjectName(QStringLiteral("CRScheme"));
    // The canvas is centred in its panel, so a 500 panel with a 480 canvas leaves 10 on each side.
    CRScheme_->setGeometry((kCanvasPanelSide - kCanvasSide) / 2,
                           (kCanvasPanelSide - kCanvasSide) / 2, kCanvasSide, kCanvasSide);
    // The unzoomed font is kept, so ApplyZoom always scales from it and never from an already
    // scaled font.
    canvasFont_ = CRScheme_->font();
    CRScheme_->SetEditable(true);
    CRScheme_->SetCaption(QStringLiteral("[Нет схемы]"));
    CRScheme_->setContextMenuPolicy(Qt::CustomContextMenu);
    CRScheme_->OnSelect = [this](TqmSender) { Guarded([this] { CRSchemeSelect(); }); };
    CRScheme_->OnChange = [this](TqmSender) { Guarded([this] { CRSchemeChange(); }); };
    CRScheme_->OnReOrder = [this](TqmSender) { Guarded([this] { CRSchemeReOrder(); }); };
    // Told once the canvas's own handler has returned: no message box inside a mouse gesture.
    CRScheme_->OnTooMany = [this](TqmSender) {
        QMetaObject::invokeMethod(this, &TSchemeForm::ShowTooMany, Qt::QueuedConnection);
    };
    // Each wheel notch moves the zoom by one step; ChooseZoom clamps the result.
    CRScheme_->OnZoomWheel = [this](int notches) { ChooseZoom(zoom_ + notches); };
    connect(CRScheme_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The canvas menu is prepared before it opens at the click.
        SchemePopupPopup();
        schemePopup_->popup(CRScheme_->mapToGlobal(at));
    });

    buttonStrip_ = new QWidget(this);
    buttonStrip_->setObjectName(QStringLiteral("pnButtons"));
    buttonStrip_->resize(kButtonSide, kButtonSide * kButtonCount);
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
    // One item per factor from kMinZoom to kMaxZoom inclusive.
    for (int zoom = SchemeGeometry::kMinZoom; zoom <= SchemeGeometry::kMaxZoom; ++zoom) {
        QAction* item = zoomMenu->addAction(QStringLiteral("×%1").arg(zoom));
        connect(item, &QAction::triggered, this, [this, zoom] { ChooseZoom(zoom); });
    }
    zoomButton_->setMenu(zoomMenu);
    // The strip's final height is the six command buttons plus the zoom button.
    buttonStrip_->resize(kButtonSide, top + kZoomButtonHeight);
}

void TSchemeForm::CreateMenus() {
    popupScheme_ = new QMenu(this);
    popupScheme_->setObjectName(QStringLiteral("PopupScheme"));
    TMenuStyle::Apply(popupScheme_, &TImageList::ForName(TImageListId::ilScheme));
    popupScheme_->addActions({actSchemeEdit_, actLoadScheme_, actClearScheme_, actPlusCurve_,
                              actMinusCurve_, actHideScheme_});
    popupScheme_->addSeparator();
    // The print helper's QObject parent is this window. It reads the project through the lambda,
    // so it always sees the current one.
    popupScheme_->addAction((new TPhaseSchemePrint(*this, [this]() -> const TProject& {
                                return Project();
                            }))->PrintAction());
    // The scale tool reads the zoom through a lambda, so it sees the current factor.
    auto* scaleTool = new TSchemeScaleTool(
        *CRScheme_, [this] { return zoom_; }, document_, dialogs_);
    popupScheme_->addAction(scaleTool->Action());
    // PopupSchemePopup prepares the window menu each time it is about to open.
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
    // Templates are grouped under four submenus in this order, and a template outside these groups
    // gets no item.
    for (TTemplateGroup group : {TTemplateGroup::Straight, TTemplateGroup::Right,
                                 TTemplateGroup::Left, TTemplateGroup::Pedestrians}) {
        QMenu* submenu = popupCurves_->addMenu(SchemeTemplates::GroupCaption(group));
        for (const SchemeTemplates::TTrajectoryTemplate& shape : SchemeTemplates::Trajectories()) {
            if (shape.Group != group) continue;
            QAction* item = submenu->addAction(QString());
            item->setIcon(DrawnIcon(
                [tag = shape.Tag] { return SchemeTemplatePicture(tag, kTemplatePictureSide); }));
            // The tag in data() lets CurveItem find an item again.
            item->setData(shape.Tag);
            const int tag = shape.Tag;
            connect(item, &QAction::triggered, this, [this, tag] {
                Guarded([this, tag] { N5Click(tag); });
                UpdateActions();
            });
            curveItems_.append(item);
        }
    }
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

// A linear search over the template items and the label item that returns null when no item
// carries the tag.
QAction* TSchemeForm::CurveItem(int tag) const {
    for (QAction* item : curveItems_)
        if (item->data().toInt() == tag) return item;
    return nullptr;
}

void TSchemeForm::Relayout() {
    // With the editor hidden, the canvas panel starts at x = 0.
    const int left = editorHidden_ ? 0 : editorWidth_;
    const int h = height();
    editorPanel_->setVisible(!editorHidden_);
    // The tree takes what the side panel leaves.
    editorPanel_->setGeometry(0, 0, editorWidth_, h);
    vtScheme_->setGeometry(0, 0, editorWidth_, h - kSidePanelHeight);
    PageControl1_->setGeometry(0, h - kSidePanelHeight, editorWidth_, kSidePanelHeight);
    // The canvas area is at least kCanvasPanelSide wide. Width 900, editor 250 and buttons 30 give
    // 620.
    const QSize area(std::max(width() - left - kButtonSide, kCanvasPanelSide), h);
    canvasPanel_->setGeometry(left, 0, area.width(), area.height());
    buttonStrip_->move(left + area.width(), 0);
    // FitZoom chooses the factor for this area, and the canvas is kCanvasSide times that factor,
    // centred.
    const int zoom = SchemeGeometry::FitZoom(area);
    const int side = kCanvasSide * zoom;
    CRScheme_->setGeometry((area.width() - side) / 2, (area.height() - side) / 2, side, side);
    ApplyZoom(zoom);
    // The focused node is scrolled into view only while the tree is visible.
    if (vtScheme_->isVisible()) vtScheme_->scrollTo(vtScheme_->Model().IndexOf(focus_));
}

void TSchemeForm::ApplyZoom(int zoom) {
    // The factor's text is refreshed on every layout. The font, key step and canvas copies change
    // only when the factor differs, since the copies are scaled by zoom_.
    zoomButton_->setText(QStringLiteral("×%1").arg(zoom));
    if (zoom == zoom_) return;
    zoom_ = zoom;
    CRScheme_->SetKeyStep(zoom);
    // Labels keep their size against the plan.
    QFont font = canvasFont_;
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * zoom);
    else
        font.setPointSizeF(font.pointSizeF() * zoom);
    CRScheme_->setFont(font);
    Guarded([this] {
        RebuildCanvas();
        ApplyFocus();
    });
}

void TSchemeForm::ChooseZoom(int zoom) {
    // The window is sized for the factor, within the screen's free area minus the frame. Relayout
    // then refits, so on a small screen the factor can end up lower than asked.
    zoom = std::clamp(zoom, SchemeGeometry::kMinZoom, SchemeGeometry::kMaxZoom);
    const int left = editorHidden_ ? 0 : editorWidth_;
    const int panel = kCanvasSide * zoom + SchemeGeometry::kCanvasFrame;
    QSize wanted(left + panel + kButtonSide, std::max(panel, kClientHeight));
    if (const QScreen* screen = this->screen()) {
        const QSize frame = frameGeometry().size() - size();
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    resize(wanted.expandedTo(minimumSize()));
    Relayout();
    if (const QScreen* screen = this->screen()) {
        // Grown past the screen's edge, the window moves back onto it.
        const QRect available = screen->availableGeometry();
        QRect frame = frameGeometry();
        // Right and bottom are pulled back first and left and top last, so a window larger than
        // the screen keeps its top-left corner visible.
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
        if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
    }
}

// A hidden editor's width is added back, so the stored size always includes the editor.
QSize TSchemeForm::SizeWithEditor() const {
    return editorHidden_ ? size() + QSize(editorWidth_, 0) : size();
}

void TSchemeForm::SetHint(QAction* action, const QString& hint) {
    action->setText(hint);
    action->setToolTip(hint);
}

// --- Guards and edits ------------------------------------------------------------------------

void TSchemeForm::Guarded(const std::function<void()>& handler) {
    // Exception shows its Message and std::exception shows what(); any other exception passes
    // through. After an error the canvas is rebuilt and refocused from a queued call.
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
    // Returns whatever the document's Edit returns.
    return document_.Edit(label, change, mergeKey);
}

// --- Following the document ------------------------------------------------------------------

void TSchemeForm::DocumentChanged(const TDocumentChange&) {
    // A phase view of other signal rows would show the wrong objects.
    if (phaseView_ && phaseView_->OpenRows.size() != Project().Scheme().RowCount())
        phaseView_.reset();
    // While committing_ is nonzero the canvas made this change itself, so it is not rebuilt.
    if (committing_ == 0) RebuildCanvas();
    {
        // The tree refreshes with signals blocked, so its focus changes do not reach the handlers
        // during the refresh.
        const QSignalBlocker quiet(vtScheme_);
        vtScheme_->Refresh();
    }
    // A commit of the canvas sets the focus itself, once the canvas's links follow the project.
    if (committing_ == 0) vtSchemeFocusChanged(vtScheme_->FocusedPath());
}

void TSchemeForm::RebuildCanvas() {
    // A gesture still running would go on with whatever object now stands in its place.
    CRScheme_->CancelGesture();
    // quiet_ counts rebuilds in progress. On an exception, both it and the canvas's update bracket
    // are undone before the exception is rethrown.
    ++quiet_;
    CRScheme_->BeginUpdate();
    try {
        // Selection is cleared before the objects go, then the places their links point to are
        // freed.
        CRScheme_->Select(nullptr);
        while (CRScheme_->Count() > 0) CRScheme_->RemoveObject(CRScheme_->Objects(0));
        places_.clear();
        const TScheme& scheme = Project().Scheme();
        for (int row = 0; row < scheme.RowCount(); ++row) {
            const TSchemeGroup& group = scheme.Group(row);
            for (int index = 0; index < group.Count(); ++index) {
                const TqmSchemeObject* source = group.Items(index);
                TqmSchemeObject* copy = CRScheme_->AddObject(source->ClassType());
                // Each copy is the project object scaled by the current zoom. The copy's link is
                // its TPlace, whose address stays fixed in its unique_ptr while places_ grows.
                copy->Assign(*SchemeGeometry::Scaled(*source, zoom_, 1));
                copy->SetSelected(false);
                places_.push_back(std::make_unique<TPlace>(TPlace{row, index}));
                copy->SetLink(places_.back().get());
            }
        }
        // The plan picture is decoded again only when it differs from the one shown.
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

// A linear search by link that returns null when no copy stands for that row and index.
TqmSchemeObject* TSchemeForm::CanvasObjectAt(int row, int index) const {
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        const auto* place = static_cast<const TPlace*>(object->Link());
        if (place && place->Row == row && place->Index == index) return object;
    }
    return nullptr;
}

// Returns a copy of the object's place, or nothing for a null object or an unlinked one.
std::optional<TSchemeForm::TPlace> TSchemeForm::PlaceOf(const TqmSchemeObject* object) const {
    if (!object || !object->Link()) return std::nullopt;
    return *static_cast<const TPlace*>(object->Link());
}

TqmArrow* TSchemeForm::SelectedTrajectory() const {
    // Returns null when nothing is selected or the selection is not an arrow.
    return dynamic_cast<TqmArrow*>(CRScheme_->Selected());
}

// --- Window events ---------------------------------------------------------------------------

void TSchemeForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void TSchemeForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show places the window; later shows keep where it was.
    if (shownBefore_) return;
    shownBefore_ = true;
    // The first show is whole on the screen, centred on the main window that owns it (on the
    // screen when alone).
    WindowPlacement::PlaceWithin(this, parentWidget());
}

void TSchemeForm::hideEvent(QHideEvent* event) {
    // The size is stored on each hide, including the width of a hidden editor.
    if (sizes_) sizes_->SetSize(kWindowName, SizeWithEditor());
    QWidget::hideEvent(event);
}

void TSchemeForm::changeEvent(QEvent* event) {
    // Gaining or losing activation re-evaluates the enabled commands.
    if (event->type() == QEvent::ActivationChange) UpdateActions();
    QWidget::changeEvent(event);
}

void TSchemeForm::contextMenuEvent(QContextMenuEvent* event) {
    // The window menu is prepared before it opens at the click.
    PopupSchemePopup();
    popupScheme_->popup(event->globalPos());
}
