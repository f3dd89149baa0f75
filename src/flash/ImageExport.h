#pragma once

#include "model/Project.h"

#include <QString>
#include <cstdint>
#include <functional>

// Taking flash images out of the program: into image files, one per controller, or one image
// into the export library. Nothing here shows a message; each caller shows the results its way.
namespace ImageExport {

// Every image file is exactly this long, zero-padded.
constexpr int kImageFileSize = 1024;

// The refusal of an image too large for its file, and the caption it is shown under.
QString TooLargeMessage();
QString WriteErrorCaption();

// The chosen file name with its extension replaced by ".k<index>" (".k0", ".k1", … ".k10").
QString ImageFileName(const QString& chosen, int controllerIndex);

// What became of one controller's image file.
struct TImageFileResult {
    int Controller = 0;
    QString FileName;
    bool Written = false;
    QString Message;  // why it was not written
};
using TImageFileReport = std::function<void(const TImageFileResult&)>;

// Builds the image of every controller with the project's image options and writes it to its
// file, reporting each controller as it is done. An image over kImageFileSize bytes is refused
// and leaves no file of that name; the other controllers are still written. Throws Exception
// when a file cannot be written (files written before stay) and passes build errors through.
void SaveImageFiles(const TProject& project, const QString& chosenFileName, uint8_t ybTime,
                    const TImageFileReport& report);

enum class TLibraryExport {
    Exported,
    NotLoaded,     // the library is missing or not a loadable library
    NoEntryPoint,  // it exports no ExportData
};

// Loads the export library from its full path, hands it the controller's image built with the
// project's image options, and releases it again, also when the build fails. A library that
// cannot be loaded or has no ExportData is left alone without a word (the result says which).
TLibraryExport ExportToLibrary(const TProject& project, const TController& controller,
                               const QString& libraryPath, uint8_t ybTime);

}  // namespace ImageExport
