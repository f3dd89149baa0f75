#include "controls/CellEditorHost.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "controls/Colours.h"
#include "controls/qmEditBox.h"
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

}  // namespace

TCellEditorHost::TCellEditorHost(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &TCellEditorHost::FocusChanged);
}

TCellEditorHost::~TCellEditorHost() {
    CloseCellEditor();
}

void TCellEditorHost::Open(QWidget* editor, const QRect& cell, int key,
                           std::function<void()> commit) {
    QPointer<QWidget> previous = editor_;
    editor_ = editor;
    key_ = key;
    commit_ = std::move(commit);
    editor->setGeometry(cell.adjusted(1, 1, -1, -1));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    if (previous) {
        previous->hide();
        previous->deleteLater();
    }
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
    spin->SetPosition(settings.position);
    spin->SetSuffix(settings.suffix);
    Open(spin, cell, key);
    return spin;
}

TqmEditBox* TCellEditorHost::OpenText(QWidget* parent, const QRect& cell, const QString& text,
                                      int key) {
    auto* box = new TqmEditBox(parent);
    box->SetAutoSelect(true);
    box->SetBorderStyle(TqmBorderStyle::bsSingle);
    box->SetBorderColor(kHighlightColour);
    box->SetText(text);
    Open(box, cell, key);
    return box;
}

// The editor may be closed from inside one of its own handlers, so it goes later.
void TCellEditorHost::CloseCellEditor() {
    if (!editor_) return;
    // While it commits, the editor is still the open one, so its last write goes through.
    if (const std::function<void()> commit = std::exchange(commit_, {})) commit();
    QWidget* editor = editor_;
    editor_ = nullptr;
    key_ = 0;
    if (!editor) return;
    editor->hide();
    editor->deleteLater();
}

void TCellEditorHost::FocusChanged(QWidget* old, QWidget* now) {
    if (Holds(editor_, old) && !Holds(editor_, now) && MovedWithinWindow(editor_, now))
        CloseCellEditor();
}
