#include "controls/CellEditorHost.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWidget>
#include <utility>

#include "controls/Colours.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntEdit.h"
#include "controls/qmIntSpin.h"

namespace {

bool Holds(const QWidget* editor, const QWidget* widget) {
    return editor && widget && (widget == editor || editor->isAncestorOf(widget));
}

// The focus went to another control of the editor's window, not to another window, a pop-up
// menu or away from the program.
bool MovedWithinWindow(const QWidget* editor, const QWidget* now) {
    return now && now->window() == editor->window();
}

// A narrow cell (45 px in the phase grids) cannot show "255 с" beside the spin's buttons: the
// editor then reaches over its right neighbour, or its left one at the parent's right edge.
QRect WidenedToShowAll(const TqmIntSpin& spin, const QRect& cell, int parentWidth) {
    const int needed = spin.WidthToShowAll(cell.height() - 2) + 2;
    if (cell.width() >= needed) return cell;
    QRect widened(cell.topLeft(), QSize(needed, cell.height()));
    if (widened.right() >= parentWidth) widened.moveRight(qMax(parentWidth - 1, needed - 1));
    return widened;
}

bool IsTab(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

}  // namespace

TCellEditorHost::TCellEditorHost(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &TCellEditorHost::FocusChanged);
}

TCellEditorHost::~TCellEditorHost() {
    CloseCellEditor();
}

QWidget* TCellEditorHost::Owner(const QWidget* editor) {
    for (QWidget* w = editor->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return editor->parentWidget();
}

void TCellEditorHost::Open(QWidget* editor, const QRect& cell, int key, THooks hooks) {
    QPointer<QWidget> previous = editor_;
    editor_ = editor;
    key_ = key;
    hooks_ = std::move(hooks);
    editor->setGeometry(cell.adjusted(1, 1, -1, -1));
    editor->installEventFilter(this);
    for (QWidget* child : editor->findChildren<QWidget*>()) child->installEventFilter(this);
    WatchOwnerScrolling(editor);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    if (previous) {
        previous->hide();
        previous->deleteLater();
    }
}

// A scrolled grid or tree moves its cells away from the editor, which would go on editing a
// cell it no longer covers: it takes what was typed and closes instead.
void TCellEditorHost::WatchOwnerScrolling(QWidget* editor) {
    auto* area = qobject_cast<QAbstractScrollArea*>(Owner(editor));
    if (!area) return;
    const QPointer<QWidget> watched = editor;
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, editor, [this, watched] {
            if (watched && watched == editor_) CloseCellEditor();
        });
}

TqmIntSpin* TCellEditorHost::OpenSpin(QWidget* parent, const QRect& cell,
                                      const TSpinSettings& settings, int key) {
    auto* spin = new TqmIntSpin(parent);
    spin->SetCtrl3D(false);
    spin->SetBorderStyle(TqmBorderStyle::bsSingle);
    spin->SetButtonColor(kSpinButtonColour);
    spin->SetBorderColor(kHighlightColour);
    spin->SetCursor(Qt::SplitVCursor);
    spin->SetMax(settings.max);
    spin->SetMin(settings.min);
    spin->SetIncrement(settings.increment);
    spin->ShowStored(settings.position);
    spin->SetSuffix(settings.suffix);
    Open(spin, WidenedToShowAll(*spin, cell, parent->width()), key,
         {[spin] { spin->Edit()->TakeText(); }, {}});
    return spin;
}

TqmEditBox* TCellEditorHost::OpenText(QWidget* parent, const QRect& cell, const QString& text,
                                      int key) {
    auto* box = new TqmEditBox(parent);
    box->SetAutoSelect(true);
    box->SetBorderStyle(TqmBorderStyle::bsSingle);
    box->SetBorderColor(kHighlightColour);
    box->SetText(text);
    // Every keystroke is written at once, so dropping the typing writes the old text back.
    Open(box, cell, key, {{}, [box, text] { box->SetText(text); }});
    return box;
}

void TCellEditorHost::CloseCellEditor() {
    Close(true);
}

void TCellEditorHost::DropCellEditor() {
    hooks_ = {};
    Close(false);
}

void TCellEditorHost::TakeTypedValues() {
    CloseCellEditor();
    if (auto* field = qobject_cast<TqmIntEdit*>(QApplication::focusWidget())) field->TakeText();
}

// The editor may be closed from inside one of its own handlers, so it goes later.
void TCellEditorHost::Close(bool commit) {
    if (!editor_) return;
    // While it commits or reverts, the editor is still the open one, so its last write goes
    // through.
    const THooks hooks = std::exchange(hooks_, {});
    if (commit && hooks.commit) hooks.commit();
    if (!commit && hooks.revert) hooks.revert();
    QWidget* editor = editor_;
    editor_ = nullptr;
    key_ = 0;
    if (!editor) return;
    // The grid or tree keeps the keyboard once its editor goes.
    if (Holds(editor, QApplication::focusWidget()))
        if (QWidget* owner = Owner(editor)) owner->setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->deleteLater();
}

bool TCellEditorHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !editor_ ||
        !Holds(editor_, qobject_cast<QWidget*>(watched)))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        Close(false);
        return true;
    }
    if (IsTab(key) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget* owner = Owner(editor_);
        CloseCellEditor();
        if (owner) {
            QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(owner, &tab);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TCellEditorHost::FocusChanged(QWidget* old, QWidget* now) {
    if (Holds(editor_, old) && !Holds(editor_, now) && MovedWithinWindow(editor_, now))
        CloseCellEditor();
}
