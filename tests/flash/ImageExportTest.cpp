// Image files of all controllers and the hand-over of one image to the export library.
#include "FlashFixtures.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageExport.h"
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

using namespace ImageExport;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so the size checks fail instead of
    // the test crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ImageFileName, ExtensionIsReplacedByTheControllerNumber) {
    struct Case {
        const char* chosen;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/Cross.k0", 0, "/data/Cross.k0"},   {"/data/Cross.k0", 1, "/data/Cross.k1"},
        {"/data/Cross.k0", 10, "/data/Cross.k10"}, {"/data/a.b.txt", 2, "/data/a.b.k2"},
        {"/data/Cross", 0, "/data/Cross.k0"},      {"/my.dir/Cross", 3, "/my.dir/Cross.k3"},
    };
    // The last extension of the file name becomes .k<index>, and a name without one gets it
    // appended. A dot in a folder name is not an extension, and "a.b.txt" keeps "a.b".
    for (const Case& c : cases)
        EXPECT_EQ(ImageFileName(QString::fromUtf8(c.chosen), c.index), c.expected) << c.chosen;
}

class ImageFilesTest : public ::testing::Test {
protected:
    // The smallest project brings one controller.
    ImageFilesTest() { MakeSmallestProject(project_); }

    // Runs the export into the temporary folder; the reports in order.
    std::vector<TImageFileResult> Save(const QString& name = QStringLiteral("Cross.k0")) {
        std::vector<TImageFileResult> results;
        // The callback runs once per controller in controller order, and its results are collected
        // as they come.
        SaveImageFiles(project_, dir_.filePath(name), 1,
                       [&](const TImageFileResult& result) { results.push_back(result); });
        return results;
    }

    TProject project_;
    QTemporaryDir dir_;
};

TEST_F(ImageFilesTest, OneFileOf1024BytesPerController) {
    // One controller plus two added makes three files.
    for (int i = 0; i < 2; ++i) project_.Controllers().AddController(Model16());
    project_.SetImageOptions(ioCalcTProm);
    const std::vector<TImageFileResult> results = Save();
    ASSERT_EQ(results.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const QString file = dir_.filePath(QStringLiteral("Cross.k%1").arg(i));
        EXPECT_EQ(results[i].Controller, i);
        EXPECT_EQ(results[i].FileName, file);
        EXPECT_TRUE(results[i].Written);
        const QByteArray image = Build(project_, i, ioCalcTProm);
        const QByteArray contents = ReadAll(file);
        ASSERT_EQ(contents.size(), kImageFileSize) << i;
        // Each file is the image followed by zeros up to kImageFileSize.
        EXPECT_EQ(contents.first(image.size()), image) << i;
        EXPECT_EQ(contents.sliced(image.size()), QByteArray(kImageFileSize - image.size(), '\0'));
    }
}

TEST_F(ImageFilesTest, ImageOfExactly1024BytesFillsTheFile) {
    // An image of exactly 1024 bytes is the whole file, with no padding.
    GrowImageTo(project_, 1024);
    ASSERT_TRUE(Save()[0].Written);
    EXPECT_EQ(ReadAll(dir_.filePath("Cross.k0")), Build(project_));
}

