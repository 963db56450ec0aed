// The in-place editors as the user meets them in a grid: how each starts, which keys leave
// it, what it takes and refuses, and what it hands back to the cell.
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/gridedittestsupport.h"
#include "shell/controls/inplacecurrency.h"
#include "shell/controls/inplacedate.h"
#include "shell/controls/inplaceedit.h"
#include "shell/controls/inplacelist.h"

#include "foundation/text/currencytext.h"
#include "foundation/text/datetext.h"
#include "oleauto/date.h"

#include <QClipboard>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CellId = CGridCtrl::CellId;
using Kind = CGridCtrl::CellKind;
// Stands for a line break in the one-line editor; the cell itself stores a carriage return.
const QChar Pilcrow(0x00B6);

// One editable cell at (1, 1) holding "abc", with the focus on it, in a grid of three rows
// and three columns below and right of one heading row and column.
class Editors : public ::testing::Test {
protected:
    Editors()
        : harness(4, 4, 1, 1, QSize(400, 300))
    {
        grid().SetItemText(1, 1, QStringLiteral("abc"));
        grid().SetFocusCell(1, 1);
    }

    CGridCtrl& grid() { return harness.grid(); }
    void SetKind(int kind)
    {
        grid().SetItemKind(1, 1, kind);
        grid().SetItemText(1, 1, QString(QLatin1String("")));
    }
    // The key goes to the grid, which opens the editor. The result is the widget that has the
    // focus afterwards, or null if that is no CInPlaceEdit.
    CInPlaceEdit* OpenByTyping(Qt::Key key)
    {
        harness.Key(key);
        return FocusedAs<CInPlaceEdit>();
    }
    // The key goes to the editor that has the focus, not to the grid. Settle() must follow before
    // a test looks at the cell or the new focus.
    void Finish(Qt::Key key = Qt::Key_Return)
    {
        KeyToFocus(key);
        Settle();
    }

    PinnedLocale locale;
    GridHarness harness;
};

struct StartCase {
    const char* name;
    Qt::Key key;
    QString text;
    QString selected;
    int cursor;
};

class EditorStart : public Editors, public ::testing::WithParamInterface<StartCase> {};

