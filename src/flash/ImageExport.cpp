/*
 * Builds a controller's image with the project's image options and either writes it to a
 * zero-padded file of fixed length or hands it to a shared library's export entry point.
 */
#include "flash/ImageExport.h"

#include "flash/DataExpAbi.h"
#include "flash/ImageBuilder.h"
#include "platform/FileWriter.h"
#include "platform/SharedLibrary.h"

#include <QFile>
#include <memory>

namespace ImageExport {

namespace {

TImageFileResult SaveImageFile(const TProject& project, int index, const QString& fileName,
                               uint8_t ybTime) {
    const QByteArray image =
        BuildImage(project, *project.Controllers()[index], project.ImageOptions(), ybTime);
    if (image.size() > kImageFileSize) {
        // An image file from an earlier export must not pass for this project's image.
        QFile::remove(fileName);
        return {index, fileName, false, TooLargeMessage()};
    }
    QByteArray contents = image;
    // A 700-byte image gets 324 zero bytes, making 1024.
    contents.append(kImageFileSize - image.size(), '\0');
    FileWriter::WriteFile(fileName, contents);
    return {index, fileName, true, QString()};
}

}  // namespace

QString TooLargeMessage() {
    return QStringLiteral("Размер данных слишком велик!");
}

QString WriteErrorCaption() {
    return QStringLiteral("Ошибка записи");
}

QString ImageFileName(const QString& chosen, int controllerIndex) {
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator =
        std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    // A dot counts as an extension only after the last / or \. So "dir.v2/plan" becomes
    // "dir.v2/plan.k0", and "plan.ini" with index 3 becomes "plan.k3".
    const QString base = dot > separator ? chosen.left(dot) : chosen;
    return base + QStringLiteral(".k%1").arg(controllerIndex);
}

void SaveImageFiles(const TProject& project, const QString& chosenFileName, uint8_t ybTime,
                    const TImageFileReport& report) {
    for (int i = 0; i < project.Controllers().Count(); ++i)
        report(SaveImageFile(project, i, ImageFileName(chosenFileName, i), ybTime));
}

TLibraryExport ExportToLibrary(const TProject& project, const TController& controller,
                               const QString& libraryPath, uint8_t ybTime) {
    // Held by a unique_ptr, the library is released on every return and also when BuildImage
    // throws.
    std::unique_ptr<TSharedLibrary> library;
    try {
        library = std::make_unique<TSharedLibrary>(libraryPath);
    } catch (const Exception&) {
        return TLibraryExport::NotLoaded;
    }
    const auto exportData =
        reinterpret_cast<zmr_export::ExportData>(library->Resolve(zmr_export::kExportDataSymbol));
    if (exportData == nullptr) return TLibraryExport::NoEntryPoint;
    const QByteArray image = BuildImage(project, controller, project.ImageOptions(), ybTime);
    // The image buffer lives until this call returns; the library receives only its pointer and
    // length.
    exportData(reinterpret_cast<const uint8_t*>(image.constData()),
               static_cast<int32_t>(image.size()));
    return TLibraryExport::Exported;
}

}  // namespace ImageExport
