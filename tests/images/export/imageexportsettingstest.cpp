// The image export's settings in the profile.
#include "images/export/imageexportsettings.h"
#include "images/import/hotimportsettings.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"
#include "../../shell/qstringprinter.h"

#include <gtest/gtest.h>

namespace {

// Checks how the image export's settings travel between the record and the profile. Every test
// that touches the profile first opens a temporary settings folder, so values written by one test
// do not reach another. Some tests write raw entries and look at what loading makes of them,
// others save a record and read the raw entries back. Tables and sharpening are stored in entries
// shared with the hot source import, so two tests run both records against the same profile and
// depend on the order of loads and saves. The last test covers the fixed list of file types.
const QString kSection = QStringLiteral("Image Export");

TEST(ImageExportSettings, AFreshProfileGivesTheDefaults)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    CImageExportSettings settings;
    // Both members are moved off their defaults first, so the checks below prove that loading puts
    // the defaults in and does not merely leave the members as they were.
    settings.Type = 3;
    settings.WithMask = false;
    settings.Load();
    EXPECT_TRUE(settings.Path.isEmpty());
    EXPECT_TRUE(settings.PathEdit.isEmpty());
    EXPECT_EQ(settings.FilenameWidth, 1);
    EXPECT_EQ(settings.GetOriginalFilename(kImageExportNamingKey), kExportNameNumbered);
    EXPECT_EQ(settings.GetFilenameText(kImageExportNamingKey), "@imagefilename");
    EXPECT_EQ(settings.FilenameExt, "jpg");
    // The default type 10 heads the list of file types, and it is also what an unknown stored type
    // falls back to.
    EXPECT_EQ(settings.Type, 10);
    EXPECT_EQ(settings.Bits, 24);
    EXPECT_TRUE(settings.SameSize);
    EXPECT_EQ(settings.SizeX, 100);
    EXPECT_EQ(settings.SizeY, 100);
    EXPECT_EQ(settings.DPI, 75);
    EXPECT_FALSE(settings.Sharpen.on);
    EXPECT_EQ(settings.Sharpen.kernel, 3);
    EXPECT_EQ(settings.Sharpen.strength, 50);
    EXPECT_EQ(settings.TransparencyColor, 0u);
    EXPECT_TRUE(settings.WithMask);
    EXPECT_TRUE(settings.WithBackground);
    EXPECT_FALSE(settings.CopyOriginals);
    // A key the maps lack answers nothing.
    EXPECT_EQ(settings.GetOriginalFilename(5), 0);
    EXPECT_TRUE(settings.GetFilenamePre(5).isEmpty());
}

// One raw profile entry with the number stored in it and the number the record holds after
// loading. The section varies because the kernel lies outside the export's own section.
struct StoredValueCase {
    const char* name;
    const char* section;
    const char* entry;
    int stored;
    int loaded;
};

class ImageExportStoredValue : public ::testing::TestWithParam<StoredValueCase> {};

TEST_P(ImageExportStoredValue, ReadsAsTheSettingsTakeIt)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    const StoredValueCase& c = GetParam();
    WriteProfileInt(QString::fromLatin1(c.section), QString::fromLatin1(c.entry), c.stored);
    CImageExportSettings settings;
    settings.Load();
    const QString entry = QString::fromLatin1(c.entry);
    // Any entry other than "Type" and "Bits" is compared with the kernel, so a case for a further
    // entry needs its own branch here.
    const int loaded = entry == "Type" ? settings.Type : entry == "Bits" ? settings.Bits : settings.Sharpen.kernel;
    EXPECT_EQ(loaded, c.loaded);
}

