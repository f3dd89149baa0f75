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
// the editor takes what was typed and is destroyed; what it wrote stays written. Switching to
// another window or opening a pop-up menu keeps it.
//
// Each editor is opened with a key that names the object and field it edits. Its writes ask
// IsOpen(key) first, so that an editor closed because its object was about to go never
// writes anywhere afterwards; the edits of one editor share the key as their undo merge key.
//
// Whatever closes an editor — another cell, a command, the grid scrolling, the window closing —
// first hands its typed text to its write; only Escape drops it. Tab and Shift+Tab close it the
// same way and pass the key on to the grid or tree, which opens the next cell.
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

    // What an editor does when it closes: `commit` takes what was typed but not yet written;
    // `revert` (Escape) writes back what the cell held when the editor opened.
    struct THooks {
        std::function<void()> commit;
        std::function<void()> revert;
    };

    explicit TCellEditorHost(QObject* parent = nullptr);
    ~TCellEditorHost() override;

    QWidget* Editor() const { return editor_; }
    // The open editor's key, 0 when none is open.
    int OpenKey() const { return editor_ ? key_ : 0; }
    bool IsOpen(int key) const { return key != 0 && OpenKey() == key; }

    // Lays the editor (already a child of the grid's viewport or the tree's) over the cell
    // shrunk by 1 px on every side, shows it and gives it the focus; an editor still open
    // loses the focus to it first, which takes what was typed there, and is closed.
    void Open(QWidget* editor, const QRect& cell, int key = 0, THooks hooks = {});
    // A spin edit in the in-place look: flat, single blue border, near-white buttons and the
    // vertical-split cursor that shows it can be dragged. It shows the stored position even
    // where that lies outside the limits.
    TqmIntSpin* OpenSpin(QWidget* parent, const QRect& cell, const TSpinSettings& settings,
                         int key = 0);
    // An edit box with a single blue border that selects its text on entering.
    TqmEditBox* OpenText(QWidget* parent, const QRect& cell, const QString& text, int key = 0);

    // Takes what was typed, then closes the editor; it writes nothing afterwards.
    void CloseCellEditor();
    // Closes the editor without taking anything: for a project being replaced under it.
    void DropCellEditor();
    // Before a command acts on the project: the open editor takes what was typed and closes,
    // and a number field elsewhere in the application that holds the focus takes its typed text.
    void TakeTypedValues();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    void Close(bool commit);
    void WatchOwnerScrolling(QWidget* editor);
    // The grid or tree the editor lies in: its viewport's scroll area.
    static QWidget* Owner(const QWidget* editor);

    QPointer<QWidget> editor_;
    int key_ = 0;
    THooks hooks_;
};
