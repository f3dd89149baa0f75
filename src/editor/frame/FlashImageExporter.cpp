#include "editor/frame/FlashImageExporter.h"

#include "flash/ImageExport.h"

void TFlashImageExporter::SaveImageFiles(const TProject& project, const QString& chosenFileName,
                                         const TRefusal& refused) {
    ImageExport::SaveImageFiles(project, chosenFileName, ybTime_,
                                [&refused](const ImageExport::TImageFileResult& result) {
                                    if (!result.Written) refused(result.Controller, result.Message);
                                });
}

// A library that is missing or offers no entry point is passed over without a word.
void TFlashImageExporter::ExportToLibrary(const TProject& project, const TController& controller) {
    ImageExport::ExportToLibrary(project, controller, libraryPath_, ybTime_);
}
