/*
 * Checks how the print settings pass through the profile: what a load makes of stored, missing,
 * outdated or out-of-range entries, and what a save writes, deletes or leaves alone. Most tests
 * write raw entries, load, and then compare members, or save and read the entries back. The
 * fixture gives each of them a separate temporary settings folder. The output kind selects which
 * folder and colour profile the general getters and setters work on, so a test sets it before
 * using them. The last test follows the cutter, which the settings create on demand through an
 * installed factory and release when they are saved.
 */
#include "document/printsettings/printsettings.h"

#include "document/images/pluginsettings.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"
#include "support/categorylog.h"

#include <gtest/gtest.h>

namespace {

const QString kPrint = QStringLiteral("Print");

class PrintSettingsProfile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    TemporarySettingsFolder m_folder;
};

// The field pointer tells the shared test which member to compare. It is null for the output kind,
// which is an enumeration and so can't be reached through a pointer to a std::int32_t member.
struct RangeCase {
    const char* name;
    const char* entry;
    int stored;
    int loaded;
    std::int32_t CPrintSettings::*field;
};

// Joining the fixture with the parameter interface gives each case its own settings folder, so a
// value stored by one can't reach the next.
class LoadedRanges : public PrintSettingsProfile, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LoadedRanges, FallBackOrWrap)
{
    const RangeCase& c = GetParam();
    // The value is written directly to the profile, because a save from the settings could not be
    // relied on to store a number outside the range.
    ASSERT_TRUE(WriteProfileInt(kPrint, QString::fromLatin1(c.entry), c.stored));
    CPrintSettings settings;
    settings.Load();
    if (c.field)
        EXPECT_EQ(settings.*c.field, c.loaded);
    else
        EXPECT_EQ(std::int32_t(settings.outputKind), c.loaded);
}

