/*
 * Opens in-place spin and text editors over grid cells and turns each value they report into a
 * named document edit. Each editor is opened under a fresh merge key, and every edit it makes
 * carries that key. A change that arrives after the host no longer has that key open is dropped.
 * Guarded runs a handler and shows any Exception it throws as an error dialog, with the page's
 * parent widget as owner.
 */
#include "editor/CellEdits.h"

#include "controls/qmEditBox.h"
#include "controls/qmIntSpin.h"
#include "editor/EditorPage.h"
#include "editor/EditorTexts.h"
#include "editor/ProjectDocument.h"
#include "editor/UserDialogs.h"
#include "platform/Exception.h"

namespace CellEdits {

void Guarded(TPageContext& context, QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        context.Dialogs.ShowError(parent, EditorTexts::ErrorCaption(), e.Message());
    }
}

TqmIntSpin* OpenSpin(TPageContext& context, QWidget* parent, const QRect& cell,
                     const TCellEditorHost::TSpinSettings& settings, const QString& label,
                     TWriteNumber write) {
    TCellEditorHost& editors = context.CellEditors;
    TProjectDocument& document = context.Document;
    // The key ties together this editor's edits to the document and lets the Change handler tell
    // whether the editor is still open.
    const int key = document.NewMergeKey();
    TqmIntSpin* spin = editors.OpenSpin(parent, cell, settings, key);
    // The connection's context is the spin itself, so the connection ends when the spin is
    // destroyed; the lambda owns the write function moved into it.
    QObject::connect(spin, &TqmIntSpin::Change, spin,
                     [&editors, &document, spin, key, label, write = std::move(write)] {
                         // A Change reported after the editor was closed must not edit the
                         // document.
                         if (!editors.IsOpen(key)) return;
                         // The value is read when the change is reported and captured by value, so
                         // the edit writes that number even if the spin moves again later.
                         const int value = spin->Position();
                         document.Edit(
                             label, [&write, value](TProject& p) { write(p, value); }, key);
                     });
    return spin;
}

TqmEditBox* OpenText(TPageContext& context, QWidget* parent, const QRect& cell, const QString& text,
                     const QString& label, TWriteText write) {
    TCellEditorHost& editors = context.CellEditors;
    TProjectDocument& document = context.Document;
    const int key = document.NewMergeKey();
    TqmEditBox* box = editors.OpenText(parent, cell, text, key);
    QObject::connect(box, &TqmEditBox::Change, box,
                     [&editors, &document, box, key, label, write = std::move(write)] {
                         // As with the spin, a box whose key is no longer open leaves the document
                         // untouched; the typed text is captured by value at this moment.
                         if (!editors.IsOpen(key)) return;
                         const QString typed = box->Text();
                         document.Edit(
                             label, [&write, typed](TProject& p) { write(p, typed); }, key);
                     });
    return box;
}

}  // namespace CellEdits
