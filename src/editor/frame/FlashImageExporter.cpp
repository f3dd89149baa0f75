/*
 * Hands both export paths to ImageExport, adding the library path and ybTime this exporter was
 * built with.
 */
#include "editor/frame/FlashImageExporter.h"

#include "flash/ImageExport.h"

QStringList TFlashImageExporter::SaveImageFiles(const TProject& project,
                                                const QString& chosenFileName,
                                                const TRefusal& refused) {
    QStringList written;
    ImageExport::SaveImageFiles(project, chosenFileName, ybTime_,
                                [&](const ImageExport::TImageFileResult& result) {
                                    if (result.Written)
                                        written << result.FileName;
                                    else
                                        refused(result.Controller, result.Message);
                                });
    return written;
}

// A library that is missing or offers no entry point is passed over without a word.
void TFlashImageExporter::ExportToLibrary(const TProject& project, const TController& controller) {
    ImageExport::ExportToLibrary(project, controller, libraryPath_, ybTime_);
}
