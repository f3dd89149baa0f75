#pragma once

#include "model/ZMRModels.h"
#include "startup/Config.h"

#include <QString>
#include <memory>

// What start-up finds in the program folder; shared by the GUI and the command-line tool.
struct TStartup {
    QString ProgramFolder;
    std::unique_ptr<TZMRModelList> Models;
    TConfig Config;
    bool ExportLibraryPresent = false;

    // Loads every "*.CML" model of the folder (sorted by upper-cased file name), then reads
    // "ZMR-3.cfg" and looks for the export library. Throws Exception with the text to show;
    // nothing is written anywhere.
    static TStartup Run(const QString& programFolder);

    // The export library's file name on this platform.
    static QString ExportLibraryName();
};
