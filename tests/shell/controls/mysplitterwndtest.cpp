/*
 * Checks how a splitter with either rows or columns lays out its panes, stores their sizes and
 * reads them back. Make puts the splitter into a 400 by 300 frame and records its notifications;
 * the tests then set ideal and minimum sizes, run RecalcLayout and read the resulting sizes. Saved
 * sizes pass through the profile section kSection, which the tests also write or read directly to
 * pin the stored format. Sizes are read after a layout, since a pane's laid-out size can differ
 * from the ideal one it was given.
 */
#include "shell/controls/mysplitterwnd.h"

#include "platform/registry/temporarysettings.h"

#include "registry/profile.h"
#include "registry/regkey.h"
#include "win/win32error.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitterHandle>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using testing::UnorderedElementsAre;

namespace {

// The trailing backslash belongs to the section name: the same string goes to the profile
// functions and is appended to the registry path.
const QString kSection = QStringLiteral("Details Frame\\Split 2\\");

class SplitterTest : public testing::Test {
protected:
    SplitterTest() { frame.resize(400, 300); }

    // A splitter filling the frame, with its layouts written down.
    CMySplitterWnd& Make(int rows, int columns)
    {
        EXPECT_TRUE(splitter.CreateStatic(&frame, rows, columns));
        splitter.setGeometry(frame.rect());
        frame.show();
        // Connected after the splitter is placed and shown, so layouts that ran during that setup
        // are not in notes.
        QObject::connect(&splitter, &CMySplitterWnd::notify, [this](const NMHDR& record) { notes.push_back(record); });
        return splitter;
    }

    int RowSize(int row) const
    {
        int current = 0, minimum = 0;
        splitter.GetRowInfo(row, current, minimum);
        return current;
    }
    int ColumnSize(int column) const
    {
        int current = 0, minimum = 0;
        splitter.GetColumnInfo(column, current, minimum);
        return current;
    }

    // Declared first, so it is in place before the splitter exists and goes last.
    // FirstStartFindsNothing relies on finding no sizes left by another test.
    TemporarySettingsFolder settings;
    QWidget frame;
    // Must stay below frame: members are destroyed in reverse order, and a QWidget deletes the
    // children it still has, which would be wrong for an object that is a member.
    CMySplitterWnd splitter;
    std::vector<NMHDR> notes;
};

// Two rows and one column give three size and minimum pairs. Row 0 keeps its 120, and row 1 gets
// the rest of the 300 less the bar. The single column was given size 0 but is stored as 400,
// because the last pane takes all remaining room.
TEST_F(SplitterTest, TwoRowsAndOneColumnStoreSixValues)
{
    Make(2, 1);
    splitter.SetRowInfo(0, 120, 40);
    splitter.SetColumnInfo(0, 0, 25);
    splitter.RecalcLayout();
    splitter.SaveRowSizes(kSection);

    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, registry::GetProfileKeyPath() + "\\" + kSection), ERROR_SUCCESS);
    QStringList names;
    ASSERT_EQ(key.EnumValues(names), ERROR_SUCCESS);
    // These spellings are the stored format. Changing one in the splitter would make sizes that
    // are already saved unreadable.
    EXPECT_THAT(names, UnorderedElementsAre("Row0 Size", "Row0 Minumum", "Row1 Size", "Row1 Minumum", "Col0 Size",
                           "Col0 Minumum"));
    DWORD type = 0;
    EXPECT_EQ(key.QueryType("Row0 Size", type), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(GetProfileInt(kSection, "Row0 Size", -1), 120);
    EXPECT_EQ(GetProfileInt(kSection, "Row0 Minumum", -1), 40);
    EXPECT_EQ(GetProfileInt(kSection, "Row1 Size", -1), RowSize(1));
    // Guards the comparison above, which would also hold if both sides were 0.
    EXPECT_GT(RowSize(1), 100);
    EXPECT_EQ(GetProfileInt(kSection, "Col0 Size", -1), 400);
    EXPECT_EQ(GetProfileInt(kSection, "Col0 Minumum", -1), 25);
}

TEST_F(SplitterTest, RestoresWhatAnEarlierRunSaved)
{
    WriteProfileInt(kSection, "Row0 Size", 150);
    WriteProfileInt(kSection, "Row0 Minumum", 30);
    WriteProfileInt(kSection, "Col0 Size", 90);
    WriteProfileInt(kSection, "Col0 Minumum", 20);
    WriteProfileInt(kSection, "Col1 Size", 0);
    WriteProfileInt(kSection, "Col1 Minumum", 0);
    Make(1, 2);
    ASSERT_TRUE(splitter.LoadRowSizes(kSection));
    splitter.RecalcLayout();
    EXPECT_EQ(ColumnSize(0), 90);
    int current = 0, minimum = 0;
    splitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(minimum, 20);
    // Column 1 was stored as 0 yet fills what is left: 400 less 90 less the width of the bar.
    EXPECT_EQ(ColumnSize(0) + ColumnSize(1) + splitter.handle(1)->width(), 400);
}

