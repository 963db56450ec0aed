// Copying, cutting, pasting and clearing cell texts, an owner's own clipboard, and text
// dropped on the grid.
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/gridedittestsupport.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using CellId = CGridCtrl::CellId;
using CellRange = CGridCtrl::CellRange;
using Kind = CGridCtrl::CellKind;

// Four rows of three cells below one heading row and column, each holding "<row><column>"
// as a letter and a digit: A1 B1 C1 in the first row, A2 B2 C2 in the second and so on.
class GridClipboard : public ::testing::Test {
protected:
    // The harness gets 5 rows and 4 columns with one heading each, so the cells under test are
    // rows 1 to 4 and columns 1 to 3. The loops in this fixture stop at these bounds, and a change
    // of the size has to be carried into them and into Row().
    GridClipboard()
        : harness(5, 4, 1, 1, QSize(400, 300))
    {
        // The letter comes from the column and the digit from the row: column 2 of row 3 gives 'A'
        // + 1 and "3", so "B3".
        for (int row = 1; row < 5; ++row)
            for (int column = 1; column < 4; ++column)
                grid().SetItemText(row, column, QString(QChar('A' + column - 1)) + QString::number(row));
        grid().SetFocusCell(1, 1);
        // Done last, so that a test which compares notice codes sees only what its own steps
        // raised and nothing from the filling above.
        harness.notices().clear();
    }

    CGridCtrl& grid() { return harness.grid(); }
    QString Copied()
    {
        std::unique_ptr<QMimeData> data = grid().CreateClipboardData();
        return data ? data->text() : QStringLiteral("<none>");
    }
    std::vector<QString> Row(int row)
    {
        std::vector<QString> texts;
        for (int column = 1; column < 4; ++column)
            texts.push_back(grid().GetItemText(row, column));
        return texts;
    }
    // Pastes from a local data object, again past the system clipboard, with the given cell as the
    // top-left corner. It expects PasteText to succeed, so a test of a refused paste has to call
    // PasteText itself.
    void Paste(const QString& text, int row = 1, int column = 1)
    {
        QMimeData data;
        data.setText(text);
        EXPECT_TRUE(grid().PasteText(row, column, &data));
    }

    GridHarness harness;
};

TEST_F(GridClipboard, ABlockCopiesOnlyItsSelectedCells)
{
    grid().SelectCells(CellRange(1, 1, 2, 2));
    // Only the Selected bit is taken out and the other state bits are written back as they were.
    // The 2 by 2 block now has a hole at B1, which is copied as an empty field: the first line is
    // "A1" and a tab, so A2 and B2 still line up below it.
    grid().SetItemState(1, 2, grid().GetItemState(1, 2) & ~CGridCtrl::CellState::Selected);
    EXPECT_EQ(Copied(), QStringLiteral("A1\t\nA2\tB2"));
}

TEST_F(GridClipboard, WithoutASelectionTheFocusCellIsCopied)
{
    // A default range selects nothing, which leaves the focus cell as the source of the copy. Once
    // the focus is at (-1, -1) as well there is no source left, and CreateClipboardData returns
    // null instead of an empty object.
    grid().SelectCells(CellRange());
    grid().SetFocusCell(3, 2);
    EXPECT_EQ(Copied(), QStringLiteral("B3"));
    grid().SetFocusCell(-1, -1);
    EXPECT_EQ(Copied(), QStringLiteral("<none>"));
}

TEST_F(GridClipboard, CtrlCPutsTheTextOnTheClipboard)
{
    harness.Click(harness.CentreOf(2, 1));
    // The plain click fixes one corner at (2, 1) and the click with Shift stretches the selection
    // to (3, 3), giving two rows of three cells. Lines are separated by a newline, with none after
    // the last.
    harness.Click(harness.CentreOf(3, 3), Qt::ShiftModifier);
    harness.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A2\tB2\tC2\nA3\tB3\tC3"));
}

// One text pasted at (1, 1) and the rows expected afterwards, counted from the first row below the
// heading. Rows that are not listed are not checked, so a case has to list an untouched row if it
// matters that it stays.
struct PasteCase {
    const char* name;
    QString text;
    std::vector<std::vector<QString>> rows;
};

class GridPaste : public GridClipboard, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(GridPaste, FillsCellsByLinesAndTabs)
{
    const PasteCase& c = GetParam();
    Paste(c.text);
    for (std::size_t row = 0; row < c.rows.size(); ++row)
        EXPECT_EQ(Row(static_cast<int>(row) + 1), c.rows[row]) << "row " << row + 1;
}

