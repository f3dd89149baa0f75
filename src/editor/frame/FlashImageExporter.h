#pragma once

#include "editor/frame/ImageExporter.h"

#include <cstdint>

// The export command's way out through the flash image builder: image files, or the export
// library of the program folder.
class TFlashImageExporter : public TImageExporter {
public:
    TFlashImageExporter(QString libraryPath, uint8_t ybTime)
        : libraryPath_(std::move(libraryPath)), ybTime_(ybTime) {}

    QStringList SaveImageFiles(const TProject& project, const QString& chosenFileName,
                               const TRefusal& refused) override;
    void ExportToLibrary(const TProject& project, const TController& controller) override;

private:
    QString libraryPath_;
    uint8_t ybTime_;
};
