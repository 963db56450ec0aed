/*
 * Checks that the program's settings survive from one run to the next. Each test changes a
 * settings object that is global to the process, calls StopModules to write it to the profile,
 * resets the object and calls StartModules to read it back. The reset in the middle is essential:
 * without it the final checks would pass on values that had never left memory. Each test has its
 * own temporary settings folder, and most put the global objects back at the end so that the next
 * test starts from known values.
 */
#include "mainframe/settingsmodules.h"

#include "document/details/detailsimportsettings.h"
#include "document/groupnames/groupnamesimportsettings.h"
#include "document/images/backgroundsettings.h"
#include "document/templates/designsizepresets.h"
#include "document/workspaces/workspace.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"
#include "foundation/files/imagepaths.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/designersettings.h"
#include "images/export/imageexportsettings.h"
#include "images/import/hotimportsettings.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsModules, TheBackgroundSettingsAreSavedAtTheStopAndReadAtTheStart)
{
    // The profile reads and writes of the test go to this folder while it exists, so it is made
    // before the first call to StopModules.
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    TheBackgroundSettings() = BackgroundSettings{QStringLiteral("/backdrops"), false, true, QStringLiteral("Scene")};
    StopModules();
    EXPECT_EQ(GetProfileString(QStringLiteral("Backgrounds"), QStringLiteral("Path")), "/backdrops");

    // A fresh record takes the place of the changed one, so the path and the field checked below
    // can only have come from the profile.
    TheBackgroundSettings() = BackgroundSettings();
    StartModules();
    EXPECT_EQ(TheBackgroundSettings().Path, "/backdrops");
    EXPECT_FALSE(TheBackgroundSettings().Reference);
    EXPECT_EQ(TheBackgroundSettings().FromField, "Scene");
    TheBackgroundSettings() = BackgroundSettings();
}

// The stored numbers differ from the members: Intent 2 is kept as 1 and BitmapSpace -2 is kept as
// 1, and the start turns both back. The default of -9 tells a missing value from a stored one.
TEST(SettingsModules, TheColourSettingsAreSavedAtTheStopAndReadAtTheStart)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    // A copy of the current colour settings, put back at the end, because they need not be the
    // defaults when this test begins.
    const ColorManagementSettings saved = GetColorManagementSettings();
    GetColorManagementSettings() = ColorManagementSettings{true, true, 2, -2, QStringLiteral("studio/proof.icc")};
    StopModules();
    const QString section = QStringLiteral("Color Management");
    EXPECT_EQ(GetProfileInt(section, QStringLiteral("Intent"), -9), 1);
    EXPECT_EQ(GetProfileInt(section, QStringLiteral("BitmapSpace"), -9), 1);

    GetColorManagementSettings() = ColorManagementSettings();
    StartModules();
    const ColorManagementSettings& loaded = GetColorManagementSettings();
    EXPECT_TRUE(loaded.Enabled);
    EXPECT_TRUE(loaded.SoftProofing);
    EXPECT_EQ(loaded.Intent, 2);
    EXPECT_EQ(loaded.BitmapSpace, -2);
    EXPECT_EQ(loaded.BitmapSpaceFile, "studio/proof.icc");
    GetColorManagementSettings() = saved;
}

// The field map is saved along with the path. The item is set as "Grade" and looked up as "grade"
// after the start, so the lookup must not depend on case.
TEST(SettingsModules, TheDetailsImportSettingsAreSavedAtTheStopAndReadAtTheStart)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    TheDetailsImportSettings().Path = QStringLiteral("/classes/");
    TheDetailsImportSettings().SetFieldMapItem(QStringLiteral("Grade"), {0, 0, 5});
    StopModules();
    EXPECT_EQ(GetProfileString(QStringLiteral("Details Import"), QStringLiteral("Path")), "/classes/");

    TheDetailsImportSettings() = DetailsImportSettings();
    StartModules();
    // The path keeps its closing slash through the profile.
    EXPECT_EQ(TheDetailsImportSettings().Path, "/classes/");
    EXPECT_EQ(TheDetailsImportSettings().GetFieldMapItem(QStringLiteral("grade")).No, 5);
    TheDetailsImportSettings() = DetailsImportSettings();
}

TEST(SettingsModules, TheGroupNamesImportPathAndColumnsAreSavedAtTheStopAndReadAtTheStart)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    TheGroupNamesImportSettings().Path = QStringLiteral("/classes/rows/");
    StopModules();
    const QString section = QStringLiteral("GroupNames Import");
    EXPECT_EQ(GetProfileString(section, QStringLiteral("Path")), "/classes/rows/");
    // A fresh record's columns are all zeros, and still every part is in the profile.
    for (const char* key : {"FieldItem_From", "FieldItem_To", "FieldItem_No"})
        EXPECT_EQ(GetProfileInt(section, QLatin1String(key), -1), 0) << key;

    TheGroupNamesImportSettings() = GroupNamesImportSettings();
    StartModules();
    EXPECT_EQ(TheGroupNamesImportSettings().Path, "/classes/rows/");
    TheGroupNamesImportSettings() = GroupNamesImportSettings();
}

