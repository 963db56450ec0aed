// The button list: its key index, what its owner hears and that the dialog hears nothing.
#include "shell/controls/buttonlistctl.h"

#include "shell/controls/gridtestsupport.h"
#include "shell/controls/nmhdr.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Logs each call as a short string, so a test can compare the whole sequence or look for one
// entry. A selection entry carries the key after its colon.
class RecordingOwner : public CButtonListCtlOwner {
public:
    void OnButtonListSelChanged(CButtonListCtl&, const QString& key) override
    {
        heard.push_back("sel:" + key.toStdString());
    }
    void OnButtonListClick(CButtonListCtl&) override { heard.push_back("click"); }
    void OnButtonListDblClk(CButtonListCtl&) override { heard.push_back("dblclk"); }

    bool Heard(const std::string& what) const { return std::find(heard.begin(), heard.end(), what) != heard.end(); }

    std::vector<std::string> heard;
};

// A list of three rows, shown, whose grid notices a dialog would hear are logged by the
// harness.
class ButtonList : public ::testing::Test {
protected:
    // The application object must exist before any widget is made. The log is emptied last, so
    // that calls made while the list is filled and shown do not count in a test.
    ButtonList()
    {
        TestApplication();
        auto list = std::make_unique<CButtonListCtl>(&owner);
        list->resize(200, 150);
        list->AddItem("a4", "A4 portrait");
        list->AddItem("a5", "A5 landscape");
        list->AddItem("card", "Card");
        list->show();
        QApplication::setActiveWindow(list.get());
        harness = std::make_unique<GridHarness>(std::move(list));
        owner.heard.clear();
    }
    // The harness owns the list and hands it out as a grid; the cast holds because the constructor
    // put a button list there.
    CButtonListCtl& list() { return static_cast<CButtonListCtl&>(harness->grid()); }

    // Declared before the harness, so it is destroyed after the list that was given its address.
    RecordingOwner owner;
    std::unique_ptr<GridHarness> harness;
};

TEST_F(ButtonList, IsAOneColumnReadOnlyRowList)
{
    EXPECT_EQ(list().GetColumnCount(), 1);
    EXPECT_EQ(list().GetFixedRowCount(), 0);
    EXPECT_FALSE(list().EditingEnabled);
    EXPECT_TRUE(list().RowMode);
    EXPECT_TRUE(list().SingleSelection);
    EXPECT_EQ(list().GridLines, 1);
    EXPECT_EQ(list().GetItemText(1, 0), "A5 landscape");
    EXPECT_TRUE(list().GetItemFont(1, 0).bold());
}

TEST_F(ButtonList, ALaterRowWithTheSameKeyTakesTheIndexOver)
{
    EXPECT_EQ(list().FindKey("a5"), 1);
    // The repeated key adds a fourth row, index 3, instead of replacing row 1. Lookups of that key
    // then give 3, and other keys keep their rows.
    EXPECT_EQ(list().AddItem("a5", "A5 again"), 3);
    EXPECT_EQ(list().FindKey("a5"), 3);
    EXPECT_EQ(list().FindKey("a4"), 0);
    list().RemoveAll();
    EXPECT_EQ(list().FindKey("a4"), -1);
    EXPECT_EQ(list().GetRowCount(), 0);
}

TEST_F(ButtonList, TellsTheOwnerTheSelectedKeyAndEmptyWhenCleared)
{
    harness->Click(harness->CentreOf(2, 0));
    EXPECT_TRUE(owner.Heard("sel:card"));
    owner.heard.clear();
    // The dialog clears the selection and says so with no row.
    list().SendNotify(-1, -1, 2, -1, CGridCtrl::GN_ROWSELCHANGED);
    // Comparing the whole log proves there was exactly one call, with an empty key for the missing
    // row.
    EXPECT_EQ(owner.heard, std::vector<std::string>{"sel:"});
}

TEST_F(ButtonList, ClicksReachTheOwnerAndNoNoticeReachesTheDialog)
{
    harness->Click(harness->CentreOf(1, 0));
    // Looks for single entries because a click on a new row also logs its selection.
    EXPECT_TRUE(owner.Heard("click"));
    EXPECT_FALSE(owner.Heard("dblclk"));
    harness->DoubleClick(harness->CentreOf(1, 0));
    EXPECT_TRUE(owner.Heard("dblclk"));
    // The harness logs what a dialog would receive, so an empty list means the notices stopped at
    // the button list.
    EXPECT_TRUE(harness->notices().empty());
}

TEST(ButtonListWithoutOwner, StillKeepsNoticesFromTheDialog)
{
    TestApplication();
    GridHarness harness(std::make_unique<CButtonListCtl>(nullptr));
    auto& list = static_cast<CButtonListCtl&>(harness.grid());
    list.AddItem("only", "Only", true);
    // With a null owner the notice is still swallowed, and the result is 0.
    EXPECT_EQ(list.SendNotify(0, 0, -1, -1, NM_CLICK), 0);
    EXPECT_TRUE(harness.notices().empty());
}

} // namespace
