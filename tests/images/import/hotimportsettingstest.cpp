// The settings of the import from a hot source in the profile, and its setup dialog.
#include "images/import/hotimportsettings.h"
#include "images/import/imagesfromhotsetupdlg.h"
#include "images/import/importadjustcontrols.h"
#include "shell/controls/menulist.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Images From Hot");

TEST(HotImportSettings, AFreshProfileGivesTheDefaultsAndValuesOutOfRangeReadAsThem)
{
    // Stands before the first Load, so that both halves of the test work on a profile of their own
    // and the first finds no entries.
    TemporarySettingsFolder folder;
    CHotImportSettings fresh;
    fresh.Load();
    EXPECT_FALSE(fresh.OnClipboard);
    EXPECT_FALSE(fresh.OnSolvane);
    EXPECT_EQ(fresh.Rotate, 0);
    EXPECT_TRUE(fresh.LUT.isEmpty());
    EXPECT_EQ(fresh.LUTs.GetCount(), 0u);
    EXPECT_FALSE(fresh.Sharpen.on);
    EXPECT_EQ(fresh.Sharpen.kernel, 3);
    EXPECT_EQ(fresh.Sharpen.strength, 50);

    // One past 3, the highest rotation that the next test saves and gets back: 4 reads as 0.
    WriteProfileInt(kSection, QStringLiteral("Rotate"), 4);
    // The kernel has its own section, and 9 is no accepted size there, so the default of 3 is
    // given.
    WriteProfileInt(QStringLiteral("Sharpen\\ImportFromHot"), QStringLiteral("Kernel"), 9);
    CHotImportSettings odd;
    // With 2 in the object beforehand, the 0 below shows that Load overwrites a value when the
    // stored one is refused, and doesn't just leave it alone.
    odd.Rotate = 2;
    odd.Load();
    EXPECT_EQ(odd.Rotate, 0);
    EXPECT_EQ(odd.Sharpen.kernel, 3);
}

TEST(HotImportSettings, SavedAndLoadedAgainTheyAreEqualAndFlagsAreZeroOrOne)
{
    TemporarySettingsFolder folder;
    CHotImportSettings saved;
    saved.OnClipboard = true;
    saved.OnSolvane = false;
    saved.Rotate = 3;
    saved.FlipVertical = false;
    saved.FlipHorizontal = true;
    saved.LUT = QStringLiteral("L2");
    // The list holds the table whose id LUT names, so the pair is saved and loaded as one
    // consistent choice.
    saved.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L2")), QStringLiteral("Cool"), false, QByteArray()});
    saved.Sharpen = SharpenValues{true, 5, 80};
    saved.Save();
    // The raw entries are read with a fallback of -1, so a flag that was never written can't pass
    // for a stored 0.
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("OnClipboard"), -1), 1);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("OnSolvane"), -1), 0);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FlipHorizontal"), -1), 1);
    EXPECT_EQ(GetProfileInt(QStringLiteral("Sharpen\\ImportFromHot"), QStringLiteral("Kernel"), -1), 5);
    // The list of tables is stored as binary under a section shared by name, LUTs, with the import
    // as its key. Here it only has to exist; the load below proves its content.
    QByteArray list;
    EXPECT_TRUE(GetProfileBinary(QStringLiteral("LUTs"), QStringLiteral("ImportFromHot"), list));

    CHotImportSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.OnClipboard, saved.OnClipboard);
    EXPECT_EQ(loaded.OnSolvane, saved.OnSolvane);
    EXPECT_EQ(loaded.Rotate, saved.Rotate);
    EXPECT_EQ(loaded.FlipVertical, saved.FlipVertical);
    EXPECT_EQ(loaded.FlipHorizontal, saved.FlipHorizontal);
    EXPECT_EQ(loaded.LUT, saved.LUT);
    ASSERT_EQ(loaded.LUTs.GetCount(), 1u);
    EXPECT_EQ(loaded.LUTs.GetAt(0).name, "Cool");
    EXPECT_EQ(loaded.Sharpen.on, saved.Sharpen.on);
    EXPECT_EQ(loaded.Sharpen.kernel, saved.Sharpen.kernel);
    EXPECT_EQ(loaded.Sharpen.strength, saved.Sharpen.strength);
}

// Works on the process's one settings object, which the dialog reads when it is made and writes
// when it is accepted. What the test puts there must be taken out again at its end.
TEST(HotImportSetup, ShowsTheSettingsAndOkStoresTheChoicesWithNoneForNoTable)
{
    CHotImportSettings& settings = GetHotImportSettings();
    settings.Rotate = 1;
    settings.FlipVertical = true;
    settings.LUT = QStringLiteral("L2");
    settings.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L2")), QStringLiteral("Cool"), false, QByteArray()});
    // Default values have sharpening off, which is why the kernel list is expected to start
    // disabled.
    settings.Sharpen = SharpenValues();
    {
        CImagesFromHotSetupDlg setup(nullptr);
        ImportAdjustControls& adjust = setup.Adjust();
        EXPECT_TRUE(adjust.RotationRadio(1)->isChecked());
        EXPECT_TRUE(adjust.FlipVerticalBox()->isChecked());
        EXPECT_FALSE(adjust.FlipHorizontalBox()->isChecked());
        // The one table and the entry for none in front of it make 2.
        ASSERT_EQ(adjust.LutBox()->count(), 2);
        EXPECT_EQ(adjust.LutBox()->itemText(0), "[none]");
        EXPECT_EQ(adjust.LutBox()->currentText(), "Cool");
        EXPECT_TRUE(adjust.EditLutsButton()->isEnabled());
        EXPECT_FALSE(adjust.KernelList()->isEnabled());
        // A click switches the box as a user does, and the kernel list must follow at once, before
        // the dialog is accepted.
        adjust.SharpenBox()->click();
        EXPECT_TRUE(adjust.KernelList()->isEnabled());
        adjust.RotationRadio(3)->setChecked(true);
        adjust.FlipHorizontalBox()->click();
        // Entry 0 is the one for none; on accepting, it must be stored as an empty LUT and not as
        // its text.
        adjust.LutBox()->setCurrentIndex(0);
        setup.accept();
    }
    // The dialog is gone by now, so these values can only come from the settings object. The
    // vertical flip was not touched and keeps its true.
    EXPECT_EQ(settings.Rotate, 3);
    EXPECT_TRUE(settings.FlipVertical);
    EXPECT_TRUE(settings.FlipHorizontal);
    EXPECT_TRUE(settings.LUT.isEmpty());
    EXPECT_TRUE(settings.Sharpen.on);
    // Puts the shared object back for the tests that run after this one. LUT needs no line, as the
    // accepted dialog has emptied it.
    settings.Rotate = 0;
    settings.FlipVertical = false;
    settings.FlipHorizontal = false;
    settings.LUTs.Clear();
    settings.Sharpen = SharpenValues();
}

} // namespace
