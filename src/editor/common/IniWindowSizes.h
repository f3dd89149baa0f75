#pragma once

#include "editor/common/WindowSizeStore.h"

// Window sizes kept in the program's INI file ("ZMR-3.ini", section Windows, "WIDTHxHEIGHT"),
// beside the recent files. A file that cannot be written loses the size, nothing more.
class TIniWindowSizes : public TWindowSizeStore {
public:
    explicit TIniWindowSizes(QString iniPath) : iniPath_(std::move(iniPath)) {}

    QSize Size(const QString& window) const override;
    void SetSize(const QString& window, const QSize& size) override;

private:
    QString iniPath_;
};
