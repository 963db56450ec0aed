/*
 * Runs tables of literal paths through small text functions and compares the resulting strings.
 * Each row of the first two tables carries its own function, so one parameterized test serves
 * splitting, cleaning and classifying alike; yes/no answers are turned into text to fit. Joining
 * takes two inputs and therefore has its own row type and fixture. Windows and POSIX spellings
 * stand side by side in the tables, since both separators are expected to work whatever platform
 * runs the tests.
 */
#include "foundation/files/pathkinds.h"
#include "foundation/files/pathtext.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// The name becomes the suffix of the generated test, so it must be unique within its table and
// hold only letters, digits and underscores.
struct PathCase {
    const char* name;
    std::function<QString(const QString&)> helper;
    const char* path;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing row would be shown as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathTextTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTextTest, TakesThePathApartAsText)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(c.helper(c.path), c.expected) << c.path;
}

// A separator in last place does not split the path: "C:\dir\" gives "dir\", not an empty name. A
// drive colon does split it, so "C:photo.jpg" gives "photo.jpg".
const auto kFileName = [](const QString& p) { return GetFileNameFromPath(p); };
// Only the last dot of the name counts: "b.c.d" gives "b.c". A dot in a folder is ignored, and a
// name that starts with its only dot stays whole.
const auto kTitle = [](const QString& p) { return GetFileTitleFromPath(p); };
const auto kExtension = [](const QString& p) { return GetFileExtension(p); };
// The separator before the name is dropped too, so "C:\x" gives "C:" and "\a.qzh" gives the same
// empty text as a bare name.
const auto kFolder = [](const QString& p) { return GetFolderFromPath(p); };
const auto kAddSlash = [](const QString& p) { return AddTrailingBackslash(p); };
const auto kRemoveSlash = [](const QString& p) { return RemoveTrailingBackslash(p); };
// Each forbidden character becomes one underscore, so the length stays the same: the nine in the
// last row give nine underscores before "ok".
const auto kValidName = [](const QString& p) { return MakeValidFileName(p); };

