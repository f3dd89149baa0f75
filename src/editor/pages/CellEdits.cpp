/*
 * Opens spin and text editors in grid cells through the context's editor host and ties each
 * editor's Change signal to a document edit. Every editor gets a fresh merge key from the
 * document. The key serves both to ask the host whether that editor is still open and to merge its
 * edits into one step. OpenName adds the name-field limit on top of OpenText, and Guarded turns
 * the code's Exception into an error dialog.
 */
#include "editor/pages/CellEdits.h"

#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntSpin.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/UserDialogs.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/EditorPage.h"
#include "platform/Beep.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "projectfile/ProjectFileLayout.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class TNameFieldValidator : public QValidator {
public:
    TNameFieldValidator(int maxLength, QObject* parent)
        : QValidator(parent), maxLength_(maxLength) {}

    // Only Acceptable or Invalid is returned, never Intermediate, so input that is too long or has
    // a character outside the code page is rejected at once, and every refused keystroke beeps.
    State validate(QString& input, int&) const override {
        if (input.size() <= maxLength_ && CodePage::HoldsWin1251(input)) return Acceptable;
        Beep::Play();
        return Invalid;
    }

private:
    int maxLength_;
};

}  // namespace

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
    const int key = document.NewMergeKey();
    TqmIntSpin* spin = editors.OpenSpin(parent, cell, settings, key);
    // With the spin as the connection's context, the connection ends when the spin is destroyed.
    // editors and document are captured by reference and must outlive it.
    QObject::connect(spin, &TqmIntSpin::Change, spin,
                     [&editors, &document, spin, key, label, write = std::move(write)] {
                         // A Change that arrives after the host closed this editor writes nothing.
                         if (!editors.IsOpen(key)) return;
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
    // Each editor gets its own key, so two editors opened one after the other form two undo steps.
    const int key = document.NewMergeKey();
    TqmEditBox* box = editors.OpenText(parent, cell, text, key);
    QObject::connect(box, &TqmEditBox::Change, box,
                     [&editors, &document, box, key, label, write = std::move(write)] {
                         if (!editors.IsOpen(key)) return;
                         const QString typed = box->Text();
                         document.Edit(
                             label, [&write, typed](TProject& p) { write(p, typed); }, key);
                     });
    return box;
}

TqmEditBox* OpenName(TPageContext& context, QWidget* parent, const QRect& cell, const QString& text,
                     const QString& label, TWriteText write) {
    TqmEditBox* box = OpenText(context, parent, cell, text, label, std::move(write));
    // The box's line edit takes the name-field width as its limit.
    LimitToNameField(box->Edit(), ProjectFileLayout::kNameFieldWidth);
    // A new length limit puts the cursor at the end: the box selects its text again.
    box->Edit()->selectAll();
    return box;
}

void LimitToNameField(QLineEdit* edit, int maxLength) {
    edit->setMaxLength(maxLength);
    // The validator is parented to the edit and goes with it.
    edit->setValidator(new TNameFieldValidator(maxLength, edit));
}

}  // namespace CellEdits
