#pragma once

#include <QSize>
#include <QString>

// Where a window keeps its size from one showing, and one run, to the next. The main window
// hands in the program's own; tests keep the sizes in memory.
class TWindowSizeStore {
public:
    virtual ~TWindowSizeStore() = default;
    // An invalid size when the window has none kept yet.
    virtual QSize Size(const QString& window) const = 0;
    virtual void SetSize(const QString& window, const QSize& size) = 0;
};
