#pragma once

#include <QLine>
#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QWidget;
class TProjectDocument;
class TUserDialogs;

// The scheme window's scale tool: while its action is on, a drag over the canvas draws a line
// over a feature of the plan whose length the user knows, and at its end the tool asks for
// that length in metres. The plan scale becomes metres per plan pixel (the canvas's pixels
// divided by its zoom), one edit of the document. The canvas sees none of the mouse while the
// tool is on; a click without a drag, or a cancelled question, changes nothing.
class TSchemeScaleTool : public QObject {
    Q_OBJECT

public:
    // Asks for the length in metres of a line `planPixels` long; none when cancelled.
    using TAskLength = std::function<std::optional<double>(QWidget& parent, double planPixels)>;

    TSchemeScaleTool(QWidget& canvas, std::function<int()> zoom, TProjectDocument& document,
                     TUserDialogs& dialogs, TAskLength askLength = {});

    QAction* Action() const { return action_; }
    // The line being drawn, in canvas pixels; none outside a drag.
    std::optional<QLine> Line() const { return line_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish();

    QWidget& canvas_;
    std::function<int()> zoom_;
    TProjectDocument& document_;
    TUserDialogs& dialogs_;
    TAskLength askLength_;
    QAction* action_;
    QWidget* overlay_;
    std::optional<QLine> line_;
};
