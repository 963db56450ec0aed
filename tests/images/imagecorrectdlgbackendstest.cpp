// The correction bar over a job file and over a job database: what its fields write is stored
// where each back end keeps it and shows again in a bar over the job opened afresh.
#include "allimagesview.h"
#include "../document/merge/backendpairs.h"

#include "document/documentevents.h"
#include "images/imagecorrectdlg.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QInputDialog>

#include <memory>

namespace filecommandtest {
namespace {

using Bar = CImageCorrectDlg;

// The name and the key go to MakeEmptyJob and again to ReopenJob, so the second bar works over the
// same job that the first one changed.
constexpr const char* kJobName = "Corrections";
constexpr const char* kJobKey = "CORR0001";

// A view and a bar over the job, the view showing its images with the first one selected.
struct BarOverJob {
    // The job is already open when the bar is made, so the bar is handed a FileOpenEvent directly.
    // The first image is selected last, once the view shows its cells and the bar can react.
    explicit BarOverJob(CTheDocument& job)
        : view(&job), bar(&job)
    {
        view.Create();
        view.SetActive(true);
        view.Refresh();
        bar.Create(nullptr, Qt::LeftDockWidgetArea, Bar::IDD_IMAGE_CORRECT);
        FileOpenEvent opened;
        bar.OnEvent(&job, opened);
        view.GetListCtl()->SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);
    }

    void Type(int id, const QString& text)
    {
        // Validate has to follow setText: it stands for leaving the box.
        bar.GetField(id)->setText(text);
        bar.GetField(id)->Validate(true);
    }
    int Shown(int id) { return bar.GetField(id)->GetValue(); }
    // Chooses the view of the code as a click in the list does.
    void ChooseView(const QString& code)
    {
        // The list is set by the item's value, not its text. A code that matches no item leaves
        // the choice as it was, and OnViewChanged still runs.
        for (const CMenuList::Item& item : bar.GetViewList()->Items()) {
            if (item.text == code)
                bar.GetViewList()->SetValue(item.value);
        }
        bar.OnViewChanged();
    }

    // The view is declared before the bar, so the bar is destroyed first, while the view still
    // exists.
    AllImagesView view;
    CImageCorrectDlg bar;
};

class ImageCorrectBarBackEnds : public MergeJobTest, public testing::WithParamInterface<DocumentKind> {};

TEST_P(ImageCorrectBarBackEnds, StoreTheEditsAndShowThemAgainWhenReopened)
{
    std::unique_ptr<CTheDocument> job = MakeEmptyJob(GetParam(), kJobName, kJobKey);
    ASSERT_TRUE(job);
    AddSolidImage(*job, qRgb(20, 90, 160), 60, 80);
    // The second image is never selected. The counts of 1 below therefore also show that the edits
    // did not reach its row.
    AddSolidImage(*job, qRgb(160, 90, 20), 60, 80);
    {
        BarOverJob edit(*job);
        ASSERT_EQ(edit.bar.GetSelectionMode(), Bar::kOneImage);
        edit.Type(Bar::IDC_SIZE, QStringLiteral("120"));
        edit.Type(Bar::IDC_OFFSET_X, QStringLiteral("20"));
        edit.Type(Bar::IDC_OFFSET_Y, QStringLiteral("-10"));
        edit.Type(Bar::IDC_ROTATION, QStringLiteral("3"));
        edit.Type(Bar::IDC_RED, QStringLiteral("12"));
        edit.Type(Bar::IDC_CONTRAST, QStringLiteral("-5"));
        edit.Type(Bar::IDC_SATURATION, QStringLiteral("30"));
        // The runner answers the input dialog that ID_VIEW_ADD opens, so it must exist before the
        // command is sent.
        const ScopedModalRunner runner([](QDialog& dialog) {
            static_cast<QInputDialog&>(dialog).setTextValue(QStringLiteral("Yearbook"));
            return int(QDialog::Accepted);
        });
        edit.bar.OnCmdMsg(Bar::ID_VIEW_ADD, nullptr);
        // The added view is now the current one, so these two values go to its crop and the
        // image's own 120 and 20 stay.
        edit.Type(Bar::IDC_SIZE, QStringLiteral("80"));
        edit.Type(Bar::IDC_OFFSET_X, QStringLiteral("-30"));
    }
    // Only the job file is saved explicitly. The database case goes straight to CloseJob, and its
    // rows are counted after that.
    if (GetParam() == kJobFileBackEnd) {
        ASSERT_TRUE(jobFile->Save());
    }
    ASSERT_TRUE(job->CloseJob());
    if (GetParam() == kSqlBackEnd) {
        // Sizes and offsets are stored as fractions, with Y turned round: 120 becomes 1.2 and -10
        // becomes CropY 0.1. Rotation is stored times -5, so 3 becomes -15.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Images WHERE Scale = 1.2 AND CropX = 0.2 AND CropY = 0.1 AND Rotate = -15 "
                        "AND CcRed = 12 AND CcContrast = -5 AND CcSaturation = 30"),
                  1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageViewSets WHERE Code = 'Yearbook'"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageViews WHERE Scale = 0.8 AND CropX = -0.3"), 1);
    }

    const std::unique_ptr<CTheDocument> reopened = ReopenJob(GetParam(), kJobName, kJobKey);
    ASSERT_TRUE(reopened);
    {
        BarOverJob shown(*reopened);
        // A bar over a job just opened shows the image's own values, not those of the added view.
        EXPECT_EQ(shown.Shown(Bar::IDC_SIZE), 120);
        EXPECT_EQ(shown.Shown(Bar::IDC_OFFSET_X), 20);
        EXPECT_EQ(shown.Shown(Bar::IDC_OFFSET_Y), -10);
        EXPECT_EQ(shown.Shown(Bar::IDC_ROTATION), 3);
        EXPECT_EQ(shown.Shown(Bar::IDC_RED), 12);
        EXPECT_EQ(shown.Shown(Bar::IDC_CONTRAST), -5);
        EXPECT_EQ(shown.Shown(Bar::IDC_SATURATION), 30);
        ASSERT_EQ(shown.bar.GetViewList()->Items().size(), 2u);
        EXPECT_TRUE(shown.bar.GetViewList()->isEnabled());
        shown.ChooseView(QStringLiteral("Yearbook"));
        EXPECT_EQ(shown.Shown(Bar::IDC_SIZE), 80);
        EXPECT_EQ(shown.Shown(Bar::IDC_OFFSET_X), -30);
        // The image's own offset of -10 was not carried into the new view, whose Y was never
        // typed.
        EXPECT_EQ(shown.Shown(Bar::IDC_OFFSET_Y), 0);
    }
    ASSERT_TRUE(reopened->CloseJob());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ImageCorrectBarBackEnds, testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const testing::TestParamInfo<DocumentKind>& info) {
                             return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile");
                         });

} // namespace
} // namespace filecommandtest
