/*
 * Chooses the output's kind from the target's name and writes the passport there: a PDF in one
 * piece, or a web page filled from the template folder plus the pictures and stylesheet that
 * PassportHtml returns. Every page file is written relative to the main file's folder, with
 * subfolders created first and the page itself written last.
 */
#include "passport/PassportFile.h"

#include "passport/PassportHtml.h"
#include "passport/PassportPages.h"
#include "passport/PassportTemplate.h"
#include "platform/Exception.h"
#include "platform/FileWriter.h"

#include <QDir>
#include <QFileInfo>

namespace PassportFile {

std::optional<TKind> KindOf(const QString& target) {
    // A trailing slash or an existing folder is tested before the suffix, so an existing folder
    // named "x.pdf" still counts as a folder.
    if (target.endsWith(QLatin1Char('/')) || QFileInfo(target).isDir()) return TKind::Folder;
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return TKind::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return TKind::Html;
    return std::nullopt;
}

QString MainFile(const QString& target) {
    if (KindOf(target) == TKind::Folder) return QDir(target).filePath(QStringLiteral("index.html"));
    return target;
}

QString Write(const TPassport& passport, const QString& target, const QString& templateFolder,
              QPageSize::PageSizeId paper) {
    const std::optional<TKind> kind = KindOf(target);
    if (!kind)
        throw Exception(
            QStringLiteral("Паспорт записывается в файл .pdf или .html либо в папку, а не в %1")
                .arg(target));
    if (*kind == TKind::Pdf) {
        FileWriter::WriteFile(target, PassportPages::Pdf(passport, paper));
        // A PDF loads no template, so there is no template problem to report.
        return {};
    }
    const TPassportTemplate page = PassportTemplate::Load(templateFolder);
    const QString main = MainFile(target);
    const QFileInfo info(main);
    const QString pictures =
        *kind == TKind::Html ? info.completeBaseName() + QStringLiteral("_files") : QString();
    const PassportHtml::TPage made = PassportHtml::Make(passport, page, pictures);
    const QDir folder = info.absoluteDir();
    for (const auto& [path, bytes] : made.Files) {
        const QString file = folder.filePath(path);
        // Creates nested folders such as "sheet_files" before anything is written into them.
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            throw Exception(
                FileWriter::WriteErrorMessage(file, QStringLiteral("не удалось создать папку")));
        FileWriter::WriteFile(file, bytes);
    }
    FileWriter::WriteFile(main, made.Html.toUtf8());
    return page.Problem;
}

}  // namespace PassportFile