INSTANTIATE_TEST_SUITE_P(
    Helpers, PathTextTest,
    ::testing::Values(
        PathCase{"FileNameWindows", kFileName, "C:\\dir\\photo.jpg", "photo.jpg"},
        PathCase{"FileNamePosix", kFileName, "/home/studio/photo.jpg", "photo.jpg"},
        PathCase{"FileNameKeepsTrailingSeparator", kFileName, "C:\\dir\\", "dir\\"},
        PathCase{"FileNameAfterDrive", kFileName, "C:photo.jpg", "photo.jpg"},
        PathCase{"FileNameWithoutSeparator", kFileName, "photo.jpg", "photo.jpg"},
        PathCase{"TitleBesideDottedFolder", kTitle, "C:\\dir.x\\file", "file"},
        PathCase{"TitleOfManyDots", kTitle, "C:\\a\\b.c.d", "b.c"},
        PathCase{"TitlePosix", kTitle, "/srv/jobs/Spring.qzh", "Spring"},
        PathCase{"TitleWithoutFolder", kTitle, "x", "x"},
        PathCase{"TitleOfLeadingDot", kTitle, ".profile", ".profile"},
        PathCase{"ExtensionUpperCase", kExtension, "a.TIF", "TIF"},
        PathCase{"ExtensionOfFolderOnly", kExtension, "C:\\dir.x\\file", ""},
        PathCase{"ExtensionPosix", kExtension, "/a.b/c.jpeg", "jpeg"},
        PathCase{"ExtensionNone", kExtension, "file", ""},
        PathCase{"FolderOfDrivePath", kFolder, "C:\\x", "C:"},
        PathCase{"FolderMixedSeparators", kFolder, "D:\\Jobs/Spring/a.qzh", "D:\\Jobs/Spring"},
        PathCase{"FolderPosix", kFolder, "/home/studio/a.qzh", "/home/studio"},
        PathCase{"FolderNone", kFolder, "a.qzh", ""},
        PathCase{"FolderOfRootFile", kFolder, "\\a.qzh", ""},
        PathCase{"AddSlash", kAddSlash, "/home/studio", "/home/studio/"},
        PathCase{"AddSlashKeepsBackslash", kAddSlash, "C:\\dir\\", "C:\\dir\\"},
        PathCase{"AddSlashToEmpty", kAddSlash, "", ""},
        PathCase{"RemoveSlash", kRemoveSlash, "C:\\dir\\", "C:\\dir"},
        PathCase{"RemoveOnlyOneSlash", kRemoveSlash, "/srv//", "/srv/"},
        PathCase{"ValidName", kValidName, "a/b:c?", "a_b_c_"},
        PathCase{"ValidNameAllCharacters", kValidName, "\"\\/:|><?*ok", "_________ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// The kinds of path answer as text too, so that one table holds them.
QString YesNo(bool answer)
{
    return answer ? QStringLiteral("yes") : QStringLiteral("no");
}

const auto kAbsolute = [](const QString& p) { return YesNo(IsAbsolutePath(p)); };
const auto kDriveRelative = [](const QString& p) { return YesNo(IsDriveRelativePath(p)); };
// Yes needs two leading separators of either kind and no single separator later: "\\server" and
// "\\server\\share" pass, "\\server\share" does not, though it still counts as absolute.
const auto kUnc = [](const QString& p) { return YesNo(IsUncPath(p)); };
// The dot goes only when it stands alone or a separator follows, and the separators go with it:
// "./\photo.jpg" gives "photo.jpg", while ".images" and "..\x" stay unchanged.
const auto kStrip = [](const QString& p) { return StripDotPrefix(p); };

// A second table on the same fixture needs a prefix of its own, or its test names would clash with
// the first. For drives, the separator after the colon decides: "C:\jobs" is absolute, "C:jobs"
// and "C:" are drive-relative. A single leading slash is absolute, a single leading backslash is
// not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PathTextTest,
    ::testing::Values(
        PathCase{"UncTwoSeparatorsAlone", kUnc, "\\\\", "yes"},
        PathCase{"UncThreeSeparators", kUnc, "\\\\\\", "yes"},
        PathCase{"UncMixedSeparatorsAndServer", kUnc, "/\\server", "yes"},
        PathCase{"UncBareServer", kUnc, "\\\\server", "yes"},
        PathCase{"UncServerOneSeparatorShare", kUnc, "\\\\server\\share", "no"},
        PathCase{"UncServerTwoSeparatorsShare", kUnc, "\\\\server\\\\share", "yes"},
        PathCase{"UncServerTrailingSeparator", kUnc, "\\\\server\\", "no"},
        PathCase{"UncDrivePath", kUnc, "C:\\jobs", "no"},
        PathCase{"UncOneSeparator", kUnc, "\\x", "no"},
        PathCase{"UncPosixPath", kUnc, "/home/jobs", "no"},
        PathCase{"StripDotBackslashFolder", kStrip, ".\\images", "images"},
        PathCase{"StripDotSlashBackslashName", kStrip, "./\\photo.jpg", "photo.jpg"},
        PathCase{"StripLoneDot", kStrip, ".", ""},
        PathCase{"StripDotSlashPosix", kStrip, "./a/b.jpg", "a/b.jpg"},
        PathCase{"StripKeepsDotName", kStrip, ".images", ".images"},
        PathCase{"StripKeepsDoubleDot", kStrip, "..\\x", "..\\x"},
        PathCase{"StripKeepsPlainName", kStrip, "x\\.", "x\\."},
        PathCase{"AbsoluteDrivePath", kAbsolute, "C:\\jobs", "yes"},
        PathCase{"AbsoluteDriveSlash", kAbsolute, "c:/jobs", "yes"},
        PathCase{"AbsoluteUncShare", kAbsolute, "\\\\server\\share", "yes"},
        PathCase{"AbsolutePosixPath", kAbsolute, "/home/jobs/a.jpg", "yes"},
        PathCase{"AbsolutePosixRoot", kAbsolute, "/", "yes"},
        PathCase{"AbsoluteDriveRelativeIsNot", kAbsolute, "C:jobs", "no"},
        PathCase{"AbsoluteRelativeIsNot", kAbsolute, "jobs/a.jpg", "no"},
        PathCase{"AbsoluteShortIsNot", kAbsolute, "C:", "no"},
        PathCase{"AbsoluteBackslashRootIsNot", kAbsolute, "\\jobs", "no"},
        PathCase{"DriveRelativeName", kDriveRelative, "C:jobs", "yes"},
        PathCase{"DriveRelativeDriveAlone", kDriveRelative, "C:", "yes"},
        PathCase{"DriveRelativeRootedIsNot", kDriveRelative, "C:\\jobs", "no"},
        PathCase{"DriveRelativePosixIsNot", kDriveRelative, "/home", "no"},
        PathCase{"DriveRelativeShortIsNot", kDriveRelative, "C", "no"}),
    [](const auto& info) { return std::string(info.param.name); });

struct JoinCase {
    const char* name;
    const char* folder;
    const char* file;
    const char* expected;
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, PutsOneSeparatorBetween)
{
    const JoinCase& c = GetParam();
    EXPECT_EQ(JoinPath(c.folder, c.file), c.expected);
}

// A separator already present on either side is kept as it is, and one of two is dropped; only
// when both lack one is a forward slash added, even after "C:\a". Nothing is added beside an empty
// part or after a bare drive, so "C:" and "b" give the drive-relative "C:b".
INSTANTIATE_TEST_SUITE_P(
    Joins, JoinPathTest,
    ::testing::Values(JoinCase{"Plain", "C:\\a", "b", "C:\\a/b"},
                      JoinCase{"BothSeparators", "C:\\a\\", "\\b", "C:\\a\\b"},
                      JoinCase{"FolderSeparator", "C:\\a\\", "b", "C:\\a\\b"},
                      JoinCase{"NameSeparator", "/srv/jobs", "/b", "/srv/jobs/b"},
                      JoinCase{"DriveOnly", "C:", "b", "C:b"},
                      JoinCase{"EmptyFolder", "", "b", "b"},
                      JoinCase{"EmptyName", "/srv", "", "/srv"},
                      JoinCase{"Posix", "/srv/jobs", "Spring.qzh", "/srv/jobs/Spring.qzh"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
