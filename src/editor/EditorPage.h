#pragma once

#include "editor/EditorPages.h"

#include <QWidget>

// One page of the main window. The frame runs the add and remove commands, the grid fitting and
// the resets through these; a page without a grid or without commands keeps the defaults, which
// do nothing.
class TEditorPage : public QWidget {
    Q_OBJECT

public:
    TEditorPage(TPageIndex index, QWidget* parent = nullptr);

    TPageIndex Index() const { return index_; }

    // Fits the page's grid to the page (see GridFitting).
    virtual void FitGrid() {}
    // The page's part of the add and remove commands; the frame marks the project modified and
    // updates the commands afterwards.
    virtual void PlusExecute() {}
    virtual void MinusExecute() {}
    // The project was reset or replaced by one read from a file: the page shows it afresh.
    virtual void ProjectChanged() {}

private:
    TPageIndex index_;
};
