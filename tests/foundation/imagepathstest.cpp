/*
 * Checks the lists of image paths and the single image folders held in memory, and how they go to
 * the settings and come back. A list is stored in a subsection of its own as "Count" with "Path1",
 * "Path2" and so on; a single folder is one value under "Paths". What is held is global to the
 * program, so the fixture empties it around each test. The last two tests cover helper functions
 * that hold nothing and do without the fixture.
 */
#include "foundation/files/imagepaths.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

const QString kDesigns = QStringLiteral("Paths\\Designs");

// Every test starts and ends with nothing held, so that no list leaks into the next test.
class ImagePaths : public ::testing::Test {
protected:
    ImagePaths() { Clear(); }
    // The body of a destructor runs before the members are destroyed, so the temporary settings
    // folder is still in place during this call, as it already is in the constructor's body.
    ~ImagePaths() override { Clear(); }

    static void Clear()
    {
        // A new kind of path or folder belongs in these lists too, or its value would stay held
        // from one test to the next.
        for (ImagePathKind kind :
             {ImagePathKind::Images, ImagePathKind::Graphics, ImagePathKind::Backgrounds, ImagePathKind::Designs})
            SetImagePaths(kind, kApplicationPaths, {});
        for (ImageFolderKind kind :
             {ImageFolderKind::DesignFiles, ImageFolderKind::DesignGraphics, ImageFolderKind::ImageMasks})
            SetImageFolder(kind, QString());
    }

    TemporarySettingsFolder m_settings;
};

TEST_F(ImagePaths, AMissingSectionLoadsAsEmptyListsAndFolders)
{
    // Old values are set first; without them the test could not tell a load that empties the lists
    // from one that does nothing.
    SetImagePaths(ImagePathKind::Graphics, kApplicationPaths, {QStringLiteral("/old")});
    SetImageFolder(ImageFolderKind::DesignGraphics, QStringLiteral("/old"));
    LoadImagePaths();
    for (ImagePathKind kind :
         {ImagePathKind::Images, ImagePathKind::Graphics, ImagePathKind::Backgrounds, ImagePathKind::Designs})
        EXPECT_TRUE(GetImagePaths(kind, kApplicationPaths).isEmpty());
    for (ImageFolderKind kind :
         {ImageFolderKind::DesignFiles, ImageFolderKind::DesignGraphics, ImageFolderKind::ImageMasks})
        EXPECT_TRUE(GetImageFolder(kind).isEmpty());
}

TEST_F(ImagePaths, ComeBackFromASaveAndALoad)
{
    const QStringList images{QStringLiteral("/srv/images"), QStringLiteral("/mnt/Card A")};
    const QStringList graphics{QStringLiteral("/srv/graphics")};
    // The empty item in the middle must keep its place, so a load may not stop at the first empty
    // path.
    const QStringList backgrounds{QStringLiteral("/srv/backdrops"), QString(), QStringLiteral("/srv/more")};
    const QStringList designs{QStringLiteral("/srv/designs")};
    SetImagePaths(ImagePathKind::Images, kApplicationPaths, images);
    SetImagePaths(ImagePathKind::Graphics, kApplicationPaths, graphics);
    SetImagePaths(ImagePathKind::Backgrounds, kApplicationPaths, backgrounds);
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, designs);
    SetImageFolder(ImageFolderKind::DesignFiles, QStringLiteral("/srv/templates"));
    SetImageFolder(ImageFolderKind::DesignGraphics, QStringLiteral("/srv/art"));
    SetImageFolder(ImageFolderKind::ImageMasks, QStringLiteral("/srv/masks"));
    SaveImagePaths();

    // Looks at the stored names and values themselves, because a save and a load that shared the
    // same wrong name would still agree with each other. Items are numbered from 1, so "Path2"
    // holds the second path.
    EXPECT_EQ(GetProfileInt(QStringLiteral("Paths\\Images"), QStringLiteral("Count"), -1), 2);
    EXPECT_EQ(GetProfileString(QStringLiteral("Paths\\Images"), QStringLiteral("Path2")), "/mnt/Card A");
    EXPECT_EQ(GetProfileString(QStringLiteral("Paths"), QStringLiteral("Design Files")), "/srv/templates");
    EXPECT_EQ(GetProfileString(QStringLiteral("Paths"), QStringLiteral("Design Graphics")), "/srv/art");
    EXPECT_EQ(GetProfileString(QStringLiteral("Paths"), QStringLiteral("Image Masks")), "/srv/masks");

    // Without this the comparisons below would find the values set above even if the load did
    // nothing.
    Clear();
    LoadImagePaths();
    EXPECT_EQ(GetImagePaths(ImagePathKind::Images, kApplicationPaths), images);
    EXPECT_EQ(GetImagePaths(ImagePathKind::Graphics, kApplicationPaths), graphics);
    EXPECT_EQ(GetImagePaths(ImagePathKind::Backgrounds, kApplicationPaths), backgrounds);
    EXPECT_EQ(DesignTemplateFolders(), designs);
    EXPECT_EQ(GetImageFolder(ImageFolderKind::DesignFiles), "/srv/templates");
    EXPECT_EQ(GetImageFolder(ImageFolderKind::DesignGraphics), "/srv/art");
    EXPECT_EQ(GetImageFolder(ImageFolderKind::ImageMasks), "/srv/masks");
}

