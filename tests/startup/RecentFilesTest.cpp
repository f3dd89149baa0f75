/*
 * Tests the recent-files list, which keeps at most five paths, newest first, and moves a repeated
 * path to the top, comparing paths case-sensitively. Save writes the paths to the Recent section
 * of an INI file with the oldest under key 1. Load reads keys up to 5 back newest first and skips
 * paths whose files are gone. The last tests cover where the INI file is placed and which program
 * folders count as system ones.
 */
#include "startup/RecentFiles.h"

#include "ProgramFolderFixture.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

// A folder with the files a recent list names; paths() gives their full paths.
class RecentFilesTest : public ::testing::Test {
protected:
    // Writes a one-byte file so that Load, which skips missing files, keeps the path.
    QString Existing(const QString& name) {
        folder.WriteFile(name, "x");
        return folder.FilePath(name);
    }
    QString Ini() const { return folder.FilePath("ZMR-3.ini"); }

    ProgramFolderFixture folder;
};

TEST_F(RecentFilesTest, TheSameFileTwiceLeavesOneEntryAtTheTop) {
    TRecentFiles recent;
    recent.Add("/p/a.ZMR");
    recent.Add("/p/b.ZMR");
    // Adding a path again removes its older entry instead of listing it twice.
    recent.Add("/p/a.ZMR");
    EXPECT_EQ(recent.Paths(), (QStringList{"/p/a.ZMR", "/p/b.ZMR"}));
}

TEST_F(RecentFilesTest, PathsDifferingInCaseAreDifferentEntries) {
    TRecentFiles recent;
    recent.Add("/p/a.ZMR");
    recent.Add("/p/A.ZMR");
    EXPECT_EQ(recent.Paths(), (QStringList{"/p/A.ZMR", "/p/a.ZMR"}));
}

TEST_F(RecentFilesTest, ASixthPathPushesTheOldestOut) {
    TRecentFiles recent;
    // The list holds five paths, so adding /6 drops /1, the oldest.
    for (const char* path : {"/1", "/2", "/3", "/4", "/5", "/6"}) recent.Add(path);
    EXPECT_EQ(recent.Paths(), (QStringList{"/6", "/5", "/4", "/3", "/2"}));
}

TEST_F(RecentFilesTest, SavesTheNewestUnderTheHighestKeyAndLoadsInTheSameOrder) {
    TRecentFiles recent;
    const QString a = Existing("a.ZMR"), b = Existing("b.ZMR"), c = Existing("c.ZMR");
    for (const QString& path : {a, b, c}) recent.Add(path);
    // With a, b and c added in that order, a goes under key 1 and c under key 3, and Load reverses
    // them so c comes first again.
    ASSERT_TRUE(recent.Save(Ini()));

    const TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("Recent", "1", ""), a);
    EXPECT_EQ(ini.ReadString("Recent", "3", ""), c);

    TRecentFiles loaded;
    loaded.Load(Ini());
    EXPECT_EQ(loaded.Paths(), (QStringList{c, b, a}));
}

TEST_F(RecentFilesTest, MissingFilesAndKeysAreSkipped) {
    const QString kept = Existing("kept.ZMR");
    // Key 1 names a file that does not exist and key 6 lies past the five keys read, so only key 3
    // survives.
    folder.WriteFile("ZMR-3.ini", ("[Recent]\n1=" + folder.FilePath("gone.ZMR") + "\n3=" + kept +
                                   "\n6=" + Existing("sixth.ZMR") + "\n")
                                      .toUtf8());
    TRecentFiles recent;
    recent.Load(Ini());
    EXPECT_EQ(recent.Paths(), QStringList{kept});
}

// Neither a missing INI file nor one without a Recent section is an error; both leave the list
// empty.
TEST_F(RecentFilesTest, NoFileOrNoSectionIsAnEmptyList) {
    TRecentFiles recent;
    recent.Load(Ini());
    folder.WriteFile("other.ini", "[General]\n1=/x\n");
    recent.Load(folder.FilePath("other.ini"));
    EXPECT_TRUE(recent.Paths().isEmpty());
}

