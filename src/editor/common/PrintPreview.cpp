/*
 * Runs a modal print preview over a high-resolution printer and passes each repaint request to the
 * caller's callback.
 */
#include "editor/common/PrintPreview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void ShowPrintPreview(QWidget& parent, const QString& title,
                      const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &parent);
    preview.setWindowTitle(title);
    // Capturing by reference is fine because exec blocks until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}