// Every controller's image has the same size, so each one is refused in turn.
TEST_F(ImageFilesTest, LargerImageIsRefusedForEachControllerAndLeavesNoFile) {
    project_.Controllers().AddController(Model16());
    // An earlier export's file must not stay behind as if it were this project's image.
    QFile old(dir_.filePath("Cross.k0"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old image");
    old.close();
    // One byte over the file size.
    GrowImageTo(project_, 1025);

    const std::vector<TImageFileResult> results = Save();
    ASSERT_EQ(results.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(results[i].Controller, i);
        EXPECT_FALSE(results[i].Written);
        EXPECT_EQ(results[i].Message, "Размер данных слишком велик!");
        // Neither the refused image nor the old file is left at the name.
        EXPECT_FALSE(QFile::exists(results[i].FileName)) << i;
    }
    EXPECT_EQ(WriteErrorCaption(), "Ошибка записи");
}

TEST_F(ImageFilesTest, FileThatCannotBeWrittenEndsTheExportAndKeepsTheFilesBefore) {
    for (int i = 0; i < 2; ++i) project_.Controllers().AddController(Model16());
    // A folder with the second file's name makes writing that file fail.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Cross.k1"));
    std::vector<TImageFileResult> results;
    try {
        results = Save();
        // Reached only when SaveImageFiles returns without throwing.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("Ошибка записи файла %1").arg(dir_.filePath("Cross.k1"))))
            << e.what();
    }
    // The file written before the failure stays complete, and the third is never tried.
    EXPECT_EQ(ReadAll(dir_.filePath("Cross.k0")).size(), kImageFileSize);
    EXPECT_FALSE(QFile::exists(dir_.filePath("Cross.k2")));
}

TEST_F(ImageFilesTest, ProjectWithoutControllersWritesNothing) {
    // A project without controllers gives no callbacks and creates no file.
    TProject empty;
    std::vector<TImageFileResult> results;
    SaveImageFiles(empty, dir_.filePath("Cross.k0"), 1,
                   [&](const TImageFileResult& result) { results.push_back(result); });
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// A program folder with the sample export library, configured to write into "out".
class LibraryExportTest : public ::testing::Test {
protected:
    LibraryExportTest() {
        MakeSmallestProject(project_);
        folder_.CopyFromProgramFolder(Library());
        // The library's config names the folder "out" for its output.
        folder_.WriteFile("DataExp.cfg", "[General]\nDirectory=out\n");
    }
    static QString Library() {
        // The library's file name with the platform's suffix.
        return QStringLiteral("DataExp") + TSharedLibrary::PlatformSuffix();
    }
    QString LibraryPath() const { return folder_.FilePath(Library()); }
    QStringList Exported() const {
        return QDir(folder_.FilePath("out")).entryList(QDir::Files, QDir::Name);
    }
    TLibraryExport Export() {
        return ExportToLibrary(project_, *project_.Controllers()[0], LibraryPath(), 1);
    }
    // Whether any part of this process still holds the library loaded.
    bool StillLoaded() const { return QLibrary(LibraryPath()).isLoaded(); }

    TProject project_;
    ProgramFolderFixture folder_;
};

TEST_F(LibraryExportTest, SampleLibraryWritesTheImageItIsGivenIntoANewFile) {
    project_.SetImageOptions(ioCalcTProm);
    // Two exports of the same image give two separate files, each holding that image.
    EXPECT_EQ(Export(), TLibraryExport::Exported);
    EXPECT_EQ(Export(), TLibraryExport::Exported);
    const QStringList files = Exported();
    ASSERT_EQ(files.size(), 2);
    for (const QString& file : files) {
        EXPECT_TRUE(file.endsWith(".bin")) << file.toStdString();
        EXPECT_EQ(ReadAll(folder_.FilePath("out/" + file)), Build(project_, 0, ioCalcTProm));
    }
}

TEST_F(LibraryExportTest, SampleLibraryWritesIntoTheHomeFolderByDefault) {
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    // HOME is put back before any assertion, so a failed check cannot leave it changed for later
    // tests.
    qputenv("HOME", home.path().toUtf8());
    // An empty directory setting makes the library write into HOME.
    folder_.WriteFile("DataExp.cfg", "[General]\nDirectory=\n");
    const TLibraryExport result = Export();
    qputenv("HOME", savedHome);
    EXPECT_EQ(result, TLibraryExport::Exported);
    const QStringList files = QDir(home.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(ReadAll(home.filePath(files[0])), Build(project_));
}

TEST_F(LibraryExportTest, LibraryIsReleasedAfterEachExportAlsoWhenTheBuildFails) {
    {
        TSharedLibrary held(LibraryPath());
        // First the probe itself is checked: while a TSharedLibrary holds the library, isLoaded
        // reports it.
        ASSERT_TRUE(StillLoaded());  // the probe sees a library that is held
    }
    ASSERT_FALSE(StillLoaded());
    Export();
    EXPECT_FALSE(StillLoaded());

    // 85 entries are one more than a day plan record holds, so the build throws.
    AddDayPlanEntries(*project_.Plans().DayPlans(0), 85);
    EXPECT_THROW(Export(), EFlashImage);
    EXPECT_FALSE(StillLoaded());
    // The failed export adds no file; the one file is from the export at 474.
    EXPECT_EQ(Exported().size(), 1);
}

TEST_F(LibraryExportTest, MissingOrBrokenLibraryIsLeftAloneWithoutAWord) {
    ProgramFolderFixture other;
    const auto exportFrom = [&](const QString& path) {
        return ExportToLibrary(project_, *project_.Controllers()[0], path, 1);
    };
    // A missing file and a file that is not a library both give NotLoaded.
    EXPECT_EQ(exportFrom(other.FilePath(Library())), TLibraryExport::NotLoaded);
    other.WriteFile(Library(), "not a library");
    EXPECT_EQ(exportFrom(other.FilePath(Library())), TLibraryExport::NotLoaded);
    // A test plugin without the entry point, copied under the library's name.
    other.CopyTestPlugin("NoExport" + TSharedLibrary::PlatformSuffix(), Library());
    // The build is not even tried: a project that cannot be built changes nothing.
    AddDayPlanEntries(*project_.Plans().DayPlans(0), 85);
    // NoEntryPoint comes back instead of EFlashImage, so the entry point is looked up before the
    // image is built.
    EXPECT_EQ(exportFrom(other.FilePath(Library())), TLibraryExport::NoEntryPoint);
    EXPECT_FALSE(QLibrary(other.FilePath(Library())).isLoaded());
}

}  // namespace