// Values outside the accepted ones are replaced on loading, not refused: type 2 is not in the list
// and becomes 10, 16 bits become 24, and kernel 4 becomes 3. The other cases store an accepted
// value and must get it back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ImageExportStoredValue,
    ::testing::Values(StoredValueCase{"UnknownTypeIsJpeg", "Image Export", "Type", 2, 10},
                      StoredValueCase{"PngTypeStays", "Image Export", "Type", 75, 75},
                      StoredValueCase{"MacPictStays", "Image Export", "Type", 56, 56},
                      StoredValueCase{"SixteenBitsAreTwentyFour", "Image Export", "Bits", 16, 24},
                      StoredValueCase{"EightBitsStay", "Image Export", "Bits", 8, 8},
                      StoredValueCase{"KernelFourIsThree", "Sharpen\\ImportFromHot", "Kernel", 4, 3},
                      StoredValueCase{"KernelSevenStays", "Sharpen\\ImportFromHot", "Kernel", 7, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageExportSettings, SavedAndLoadedAgainEveryValueComesBackUnderItsStoredName)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    CImageExportSettings saved;
    // The values differ from the fresh defaults, so an entry that was not saved or not loaded
    // would come back as its default and be noticed. The second folder differs from the first
    // because an equal one would not be stored.
    saved.Path = QStringLiteral("/out/shots");
    saved.PathEdit = QStringLiteral("/out/other");
    saved.FilenameWidth = 4;
    saved.OriginalFilename[kImageExportNamingKey] = kExportNameText;
    saved.FilenamePre[kImageExportNamingKey] = QStringLiteral("IMG_");
    saved.FilenamePost[kImageExportNamingKey] = QStringLiteral("_a");
    saved.FilenameText[kImageExportNamingKey] = QStringLiteral("@no");
    saved.FilenameExt = QStringLiteral("png");
    saved.Type = 75;
    saved.Bits = 8;
    saved.SameSize = false;
    saved.SizeX = 800;
    saved.SizeY = 600;
    saved.DPI = 300;
    saved.LUT = QStringLiteral("L1");
    // The chosen table is held by id, so the list needs an entry with that same id for the choice
    // to mean anything.
    saved.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L1")), QStringLiteral("Warm"), false, QByteArray()});
    saved.Sharpen = SharpenValues{true, 7, 120};
    saved.DoSelected = true;
    saved.DoFiltered = true;
    saved.DoOff = true;
    saved.TransparencyUse = true;
    saved.TransparencyColor = 0x00123456;
    saved.CopyOriginals = true;
    saved.UseDrafts = true;
    saved.WithMask = false;
    saved.WithBackground = false;
    saved.Save();

    // The raw names are checked because a name misspelt alike in saving and loading would survive
    // the round trip yet lose the values of existing profiles. The text mode is stored as 2, and
    // the fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("OriginalFilename"), -1), 2);
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("FilenamePre")), "IMG_");
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("FilenamePost")), "_a");
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("FilenameText")), "@no");
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("PathEdit")), "/out/other");
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("DoOff"), -1), 1);
    // False is written as 0 and not left out; a missing entry would load as true, the default.
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("SameSize"), -1), 0);
    // Sharpening goes into a section named after the hot source import, which is where the two
    // features meet. The table list below is shared in the same way.
    EXPECT_EQ(GetProfileInt(QStringLiteral("Sharpen\\ImportFromHot"), QStringLiteral("Strength"), -1), 120);
    QByteArray list;
    EXPECT_TRUE(GetProfileBinary(QStringLiteral("LUTs"), QStringLiteral("ImportFromHot"), list));

    // A second record does the loading, so nothing can be left over from the one that was saved.
    CImageExportSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.Path, saved.Path);
    EXPECT_EQ(loaded.PathEdit, saved.PathEdit);
    EXPECT_EQ(loaded.FilenameWidth, 4);
    EXPECT_EQ(loaded.GetOriginalFilename(kImageExportNamingKey), kExportNameText);
    EXPECT_EQ(loaded.GetFilenamePre(kImageExportNamingKey), "IMG_");
    EXPECT_EQ(loaded.GetFilenamePost(kImageExportNamingKey), "_a");
    EXPECT_EQ(loaded.GetFilenameText(kImageExportNamingKey), "@no");
    EXPECT_EQ(loaded.FilenameExt, "png");
    EXPECT_EQ(loaded.Type, 75);
    EXPECT_EQ(loaded.Bits, 8);
    EXPECT_FALSE(loaded.SameSize);
    EXPECT_EQ(loaded.SizeX, 800);
    EXPECT_EQ(loaded.SizeY, 600);
    EXPECT_EQ(loaded.DPI, 300);
    EXPECT_EQ(loaded.LUT, "L1");
    // Stops the test if the list came back empty, before the next line reaches for its first
    // entry.
    ASSERT_EQ(loaded.LUTs.GetCount(), 1u);
    EXPECT_EQ(loaded.LUTs.GetAt(0).name, "Warm");
    EXPECT_TRUE(loaded.Sharpen.on);
    EXPECT_EQ(loaded.Sharpen.kernel, 7);
    EXPECT_EQ(loaded.Sharpen.strength, 120);
    EXPECT_TRUE(loaded.DoSelected);
    EXPECT_TRUE(loaded.DoFiltered);
    EXPECT_TRUE(loaded.DoOff);
    EXPECT_TRUE(loaded.TransparencyUse);
    EXPECT_EQ(loaded.TransparencyColor, 0x00123456u);
    EXPECT_TRUE(loaded.CopyOriginals);
    EXPECT_TRUE(loaded.UseDrafts);
    EXPECT_FALSE(loaded.WithMask);
    EXPECT_FALSE(loaded.WithBackground);
}

