// The draft size of an SQL job's image sets and the image preview dialog that chooses it.

#include "document/documentevents.h"
#include "document/documentsettings.h"
#include "document/sqlbackend/imagepreviewdlg.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"
#include "support/dialogroom.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A job open on the test database whose group images are kept in 200 and 800 KB sizes and
// whose individual images in none.
class DraftSizeTest : public sqlbackendtest::SqlDocumentTest {
protected:
    // Adds one set of sizes for image set -1 and none for -2, so the tests have a set with stored
    // sizes and one without.
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so without this
        // test the statements below would run with no database set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        Run("INSERT INTO SubSamples (SubSampleID,Type,IsDefault) VALUES (1,-1,1)");
        // The larger size goes in first, yet the dialog is expected to list 200 before 800, so the
        // order shown does not come from the order of insertion.
        Run("INSERT INTO SubSampleSizes (SubSampleID,Size,Quality) VALUES (1,800,5),(1,200,2)");
        BackEnd().OpenAs(AddJob("Spring", "SPRING23"), QStringLiteral("Spring"));
        ASSERT_TRUE(BackEnd().CreateAuxiliaryStore(QString(), QString(), 0));
    }
    // The preview sizes are set through free functions and not on the fixture, so they are put
    // back to 0, the thumbnail, to keep one test's choice from reaching the next.
    void TearDown() override
    {
        SetImagePreviewSize(-2, 0);
        SetImagePreviewSize(-1, 0);
        SqlDocumentTest::TearDown();
    }

    // Joins the texts of the rows with commas, as in "[thumbnail],200Kb,800Kb", so that one
    // comparison covers content, order and number of lines.
    std::string Lines(const CImagePreviewDlg& dialog) const
    {
        std::string lines;
        for (int row = 0; row < dialog.SizeList()->count(); ++row) {
            if (row)
                lines += ',';
            lines += dialog.SizeList()->item(row)->text().toStdString();
        }
        return lines;
    }
    // Gives an empty string when no line is selected, which is how the cases below write "no
    // selection".
    std::string Selected(const CImagePreviewDlg& dialog) const
    {
        const auto selected = dialog.SizeList()->selectedItems();
        return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
    }
    // Counts log entries equal to the event's type name, so it relies on the log holding names as
    // typeid gives them.
    std::size_t DraftSizeEvents() const
    {
        return static_cast<std::size_t>(std::count(log.entries.begin(), log.entries.end(), typeid(ImageDraftSizeChanged).name()));
    }
};

// One state to open the dialog in: the size set beforehand for the image set, where 0 means the
// thumbnail, and the lines and selection expected. An empty selection also means that OK has to be
// disabled.
struct OpeningCase {
    const char* name;
    std::int32_t imageSet;
    std::int32_t setting;
    const char* lines;
    const char* selected;
};

class OpeningTheDialog : public DraftSizeTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTheDialog, ListsTheSizesAndSelectsTheCurrentOne)
{
    // The size has to be set before the dialog is constructed, because the selection is checked
    // right after construction.
    SetImagePreviewSize(GetParam().imageSet, GetParam().setting);
    CImagePreviewDlg dialog(BackEnd(), GetParam().imageSet, nullptr);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image Preview"));
    EXPECT_EQ(FindDialogItem(&dialog, 4019), dialog.SizeList());
    EXPECT_EQ(Lines(dialog), GetParam().lines);
    EXPECT_EQ(Selected(dialog), GetParam().selected);
    EXPECT_EQ(dialog.OkButton()->isEnabled(), *GetParam().selected != '\0');
}