// Single folders and lists of folders are kept differently: the mask folder is a value of the
// Paths section, while the design folders have a section of their own, with one numbered value for
// each entry, from Path1.
TEST(SettingsModules, ThePathsAreSavedAtTheStopAndReadAtTheStart)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    SetImageFolder(ImageFolderKind::ImageMasks, QStringLiteral("/studio/masks"));
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {QStringLiteral("/studio/designs")});
    StopModules();
    EXPECT_EQ(GetProfileString(QStringLiteral("Paths"), QStringLiteral("Image Masks")), "/studio/masks");
    EXPECT_EQ(GetProfileString(QStringLiteral("Paths\\Designs"), QStringLiteral("Path1")), "/studio/designs");

    // Both are emptied before the start, and again at the end, since the folders are global and
    // other tests read them too.
    SetImageFolder(ImageFolderKind::ImageMasks, QString());
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {});
    StartModules();
    EXPECT_EQ(GetImageFolder(ImageFolderKind::ImageMasks), "/studio/masks");
    EXPECT_EQ(DesignTemplateFolders(), QStringList{QStringLiteral("/studio/designs")});
    SetImageFolder(ImageFolderKind::ImageMasks, QString());
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {});
}

// A page size is one line of text: the unit, the width and the height, so 7 by 5 inches becomes "3
// 7 5". The fourth part of the extent is zero here and does not appear in the text, yet the extent
// read back equals the one that was set.
TEST(SettingsModules, TheDesignPageSizesAreSavedAtTheStopAndReadAtTheStart)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    SetDesignSizePreset(4, PageExtent{qyvImage::kUnitInches, 7.0, 5.0, 0.0});
    StopModules();
    EXPECT_EQ(GetProfileString(QStringLiteral("Design"), QStringLiteral("Size4")), "3 7 5");

    // An empty extent replaces the preset, so the size has to come from the text.
    SetDesignSizePreset(4, PageExtent{});
    StartModules();
    EXPECT_EQ(GetDesignSizePreset(4), (PageExtent{qyvImage::kUnitInches, 7.0, 5.0, 0.0}));
}

// The switch is kept as the number 1, and the default of 0 would show a missing value as off.
TEST(SettingsModules, TheDesignerSettingsAreSavedAtTheStopAndReadAtTheStart)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    TheDesignerSettings().ShowGrid = true;
    StopModules();
    EXPECT_EQ(GetProfileInt(QStringLiteral("Designer Settings"), QStringLiteral("ShowGrid"), 0), 1);

    TheDesignerSettings() = DesignerSettings();
    StartModules();
    EXPECT_TRUE(TheDesignerSettings().ShowGrid);
    TheDesignerSettings() = DesignerSettings();
}

// Both the list and its Enabled switch have to come back. The workspace is added as "Spring" and
// found as "spring", since codes are looked up without regard to case.
TEST(SettingsModules, TheWorkspacesAreSavedAtTheStopAndReadAtTheStart)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    Workspace workspace;
    workspace.Code = QStringLiteral("Spring");
    GetWorkspaceList().Add(workspace);
    GetWorkspaceList().Enabled = true;
    StopModules();
    EXPECT_EQ(GetProfileInt(QStringLiteral("Workspaces"), QStringLiteral("Count"), 0), 1);

    // Clearing the list leaves the switch to be reset by itself, so both are done here and again
    // at the end.
    GetWorkspaceList().Clear();
    GetWorkspaceList().Enabled = false;
    StartModules();
    EXPECT_TRUE(GetWorkspaceList().Enabled);
    EXPECT_TRUE(GetWorkspaceList().Contains(QStringLiteral("spring")));
    GetWorkspaceList().Clear();
    GetWorkspaceList().Enabled = false;
}

// The hot-source import and the image export keep their look-up tables and sharpening under
// one name; the export is saved after the import, so at the next start both read the export's.
TEST(SettingsModules, TheHotSourceAndExportSettingsAreSavedAtTheStopAndReadAtTheStartTheExportsSharedValuesWinning)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    // References to the live objects: what is set through them is what StopModules saves, and what
    // StartModules reads shows through them.
    CHotImportSettings& settings = GetHotImportSettings();
    CImageExportSettings& exportSettings = GetImageExportSettings();
    settings.OnSolvane = true;
    settings.Rotate = 1;
    // The import gets 7 and 30, the export 5 and 90. They share one place in the profile, so the
    // later save of the export overwrites the import's values, and both read 5 and 90 after the
    // start.
    settings.Sharpen = SharpenValues{true, 7, 30};
    exportSettings.Path = QStringLiteral("/exports");
    exportSettings.Type = 4;
    exportSettings.Sharpen = SharpenValues{true, 5, 90};
    StopModules();
    EXPECT_EQ(GetProfileInt(QStringLiteral("Images From Hot"), QStringLiteral("OnSolvane"), 0), 1);
    EXPECT_EQ(GetProfileString(QStringLiteral("Image Export"), QStringLiteral("Path")), "/exports");

    // Everything is changed away from the saved values, so that a part the start failed to read
    // would be noticed: Type goes to 10, for example, where 4 was saved.
    settings.OnSolvane = false;
    settings.Rotate = 0;
    settings.Sharpen = SharpenValues();
    exportSettings.Path.clear();
    exportSettings.Type = 10;
    exportSettings.Sharpen = SharpenValues();
    StartModules();
    EXPECT_TRUE(GetHotImportSettings().OnSolvane);
    EXPECT_EQ(GetHotImportSettings().Rotate, 1);
    EXPECT_EQ(GetImageExportSettings().Path, "/exports");
    EXPECT_EQ(GetImageExportSettings().Type, 4);
    // One loop checks both objects, as the expected values are the same for the two.
    for (const SharpenValues& read : {GetHotImportSettings().Sharpen, GetImageExportSettings().Sharpen}) {
        EXPECT_EQ(read.kernel, 5);
        EXPECT_EQ(read.strength, 90);
    }
    // Both objects are global, so the values read from the profile are taken out again for the
    // tests that follow.
    settings.OnSolvane = false;
    settings.Rotate = 0;
    settings.Sharpen = SharpenValues();
    exportSettings.Path.clear();
    exportSettings.Type = 10;
    exportSettings.Sharpen = SharpenValues();
}

} // namespace
