// The masked selection and the set-up of the import from disk, and the files a mask lists.
#include "support/picturefiles/picturefiles.h"

#include "images/import/diskimportsettings.h"
#include "images/import/importfilelist.h"
#include "images/import/imagesfromdiskmaskeddlg.h"
#include "images/import/imagesfromdisksetupdlg.h"
#include "platform/registry/temporarysettings.h"
#include "shell/controls/menulist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The dialogs and the file list share one settings object for the whole process, so it is brought
// back to its defaults both before and after each test; otherwise one test's path or table would
// show up in the next one's dialog.
class ImportDialogs : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // The process's settings as a fresh program has them.
    static void Reset()
    {
        CDiskImportSettings& settings = GetDiskImportSettings();
        // Never loaded, so it holds just what the constructor gives, whatever the profile
        // contains.
        const CDiskImportSettings fresh;
        // The fields are copied one by one. A field added to the settings needs its line here too,
        // or its value is carried from test to test.
        settings.Path = fresh.Path;
        settings.FromNumber = fresh.FromNumber;
        settings.ToNumber = fresh.ToNumber;
        settings.FilenamePre = fresh.FilenamePre;
        settings.FilenameWidth = fresh.FilenameWidth;
        settings.FilenamePost = fresh.FilenamePost;
        settings.FilenameExt = fresh.FilenameExt;
        settings.Rotate = fresh.Rotate;
        settings.FlipVertical = fresh.FlipVertical;
        settings.FlipHorizontal = fresh.FlipHorizontal;
        settings.LUT = fresh.LUT;
        settings.LUTs.Clear();
        settings.Sharpen = fresh.Sharpen;
        settings.Reference = fresh.Reference;
        settings.KeepPath = fresh.KeepPath;
        settings.Order = fresh.Order;
    }

    // As a member it is made before SetUp and goes after TearDown, so it is there for the whole of
    // each test, both resets included.
    TemporarySettingsFolder settingsFolder;
};

TEST_F(ImportDialogs, TheMaskExampleShowsTheNumberOrItsPlace)
{
    // The example takes 3 as its number and pads it to the width: width 4 gives 0003. With width 0
    // the place is marked instead.
    EXPECT_EQ(CImagesFromDiskMaskedDlg::ExampleName("IMG_", 4, "", "jpg"), "IMG_0003.jpg");
    EXPECT_EQ(CImagesFromDiskMaskedDlg::ExampleName("IMG_", 0, "", "jpg"), "IMG_<xxx>.jpg");
    CImagesFromDiskMaskedDlg dialog(nullptr);
    dialog.PrefixEdit()->setText(QStringLiteral("IMG_"));
    dialog.WidthEdit()->setText(QStringLiteral("4"));
    dialog.ExtensionEdit()->setText(QStringLiteral("jpg"));
    EXPECT_EQ(dialog.Example()->text(), "IMG_0003.jpg");
    // An empty width field counts as 0, and the example follows each change of a field without the
    // dialog being accepted.
    dialog.WidthEdit()->clear();
    EXPECT_EQ(dialog.Example()->text(), "IMG_<xxx>.jpg");
}

