/*
 * Tests startup from a program folder. TStartup::Run loads the *.cml models, reads ZMR-3.cfg and
 * notes whether the export library is present. It reports the first check that fails by throwing
 * an Exception.
 */
#include "startup/Startup.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kConfig = "[General]\nAllRedTime=4\n";

// Returns the message of the Exception that Run throws, or an empty string when Run succeeds.
QString StartupError(const QString& folder) {
    try {
        TStartup::Run(folder);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

TEST(Startup, LoadsModelsSortedByUpperCasedFileName) {
    ProgramFolderFixture folder;
    folder.CopySampleModels();
    folder.CopyFromProgramFolder("ZMR3-32.CML", "aaa.cml");  // lower case is found too
    folder.WriteFile("ZMR-3.cfg", kConfig);
    const TStartup startup = TStartup::Run(folder.Path());
    ASSERT_EQ(startup.Models->Count(), 4);
    QStringList files;
    for (const TZMRModel* model : *startup.Models) files << model->FileName();
    // Sorting compares upper-cased names, so aaa.cml, compared as AAA.CML, comes before the ZMR3
    // files.
    EXPECT_EQ(files, (QStringList{"aaa.cml", "ZMR3-16.CML", "ZMR3-32.CML", "ZMR3-8L.CML"}));
    EXPECT_EQ(startup.Config.AllRedTime, 4);
    EXPECT_FALSE(startup.ExportLibraryPresent);
}

TEST(Startup, SeesTheExportLibrary) {
    ProgramFolderFixture folder;
    folder.CopyFromProgramFolder("ZMR3-16.CML");
    folder.WriteFile("ZMR-3.cfg", kConfig);
    folder.WriteFile(TStartup::ExportLibraryName(), "");
    EXPECT_TRUE(TStartup::Run(folder.Path()).ExportLibraryPresent);
}

TEST(Startup, ErrorsInTheOrderTheirChecksRun) {
    ProgramFolderFixture empty;
    EXPECT_EQ(StartupError(empty.Path()),
              "Не найдено ни одного опрделения модели контроллера (файлы *.cml в директории "
              "программы)");

    ProgramFolderFixture noConfig;
    noConfig.CopyFromProgramFolder("ZMR3-16.CML");
    EXPECT_EQ(StartupError(noConfig.Path()), "Файл ZMR-3.cfg не найден");

    // A bad plug-in is reported before the missing configuration.
    ProgramFolderFixture badModel;
    // Models are loaded before the configuration is checked, so an invalid plug-in is reported
    // instead of the missing ZMR-3.cfg.
    badModel.CopyTestPlugin("NoIsCml.CML");
    EXPECT_EQ(StartupError(badModel.Path()), "NoIsCml.CML is not valid library");
}

}  // namespace