TEST(ImageExportSettings, ASecondFolderEqualToTheFirstIsRemovedFromTheProfile)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    // An older value is put in place first, so the test shows that saving removes the entry and
    // does not just skip writing it.
    WriteProfileString(kSection, QStringLiteral("PathEdit"), QStringLiteral("/old"));
    CImageExportSettings settings;
    settings.Path = QStringLiteral("/same");
    settings.PathEdit = QStringLiteral("/same");
    settings.Save();
    // The fallback "none" comes back only if the entry is gone; an entry that was merely emptied
    // would give an empty string.
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("PathEdit"), QStringLiteral("none")), "none");

    // Read back, the missing value follows the folder.
    WriteProfileString(kSection, QStringLiteral("Path"), QStringLiteral("/moved"));
    settings.Load();
    // The record still held "/same" for both folders, so "/moved" can only come from the newly
    // loaded first folder.
    EXPECT_EQ(settings.PathEdit, "/moved");
}

TEST(ImageExportSettings, TheTablesAndSharpeningSharedWithTheHotSourceImportTakeTheExportsAsItIsSavedLast)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    // Neither record is loaded before it is saved, so each counts its own tables and sharpening as
    // changes to be written.
    CHotImportSettings import;
    import.LUTs.Add(LutEntry{CObjectID(QStringLiteral("I1")), QStringLiteral("Import"), false, QByteArray()});
    import.Sharpen = SharpenValues{true, 3, 10};
    CImageExportSettings exportSettings;
    exportSettings.LUTs.Add(LutEntry{CObjectID(QStringLiteral("E1")), QStringLiteral("Export"), false, QByteArray()});
    exportSettings.Sharpen = SharpenValues{true, 5, 90};
    import.Save();
    // Saved second, and the order decides the result: the export's list and sharpening replace
    // those the import has just stored.
    exportSettings.Save();

    CHotImportSettings reloaded;
    reloaded.Load();
    // A single entry shows that the lists are replaced and not merged; a merge would leave
    // "Import" and "Export" side by side.
    ASSERT_EQ(reloaded.LUTs.GetCount(), 1u);
    EXPECT_EQ(reloaded.LUTs.GetAt(0).name, "Export");
    EXPECT_EQ(reloaded.Sharpen.kernel, 5);
    EXPECT_EQ(reloaded.Sharpen.strength, 90);
}

TEST(ImageExportSettings, WhatOnlyTheHotSourceImportChangedOutlivesTheExportsSave)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    {
        // Gives both records a common starting state of one table and a strength of 10. The block
        // ends this record's life before the other two load.
        CHotImportSettings stored;
        stored.LUTs.Add(LutEntry{CObjectID(QStringLiteral("S1")), QStringLiteral("Stored"), false, QByteArray()});
        stored.Sharpen = SharpenValues{true, 3, 10};
        stored.Save();
    }
    CHotImportSettings import;
    import.Load();
    CImageExportSettings exportSettings;
    // Both records load before either saves, so this one still holds only "Stored" and the old
    // sharpening when the import writes its changes.
    exportSettings.Load();
    import.LUTs.Add(LutEntry{CObjectID(QStringLiteral("I1")), QStringLiteral("Import"), false, QByteArray()});
    import.Sharpen = SharpenValues{true, 7, 200};
    import.Save();
    // The export changed nothing since loading, so its save must not put its older copy over the
    // import's newer one. Written without that check, the list would shrink from two tables back
    // to one.
    exportSettings.Save();

    CHotImportSettings reloaded;
    reloaded.Load();
    ASSERT_EQ(reloaded.LUTs.GetCount(), 2u);
    EXPECT_EQ(reloaded.LUTs.GetAt(1).name, "Import");
    EXPECT_EQ(reloaded.Sharpen, (SharpenValues{true, 7, 200}));
}

TEST(ImageExportFileTypes, ListTheSevenTypesInOrder)
{
    // The order matters as well as the set: the setup dialog's type box is addressed by position,
    // where index 3 has to mean code 4.
    const std::int32_t codes[] = {10, 75, 3, 4, 6, 1, 56};
    // The sizes must agree before the loop, which reads both arrays with one index.
    ASSERT_EQ(ImageExportFileTypes.size(), std::size(codes));
    for (std::size_t k = 0; k < ImageExportFileTypes.size(); ++k)
        EXPECT_EQ(ImageExportFileTypes[k].code, codes[k]);
    EXPECT_STREQ(ImageExportFileTypes[1].name, "PNG (PNG)");
    EXPECT_EQ(FindImageExportFileType(4)->name, std::string("TARGA (TGA)"));
    // An unknown code gives a null pointer, so a caller has to test the result before using it.
    // Code 2 is the same one that loads as 10 from the profile.
    EXPECT_EQ(FindImageExportFileType(2), nullptr);
}

} // namespace
