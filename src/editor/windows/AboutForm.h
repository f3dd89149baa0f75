#pragma once

#include <QDialog>

// The About window: the program's name and version. Shown modeless.
class TAbout : public QDialog {
    Q_OBJECT

public:
    explicit TAbout(QWidget* parent = nullptr);

    static QString ProgramName();
    static QString Version();
};
