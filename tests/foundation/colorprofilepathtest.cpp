/*
 * Checks how color profile names are classified, shortened and found again, and how the standard
 * profile is installed and the built-in color spaces are named. A text is first judged invalid,
 * relative or absolute; relative names are then looked up in the color folders, while absolute
 * ones are passed through. The folder tests build a user and a system tree of their own, and the
 * order in which files appear in them decides what each call may do.
 */
#include "foundation/graphics/colorprofilepath.h"
#include "foundation/graphics/colorspacenames.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "support/temporarydatafolders.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

struct ClassifyCase {
    const char* name;
    const char* text;
    ProfilePathKind kind;
    const char* normalTrimmed; // the text after normalising and trimming
};

class ClassifyProfilePaths : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyProfilePaths, KindAndNormalForm)
{
    // With both flags off the call must only classify, so the text is compared with the original
    // before a copy is handed to the variant that edits in place.
    QString untouched = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(ClassifyProfilePath(untouched, false, false), GetParam().kind);
    EXPECT_EQ(untouched, QString::fromUtf8(GetParam().text));
    QString text = untouched;
    EXPECT_EQ(ClassifyProfilePath(text, true, true), GetParam().kind);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().normalTrimmed));
}

constexpr auto kInvalid = ProfilePathKind::Invalid;
constexpr auto kRelative = ProfilePathKind::Relative;
constexpr auto kAbsolute = ProfilePathKind::Absolute;