// The cell holds abc, so Backspace both opens the editor and deletes the c, leaving the caret at
// 2. Enter, F2 and Space keep the text and differ in what they select.
TEST_P(EditorStart, FollowsTheKeyThatStartedIt)
{
    const StartCase& c = GetParam();
    CInPlaceEdit* editor = OpenByTyping(c.key);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), c.text);
    EXPECT_EQ(editor->selectedText(), c.selected);
    EXPECT_EQ(editor->cursorPosition(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, EditorStart,
    ::testing::Values(StartCase{"TypedCharacterReplaces", Qt::Key_7, QStringLiteral("7"), QString(), 1},
                      StartCase{"BackspaceTakesTheLastCharacter", Qt::Key_Backspace, QStringLiteral("ab"), QString(), 2},
                      StartCase{"EnterPutsTheCaretAtTheEnd", Qt::Key_Return, QStringLiteral("abc"), QString(), 3},
                      StartCase{"F2SelectsAll", Qt::Key_F2, QStringLiteral("abc"), QStringLiteral("abc"), 3},
                      StartCase{"SpaceSelectsAll", Qt::Key_Space, QStringLiteral("abc"), QStringLiteral("abc"), 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The cell already has the focus, so one click opens its editor. The focused editor is looked up
// again after the arrows, because leaving the cell could have put another editor there.
TEST_F(Editors, ArrowsStayInTheTextWhenTheMouseStartedTheEditor)
{
    harness.Click(harness.CentreOf(1, 1));
    ASSERT_NE(FocusedAs<CInPlaceEdit>(), nullptr);
    KeyToFocus(Qt::Key_Left);
    KeyToFocus(Qt::Key_Right);
    ASSERT_NE(FocusedAs<CInPlaceEdit>(), nullptr);
    EXPECT_EQ(FocusedAs<CInPlaceEdit>()->Column(), 1);
}

// Home takes the caret to 0 and Right then to 1, instead of ending the edit and going to column 2.
TEST_F(Editors, HomeKeepsTheArrowsInTheTextOfATypedStart)
{
    OpenByTyping(Qt::Key_X);
    TypeToFocus(QStringLiteral("yz"));
    KeyToFocus(Qt::Key_Home);
    KeyToFocus(Qt::Key_Right);
    auto* editor = FocusedAs<CInPlaceEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Column(), 1);
    EXPECT_EQ(editor->cursorPosition(), 1);
}

struct FilterCase {
    const char* name;
    int kind;
    QString typed;
    QString shown;
};

class EditorFilter : public Editors, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(EditorFilter, TakesOnlyTheCharactersOfTheKind)
{
    const FilterCase& c = GetParam();
    SetKind(c.kind);
    harness.Key(Qt::Key_F2);
    TypeToFocus(c.typed);
    auto* editor = FocusedAs<CInPlaceEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), c.shown);
}

// Characters are judged one by one, not as a number: both signs pass wherever they stand, so the
// integer cell shows -1+25. A real cell also takes the point and the comma.
INSTANTIATE_TEST_SUITE_P(
    Grid, EditorFilter,
    ::testing::Values(FilterCase{"Integer", Kind::Integer, QStringLiteral("a-1+2.5,x"), QStringLiteral("-1+25")},
                      FilterCase{"Real", Kind::Real, QStringLiteral("a-1+2.5,x"), QStringLiteral("-1+2.5,")},
                      FilterCase{"Text", Kind::Text, QStringLiteral("a-1"), QStringLiteral("a-1")}),
    [](const auto& info) { return std::string(info.param.name); });

// The filter applies to typed characters alone; pasted text goes in as it is.
TEST_F(Editors, PastingIntoAnIntegerCellIsNotFiltered)
{
    SetKind(Kind::Integer);
    QApplication::clipboard()->setText(QStringLiteral("a"));
    harness.Key(Qt::Key_F2);
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(FocusedAs<CInPlaceEdit>(), nullptr);
    EXPECT_EQ(FocusedAs<CInPlaceEdit>()->text(), QStringLiteral("a"));
}

// The same break has two forms: the pilcrow while editing and a carriage return in the cell once
// Enter has finished the edit.
TEST_F(Editors, ShiftEnterBreaksTheLineOfAStringCell)
{
    SetKind(Kind::String);
    OpenByTyping(Qt::Key_A);
    KeyToFocus(Qt::Key_Return, Qt::ShiftModifier);
    TypeToFocus(QStringLiteral("b"));
    ASSERT_NE(FocusedAs<CInPlaceEdit>(), nullptr);
    EXPECT_EQ(FocusedAs<CInPlaceEdit>()->text(), QStringLiteral("a") + Pilcrow + QStringLiteral("b"));
    Finish();
    EXPECT_EQ(grid().GetItemText(1, 1), QStringLiteral("a\rb"));
}

// Only a String cell takes line breaks; in a Text cell Shift+Enter finishes like Enter.
TEST_F(Editors, ShiftEnterEndsATextCell)
{
    OpenByTyping(Qt::Key_A);
    KeyToFocus(Qt::Key_Return, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(FocusedAs<CInPlaceEdit>(), nullptr);
    EXPECT_EQ(grid().GetItemText(1, 1), QStringLiteral("a"));
}

// F2 selects the whole text, so Ctrl+C copies both lines and the later paste replaces them.
TEST_F(Editors, TheClipboardCarriesLineBreaksAsCrLf)
{
    grid().SetItemText(1, 1, QStringLiteral("a\rb"));
    harness.Key(Qt::Key_F2);
    KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\r\nb"));

    // A CR LF pair becomes one pilcrow, not two, and so does a lone LF. Cutting the text again
    // writes both breaks as CR LF.
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny\nz"));
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(FocusedAs<CInPlaceEdit>(), nullptr);
    EXPECT_EQ(FocusedAs<CInPlaceEdit>()->text(),
              QStringLiteral("x") + Pilcrow + QStringLiteral("y") + Pilcrow + QStringLiteral("z"));

    // The paste left the caret at the end, so Shift+Home selects the whole text.
    KeyToFocus(Qt::Key_Home, Qt::ShiftModifier);
    KeyToFocus(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("x\r\ny\r\nz"));
    EXPECT_EQ(FocusedAs<CInPlaceEdit>()->text(), QString());
}

// Only the right edge moves. Sixty more letters need more room than the grid has, so the box stops
// at the viewport's edge.
TEST_F(Editors, TheBoxWidensWithTheTextUpToTheGridsEdge)
{
    CInPlaceEdit* editor = OpenByTyping(Qt::Key_W);
    ASSERT_NE(editor, nullptr);
    const QRect start = editor->geometry();
    TypeToFocus(QStringLiteral("wwww"));
    EXPECT_GT(editor->width(), start.width());
    TypeToFocus(QString(60, QLatin1Char('w')));
    EXPECT_EQ(editor->geometry().right(), grid().viewport()->geometry().right());
    EXPECT_EQ(editor->height(), start.height());
    EXPECT_EQ(editor->x(), start.x());
}

// F2 selected the whole text, so a letter that got through would have replaced abc.
TEST_F(Editors, AltWithALetterTypesNothing)
{
    harness.Key(Qt::Key_F2);
    KeyToFocus(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(FocusedAs<CInPlaceEdit>(), nullptr);
    EXPECT_EQ(FocusedAs<CInPlaceEdit>()->text(), QStringLiteral("abc"));
}

// SYSTEMTIME has the day of the week between month and day; it is left 0 because the conversion
// ignores it. The time is midnight, so the result is a whole number of days.
DATE DateOf(int year, int month, int day)
{
    SYSTEMTIME time{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month), 0, static_cast<std::uint16_t>(day), 0, 0, 0, 0};
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

struct ValueCase {
    const char* name;
    int kind;
    QString typed;
    // The value the cell holds afterwards; its text is the editor's form of it.
    oleauto::Variant value;
};

class ValueEditors : public Editors, public ::testing::WithParamInterface<ValueCase> {};

// Checks the value first and then the text, which must be the editor's own form and not what was
// typed: 6/5/24 and 06052024 end up the same.
TEST_P(ValueEditors, ReadTheTextAndHandItBackInTheirOwnForm)
{
    const ValueCase& c = GetParam();
    SetKind(c.kind);
    harness.Key(Qt::Key_F2);
    ASSERT_TRUE(c.kind == Kind::Date ? FocusedAs<CInPlaceDate>() != nullptr : FocusedAs<CInPlaceCurrency>() != nullptr);
    TypeToFocus(c.typed);
    Finish();
    EXPECT_TRUE(SameValue(grid().GetItemValue(1, 1), c.value)) << grid().GetItemText(1, 1).toStdString();
    // Stays empty when the value is empty, so refused input must also leave the cell without a
    // text.
    QString expected;
    if (c.kind == Kind::Date && !IsEmptyValue(c.value))
        expected = FormatDateShort(COleDateTime(c.value.get().date));
    else if (!IsEmptyValue(c.value))
        expected = FormatCurrency(COleCurrency(c.value.get().cyVal));
    EXPECT_EQ(grid().GetItemText(1, 1), expected);
}

// CY counts ten-thousandths, so 12.5 is 125000 and -3 is -30000. Dates are read month first, with
// or without separators. February 31 and letters in place of an amount give an empty value.
INSTANTIATE_TEST_SUITE_P(
    Grid, ValueEditors,
    ::testing::Values(
        ValueCase{"Date", Kind::Date, QStringLiteral("6/5/24"), oleauto::Variant::FromDate(DateOf(2024, 6, 5))},
        ValueCase{"DateWithoutSeparators", Kind::Date, QStringLiteral("06052024"),
                  oleauto::Variant::FromDate(DateOf(2024, 6, 5))},
        ValueCase{"NoDay31InFebruary", Kind::Date, QStringLiteral("2/31/2024"), oleauto::Variant()},
        ValueCase{"Currency", Kind::Currency, QStringLiteral("12.5"), oleauto::Variant(CY{125000})},
        ValueCase{"NegativeCurrency", Kind::Currency, QStringLiteral("-3"), oleauto::Variant(CY{-30000})},
        ValueCase{"NoAmount", Kind::Currency, QStringLiteral("abc"), oleauto::Variant()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editors, ADateEditorShowsTheDateInTheShortForm)
{
    grid().SetItemKind(1, 1, Kind::Date);
    grid().SetItemValue(1, 1, oleauto::Variant::FromDate(DateOf(2024, 6, 5)));
    harness.Key(Qt::Key_F2);
    ASSERT_NE(FocusedAs<CInPlaceDate>(), nullptr);
    EXPECT_EQ(FocusedAs<CInPlaceDate>()->text(), FormatDateShort(COleDateTime(DateOf(2024, 6, 5))));
}

// The old text stays exactly as it was set, whereas finishing with Enter would have written the
// editor's own form.
TEST_F(Editors, EscapeInADateEditorChangesNothing)
{
    grid().SetItemKind(1, 1, Kind::Date);
    grid().SetItemText(1, 1, QStringLiteral("6/5/24"));
    harness.Key(Qt::Key_F2);
    TypeToFocus(QStringLiteral("1/1/2000"));
    Finish(Qt::Key_Escape);
    EXPECT_EQ(grid().GetItemText(1, 1), QStringLiteral("6/5/24"));
    EXPECT_FALSE(grid().IsModified(1, 1));
}

// The values run from 1 and the list rows from 0, so value 3 is row 2 in the tests below.
CGridCtrl::ColumnList Sizes()
{
    return CGridCtrl::ColumnList(new std::vector<CGridCtrl::ColumnListEntry>{
        {oleauto::Variant(std::int32_t{1}), QStringLiteral("Small")},
        {oleauto::Variant(std::int32_t{2}), QStringLiteral("Medium")},
        {oleauto::Variant(std::int32_t{3}), QStringLiteral("Large")}});
}

class ListEditor : public Editors {
protected:
    ListEditor()
    {
        grid().SetColumnList(1, Sizes());
        grid().SetItemKind(1, 1, Kind::List);
    }
    // Returns null if no list opened. The value is set first, because the list starts on the row
    // that matches it.
    CInPlaceList* Open(const oleauto::Variant& value)
    {
        grid().SetItemValue(1, 1, value);
        harness.Key(Qt::Key_Space);
        // The window system's word that the popup is up arrives now, not after it closed.
        Settle();
        return FocusedAs<CInPlaceList>();
    }
};

// The list is a popup window with its place given on the screen, so the cell's corner is mapped to
// global coordinates before the two are compared.
TEST_F(ListEditor, DropsDownBelowTheCell)
{
    CInPlaceList* list = Open(oleauto::Variant(std::int32_t{3}));
    ASSERT_NE(list, nullptr);
    QRect cell;
    grid().GetCellRect(1, 1, &cell);
    const QPoint below = grid().viewport()->mapToGlobal(cell.bottomLeft());
    EXPECT_EQ(list->geometry().top(), below.y());
    EXPECT_EQ(list->geometry().left(), below.x());
    EXPECT_GE(list->width(), cell.width());
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), 2);
}

// The value 7 matches no entry, so the list opens with no row chosen. Down and then the mouse move
// the choice to row 2, and Escape must still hand back 7 and leave the cell unmodified.
TEST_F(ListEditor, EscapeKeepsTheValueWhateverRowWasReached)
{
    const oleauto::Variant unlisted(std::int32_t{7});
    CInPlaceList* list = Open(unlisted);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->InitialRow(), -1);
    EXPECT_EQ(list->GetCurSel(), -1);
    KeyToFocus(Qt::Key_Down);
    const QPoint over = list->GetItemRect(2).center();
    // No button is held: hovering alone moves the choice.
    QMouseEvent move(QEvent::MouseMove, over, list->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    EXPECT_EQ(list->GetCurSel(), 2);
    Finish(Qt::Key_Escape);
    EXPECT_TRUE(SameValue(grid().GetItemValue(1, 1), unlisted));
    EXPECT_FALSE(grid().IsModified(1, 1));
}

// Row 1 is Medium, with value 2. Choosing it closes the list and gives the focus back to the grid.
TEST_F(ListEditor, AClickOnARowChoosesIt)
{
    CInPlaceList* list = Open(oleauto::Variant(std::int32_t{1}));
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->GetItemRect(1).center());
    Settle();
    EXPECT_TRUE(SameValue(grid().GetItemValue(1, 1), oleauto::Variant(std::int32_t{2})));
    EXPECT_EQ(grid().GetItemText(1, 1), QStringLiteral("Medium"));
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

// Down goes from Small to Medium and Tab stores it. The next cell is not a list cell, so a plain
// text editor opens at (1, 2).
TEST_F(ListEditor, TabTakesTheRowAndEditsTheNextCell)
{
    Open(oleauto::Variant(std::int32_t{1}));
    KeyToFocus(Qt::Key_Down);
    Finish(Qt::Key_Tab);
    EXPECT_EQ(grid().GetItemText(1, 1), QStringLiteral("Medium"));
    auto* next = FocusedAs<CInPlaceEdit>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(CellId(next->Row(), next->Column()), CellId(1, 2));
}

TEST_F(ListEditor, CtrlDownLeavesTheListWithoutMovingInIt)
{
    CInPlaceList* list = Open(oleauto::Variant(std::int32_t{1}));
    ASSERT_NE(list, nullptr);
    // Finish() serves here just to send the key and settle: a plain Down stays in the list and
    // moves from row 0 to row 1.
    Finish(Qt::Key_Down);
    EXPECT_EQ(FocusedAs<CInPlaceList>(), list);
    EXPECT_EQ(list->GetCurSel(), 1);
    // Ctrl+Down stores row 1, value 2, rather than stepping on to Large, and moves the focus to
    // the cell below.
    KeyToFocus(Qt::Key_Down, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(SameValue(grid().GetItemValue(1, 1), oleauto::Variant(std::int32_t{2})));
    EXPECT_EQ(grid().GetFocusCell(), CellId(2, 1));
}

} // namespace