TEST_F(ImportDialogs, TheMaskRefusesToBelowFromAndStoresThePathWithOneSeparator)
{
    CImagesFromDiskMaskedDlg dialog(nullptr);
    // Shown first, because a dialog that was never shown would be invisible anyway, and the check
    // that the refusal leaves it open would mean nothing.
    dialog.show();
    dialog.PathEdit()->setText(QStringLiteral("C:/Photos"));
    dialog.FromEdit()->setText(QStringLiteral("20"));
    dialog.ToEdit()->setText(QStringLiteral("10"));
    dialog.accept();
    // Rejected is also the result a dialog has before it ends, so the check that it is still
    // visible is what tells a refusal from a cancel.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.ToEdit());
    // The refusal comes before anything is stored; even the path, valid in itself, must not reach
    // the settings.
    EXPECT_TRUE(GetDiskImportSettings().Path.isEmpty());

    dialog.ToEdit()->setText(QStringLiteral("30"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetDiskImportSettings().Path, "C:/Photos/");
    EXPECT_EQ(GetDiskImportSettings().FromNumber, 20);
    EXPECT_EQ(GetDiskImportSettings().ToNumber, 30);
    // This dialog starts from the stored path, which now ends in a separator. Accepting it
    // unchanged must not add a second one.
    CImagesFromDiskMaskedDlg again(nullptr);
    again.accept();
    EXPECT_EQ(GetDiskImportSettings().Path, "C:/Photos/");
}

TEST_F(ImportDialogs, AMaskListsItsNumberedFilesWithinTheLimits)
{
    QTemporaryDir folder;
    // With the limits 10 and 20, 0009 falls below and 0021 above, while 0020 shows that the upper
    // limit itself is included. IMG_x has no number in the number's place, and DSC_ is another
    // prefix.
    for (const char* name : {"IMG_0009.jpg", "IMG_0012.jpg", "IMG_0020.jpg", "IMG_0021.jpg", "IMG_x.jpg", "DSC_0012.jpg"})
        ASSERT_TRUE(picturefiles::WriteText(folder.filePath(QString::fromLatin1(name)), "x"));
    CDiskImportSettings& settings = GetDiskImportSettings();
    settings.Path = folder.path() + QLatin1Char('/');
    settings.FilenamePre = QStringLiteral("IMG_");
    settings.FilenameExt = QStringLiteral("jpg");
    settings.FilenameWidth = 4;
    settings.FromNumber = 10;
    settings.ToNumber = 20;
    QStringList names;
    for (const ImportFileEntry& entry : ListMaskedFiles(settings))
        names.append(entry.name + QLatin1Char('=') + QString::number(entry.number));
    // Sorted here, so the test doesn't depend on the order in which the files are listed.
    names.sort();
    EXPECT_EQ(names.join(u' ').toStdString(), "IMG_0012.jpg=12 IMG_0020.jpg=20");
    // Without a width every number counts as 0, which no "from" lets through.
    settings.FilenameWidth = 0;
    EXPECT_TRUE(ListMaskedFiles(settings).empty());
}

TEST_F(ImportDialogs, TheSetupOfAnSqlJobKeepsReferenceAndNoneStoresNoTable)
{
    CDiskImportSettings& settings = GetDiskImportSettings();
    // Stored as false on purpose: for an SQL job the box must show ticked and locked all the same,
    // and accepting must leave this stored value as it is, for the file job opened below.
    settings.Reference = false;
    settings.LUT = QStringLiteral("L1");
    settings.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L1")), QStringLiteral("Warm"), false, QByteArray()});
    CImagesFromDiskSetupDlg sql(true, nullptr);
    EXPECT_TRUE(sql.ReferenceBox()->isChecked());
    EXPECT_FALSE(sql.ReferenceBox()->isEnabled());
    EXPECT_TRUE(sql.KeepPathRadio()->isEnabled());
    // The entry for none and the one table.
    ASSERT_EQ(sql.LutBox()->count(), 2);
    EXPECT_EQ(sql.LutBox()->itemText(0), "[none]");
    EXPECT_EQ(sql.LutBox()->currentText(), "Warm");
    sql.LutBox()->setCurrentIndex(0);
    sql.RotationRadio(3)->setChecked(true);
    sql.accept();
    // The ticked, locked box is not written back, so the choice made for job files survives a
    // visit to the set-up of an SQL job.
    EXPECT_FALSE(settings.Reference);
    EXPECT_TRUE(settings.LUT.isEmpty());
    EXPECT_EQ(settings.Rotate, 3);

    // Reads the same settings as a file job: reference is off, so there is no path to keep and
    // that choice is disabled until the box is clicked.
    CImagesFromDiskSetupDlg file(false, nullptr);
    EXPECT_FALSE(file.ReferenceBox()->isChecked());
    EXPECT_FALSE(file.KeepPathRadio()->isEnabled());
    EXPECT_FALSE(file.KernelList()->isEnabled());
    // In Qt, click also sends the clicked signal, which setChecked does not, so the dependent
    // control is tested as a user would work it.
    file.SharpenBox()->click();
    EXPECT_TRUE(file.KernelList()->isEnabled());
    file.ReferenceBox()->click();
    EXPECT_TRUE(file.KeepPathRadio()->isEnabled());
    file.accept();
    EXPECT_TRUE(settings.Reference);
    EXPECT_TRUE(settings.Sharpen.on);
}

} // namespace