TEST_F(RecentFilesTest, SavingKeepsOnlyTheListsKeysAndWritesNothingForAnEmptyList) {
    TRecentFiles empty;
    // An empty list counts as saved without the file being created.
    EXPECT_TRUE(empty.Save(Ini()));
    EXPECT_FALSE(QFileInfo::exists(Ini()));

    // Saving rewrites the whole Recent section, so the stale keys 4 and 5 go, while the same key
    // in another section stays.
    folder.WriteFile("ZMR-3.ini", "[Recent]\n4=/old\n5=/older\n[Other]\n4=kept\n");
    TRecentFiles recent;
    recent.Add("/new");
    ASSERT_TRUE(recent.Save(Ini()));
    const TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("Recent", "1", ""), "/new");
    EXPECT_FALSE(ini.ValueExists("Recent", "4"));
    EXPECT_FALSE(ini.ValueExists("Recent", "5"));
    EXPECT_EQ(ini.ReadString("Other", "4", ""), "kept");
}

// Files gone since the last run shrink the list; their keys must not bring them back.
TEST_F(RecentFilesTest, AShrunkListComesBackAsSaved) {
    TRecentFiles recent;
    QStringList paths;
    for (const char* name : {"a.ZMR", "b.ZMR", "c.ZMR", "d.ZMR", "e.ZMR"}) {
        paths.prepend(Existing(name));
        recent.Add(paths.first());
    }
    ASSERT_TRUE(recent.Save(Ini()));
    // paths runs newest first, from e to a, so these two lines remove b and a, the two oldest.
    QFile::remove(paths.at(3));
    QFile::remove(paths.at(4));

    TRecentFiles shrunk;
    shrunk.Load(Ini());
    ASSERT_EQ(shrunk.Paths(), paths.mid(0, 3));
    ASSERT_TRUE(shrunk.Save(Ini()));
    Existing("d.ZMR");  // back on disk, but no longer in the list
    TRecentFiles reloaded;
    reloaded.Load(Ini());
    EXPECT_EQ(reloaded.Paths(), paths.mid(0, 3));
}

TEST_F(RecentFilesTest, AFailedWriteIsReportedNotThrown) {
    // A regular file standing where the folder should be makes the write fail, and Save returns
    // false instead of throwing.
    const QString blocker = Existing("not-a-folder");
    TRecentFiles recent;
    recent.Add("/p/a.ZMR");
    EXPECT_FALSE(recent.Save(blocker + "/ZMR-3.ini"));
}

TEST_F(RecentFilesTest, TheListLivesBesideTheProgramUnlessItsFolderIsReadOnly) {
    // A writable folder puts the file beside the program and a read-only one puts it in the user's
    // config folder. The one-argument form decides for itself and picks the fixture folder here.
    EXPECT_EQ(TRecentFiles::IniPath(folder.Path(), true), folder.FilePath("ZMR-3.ini"));
    EXPECT_EQ(TRecentFiles::IniPath(folder.Path(), false),
              ProgramFolder::UserConfigFolder() + "/ZMR-3.ini");
    EXPECT_EQ(TRecentFiles::IniPath(folder.Path()), folder.FilePath("ZMR-3.ini"));
}

// An installed program folder is never written, even by root, who could: the package owns it.
TEST(ProgramFolder, FoldersBelowUsrAreTheSystems) {
    // Paths are compared after .. is resolved, and /usr must match as a whole path component, so
    // /usr2 and /tmp/usr are not system folders.
    const struct {
        const char* folder;
        bool system;
    } cases[] = {
        {"/usr/lib/zmr3", true},       {"/usr/local/lib/zmr3", true}, {"/usr", true},
        {"/usr/lib/../lib/zmr3", true}, {"/usr2/lib/zmr3", false},    {"/home/u/build/bin", false},
        {"/opt/zmr3/../../usr/lib/zmr3", true}, {"/tmp/usr/lib/zmr3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolder::IsSystemFolder(c.folder), c.system) << c.folder;
}

}  // namespace
