/*
 * Runs the file dialogs without a user. A ScopedModalRunner supplies the function that answers
 * DoModal: it operates the controls, checks their state and returns the result of the dialog. The
 * settings live in objects shared by the whole program, so the tests set them before opening a
 * dialog and look at them again after it closes.
 */
#include "shell/filegraphicopendlg.h"
#include "shell/fileimportopendlg.h"
#include "shell/filemergesetupdlg.h"
#include "shell/modalrunner.h"

#include "foundation/graphics/graphicssettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "shell/qstringprinter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileOpenFilters, PairsBecomeNameFilters)
{
    // The filter string is a chain of name and pattern pairs split by bars and closed by two bars.
    // NameFiltersOf turns each pair into one Qt filter, with blanks in place of the semicolons.
    EXPECT_EQ(CFileImportOpenDlg::Filter(), "Text Files (*.txt;*.csv)|*.txt;*.csv|All Files (*.*)|*.*||");
    EXPECT_EQ(NameFiltersOf(CFileGraphicOpenDlg::Filter()),
              (QStringList{"Graphic Files (*.bmp *.png *.jpg *.tif *.wmf *.emf)",
                           "Bitmap Files (*.bmp *.png *.jpg *.tif)", "Vector Files (*.wmf *.emf)",
                           "All Files (*.*)"}));
}

TEST(FileGraphicOpenDlg, CancelStillStoresSettingsAndClearedReferenceKeepsChoice)
{
    // Starts with the reference box checked, so the single click below clears it.
    TheGraphicsSettings().Reference = true;
    TheGraphicsSettings().KeepPath = false;
    ScopedModalRunner answer([](QDialog& dialog) {
        auto& dlg = static_cast<CFileGraphicOpenDlg&>(dialog);
        EXPECT_TRUE(dlg.DiscardPathRadio()->isChecked());
        EXPECT_TRUE(dlg.KeepPathRadio()->isEnabled());
        dlg.ReferenceBox()->click();
        EXPECT_FALSE(dlg.KeepPathRadio()->isEnabled());
        EXPECT_FALSE(dlg.DiscardPathRadio()->isEnabled());
        EXPECT_FALSE(dlg.SearchNote()->isEnabled());
        // Disabling the radio buttons must not change which one is checked, since the choice is
        // stored even though it can no longer be edited.
        EXPECT_TRUE(dlg.DiscardPathRadio()->isChecked());
        return int(QDialog::Rejected);
    });
    CFileGraphicOpenDlg dlg("Open Graphic", QString(), nullptr);
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    // The dialog was cancelled, yet the cleared box has reached the settings.
    EXPECT_FALSE(TheGraphicsSettings().Reference);
    EXPECT_FALSE(TheGraphicsSettings().KeepPath);
}

class CountingImportDlg : public CFileImportOpenDlg {
public:
    using CFileImportOpenDlg::CFileImportOpenDlg;
    int setups = 0;

protected:
    // Counts instead of calling the base, so the click opens no further dialog.
    void OnSetup() override { ++setups; }
};

TEST(FileImportOpenDlg, SetupCallsOverrideAndKeepsDialogOpen)
{
    CountingImportDlg dlg("Import", QString(), nullptr);
    ScopedModalRunner answer([&](QDialog&) {
        dlg.SetupButton()->click();
        // The result stays 0 while the dialog is open; a Setup button that accepted it would have
        // made it 1.
        EXPECT_EQ(dlg.result(), 0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dlg.setups, 1);
}

TEST(FileMergeSetupDlg, OkStoresChoicesAndCancelKeepsThem)
{
    // Default settings make the starting choices checked below, 2 and 0, independent of earlier
    // tests.
    TheMergeSettings() = MergeSettings{};
    {
        // The inner block ends this runner before the second one is installed.
        ScopedModalRunner answer([](QDialog& dialog) {
            auto& dlg = static_cast<CFileMergeSetupDlg&>(dialog);
            EXPECT_EQ(dlg.ValuesGroup()->checkedId(), 2);
            EXPECT_EQ(dlg.ImagesGroup()->checkedId(), 0);
            dlg.ValuesGroup()->button(3)->click();
            dlg.ImagesGroup()->button(1)->click();
            dlg.accept();
            return dlg.result();
        });
        CFileMergeSetupDlg dlg(nullptr);
        EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    }
    EXPECT_EQ(TheMergeSettings().valuesMode, 3);
    EXPECT_EQ(TheMergeSettings().imagesChoice, 1);

    ScopedModalRunner answer([](QDialog& dialog) {
        // Chooses 0 and then cancels, so the 3 stored by the first dialog must survive.
        static_cast<CFileMergeSetupDlg&>(dialog).ValuesGroup()->button(0)->click();
        dialog.reject();
        return dialog.result();
    });
    CFileMergeSetupDlg dlg(nullptr);
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    EXPECT_EQ(TheMergeSettings().valuesMode, 3);
}

} // namespace
