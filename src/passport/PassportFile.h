#pragma once

#include "passport/PassportContent.h"

#include <QPageSize>
#include <QString>
#include <optional>

// Writing the passport where the user asked: a PDF, or a web page with its pictures.
namespace PassportFile {

enum class TKind {
    Pdf,     // "sheet.pdf"
    Html,    // "sheet.html": the pictures and the stylesheet in "sheet_files" beside it
    Folder,  // "sheet/" or an existing folder: index.html with everything beside it
};

// The kind the target's name asks for (any case); nullopt for another extension.
std::optional<TKind> KindOf(const QString& target);

// Writes the passport; the HTML template and stylesheet come from the template folder, a PDF is
// laid out on the paper given. Returns why the folder's template was not used (the built-in one
// was), empty when it was. Throws Exception when the target's kind is unknown or a file cannot
// be written.
QString Write(const TPassport& passport, const QString& target, const QString& templateFolder,
              QPageSize::PageSizeId paper = QPageSize::A4);

// The file a browser opens for the target: the PDF, the page, or the folder's index.html.
QString MainFile(const QString& target);

}  // namespace PassportFile