TEST_F(SplitterTest, SavedSizesComeBackInANewSplitter)
{
    Make(1, 2);
    splitter.SetColumnInfo(0, 130, 10);
    splitter.RecalcLayout();
    splitter.SaveRowSizes(kSection);

    QWidget otherFrame;
    otherFrame.resize(400, 300);
    CMySplitterWnd other;
    ASSERT_TRUE(other.CreateStatic(&otherFrame, 1, 2));
    other.setGeometry(otherFrame.rect());
    ASSERT_TRUE(other.LoadRowSizes(kSection));
    other.RecalcLayout();
    int current = 0, minimum = 0;
    other.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 130);
    EXPECT_EQ(minimum, 10);
}

// A false result does not mean that nothing was loaded: the missing column values cause the
// failure, while row 0 still gets its stored 100.
TEST_F(SplitterTest, RowsWithoutColumnsAreRestoredAndReportFailure)
{
    WriteProfileInt(kSection, "Row0 Size", 100);
    WriteProfileInt(kSection, "Row0 Minumum", 10);
    WriteProfileInt(kSection, "Row1 Size", 0);
    WriteProfileInt(kSection, "Row1 Minumum", 0);
    Make(2, 1);
    EXPECT_FALSE(splitter.LoadRowSizes(kSection));
    splitter.RecalcLayout();
    EXPECT_EQ(RowSize(0), 100);
}

// The size -1 cannot be told from an absent value, so the load fails and the 80 set beforehand
// stays.
TEST_F(SplitterTest, StoredMinusOneCountsAsMissing)
{
    WriteProfileInt(kSection, "Row0 Size", -1);
    WriteProfileInt(kSection, "Row0 Minumum", 10);
    Make(2, 1);
    splitter.SetRowInfo(0, 80, 0);
    EXPECT_FALSE(splitter.LoadRowSizes(kSection));
    splitter.RecalcLayout();
    EXPECT_EQ(RowSize(0), 80);
}

TEST_F(SplitterTest, FirstStartFindsNothing)
{
    Make(1, 2);
    EXPECT_FALSE(splitter.LoadRowSizes(kSection));
}

TEST_F(SplitterTest, PaneBelowItsMinimumIsNotShown)
{
    Make(1, 2);
    splitter.SetColumnInfo(0, 20, 50);
    splitter.RecalcLayout();
    EXPECT_EQ(ColumnSize(0), 0);
}

TEST_F(SplitterTest, LastPaneTakesWhatTheFrameGains)
{
    Make(1, 2);
    splitter.SetColumnInfo(0, 100, 0);
    splitter.RecalcLayout();
    splitter.resize(600, 300);
    EXPECT_EQ(ColumnSize(0), 100);
    EXPECT_EQ(ColumnSize(1), 600 - 100 - splitter.handle(1)->width());
}

// One explicit layout gives one record and the resize adds exactly one more. A layout that
// notified twice would break both counts.
TEST_F(SplitterTest, SendsCodeOneAfterEveryLayout)
{
    Make(1, 2);
    notes.clear();
    splitter.RecalcLayout();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front().hwndFrom, &splitter);
    EXPECT_EQ(notes.front().idFrom, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(notes.front().code, NM_SPLITTERLAYOUT);
    splitter.resize(500, 300);
    EXPECT_EQ(notes.size(), 2u);
}

// Dragging the bar by 60 turns 100 into 160. The later resize shows that the ideal size itself
// changed; otherwise the next layout would go back to 100.
TEST_F(SplitterTest, DraggingABarSetsTheIdealSizeAndLaysOut)
{
    Make(1, 2);
    splitter.SetColumnInfo(0, 100, 30);
    splitter.RecalcLayout();
    notes.clear();
    QSplitterHandle* bar = splitter.handle(1);
    const QPoint grip(bar->width() / 2, 10);
    const auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, bar->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    // A move has no button of its own; the held left button appears in the button state, which is
    // what marks it as a drag.
    send(QEvent::MouseMove, grip + QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(60, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ColumnSize(0), 160);
    EXPECT_FALSE(notes.empty());
    splitter.resize(500, 300);
    EXPECT_EQ(ColumnSize(0), 160);
}

TEST_F(SplitterTest, PanesAreTakenByPosition)
{
    Make(2, 1);
    auto* lower = new QWidget;
    splitter.SetPane(1, 0, lower);
    EXPECT_EQ(splitter.GetPane(1, 0), lower);
    EXPECT_FALSE(lower->isHidden());
    // No pane was set at this position, so the splitter supplies one itself.
    EXPECT_NE(splitter.GetPane(0, 0), nullptr);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_EQ(splitter.orientation(), Qt::Vertical);
}

TEST(Splitter, RowsAndColumnsTogetherAreRefused)
{
    QWidget frame;
    CMySplitterWnd splitter;
    EXPECT_FALSE(splitter.CreateStatic(&frame, 2, 2));
    EXPECT_FALSE(splitter.CreateStatic(&frame, 0, 1));
    // Both calls above were refused, so there is no row 0 and the index is out of range.
    EXPECT_THROW(splitter.SetRowInfo(0, 1, 1), std::out_of_range);
}

} // namespace
