#include "platform/Exception.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"

#include "DiskFull.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QByteArray kGood = "the good project, as it was saved last time";

// Writes and gives the error's text, or empty when the write succeeded.
QString WriteError(const QString& path, const QByteArray& bytes) {
    try {
        FileWriter::WriteFile(path, bytes);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

class FileWriterTest : public ::testing::Test {
protected:
    QString Existing(const QString& name, const QByteArray& bytes = kGood) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(WriteError(path, bytes), QString());
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(FileWriterTest, WritesNewFilesAndReplacesOldOnes) {
    const QString path = Existing("a.ZMR");
    EXPECT_EQ(FileBytes(path), kGood);
    ASSERT_EQ(WriteError(path, "new"), QString());
    EXPECT_EQ(FileBytes(path), "new");
    EXPECT_EQ(StrayFilesBeside(path), QStringList());
}

// A write that does not fit fails at once; the file it would replace is untouched.
TEST_F(FileWriterTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const QString path = Existing("a.ZMR");
    const QByteArray larger(4096, 'x');
    QString error;
    {
        TFileSizeLimit limit(1024);
        error = WriteError(path, larger);
    }
    EXPECT_EQ(error, QStringLiteral("Ошибка записи файла %1: Файл слишком велик").arg(path));
    EXPECT_EQ(FileBytes(path), kGood);
    EXPECT_EQ(StrayFilesBeside(path), QStringList());

    {
        TFileSizeLimit limit(1024);
        error = WriteError(dir.filePath("new.ZMR"), larger);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.ZMR")));
}

TEST_F(FileWriterTest, AFullFileSystemKeepsTheOldFile) {
    TSmallFileSystem small(8);
    if (small.Path().isEmpty()) GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = small.Path() + "/a.ZMR";
    ASSERT_EQ(WriteError(path, kGood), QString());
    // Fill what is left.
    for (int i = 0; WriteError(small.Path() + QStringLiteral("/fill%1").arg(i), QByteArray(1024, 'f'))
                        .isEmpty();
         ++i) {
    }
    EXPECT_EQ(WriteError(path, QByteArray(4096, 'x')),
              QStringLiteral("Ошибка записи файла %1: Нет места на диске").arg(path));
    EXPECT_EQ(FileBytes(path), kGood);
}

TEST_F(FileWriterTest, DevicesAreWrittenInPlaceNeverReplaced) {
    ASSERT_EQ(WriteError("/dev/null", kGood), QString());
    EXPECT_FALSE(QFileInfo("/dev/null").isFile());
    EXPECT_EQ(WriteError("/dev/full", kGood),
              "Ошибка записи файла /dev/full: Нет места на диске");
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

TEST_F(FileWriterTest, FoldersAndEmptyNamesAreRefused) {
    EXPECT_EQ(WriteError(dir.path(), kGood),
              QStringLiteral("Ошибка записи файла %1: Это папка").arg(dir.path()));
    EXPECT_FALSE(WriteError(QString(), kGood).isEmpty());
    EXPECT_EQ(WriteError(dir.filePath("no/such/folder/a.ZMR"), kGood),
              QStringLiteral("Ошибка записи файла %1: Файл или папка не найдены")
                  .arg(dir.filePath("no/such/folder/a.ZMR")));
}

TEST_F(FileWriterTest, ReadingGivesTheReasonInRussian) {
    EXPECT_EQ(FileReader::ReadFile(Existing("a.ZMR")), kGood);
    const QString missing = dir.filePath("missing.ZMR");
    try {
        FileReader::ReadFile(missing);
        FAIL() << "read a missing file";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Не удается открыть файл %1: Файл или папка не найдены")
                                   .arg(missing));
    }
}

}  // namespace
