#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;
class TqmEditBox;
class TqmIntSpin;

// Keeps the one in-place editor of a window: a control laid over a grid or tree cell that
// lives while it holds the focus. When the focus moves on to another control of the window,
// the editor is destroyed and forgotten; what it wrote through stays written. Switching to
// another window or opening a pop-up menu keeps it.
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

    // Lays the editor (already a child of the grid's viewport or the tree's) over the cell
    // shrunk by 1 px on every side, shows it and gives it the focus; an editor still open
    // loses the focus to it first, which takes what was typed there, and is closed.
    void Open(QWidget* editor, const QRect& cell);
    // A spin edit in the in-place look: flat, single blue border, near-white buttons and the
    // vertical-split cursor that shows it can be dragged.
    TqmIntSpin* OpenSpin(QWidget* parent, const QRect& cell, const TSpinSettings& settings);
    // An edit box with a single blue border that selects its text on entering.
    TqmEditBox* OpenText(QWidget* parent, const QRect& cell, const QString& text);

    void CloseCellEditor();

private:
    void FocusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> editor_;
};
