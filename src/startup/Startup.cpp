/*
 * Gathers what the program needs from its folder before anything else runs: the controller models,
 * then the settings file, then whether the export library exists. Missing models are reported
 * before a missing settings file, and either one stops start-up with an Exception. An absent
 * export library only leaves a flag false.
 */
#include "startup/Startup.h"

#include "platform/Exception.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {

// Every "*.CML" file of the folder, matched without regard to case as the original system did.
QStringList ModelFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.CML")},
                                  QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
}

std::unique_ptr<TZMRModelList> LoadModels(const QString& folder) {
    std::vector<std::pair<QString, std::unique_ptr<TZMRModel>>> loaded;
    for (const QString& file : ModelFiles(folder))
        loaded.emplace_back(file.toUpper(), std::make_unique<TZMRModel>(folder, file));
    // Names that differ only in case compare equal here, and the stable sort keeps them in the
    // directory's own order.
    std::stable_sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    auto models = std::make_unique<TZMRModelList>();
    for (auto& entry : loaded) models->Add(std::move(entry.second));
    return models;
}

}  // namespace

QString TStartup::ExportLibraryName() {
    return QStringLiteral("DataExp") + TSharedLibrary::PlatformSuffix();
}

TStartup TStartup::Run(const QString& programFolder) {
    TStartup result;
    result.ProgramFolder = programFolder;
    result.Models = LoadModels(programFolder);
    if (result.Models->IsEmpty())
        throw Exception(QStringLiteral(
            "Не найдено ни одного опрделения модели контроллера (файлы *.cml в директории "
            "программы)"));

    const QString configPath =
        ProgramFolder::FileIn(programFolder, QString::fromLatin1(TConfig::kFileName));
    // The settings file itself must exist, even though each of its keys may be absent.
    if (!QFileInfo::exists(configPath))
        throw Exception(
            QStringLiteral("Файл %1 не найден").arg(QString::fromLatin1(TConfig::kFileName)));
    result.Config = TConfig::Read(configPath);

    // Only the file's presence is checked; the library is not loaded here.
    result.ExportLibraryPresent =
        QFileInfo::exists(ProgramFolder::FileIn(programFolder, ExportLibraryName()));
    return result;
}
