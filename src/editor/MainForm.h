#pragma once

#include <QMainWindow>

struct TStartup;

// The main window of the configurator.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(TStartup& startup, QWidget* parent = nullptr);

    static QString ApplicationTitle();

private:
    TStartup& startup_;
};
