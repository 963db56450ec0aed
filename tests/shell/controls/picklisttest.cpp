// The pick list on its own: moving the current row, scrolling, clicks, hover selection, the
// size grip and what it tells its parent.
#include "shell/controls/gridtestsupport.h"
#include "shell/controls/picklist.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RowHeight = 16;
constexpr int VisibleRows = 5;

// A pick list that logs what reaches its virtuals.
class LoggingPickList : public CPickList {
public:
    using CPickList::CPickList;
    std::vector<std::string> calls;

protected:
    void OnItemClicked(int index) override { calls.push_back("clicked " + std::to_string(index)); }
    void OnItemDblClicked(int index) override { calls.push_back("double " + std::to_string(index)); }
};

// A list of five visible rows in a parent window, with a log of its notifications.
class PickList : public ::testing::Test {
protected:
    explicit PickList(unsigned style = 0)
    {
        TestApplication();
        parent.resize(300, 200);
        list = new LoggingPickList(&parent, style);
        list->SetItemHeight(RowHeight);
        list->setGeometry(10, 10, 120, VisibleRows * RowHeight);
        QObject::connect(list, &CPickList::notify, [this](const NMHDR& header) { codes.push_back(header.code); });
        parent.show();
    }

    void Fill(const std::vector<const char*>& texts)
    {
        for (const char* text : texts)
            list->AddItem(text ? QString::fromLatin1(text) : QString());
    }
    void FillRows(int count)
    {
        for (int row = 0; row < count; ++row)
            list->AddItem(QStringLiteral("row %1").arg(row));
    }
    QPoint RowCentre(int index) const { return list->GetItemRect(index).center(); }
    void Send(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, point, list->mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(list, &event);
    }

    QWidget parent;
    LoggingPickList* list = nullptr;
    std::vector<int> codes;
};

struct MoveCase {
    const char* name;
    int start;
    std::vector<Qt::Key> keys;
    int current;
};

class PickListMoves : public PickList, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PickListMoves, SkipSeparatorsAndTellNobody)
{
    const MoveCase& c = GetParam();
    // a, separator, b, c, separator
    Fill({"a", nullptr, "b", "c", nullptr});
    if (c.start >= 0)
        list->SetCurSel(c.start);
    codes.clear();
    for (Qt::Key key : c.keys)
        QTest::keyClick(list, key);
    EXPECT_EQ(list->GetCurSel(), c.current);
    EXPECT_TRUE(codes.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, PickListMoves,
                         ::testing::Values(MoveCase{"DownFromNoneTakesTheFirst", -1, {Qt::Key_Down}, 0},
                                           MoveCase{"UpFromNoneTakesTheLast", -1, {Qt::Key_Up}, 3},
                                           MoveCase{"DownJumpsTheSeparator", 0, {Qt::Key_Down}, 2},
                                           MoveCase{"UpJumpsTheSeparator", 2, {Qt::Key_Up}, 0},
                                           MoveCase{"DownStaysAtTheEnd", 3, {Qt::Key_Down}, 3},
                                           MoveCase{"UpStaysAtTheTop", 0, {Qt::Key_Up}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickList, AShortListNeverScrolls)
{
    FillRows(3);
    QTest::keyClick(list, Qt::Key_PageDown);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_FALSE(list->IsScrollBarShown());
}

TEST_F(PickList, PagesAndKeepsTheCurrentRowInView)
{
    FillRows(20);
    EXPECT_TRUE(list->IsScrollBarShown());
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(list->GetTopIndex(), VisibleRows - 1);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(list->GetTopIndex(), 0);

    list->SetCurSel(4);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->GetCurSel(), 5);
    EXPECT_EQ(list->GetTopIndex(), 1);
    list->SetTopIndex(100);
    EXPECT_EQ(list->GetTopIndex(), 20 - VisibleRows);
}

TEST_F(PickList, AClickMakesARowCurrentAndTellsTheParent)
{
    Fill({"a", nullptr, "b"});
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, RowCentre(2));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(codes, (std::vector<int>{CPickList::NotifyCurrentChanged, NM_CLICK}));

    // The current row again: no change to tell, but still a click.
    codes.clear();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, RowCentre(2));
    EXPECT_EQ(codes, std::vector<int>{NM_CLICK});
    EXPECT_EQ(list->calls, (std::vector<std::string>{"clicked 2", "clicked 2"}));
}