TEST_F(ImagePaths, AShorterListDeletesTheItemsStoredBeyondIt)
{
    SavePathList({"1", "2", "3", "4", "5"}, kDesigns);
    // The second save is shorter, so Path3 to Path5 remain from the first and must be deleted, not
    // merely left out of the count.
    SavePathList({"a", "b"}, kDesigns);
    EXPECT_EQ(GetProfileInt(kDesigns, QStringLiteral("Count"), -1), 2);
    EXPECT_EQ(GetProfileString(kDesigns, QStringLiteral("Path1")), "a");
    EXPECT_EQ(GetProfileString(kDesigns, QStringLiteral("Path2")), "b");
    // The default "gone" comes back only for a value that is not stored, which tells a deleted
    // item from an empty one.
    for (const char* gone : {"Path3", "Path4", "Path5"})
        EXPECT_EQ(GetProfileString(kDesigns, QString::fromLatin1(gone), QStringLiteral("gone")), "gone") << gone;
}

TEST_F(ImagePaths, ACountBeyondTheStoredItemsGivesEmptyItems)
{
    WriteProfileInt(kDesigns, QStringLiteral("Count"), 3);
    WriteProfileString(kDesigns, QStringLiteral("Path1"), QStringLiteral(" /first "));
    QStringList list{QStringLiteral("held before")};
    LoadPathList(list, kDesigns);
    // Count decides the length, so the two items that are not stored come back empty. The spaces
    // around the first path survive, and what the list held before is replaced.
    EXPECT_EQ(list, (QStringList{QStringLiteral(" /first "), QString(), QString()}));
}

TEST_F(ImagePaths, ANegativeCountGivesAnEmptyList)
{
    // Path1 is stored as well, so the empty result comes from the count alone: -4 is taken as no
    // items, and the old content still goes.
    WriteProfileInt(kDesigns, QStringLiteral("Count"), -4);
    WriteProfileString(kDesigns, QStringLiteral("Path1"), QStringLiteral("/first"));
    QStringList list{QStringLiteral("held before")};
    LoadPathList(list, kDesigns);
    EXPECT_TRUE(list.isEmpty());
}

TEST(MakeProfileSubsection, JoinsWithABackslash)
{
    EXPECT_EQ(MakeProfileSubsection(QStringLiteral("Paths"), QStringLiteral("Images")), "Paths\\Images");
}

TEST(StringListsEqualNoCase, IgnoresCaseButNotOrderOrLength)
{
    EXPECT_TRUE(StringListsEqualNoCase({}, {}));
    EXPECT_TRUE(StringListsEqualNoCase({"/Srv/Designs", "b"}, {"/srv/designs", "B"}));
    EXPECT_FALSE(StringListsEqualNoCase({"a", "b"}, {"b", "a"}));
    // An empty string counts as an item, so these lists differ in length.
    EXPECT_FALSE(StringListsEqualNoCase({"a"}, {"a", ""}));
}

} // namespace
