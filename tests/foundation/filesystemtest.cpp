/*
 * Checks the file helpers against real folders and files: creating paths, making them absolute,
 * temporary names, pattern searches, moves and the shared files folder. Most tests work inside a
 * temporary folder that is removed with the fixture. Paths mix both kinds of slash on purpose,
 * since the helpers accept Windows notation. Several helpers report failure through an empty
 * string or errno, so the tests check those as well as the return value.
 */
#include "foundation/files/filesystem.h"
#include "foundation/files/filemove.h"

#include "foundation/text/usernames.h"
#include "platform/registry/temporarysettings.h"
#include "registry/regkey.h"
#include "win/win32error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString In(const QString& relative) const { return QDir(folder.path()).filePath(relative); }

    // A failed ASSERT here leaves only this helper; the calling test goes on and fails later at
    // whatever needed the file.
    void Touch(const QString& relative) const
    {
        QFile file(In(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir folder;
};

TEST_F(FileSystemTest, CreatesEveryFolderAlongThePath)
{
    const QString path = folder.path() + "/jobs\\2024/Spring\\";
    EXPECT_TRUE(CreateFolderPath(path));
    EXPECT_TRUE(QFileInfo(In("jobs/2024/Spring")).isDir());
    EXPECT_TRUE(CreateFolderPath(path)); // all there already

    Touch("file");
    // A plain file stands where a folder is needed, so the path cannot be made. A server name
    // without a share is refused too, whereas bare roots count as existing.
    EXPECT_FALSE(CreateFolderPath(In("file/below")));
    EXPECT_FALSE(CreateFolderPath("\\\\server"));
    EXPECT_TRUE(CreateFolderPath("C:\\"));
    EXPECT_TRUE(CreateFolderPath("/"));
}

TEST_F(FileSystemTest, MakesFullPathsFromTheCurrentFolder)
{
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // Read back instead of using folder.path(), because the system may report the current folder
    // with symbolic links resolved.
    const QString base = QDir::currentPath();
    QString path = "a/../b\\c";
    EXPECT_TRUE(MakeFullPath(path));
    EXPECT_EQ(path, base + "/b/c");
    path = "d\\";
    EXPECT_TRUE(MakeFullPath(path));
    EXPECT_EQ(path, base + "/d/");
    path = "C:\\Jobs\\..\\x";
    EXPECT_TRUE(MakeFullPath(path));
    EXPECT_EQ(path, "C:/x");
    path.clear();
    EXPECT_FALSE(MakeFullPath(path));
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(current);
}

TEST_F(FileSystemTest, MakesTemporaryFileNames)
{
    QString name;
    // With a number other than 0 the name is only composed: the first three letters of the prefix,
    // then the number in lowercase hex, so 0x1A2B gives pre1a2b.tmp. No file is created.
    EXPECT_TRUE(MakeTempFileName(folder.path(), "prefix", 0x1A2B, name));
    EXPECT_EQ(name, In("pre1a2b.tmp"));
    EXPECT_FALSE(QFile::exists(name));

    QString first;
    QString second;
    // With 0 a free name is chosen and the file is created at once, which keeps the second call
    // from getting the same name.
    EXPECT_TRUE(MakeTempFileName(folder.path(), "pj", 0, first));
    EXPECT_TRUE(MakeTempFileName(folder.path(), "pj", 0, second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("pj"));
    EXPECT_TRUE(first.endsWith(".tmp"));

    QString none = "stale";
    // The result is true even for a missing folder; the failure shows in the emptied name and in
    // errno.
    EXPECT_TRUE(MakeTempFileName(In("missing"), "x", 0, none));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(errno, ENOENT);

    QString system;
    EXPECT_TRUE(MakeTempFileName(QString(), "tst", 7, system));
    EXPECT_TRUE(system.startsWith(QDir::tempPath()));
}

TEST_F(FileSystemTest, FindsPlainFilesOfAPattern)
{
    // The names cover the rules of the search: case is ignored, results come sorted, and the
    // hidden file and the folder dir.jpg are left out.
    for (const char* name : {"b.JPG", "a.jpg", ".hidden.jpg", "c.png", "noext"})
        Touch(name);
    ASSERT_TRUE(QDir(folder.path()).mkdir("dir.jpg"));

    CFileFinder finder(folder.path() + "\\*.jpg");
    EXPECT_TRUE(finder.FindNext().isEmpty()); // not started
    EXPECT_EQ(finder.FindFirst(), "a.jpg");
    EXPECT_EQ(finder.FindNext(), "b.JPG");
    EXPECT_TRUE(finder.FindNext().isEmpty());

    // As on Windows, *.* also matches names without a dot, so noext is in the list.
    CFileFinder everything(folder.path() + "/*.*");
    QStringList names{everything.FindFirst()};
    for (QString name = everything.FindNext(); !name.isEmpty(); name = everything.FindNext())
        names.append(name);
    EXPECT_EQ(names, (QStringList{"a.jpg", "b.JPG", "c.png", "noext"}));

    CFileFinder missing(In("missing/*.jpg"));
    EXPECT_TRUE(missing.FindFirst().isEmpty());
}

TEST(ModuleFolder, IsTheFolderOfTheRunningProgram)
{
    const QString folder = GetModuleFolder();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(folder.endsWith('/'));
    EXPECT_TRUE(QFileInfo::exists(folder + "/foundation_helpers_tests"));
}

TEST(SharedFilesFolder, FollowsTheMachinesCommonFilesFolder)
{
    TemporarySettingsFolder settings;
    ASSERT_TRUE(settings.isValid());
    // Cleared first, so that the ENOENT below can only come from the call.
    errno = 0;
    EXPECT_TRUE(GetSharedFilesFolder().isEmpty());
    EXPECT_EQ(errno, ENOENT);

    RegKey key;
    ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("CommonFilesDir", "/opt/common"), ERROR_SUCCESS);
    EXPECT_EQ(GetSharedFilesFolder(), "/opt/common/Vellacord Shared");
    // This value already ends in a backslash, and no second separator may be added; the one before
    // had none and got a slash.
    ASSERT_EQ(key.SetString("CommonFilesDir", "C:\\Program Files\\Common Files\\"), ERROR_SUCCESS);
    EXPECT_EQ(GetSharedFilesFolder(), "C:\\Program Files\\Common Files\\Vellacord Shared");
}

TEST(UserNames, NameTheUserAtTheComputer)
{
    EXPECT_FALSE(GetUserNameString().isEmpty());
    EXPECT_FALSE(GetComputerNameString().isEmpty());
    EXPECT_EQ(GetUserAtComputer(), GetUserNameString() + "@" + GetComputerNameString());
}

TEST(MoveFileNoReplace, MovesAndRefusesAnExistingTarget)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("a"));
    const QString target = folder.filePath(QStringLiteral("b"));
    for (const QString& path : {source, target}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds its own path, so the content read at the end tells whether the target
        // really is the moved source.
        file.write(path.toUtf8());
    }
    // The result is an errno value, 0 for success. A refused move must leave the source in place.
    EXPECT_EQ(MoveFileNoReplace(source, target), EEXIST);
    EXPECT_TRUE(QFileInfo::exists(source));
    ASSERT_TRUE(QFile::remove(target));
    EXPECT_EQ(MoveFileNoReplace(source, target), 0);
    EXPECT_FALSE(QFileInfo::exists(source));
    QFile moved(target);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), source.toUtf8());
}

} // namespace
