#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TController;
class TProject;

// Takes the controllers' flash images out of the program for the export command: into image
// files, one per controller, or one image into the export library.
class TImageExporter {
public:
    // An image that was not written, and why.
    using TRefusal = std::function<void(int controller, const QString& message)>;

    virtual ~TImageExporter() = default;

    // Writes the image of every controller into the chosen file name with the extension
    // ".k<controller>", reporting every image it refuses; the others are still written, and
    // their files are returned. Throws Exception when a file cannot be written or an image
    // cannot be built.
    virtual QStringList SaveImageFiles(const TProject& project, const QString& chosenFileName,
                                       const TRefusal& refused) = 0;
    // Hands the controller's image to the export library; a library that is missing or offers
    // no entry point is passed over without a word. Throws Exception when the image cannot be
    // built.
    virtual void ExportToLibrary(const TProject& project, const TController& controller) = 0;
};