INSTANTIATE_TEST_SUITE_P(Texts, ClassifyProfilePaths,
    ::testing::Values(ClassifyCase{"DriveWithoutRoot", "C:x", kInvalid, "C:x"},
        ClassifyCase{"DriveAlone", "C:", kInvalid, "C:"},
        ClassifyCase{"DriveRoot", "C:\\dir//a.icc\\", kAbsolute, "C:/dir/a.icc"},
        ClassifyCase{"OneBackslash", "\\x", kInvalid, "\\x"}, ClassifyCase{"Colon", ":x", kInvalid, ":x"},
        ClassifyCase{"ThreeSeparators", "\\\\\\x", kInvalid, "\\\\\\x"},
        ClassifyCase{"NetworkKeepsItsPair", "\\\\srv\\\\share\\", kAbsolute, "//srv/share"},
        ClassifyCase{"NetworkTooShort", "\\\\ab", kInvalid, "\\\\ab"},
        ClassifyCase{"DevicePathUntouched", "//?/x//y/", kAbsolute, "//?/x//y/"},
        ClassifyCase{"Posix", "/usr/share//color/icc/a.icc", kAbsolute, "/usr/share/color/icc/a.icc"},
        ClassifyCase{"Subfolder", "sub\\\\a.icc/", kRelative, "sub/a.icc"},
        ClassifyCase{"Empty", "", kRelative, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ColorFolderPaths : public ::testing::Test {
protected:
    TemporaryDataFolders folder;
};

// A profile of a subfolder, once made relative for a setting, must be found again from that name.
TEST_F(ColorFolderPaths, ASubfolderNameMadeRelativeResolvesBack)
{
    const QString full = folder.Put(QStringLiteral("user/color/icc/studio/a.icc"));
    folder.Put(QStringLiteral("system/color/icc/b.icc"));
    EXPECT_EQ(GetColorDirectoryPath(), folder.filePath(QStringLiteral("user/color/icc")));
    // The call shortens its argument in place, so the full path is kept aside for the comparisons
    // below.
    QString name = full;
    ASSERT_TRUE(MakeColorProfilePathRelative(name));
    EXPECT_EQ(name, QStringLiteral("studio/a.icc"));
    QString path;
    ASSERT_TRUE(ResolveColorProfilePath(name, path));
    // Canonical paths are compared because the same file may be spelled with other separators or
    // reached through a link.
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(full).canonicalFilePath());
    ASSERT_TRUE(ResolveColorProfilePath(QStringLiteral("studio\\a.icc"), path));
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(full).canonicalFilePath());
    // Outside the user's folder the full path is the name.
    name = folder.filePath(QStringLiteral("system/color/icc/b.icc"));
    // Success does not mean that the name became shorter: a profile of the system folder is
    // accepted and keeps its full path.
    ASSERT_TRUE(MakeColorProfilePathRelative(name));
    EXPECT_EQ(name, folder.filePath(QStringLiteral("system/color/icc/b.icc")));
    ASSERT_TRUE(ResolveColorProfilePath(QStringLiteral("b.icc"), path));
    // A step to the parent folder is refused even where it would lead back to an existing profile,
    // as studio/../studio/a.icc does.
    for (const char* refused : {"studio/../studio/a.icc", "..\\\\user/color/icc/studio/a.icc", "\\studio"})
        EXPECT_FALSE(ResolveColorProfilePath(QString::fromUtf8(refused), path)) << refused;
    EXPECT_TRUE(path.isEmpty());
}

TEST_F(ColorFolderPaths, TheStandardProfileIsWrittenOnlyWhereNoFolderHoldsIt)
{
    const QString name = QString::fromLatin1(kStandardColorProfileName);
    const QString user = folder.filePath(QStringLiteral("user/color/icc/") + name);
    // A copy in the system folder is enough: installing then succeeds without writing to the
    // user's folder. Only after that copy is removed does the second call create the file.
    folder.Put(QStringLiteral("system/color/icc/") + name, "theirs");
    ASSERT_TRUE(InstallStandardColorProfile());
    EXPECT_FALSE(QFileInfo::exists(user));
    QFile::remove(folder.filePath(QStringLiteral("system/color/icc/") + name));
    ASSERT_TRUE(InstallStandardColorProfile());
    QFile written(user);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An ICC profile carries the signature acsp at byte 36 of its header. The six bytes of the
    // planted file could not satisfy this, so the content must come from the installer.
    EXPECT_EQ(written.readAll().mid(36, 4), QByteArray("acsp"));
    QString path;
    ASSERT_TRUE(ResolveColorProfilePath(name, path));
    EXPECT_EQ(path, user);
}

TEST(ResolveColorProfilePath, LeavesAFullPathAsItIsAndRefusesAPathInAName)
{
    // The old value shows that the output is overwritten on success and emptied on refusal. The
    // test creates no file under the absolute path, which is accepted all the same.
    QString path = QStringLiteral("stale");
    ASSERT_TRUE(ResolveColorProfilePath(QStringLiteral("/opt/profiles/none.icc"), path));
    EXPECT_EQ(path, QStringLiteral("/opt/profiles/none.icc"));
    EXPECT_FALSE(ResolveColorProfilePath(QStringLiteral("profiles/../../etc/passwd"), path));
    EXPECT_TRUE(path.isEmpty());
}

struct NameCase {
    std::int32_t space;
    const char* name;
};

class StandardColorSpaceNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StandardColorSpaceNames, NameTheBuiltInSpacesOnly)
{
    EXPECT_EQ(StandardColorSpaceName(GetParam().space), QString::fromLatin1(GetParam().name));
}

// Names exist for 1 to 9 only. The neighbours 0 and 10 and the negative values mark the edges.
INSTANTIATE_TEST_SUITE_P(Spaces, StandardColorSpaceNames,
    ::testing::Values(NameCase{1, "sRGB"}, NameCase{2, "Adobe RGB (1998)"}, NameCase{3, "Apple RGB"},
        NameCase{4, "CIE RGB"}, NameCase{5, "ColorMatch RGB"}, NameCase{6, "NTSC (1953)"},
        NameCase{7, "EBU (PAL/SECAM)"}, NameCase{8, "SMPTE-C"}, NameCase{9, "Wide Gamut RGB"}, NameCase{0, ""},
        NameCase{10, ""}, NameCase{-1, ""}, NameCase{-2, ""}),
    [](const auto& info) {
        // A minus sign is not allowed in a test name, so -2 is spelled Minus2.
        const std::int32_t space = info.param.space;
        return space < 0 ? "Minus" + std::to_string(-space) : "Space" + std::to_string(space);
    });

} // namespace