TEST_F(PickList, ClicksOnASeparatorOrBelowTheRowsDoNothing)
{
    Fill({"a", nullptr});
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, RowCentre(1));
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, RowCentre(3));
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(list->calls.empty());
}

TEST_F(PickList, ADoubleClickCountsOnlyOnTheCurrentRow)
{
    Fill({"a", "b"});
    list->SetCurSel(0);
    codes.clear();
    Send(QEvent::MouseButtonDblClick, RowCentre(1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(codes.empty());
    Send(QEvent::MouseButtonDblClick, RowCentre(0), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(codes, std::vector<int>{NM_DBLCLK});
    EXPECT_EQ(list->calls, std::vector<std::string>{"double 0"});
}

TEST_F(PickList, OutOfRangeIndexesAreIgnored)
{
    Fill({"a"});
    list->SetItemData(0, oleauto::Variant(std::int32_t{5}));
    list->SetItemData(3, oleauto::Variant(std::int32_t{6}));
    list->SetCurSel(9);
    EXPECT_EQ(list->GetItemData(0).get().lVal, 5);
    EXPECT_EQ(list->GetItemData(3).vt(), VT_EMPTY);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_TRUE(codes.empty());
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetTopIndex(), 0);
}

TEST_F(PickList, DataExchangeOnlyReadsTheCurrentText)
{
    Fill({"a", "b"});
    QString text = QStringLiteral("kept");
    DDX_PickList(false, list, text);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(list->GetCurSel(), -1);
    DDX_PickList(true, list, text);
    EXPECT_EQ(text, QString());
    list->SetCurSel(1);
    DDX_PickList(true, list, text);
    EXPECT_EQ(text, QStringLiteral("b"));
}

class HoverPickList : public PickList {
protected:
    HoverPickList()
        : PickList(CPickList::HoverSelection)
    {
    }
};

TEST_F(HoverPickList, ThePointerChoosesTheRow)
{
    Fill({"a", nullptr, "b"});
    Send(QEvent::MouseMove, RowCentre(2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(list->GetCurSel(), 2);
    Send(QEvent::MouseMove, RowCentre(1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(codes, std::vector<int>{CPickList::NotifyCurrentChanged});
    EXPECT_EQ(list->focusPolicy(), Qt::NoFocus);
}

class ResizablePickList : public PickList {
protected:
    ResizablePickList()
        : PickList(CPickList::Resizable)
    {
    }
    QPoint GripPoint() const { return list->rect().bottomRight() - QPoint(2, 2); }
};

TEST_F(ResizablePickList, TheGripSizesTheListButNotBelowOneGrip)
{
    const QRect start = list->geometry();
    const int grip = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Send(QEvent::MouseButtonPress, GripPoint(), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, GripPoint() + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(list->geometry(), QRect(start.topLeft(), start.size() + QSize(30, 20)));
    Send(QEvent::MouseMove, QPoint(-500, -500), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(list->geometry(), QRect(start.topLeft(), QSize(grip, grip)));
    Send(QEvent::MouseButtonRelease, QPoint(-500, -500), Qt::LeftButton, Qt::NoButton);
}

TEST_F(ResizablePickList, EscapePutsADraggedListBack)
{
    const QRect start = list->geometry();
    Send(QEvent::MouseButtonPress, GripPoint(), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, GripPoint() + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(list->geometry(), start);
    Send(QEvent::MouseMove, GripPoint() + QPoint(80, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(list->geometry(), start);
}

} // namespace