// A cell for which the text has no field keeps its content, while an empty field empties its cell:
// "p", tab, tab, "q" clears B1, but a lone "p" leaves it. A line end after the last line adds no
// row, so A3 survives the CrLf case. A blank line counts as one empty field, which clears A2 and
// spares B2. Trimming happens per field, and a NUL ends the text before its tab is seen. The names
// become test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridPaste,
    ::testing::Values(
        PasteCase{"CommasStayInTheirCell", QStringLiteral("Smith, John\tx"), {{"Smith, John", "x", "C1"}}},
        PasteCase{"AnEmptyFieldKeepsItsPlace", QStringLiteral("p\t\tq"), {{"p", "", "q"}}},
        PasteCase{"CrLfLineEnds", QStringLiteral("p\r\nq\r\n"), {{"p", "B1", "C1"}, {"q", "B2", "C2"}, {"A3", "B3", "C3"}}},
        PasteCase{"ABlankLineEmptiesItsFirstCell", QStringLiteral("p\n\nq"),
                  {{"p", "B1", "C1"}, {"", "B2", "C2"}, {"q", "B3", "C3"}}},
        PasteCase{"FieldsAreTrimmed", QStringLiteral("  p \t q"), {{"p", "q", "C1"}}},
        PasteCase{"OnlyUpToTheFirstNul", QStringLiteral("p") + QChar(0) + QStringLiteral("\tq"), {{"p", "B1", "C1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridClipboard, PastingNearTheEdgeDropsWhatFallsOutside)
{
    // Starting at (4, 2), only "p" and "q" find a cell. "r" would need column 4 and the second
    // line row 5, and both are dropped: the grid does not grow to make room.
    Paste(QStringLiteral("p\tq\tr\ns\tt\tu"), 4, 2);
    EXPECT_EQ(Row(4), (std::vector<QString>{"A4", "p", "q"}));
    EXPECT_EQ(grid().GetRowCount(), 5);
}

TEST_F(GridClipboard, PastingLeavesReadOnlyCellsAlone)
{
    grid().SetItemReadOnly(1, 2);
    Paste(QStringLiteral("p\tq\tr"));
    // The read-only cell uses up its field: "q" is lost and "r" still lands in C1, not one cell
    // further left.
    EXPECT_EQ(Row(1), (std::vector<QString>{"p", "B1", "r"}));
    EXPECT_FALSE(grid().IsModified(1, 2));
    EXPECT_TRUE(grid().IsModified(1, 3));
    // Each cell that is written gets its own begin and end pair, here for A1 and C1. The skipped
    // cell raises neither notice.
    EXPECT_EQ(harness.codesAmong({CGridCtrl::GN_BEGINEDIT, CGridCtrl::GN_ENDEDIT}),
              (std::vector<int>{CGridCtrl::GN_BEGINEDIT, CGridCtrl::GN_ENDEDIT, CGridCtrl::GN_BEGINEDIT,
                                CGridCtrl::GN_ENDEDIT}));
    QMimeData data;
    data.setText(QStringLiteral("x"));
    // When no cell at all can take the text, PasteText reports false, which is why this call does
    // not go through Paste().
    EXPECT_FALSE(grid().PasteText(1, 2, &data));
}

TEST_F(GridClipboard, PastingParsesTypedCells)
{
    grid().SetItemKind(1, 2, Kind::Integer);
    Paste(QStringLiteral("p\t42"));
    // The kind decides how a pasted field is stored. In an Integer cell "42" becomes a number,
    // read here from the variant's lVal, and not merely a text that looks like one.
    EXPECT_EQ(grid().GetItemValue(1, 2).get().lVal, 42);
}

TEST_F(GridClipboard, CtrlVPastesAtTheSelection)
{
    QApplication::clipboard()->setText(QStringLiteral("p\tq"));
    grid().SetFocusCell(3, 2);
    // Focus and selection are put on the same cell, so the starting point is unambiguous. One
    // selected cell does not limit the paste: the second field goes on into C3.
    grid().SelectCells(CellRange(3, 2, 3, 2));
    harness.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Row(3), (std::vector<QString>{"A3", "p", "q"}));
}

TEST_F(GridClipboard, CutEmptiesTextAndValue)
{
    grid().SetItemKind(2, 1, Kind::Integer);
    grid().SetItemText(2, 1, QStringLiteral("12"));
    grid().SetItemKind(2, 2, Kind::CheckBox);
    // This cell carries both a text, "B2" from the fixture, and a value of its own, so the checks
    // below can tell which of the two a cut removes.
    grid().SetItemValue(2, 2, oleauto::Variant(true));
    grid().SetFocusCell(2, 1);
    grid().SelectCells(CellRange(2, 1, 2, 2));
    harness.Key(Qt::Key_X, Qt::ControlModifier);

    // The clipboard receives the texts as they were before the clearing, and for the check box
    // that is its text, not its checked state.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12\tB2"));
    EXPECT_EQ(grid().GetItemText(2, 1), QString());
    EXPECT_EQ(grid().GetItemText(2, 2), QString());
    // For the integer cell the value goes together with the text; a value left behind would
    // disagree with the empty cell.
    EXPECT_TRUE(IsEmptyValue(grid().GetItemValue(2, 1)));
    EXPECT_TRUE(grid().IsModified(2, 1));
    // The check box stays a check box.
    EXPECT_TRUE(ValueAsBool(grid().GetItemValue(2, 2)));
}

TEST_F(GridClipboard, NothingIsClearedWhileEditingIsOff)
{
    // The key and the direct call are both tried, since ClearSelectedCells can be reached without
    // the key handling and has to respect the switch by itself.
    grid().EditingEnabled = false;
    grid().SelectCells(CellRange(1, 1, 1, 1));
    harness.Key(Qt::Key_X, Qt::ControlModifier);
    grid().ClearSelectedCells();
    EXPECT_EQ(grid().GetItemText(1, 1), QStringLiteral("A1"));
}

TEST_F(GridClipboard, TheCommandsAreEnabledByWhatTheyWouldWorkOn)
{
    QAction copy(nullptr);
    QAction cut(nullptr);
    QAction paste(nullptr);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    // A new QAction is enabled, so a false result below proves that the handler switched it off.
    // Copy goes by the selection here: with none it is disabled, although the fixture has put the
    // focus on a cell.
    grid().SelectCells(CellRange());
    grid().OnUpdateEditCopy(&copy);
    grid().OnUpdateEditPaste(&paste);
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_TRUE(paste.isEnabled());
    grid().SelectCells(CellRange(1, 1, 1, 1));
    // Copy changes nothing in the grid and needs only the selection, so it is enabled again. Cut
    // and paste would change cells and are disabled, even with a selection and a text on the
    // clipboard.
    grid().EditingEnabled = false;
    grid().OnUpdateEditCopy(&copy);
    grid().OnUpdateEditCut(&cut);
    grid().OnUpdateEditPaste(&paste);
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_FALSE(cut.isEnabled());
    EXPECT_FALSE(paste.isEnabled());
}

// An owner's clipboard that logs the calls it gets.
class LoggingClipboard : public CGridCtrl::CClipboardOps {
public:
    // The log stays the caller's and is held by reference, so it has to be alive whenever a
    // command reaches this object.
    explicit LoggingClipboard(std::vector<std::string>& log)
        : m_log(log)
    {
    }
    void Cut(CGridCtrl&) override { m_log.push_back("cut"); }
    void Copy(CGridCtrl&) override { m_log.push_back("copy"); }
    void Paste(CGridCtrl&) override { m_log.push_back("paste"); }
    // Unlike its neighbours this one leaves no log entry but marks the action, which shows that
    // the grid hands on the very action it was given. Six commands therefore give five entries in
    // the test below.
    void OnUpdateCopy(CGridCtrl&, QAction* command) override { command->setText(QStringLiteral("Copy items")); }
    void OnUpdateCut(CGridCtrl&, QAction*) override { m_log.push_back("update cut"); }
    void OnUpdatePaste(CGridCtrl&, QAction*) override { m_log.push_back("update paste"); }

private:
    std::vector<std::string>& m_log;
};

TEST_F(GridClipboard, AnOwnersClipboardTakesEveryCommand)
{
    std::vector<std::string> log;
    // The grid takes over the object through the unique_ptr; the test keeps only the log to look
    // at.
    grid().SetClipboardOps(std::make_unique<LoggingClipboard>(log));
    // Nothing is selected, yet all commands still arrive: whether there is something to work on is
    // left to the owner's clipboard.
    grid().SelectCells(CellRange());
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    harness.Key(Qt::Key_C, Qt::ControlModifier);
    harness.Key(Qt::Key_X, Qt::ControlModifier);
    harness.Key(Qt::Key_Insert, Qt::ShiftModifier);
    QAction command(nullptr);
    grid().OnUpdateEditCopy(&command);
    grid().OnUpdateEditCut(&command);
    grid().OnUpdateEditPaste(&command);
    EXPECT_EQ(log, (std::vector<std::string>{"copy", "cut", "paste", "update cut", "update paste"}));
    EXPECT_EQ(command.text(), QStringLiteral("Copy items"));
    // The clipboard and the cell are checked as well, to show that the grid does not also run its
    // own copy, cut or paste next to the owner's.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    EXPECT_EQ(grid().GetItemText(1, 1), QStringLiteral("A1"));
}

// Drags as the window system delivers them to the grid's cells. Every drag that moves or
// drops begins with an accepted enter, as real drags do: Qt routes the moves to the widget
// that took the enter.
class GridDrop : public GridClipboard {
protected:
    GridDrop()
    {
        // Switched on for all tests of this fixture; the one that needs it off resets it before
        // its first event.
        grid().DragDropEnabled = true;
        data.setText(QStringLiteral("dropped"));
    }
    // sendEvent delivers the event before it returns, so the accepted flag can be read straight
    // away. Both copy and move are offered, which leaves the choice between them to the grid.
    bool Enter(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDragEnterEvent event(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(grid().viewport(), &event);
        return event.isAccepted();
    }
    // Folds the answer into one value. The action has to be read together with the accepted flag,
    // because a refused event can still carry an action.
    Qt::DropAction Move(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDragMoveEvent event(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(grid().viewport(), &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    bool Drop(QPoint point)
    {
        QDropEvent event(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &event);
        return event.isAccepted();
    }
    bool Marked(int row, int column) { return grid().GetItemState(row, column) & CGridCtrl::CellState::DropTarget; }

    QMimeData data;
};

TEST_F(GridDrop, DroppedTextIsPastedIntoTheCellUnderThePointer)
{
    EXPECT_TRUE(Enter(harness.CentreOf(2, 2)));
    EXPECT_EQ(Move(harness.CentreOf(2, 2)), Qt::MoveAction);
    // Moving with Ctrl held turns the move into a copy. The mark follows the pointer, so at most
    // one of the two cells has it, and the drop takes it away again.
    EXPECT_EQ(Move(harness.CentreOf(3, 2), Qt::ControlModifier), Qt::CopyAction);
    EXPECT_TRUE(Marked(3, 2));
    EXPECT_FALSE(Marked(2, 2));
    EXPECT_TRUE(Drop(harness.CentreOf(3, 2)));
    EXPECT_EQ(grid().GetItemText(3, 2), QStringLiteral("dropped"));
    EXPECT_FALSE(Marked(3, 2));
}

TEST_F(GridDrop, AReadOnlyCellRefusesTheDropAndTheMarkStays)
{
    grid().SetItemReadOnly(3, 2);
    Enter(harness.CentreOf(2, 2));
    EXPECT_EQ(Move(harness.CentreOf(3, 2)), Qt::IgnoreAction);
    // A refusal does not move the mark: it stays on the last cell that would have taken the text.
    EXPECT_TRUE(Marked(2, 2));
    EXPECT_FALSE(Marked(3, 2));
}

TEST_F(GridDrop, NoCellUnderThePointerTakesTheMarkAway)
{
    Enter(harness.CentreOf(2, 2));
    // The point is within the 400 by 300 grid but on no cell. In contrast to a read-only cell,
    // this removes the mark, and a drop there is not accepted.
    EXPECT_EQ(Move(QPoint(390, 290)), Qt::IgnoreAction);
    EXPECT_FALSE(Marked(2, 2));
    EXPECT_FALSE(Drop(QPoint(390, 290)));
}

TEST_F(GridDrop, NothingIsTakenWhileDragAndDropIsOff)
{
    grid().DragDropEnabled = false;
    EXPECT_FALSE(Enter(harness.CentreOf(2, 2)));
    // A refused drag gets no further events; the grid refuses them all the same.
    const QPoint point = harness.CentreOf(2, 2);
    EXPECT_EQ(grid().OnDragEnter(&data, 0, point), Qt::IgnoreAction);
    EXPECT_EQ(grid().OnDragOver(&data, 0, point), Qt::IgnoreAction);
    EXPECT_FALSE(grid().OnDrop(&data, Qt::MoveAction, point));
    EXPECT_EQ(grid().GetItemText(2, 2), QStringLiteral("B2"));
    EXPECT_FALSE(Marked(2, 2));
}

TEST_F(GridDrop, DragsWithoutTextAreRefused)
{
    // This object has an image and no text. It goes to the handlers directly, since the helpers of
    // the fixture send its own text data.
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EQ(grid().OnDragEnter(&image, 0, harness.CentreOf(2, 2)), Qt::IgnoreAction);
    EXPECT_EQ(grid().OnDragOver(&image, 0, harness.CentreOf(2, 2)), Qt::IgnoreAction);
}

TEST_F(GridClipboard, TheDragImageIsTheFocusCell)
{
    QSize size;
    const QPixmap image = grid().CreateDragImage(&size);
    // The image covers the whole cell, and its size is also handed back through the pointer.
    // Without a focus cell there is nothing to draw, and the pixmap is null.
    EXPECT_EQ(size, QSize(GridHarness::ColumnWidth, GridHarness::RowHeight));
    EXPECT_EQ(image.size(), size);
    grid().SetFocusCell(-1, -1);
    EXPECT_TRUE(grid().CreateDragImage(&size).isNull());
}

} // namespace
