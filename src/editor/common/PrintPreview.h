#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// A print preview of pages painted on demand (again whenever the user changes the paper or the
// orientation), from which Qt's print dialog prints them. Returns when it is closed.
void ShowPrintPreview(QWidget& parent, const QString& title,
                      const std::function<void(QPrinter&)>& paint);
