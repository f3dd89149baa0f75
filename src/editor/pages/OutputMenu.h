#pragma once

#include <QObject>

class QMenu;
class TProject;
class TZMRModelOutput;

// The output menu of the directions grid: "[Нет]", a separator and one submenu per controller
// with its outputs, where only the outputs no direction uses can be chosen. It is built afresh
// from the controllers list each time it opens, so its captions follow the controllers'
// present numbering and no item outlives the output it stands for. An item names its output
// by position (controller, output), never by pointer.
class TOutputMenu : public QObject {
    Q_OBJECT

public:
    explicit TOutputMenu(QWidget* parent);

    QMenu* Menu() const { return menu_; }
    void Rebuild(const TProject& project);

    // The picture of an output by what its lamp can be monitored for.
    static int OutputImage(const TZMRModelOutput& output);

signals:
    // controller and output are -1 for "[Нет]".
    void OutputChosen(int controller, int output);

private:
    void AddControllerMenu(const TProject& project, int controller);

    QMenu* menu_;
};
