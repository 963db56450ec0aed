// The editor button beside the table choice of both import setups: it opens the look-up-table
// editor over the import's own list, and the box follows what the editor returns.
#include "../../render/luts/lutseditoranswer.h"

#include "images/import/diskimportsettings.h"
#include "images/import/hotimportsettings.h"
#include "images/import/imagesfromdisksetupdlg.h"
#include "images/import/imagesfromhotsetupdlg.h"
#include "images/import/importadjustcontrols.h"
#include "shell/modalrunner.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// One import setup to run the test on; open builds a fresh dialog and fills in its table box, its
// editor button and the settings list behind them.
struct SetupCase {
    std::string name;
    // The setup dialog and the buttons and list it shows.
    std::function<std::unique_ptr<QDialog>(QComboBox*& box, QPushButton*& button, LutList*& luts)> open;
};

class ImportLutEditing : public testing::TestWithParam<SetupCase> {};

TEST_P(ImportLutEditing, OpensTheEditorOverTheImportsListAndChoosesWhatItReturns)
{
    QComboBox* box = nullptr;
    QPushButton* button = nullptr;
    LutList* luts = nullptr;
    const std::unique_ptr<QDialog> setup = GetParam().open(box, button, luts);
    // The list is changed behind the open dialog: it now holds one table while the box still has
    // its single row, so any later refill of the box shows in its count.
    luts->Replace({LutEntry{CObjectID(QStringLiteral("L1")), QStringLiteral("Warm"), false, QByteArray()}});
    // The box showed the list as it was when the dialog opened: empty.
    ASSERT_EQ(box->count(), 1);
    ASSERT_TRUE(button->isEnabled());
    {
        // A cancelled editor must leave the box alone. Had it been refilled, the table put in
        // above would make it two rows.
        const ScopedModalRunner cancel([](QDialog&) { return int(QDialog::Rejected); });
        button->click();
    }
    EXPECT_EQ(box->count(), 1);
    {
        const ScopedModalRunner add(&AddTableAndAccept);
        button->click();
    }
    // The accepted edit takes the list from one table to two.
    ASSERT_EQ(luts->GetCount(), 2u);
    const LutEntry made = luts->GetAt(1);
    EXPECT_FALSE(made.output);
    // Now the box is refilled: the row it had at the start plus one for each of the two tables.
    ASSERT_EQ(box->count(), 3);
    // The box keeps the table's id as its item data, so the choice is checked by id and not by
    // name or row.
    EXPECT_EQ(box->currentData().toString(), QString(made.id));
    // The list is part of the import's settings and not of the dialog, so tables left in it would
    // still be there for the next dialog opened.
    luts->Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Setups, ImportLutEditing,
    testing::Values(SetupCase{"FromDisk",
                              [](QComboBox*& box, QPushButton*& button, LutList*& luts) {
                                  // The pointers below stay good after the move at the end: it
                                  // hands over the ownership and leaves the dialog where it is.
                                  auto setup = std::make_unique<CImagesFromDiskSetupDlg>(false, nullptr);
                                  box = setup->LutBox();
                                  button = setup->EditLutsButton();
                                  luts = &GetDiskImportSettings().LUTs;
                                  return std::unique_ptr<QDialog>(std::move(setup));
                              }},
                    SetupCase{"FromHotSource",
                              [](QComboBox*& box, QPushButton*& button, LutList*& luts) {
                                  auto setup = std::make_unique<CImagesFromHotSetupDlg>(nullptr);
                                  box = setup->Adjust().LutBox();
                                  button = setup->Adjust().EditLutsButton();
                                  luts = &GetHotImportSettings().LUTs;
                                  return std::unique_ptr<QDialog>(std::move(setup));
                              }}),
    [](const testing::TestParamInfo<SetupCase>& info) { return info.param.name; });

} // namespace