// A value outside the range is replaced by a default and not clamped: 7 and 3 fall back to 0, and
// a file name use of 9 to 2. The rotation wraps instead, so six quarter turns load as 6 - 4 = 2.
INSTANTIATE_TEST_SUITE_P(PrintSettings, LoadedRanges,
                         ::testing::Values(RangeCase{"OutputKindAboveTheLast", "ToScript", 7, 0, nullptr},
                                           RangeCase{"OutputKindPdf", "ToScript", 4, 4, nullptr},
                                           RangeCase{"FileNameUseAboveTheLast", "FilenameUse", 9, 2, &CPrintSettings::filenameUse},
                                           RangeCase{"ToFileAboveTheLast", "ToFile", 3, 0, &CPrintSettings::toFile},
                                           RangeCase{"ToFileNegative", "ToFile", -1, 0, &CPrintSettings::toFile},
                                           RangeCase{"RotationByQuarterTurns", "BitmapRotate", 6, 2, &CPrintSettings::bitmapRotation}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST_F(PrintSettingsProfile, TheOldSharedProfileAndFolderLoadEverywhereAndTheNextSaveRemovesThem)
{
    // The older form has one profile and one folder shared by the output kinds. Loading spreads
    // them over the separate members, so existing choices carry over.
    ASSERT_TRUE(WriteProfileString(kPrint, QStringLiteral("IcmProfile"), QStringLiteral("old.icc")));
    ASSERT_TRUE(WriteProfileString(kPrint, QStringLiteral("FilenamePath"), QStringLiteral("/out")));
    CPrintSettings settings;
    settings.Load();
    EXPECT_EQ(settings.profileJobFile, QStringLiteral("old.icc"));
    EXPECT_EQ(settings.profileBitmap, QStringLiteral("old.icc"));
    EXPECT_EQ(settings.profilePdf, QStringLiteral("old.icc"));
    // The printer is the exception: its profile belongs to the printer's own record and is not
    // filled from the shared entry. The printer's folder, however, is.
    EXPECT_TRUE(settings.profilePrinter.isEmpty());
    for (const QString* folder : {&settings.folderPrinter, &settings.folderJobFile, &settings.folderBitmap, &settings.folderPdf})
        EXPECT_EQ(*folder, QStringLiteral("/out"));

    // The save writes the values under the separate names and deletes the shared entries, so the
    // conversion happens once. The text "gone" is the fallback for a missing entry.
    settings.Save();
    EXPECT_EQ(GetProfileString(kPrint, QStringLiteral("IcmProfile"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(GetProfileString(kPrint, QStringLiteral("FilenamePath"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(GetProfileString(kPrint, QStringLiteral("IcmProfilePDF")), QStringLiteral("old.icc"));
    EXPECT_EQ(GetProfileString(kPrint, QStringLiteral("FilenamePathBitmap")), QStringLiteral("/out"));
}

TEST_F(PrintSettingsProfile, QualityAndPrintResolutionAreReadButNeverWritten)
{
    ASSERT_TRUE(WriteProfileInt(kPrint, QStringLiteral("BitmapQuality"), 5));
    ASSERT_TRUE(WriteProfileInt(kPrint, QStringLiteral("PrintDPI"), 600));
    CPrintSettings settings;
    settings.Load();
    EXPECT_EQ(settings.bitmapQuality, 5);
    EXPECT_EQ(settings.printDpi, 600);
    // Both members are changed before the save, so finding 5 and 600 in the profile afterwards
    // proves that Save did not write them.
    settings.bitmapQuality = 1;
    settings.printDpi = 150;
    settings.Save();
    EXPECT_EQ(GetProfileInt(kPrint, QStringLiteral("BitmapQuality"), 0), 5);
    EXPECT_EQ(GetProfileInt(kPrint, QStringLiteral("PrintDPI"), 0), 600);
}

TEST_F(PrintSettingsProfile, TheInitialAndTheLoadedDefaultsDifferWhereTheyShould)
{
    CPrintSettings settings;
    // A newly made object and one loaded from an empty profile differ: sharpening strength goes
    // from 100 to 50 and copiesOne from false to true. Code that skips Load therefore works with
    // other values than code that calls it.
    EXPECT_EQ(settings.sharpen.strength, 100);
    EXPECT_FALSE(settings.copiesOne);
    settings.Load();
    EXPECT_EQ(settings.sharpen.strength, 50);
    EXPECT_TRUE(settings.copiesOne);
    EXPECT_EQ(settings.backprintText, QStringLiteral("@page"));
    EXPECT_EQ(settings.filenameExt, QStringLiteral("jpg"));
    EXPECT_EQ(settings.printDpi, -1);
    EXPECT_EQ(settings.align, 1);
    EXPECT_TRUE(settings.cutMarksOn);
}

TEST_F(PrintSettingsProfile, EachKindHasItsFolderButThePlugInNone)
{
    CPrintSettings settings;
    settings.outputKind = PrintOutputKind::BitmapFile;
    // The path goes to the folder of the current output kind, so the kind has to be set first.
    settings.SetFilenamePath(QStringLiteral("/bitmaps"));
    EXPECT_EQ(settings.folderBitmap, QStringLiteral("/bitmaps"));
    EXPECT_EQ(settings.GetFilenamePath(), QStringLiteral("/bitmaps"));

    settings.outputKind = PrintOutputKind::PrinterPlugIn;
    // The plug-in has no folder: setting one is ignored and reading gives an empty path. The
    // checks below make sure that the path did not end up in the folder of another kind.
    settings.SetFilenamePath(QStringLiteral("/elsewhere"));
    EXPECT_TRUE(settings.GetFilenamePath().isEmpty());
    for (const QString* folder : {&settings.folderPrinter, &settings.folderJobFile, &settings.folderPdf})
        EXPECT_TRUE(folder->isEmpty());
    EXPECT_EQ(settings.folderBitmap, QStringLiteral("/bitmaps"));
}

TEST_F(PrintSettingsProfile, ThePrintersProfileLandsInItsOwnRecord)
{
    CPrintSettings settings;
    settings.SetPrinter(PrinterSettings(QStringLiteral("Studio")));
    // The output kind is still the initial one, for which the profile belongs to the printer. Save
    // then puts it in the printer's section, next to the queue name, and Load copies it back into
    // profilePrinter.
    settings.SetProfileName(QStringLiteral("glossy.icc"));
    EXPECT_EQ(settings.GetProfileName(), QStringLiteral("glossy.icc"));
    settings.Save();
    EXPECT_EQ(GetProfileString(QStringLiteral("Print\\Printer"), QStringLiteral("ICMProfile")), QStringLiteral("glossy.icc"));
    EXPECT_EQ(GetProfileString(QStringLiteral("Print\\Printer"), QStringLiteral("Name")), QStringLiteral("Studio"));

    CPrintSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.profilePrinter, QStringLiteral("glossy.icc"));
}

TEST_F(PrintSettingsProfile, TheChosenPlugInIsKeptByItsClassId)
{
    CPrintSettings settings;
    // This text is not a class id, so loading treats it as no choice, and the next save deletes
    // the entry.
    ASSERT_TRUE(WriteProfileString(GetBmpDumpSection(), QStringLiteral("Current"), QStringLiteral("abc")));
    settings.Load();
    EXPECT_FALSE(settings.plugIn.set);
    settings.Save();
    EXPECT_EQ(GetProfileString(GetBmpDumpSection(), QStringLiteral("Current"), QStringLiteral("gone")), QStringLiteral("gone"));

    const QString unregistered = QStringLiteral("{12345678-9ABC-DEF0-1234-56789ABCDEF0}");
    // The id is stored in lower case but saved in capitals, which shows that it is parsed and
    // written anew and not passed through as text.
    ASSERT_TRUE(WriteProfileString(GetBmpDumpSection(), QStringLiteral("Current"), unregistered.toLower()));
    settings.Load();
    // An id that no plug-in is registered for still counts as chosen, with its name and program id
    // left empty. Saving writes the id back, so the choice is not lost while the plug-in is
    // absent.
    EXPECT_TRUE(settings.plugIn.set);
    EXPECT_TRUE(settings.plugIn.name.isEmpty());
    EXPECT_TRUE(settings.plugIn.progId.isEmpty());
    EXPECT_TRUE(settings.profilePlugIn.isEmpty());
    settings.Save();
    EXPECT_EQ(GetProfileString(GetBmpDumpSection(), QStringLiteral("Current")), unregistered);
}

TEST_F(PrintSettingsProfile, ItsTablesAreKeptUnderPrintInTheTablesSection)
{
    CPrintSettings settings;
    LutEntry entry;
    // The id is the key that Find uses after loading, so it has to survive the stored form
    // together with the name.
    entry.id = CObjectID("t");
    entry.name = QStringLiteral("Tone");
    settings.luts.Add(entry);
    settings.Save();
    QByteArray stored;
    // Here "Print" is the entry and "LUTs" the section, the other way round from the settings
    // above, where "Print" is the section.
    EXPECT_TRUE(GetProfileBinary(QStringLiteral("LUTs"), QStringLiteral("Print"), stored));
    CPrintSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.luts.Find(CObjectID("t")).name, QStringLiteral("Tone"));
}

// A cutter that tells when it goes, as the real one writes its settings then.
class CountedCutter : public CPrint::CCutter {
public:
    // The counter is held by reference and is increased in the destructor, so it must outlive the
    // cutter.
    explicit CountedCutter(int& gone)
        : m_gone(gone)
    {
    }
    ~CountedCutter() override { ++m_gone; }

    QString GetName() const override { return QStringLiteral("Counted"); }
    float GetStripWidth() const override { return 0.0f; }
    bool IsOtherSide() const override { return false; }
    CPage* CreateHeaderPage(float) override { return nullptr; }
    void DrawBarcode(QPainter&, const qyvImage::DeviceRect&, const FrameSize&, std::int32_t) override {}

private:
    int& m_gone;
};

TEST_F(PrintSettingsProfile, TheCutterIsMadeOnceByTheInstalledFactoryAndGoesAtTheSave)
{
    int made = 0;
    int gone = 0;
    // The factory refers to local variables of this test, so it has to be replaced before they go
    // out of scope.
    SetCutterFactory([&] {
        ++made;
        return std::make_unique<CountedCutter>(gone);
    });
    {
        CPrintSettings settings;
        // The first request makes the cutter and the second returns the same object. Save destroys
        // it, so the pointer must not be used after that, and the next request makes a second one.
        // That one goes with the settings at the end of the block, which brings both counts to 2.
        CPrint::CCutter* cutter = settings.GetCutter();
        ASSERT_NE(cutter, nullptr);
        EXPECT_EQ(settings.GetCutter(), cutter);
        EXPECT_EQ(made, 1);
        settings.Save();
        EXPECT_EQ(gone, 1);
        EXPECT_NE(settings.GetCutter(), nullptr);
        EXPECT_EQ(made, 2);
    }
    EXPECT_EQ(gone, 2);

    // Without a factory the getter returns null and logs one line, so callers have to check the
    // result.
    SetCutterFactory(nullptr);
    CPrintSettings settings;
    CategoryLog log("brevanto.print.settings");
    EXPECT_EQ(settings.GetCutter(), nullptr);
    EXPECT_EQ(log.Kept().size(), 1);
}

} // namespace
