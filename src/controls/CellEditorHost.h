#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include <QWidget>
class TqmEditBox;
class TqmIntSpin;

// Keeps the one in-place editor of a window: a control laid over a grid or tree cell that
// lives while it holds the focus. When the focus moves on to another control of the window,
// the editor is destroyed and forgotten; what it wrote through stays written. Switching to
// another window or opening a pop-up menu keeps it.
//
// Each editor is opened with a key that names the object and field it edits. Its writes ask
// IsOpen(key) first, so that an editor closed because its object was about to go never
// writes anywhere afterwards; the edits of one editor share the key as their undo merge key.
class TCellEditorHost : public QObject {
    Q_OBJECT

public:
    // What a page states for a numeric cell.
    struct TSpinSettings {
        int min = 0;
        int max = 255;
        int position = 0;
        QString suffix;
        int increment = 1;
    };

    explicit TCellEditorHost(QObject* parent = nullptr);
    ~TCellEditorHost() override;

    QWidget* Editor() const { return editor_; }
    // The open editor's key, 0 when none is open.
    int OpenKey() const { return editor_ ? key_ : 0; }
    bool IsOpen(int key) const { return key != 0 && OpenKey() == key; }

    // Lays the editor (already a child of the grid's viewport or the tree's) over the cell
    // shrunk by 1 px on every side, shows it and gives it the focus; an editor still open
    // loses the focus to it first, which takes what was typed there, and is closed. `commit`
    // takes what was typed but not yet written, when the editor is closed from outside.
    void Open(QWidget* editor, const QRect& cell, int key = 0, std::function<void()> commit = {});
    // A spin edit in the in-place look: flat, single blue border, near-white buttons and the
    // vertical-split cursor that shows it can be dragged.
    TqmIntSpin* OpenSpin(QWidget* parent, const QRect& cell, const TSpinSettings& settings,
                         int key = 0);
    // An edit box with a single blue border that selects its text on entering.
    TqmEditBox* OpenText(QWidget* parent, const QRect& cell, const QString& text, int key = 0);

    // Takes what was typed, then closes the editor; it writes nothing afterwards.
    void CloseCellEditor();

private:
    void FocusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> editor_;
    int key_ = 0;
    std::function<void()> commit_;
};