// A setting of 500 matches neither 200 nor 800, so no line is selected and the dialog does not
// fall back to the nearest size. Image set -2 has no stored sizes and still offers the thumbnail.
INSTANTIATE_TEST_SUITE_P(Settings, OpeningTheDialog,
    ::testing::Values(OpeningCase{"Thumbnail", -1, 0, "[thumbnail],200Kb,800Kb", "[thumbnail]"},
        OpeningCase{"StoredSize", -1, 800, "[thumbnail],200Kb,800Kb", "800Kb"},
        OpeningCase{"SizeNotStored", -1, 500, "[thumbnail],200Kb,800Kb", ""},
        OpeningCase{"SetWithoutSizes", -2, 0, "[thumbnail]", "[thumbnail]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DraftSizeTest, OpensWithRoomForItsList)
{
    CImagePreviewDlg dialog(BackEnd(), -1, nullptr);
    dialog.show();
    dialogtest::ExpectRoomy(dialog);
}

TEST_F(DraftSizeTest, PickingALineEnablesOkWhichGivesItsSize)
{
    // A size that is not stored makes the dialog open without a selected line, the state in which
    // OK must have no effect.
    SetImagePreviewSize(-1, 500);
    CImagePreviewDlg dialog(BackEnd(), -1, nullptr);
    dialog.show();
    // Calling accept directly goes past the disabled button, so this checks that the dialog itself
    // refuses to close without a choice.
    dialog.accept();
    EXPECT_FALSE(dialog.result() == QDialog::Accepted) << "OK without a line does nothing";

    QListWidget* list = dialog.SizeList();
    // An item view takes its mouse events on the viewport, and visualItemRect gives viewport
    // coordinates, so the click has to be sent there and not to the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(dialog.OkButton()->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChosenSize(), 0) << "the thumbnail";
}

TEST_F(DraftSizeTest, ADoubleClickOnALineActsAsOk)
{
    CImagePreviewDlg dialog(BackEnd(), -1, nullptr);
    dialog.show();
    QListWidget* list = dialog.SizeList();
    // Row 0 is the thumbnail and row 1 is 200, so row 2 is the 800 line.
    const QPoint line = list->visualItemRect(list->item(2)).center();
    // A double click follows the click that pressed the line.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChosenSize(), 800);
}

TEST_F(DraftSizeTest, EditingStoresTheChosenSizeAndTellsTheViews)
{
    // The runner stands in for the modal loop, so EditDraftSize returns without a user. The cast
    // to a reference throws if a dialog of another type is shown. Row 1 is the 200 line.
    const ScopedModalRunner runner([](QDialog& shown) {
        auto& dialog = dynamic_cast<CImagePreviewDlg&>(shown);
        dialog.SizeList()->setCurrentRow(1);
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(BackEnd().CanEditDraftSize());

    EXPECT_TRUE(BackEnd().EditDraftSize(-1));

    EXPECT_EQ(GetImagePreviewSize(-1), 200);
    // The choice belongs to one image set; the other keeps its thumbnail setting.
    EXPECT_EQ(GetImagePreviewSize(-2), 0);
    EXPECT_EQ(DraftSizeEvents(), 1u);
}

TEST_F(DraftSizeTest, TheDialogBelongsToTheWindowTheDocumentsHostNames)
{
    std::vector<QWidget*> owners;
    const ScopedModalRunner runner([&](QDialog& shown) {
        owners.push_back(shown.parentWidget());
        return int(QDialog::Rejected);
    });
    BackEnd().EditDraftSize(-1);
    sqlbackendtest::MainWindowHost host;
    Document().SetFileCommandHost(&host);
    BackEnd().EditDraftSize(-1);
    // The host is local to this test while the document belongs to the fixture, so it is taken off
    // before it goes out of scope.
    Document().SetFileCommandHost(nullptr);

    EXPECT_EQ(owners, (std::vector<QWidget*>{nullptr, &host.window})) << "no host: a dialog of its own";
}

TEST_F(DraftSizeTest, CancelOrTheSameSizeChangesNothing)
{
    SetImagePreviewSize(-1, 800);
    {
        const ScopedModalRunner runner([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_FALSE(BackEnd().EditDraftSize(-1));
    }
    // The size comes first here and the image set second, the reverse of SetImagePreviewSize. As
    // 800 is already set, the call must raise no event.
    BackEnd().SetDraftSize(800, -1);

    EXPECT_EQ(GetImagePreviewSize(-1), 800);
    EXPECT_EQ(DraftSizeEvents(), 0u);
}

} // namespace
