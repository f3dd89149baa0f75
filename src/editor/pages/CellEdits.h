#pragma once

#include "controls/CellEditorHost.h"

#include <QRect>
#include <QString>
#include <functional>

struct TPageContext;
class TProject;
class QLineEdit;
class TqmEditBox;
class TqmIntSpin;

// In-place editors of the pages that write through to the project: every change of the editor
// is one edit of the document, and all edits of one editor merge into one undo step. An
// editor closed because its object went writes nothing afterwards.
namespace CellEdits {

using TWriteNumber = std::function<void(TProject&, int value)>;
using TWriteText = std::function<void(TProject&, const QString& text)>;

// Runs a handler of a page's own controls (a grid press, a menu item, an editor's change): an
// error ends it and is shown, as the commands' errors are, rather than escaping the event.
void Guarded(TPageContext& context, QWidget* parent, const std::function<void()>& handler);

// `write` finds the object by position in the project it is given.
TqmIntSpin* OpenSpin(TPageContext& context, QWidget* parent, const QRect& cell,
                     const TCellEditorHost::TSpinSettings& settings, const QString& label,
                     TWriteNumber write);
TqmEditBox* OpenText(TPageContext& context, QWidget* parent, const QRect& cell, const QString& text,
                     const QString& label, TWriteText write);
// A name box (cycle, day plan, week plan): OpenText limited to what a name field holds.
TqmEditBox* OpenName(TPageContext& context, QWidget* parent, const QRect& cell, const QString& text,
                     const QString& label, TWriteText write);

// The one rule for names the project file keeps: at most `maxLength` characters, each one the
// file's code page can hold. A keystroke or paste that breaks it is refused with a beep rather
// than stored as '?' or cut off on the next opening.
void LimitToNameField(QLineEdit* edit, int maxLength);

}  // namespace CellEdits
