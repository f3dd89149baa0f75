#include "platform/Exception.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/XmlText.h"

#include "DiskFull.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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

QString ReadError(const QString& path, qint64 maxBytes = FileReader::kDefaultMaxBytes) {
    try {
        FileReader::ReadFile(path, maxBytes);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// A file is read whole, so its size is bounded; what may never end is not read at all. Each
// case gives its error at once: nothing is read before the refusal.
TEST_F(FileWriterTest, ReadingIsBoundedAndRefusesWhatNeverEnds) {
    const QString tenBytes = Existing("ten.ZMR", "0123456789");
    EXPECT_EQ(FileReader::ReadFile(tenBytes, 10), "0123456789");
    EXPECT_EQ(ReadError(tenBytes, 9), FileReader::TooLargeMessage(tenBytes));

    const QString sparse = dir.filePath("sparse.ZMR");
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(3) << 30));  // 3 GiB, no block of it on disk
    }
    EXPECT_EQ(ReadError(sparse), FileReader::TooLargeMessage(sparse));

#ifdef Q_OS_UNIX
    const QString fifo = dir.filePath("fifo.ZMR");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString notAFile =
        QStringLiteral("Не удается открыть файл %1: это не файл, а устройство или канал");
    EXPECT_EQ(ReadError(fifo), notAFile.arg(fifo));
    EXPECT_EQ(ReadError("/dev/zero"), notAFile.arg("/dev/zero"));
    // A file whose size the system does not report is stopped at the limit all the same.
    if (QFileInfo::exists("/proc/self/maps")) {
        EXPECT_EQ(ReadError("/proc/self/maps", 10), FileReader::TooLargeMessage("/proc/self/maps"));
    }
#endif
}

// Whether XML 1.0 can hold every character of the document.
bool WellFormed(const QByteArray& document) {
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) xml.readNext();
    return !xml.hasError();
}

TEST(XmlTextTest, WhatXmlCannotHoldIsDroppedAndTheRestKept) {
    const struct {
        QString text;
        QString clean;
    } cases[] = {
        {QStringLiteral("Перекресток"), QStringLiteral("Перекресток")},
        {QString::fromUtf16(u"a\u0001b\u0008c\u000Bd\u001Fe"), QStringLiteral("abcde")},
        {QString::fromUtf16(u"tab\tline\ncr\r"), QString::fromUtf16(u"tab\tline\ncr\r")},
        {QString::fromUtf16(u"x\uFFFEy\uFFFFz"), QStringLiteral("xyz")},
        {QString::fromUtf16(u"\U0001F6A6"), QString::fromUtf16(u"\U0001F6A6")},
        {QString(QChar(0xD800)) + QLatin1Char('a'), QString(QChar::ReplacementCharacter) + "a"},
        {QString(QChar(0xDC00)), QString(QChar::ReplacementCharacter)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlText::Clean(c.text), c.clean) << c.text.toStdString();
        // A UTF-8 document holds no unpaired surrogate: its encoder has replaced it already.
        const QByteArray utf8 = c.text.toUtf8();
        const QByteArray cleaned = XmlText::CleanUtf8("<t a=\"" + utf8 + "\">" + utf8 + "</t>");
        EXPECT_TRUE(WellFormed(cleaned)) << cleaned.toStdString();
        const QByteArray expected = XmlText::Clean(QString::fromUtf8(utf8)).toUtf8();
        EXPECT_EQ(cleaned, "<t a=\"" + expected + "\">" + expected + "</t>");
    }
}

// A set of files changes whole or not at all: whichever write fails, every old file stays,
// also one the set was to remove, and nothing of the attempt is left beside them.
TEST_F(FileWriterTest, ASetOfFilesChangesWholeOrNotAtAll) {
    const QString a = Existing("a.ZMR");
    const QString b = Existing("a.design.json", "old design");
    const QByteArray larger(4096, 'x');
    for (const auto& changes : {std::vector<FileWriter::TFileChange>{{a, larger}, {b, std::nullopt}},
                                std::vector<FileWriter::TFileChange>{{a, "new"}, {b, larger}}}) {
        TFileSizeLimit limit(1024);
        EXPECT_THROW(FileWriter::WriteFiles(changes), Exception);
    }
    EXPECT_EQ(FileBytes(a), kGood);
    EXPECT_EQ(FileBytes(b), "old design");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList({"a.ZMR", "a.design.json"}));

    FileWriter::WriteFiles({{a, "new"}, {b, std::nullopt}, {dir.filePath("c"), "c"}});
    EXPECT_EQ(FileBytes(a), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList({"a.ZMR", "c"}));
}

}  // namespace
