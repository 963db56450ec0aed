// Sorting rows by keys, by column kinds, by heading clicks in row mode and by an owner's
// comparison, and the order of texts in natural order.
#include "shell/controls/gridedittestsupport.h"
#include "shell/controls/gridsorttext.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using CellId = CGridCtrl::CellId;
using Kind = CGridCtrl::CellKind;
using SortKey = CGridCtrl::SortKey;

// A grid whose key list the tests can set up.
class KeyedGrid : public CGridCtrl {
public:
    using CGridCtrl::SortKeys;
};

// One heading row and column above and left of rows whose texts the tests give; the heading
// column stays empty, so it plays no part in tie-breaks.
class GridSorting : public ::testing::Test {
protected:
    // The grid is handed over ready-made because the harness would otherwise create a plain
    // CGridCtrl, and Keys() needs a KeyedGrid. Build lays out just the heading row; Fill adds the
    // others.
    GridSorting()
        : harness(MakeGrid())
    {
        harness.Build(1, 4, 1, 1, QSize(400, 400));
    }
    // Static, because it runs while the members are still being initialised. The application must
    // exist before the widget is constructed.
    static std::unique_ptr<CGridCtrl> MakeGrid()
    {
        TestApplication();
        return std::make_unique<KeyedGrid>();
    }
    // The downcast holds because MakeGrid() creates a KeyedGrid. The reference is to the grid's
    // own list, so assigning to it sets the keys without sorting.
    std::vector<SortKey>& Keys() { return static_cast<KeyedGrid&>(grid()).SortKeys(); }

    CGridCtrl& grid() { return harness.grid(); }
    // Sets the kind through the column template, with the mask naming no other setting. Call it
    // before Fill, which reads the kind back for each cell.
    void SetKind(int column, int kind)
    {
        CGridCtrl::ItemInfo cellTemplate;
        cellTemplate.mask = CGridCtrl::ItemMask::Kind;
        cellTemplate.kind = kind;
        grid().SetColumnTemplate(column, cellTemplate);
    }
    // One row per text in column 1, tagged with its index as row data.
    void Fill(const std::vector<QString>& texts, int column = 1)
    {
        grid().SetRowCount(1 + static_cast<int>(texts.size()));
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const int row = 1 + static_cast<int>(index);
            grid().SetItemKind(row, column, grid().GetItemKind(row, column));
            grid().SetItemText(row, column, texts[index]);
            // The tag is the text's zero-based place, one less than its starting row. It travels
            // with the row, so Tags() later tells where each row came from.
            grid().SetRowData(row, oleauto::Variant(static_cast<std::int32_t>(index)));
        }
    }
    // Passing false to GetRowCount leaves a new-entry row out.
    std::vector<QString> Texts(int column = 1)
    {
        std::vector<QString> texts;
        for (int row = 1; row < grid().GetRowCount(false); ++row)
            texts.push_back(grid().GetItemText(row, column));
        return texts;
    }
    std::vector<int> Tags()
    {
        std::vector<int> tags;
        for (int row = 1; row < grid().GetRowCount(false); ++row)
            tags.push_back(grid().GetRowData(row).get().lVal);
        return tags;
    }

    // Declared before the harness, so it is constructed before the grid and destroyed after it.
    PinnedLocale locale;
    GridHarness harness;
};

// The pass with gap 2 turns B, B', A, C into A, B', B, C, and the pass with gap 1 finds nothing to
// exchange. The equal rows end up reversed, as tags 1 and 0; a stable sort would give 2, 0, 1, 3.
TEST_F(GridSorting, EqualRowsAreExchangedOnlyAcrossAGap)
{
    // B and B' are equal in every column; the pass with gap 2 exchanges B and A.
    Fill({QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")});
    grid().SortRows(1, true);
    EXPECT_EQ(Tags(), (std::vector<int>{2, 1, 0, 3}));
    EXPECT_EQ(grid().GetSortKeys(), (std::vector<SortKey>{SortKey{1, true}}));
}

// The texts of one case must not compare equal to one another, because the test takes the
// descending result to be the exact reverse of sorted.
struct KindCase {
    const char* name;
    int kind;
    int flags;
    std::vector<QString> texts;
    std::vector<QString> sorted;
};

class GridSortKinds : public GridSorting, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GridSortKinds, OrderTheRowsByTheColumnsKind)
{
    const KindCase& c = GetParam();
    SetKind(1, c.kind);
    grid().SetColumnValue(1, c.flags);
    Fill(c.texts);
    grid().SortRows(1, true);
    EXPECT_EQ(Texts(), c.sorted);
    grid().SortRows(1, false);
    EXPECT_EQ(Texts(), std::vector<QString>(c.sorted.rbegin(), c.sorted.rend()));
}

constexpr int Natural = CGridCtrl::ColumnFlags::NaturalOrder;

// Natural order reads a number only at the start of a text: 2a precedes 10a because 2 is less than
// 10, but a10 precedes a2 because collation puts 1 before 2. 99999999999 and 100000000000 don't
// fit in 32 bits and must still be ordered by value.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridSortKinds,
    ::testing::Values(
        KindCase{"TextIgnoresCase", Kind::Text, 0, {"b", "A", "c"}, {"A", "b", "c"}},
        KindCase{"IntegerEmptyFirst", Kind::Integer, 0, {"10", "9", ""}, {"", "9", "10"}},
        KindCase{"Real", Kind::Real, 0, {"2.5", "-1", "10"}, {"-1", "2.5", "10"}},
        KindCase{"CurrencyNegativeFirst", Kind::Currency, 0, {"5", "-3", "0.5"}, {"-3", "0.5", "5"}},
        KindCase{"Date", Kind::Date, 0, {"6/5/2024", "1/2/2023", ""}, {"", "1/2/2023", "6/5/2024"}},
        KindCase{"NaturalLeadingNumbers", Kind::Text, Natural, {"10a", "2a", "b"}, {"2a", "10a", "b"}},
        KindCase{"NaturalLaterNumbersByCollation", Kind::Text, Natural, {"a2", "a10"}, {"a10", "a2"}},
        KindCase{"NaturalNumbersBeyond32Bits", Kind::Text, Natural, {"100000000000a", "5a", "99999999999a"},
                 {"5a", "99999999999a", "100000000000a"}},
        KindCase{"WithoutNaturalOrderDigitsAreText", Kind::Text, 0, {"10a", "2a"}, {"10a", "2a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Zebra has the value 1 and Ant the value 2, so sorting by value would leave the rows as they are.
// Only the listed texts put Ant first.
TEST_F(GridSorting, ListColumnsSortByTheirTexts)
{
    SetKind(1, Kind::List);
    grid().SetColumnList(1, CGridCtrl::ColumnList(new std::vector<CGridCtrl::ColumnListEntry>{
                                {oleauto::Variant(std::int32_t{1}), QStringLiteral("Zebra")},
                                {oleauto::Variant(std::int32_t{2}), QStringLiteral("Ant")}}));
    Fill({});
    grid().SetRowCount(3);
    grid().SetItemValue(1, 1, oleauto::Variant(std::int32_t{1}));
    grid().SetItemValue(2, 1, oleauto::Variant(std::int32_t{2}));
    grid().SortRows(1, true);
    EXPECT_EQ(Texts(), (std::vector<QString>{"Ant", "Zebra"}));
}

// The rows are x 2 b, x 1 c, y 0 a and x 1 a, tagged 0 to 3. Column 1 puts tag 2 last, column 2
// puts tags 1 and 3 ahead of 0, and column 3 puts 3 ahead of 1.
TEST_F(GridSorting, TiesAreBrokenByTheOtherColumnsInOrder)
{
    Fill({"x", "x", "y", "x"});
    const char* second[] = {"2", "1", "0", "1"};
    const char* third[] = {"b", "c", "a", "a"};
    for (int row = 1; row <= 4; ++row) {
        grid().SetItemText(row, 2, QString::fromLatin1(second[row - 1]));
        grid().SetItemText(row, 3, QString::fromLatin1(third[row - 1]));
    }
    grid().SortRows(1, true);
    EXPECT_EQ(Tags(), (std::vector<int>{3, 1, 0, 2}));
    // Column 2 now drops out of the tie-break, so column 3 alone orders the x rows: a, b, c are
    // tags 3, 0, 1.
    grid().SetColumnValue(2, CGridCtrl::ColumnFlags::NoTieBreak);
    grid().SortRows(1, true);
    EXPECT_EQ(Tags(), (std::vector<int>{3, 0, 1, 2}));
}

// Few values over many rows, so that many rows are equal in every column: sorting by keys
// leaves them where the Shell sort over whole-row comparisons does, which an owner's
// comparison runs directly.
TEST_F(GridSorting, KeysOrderEqualRowsAsTheShellSortOfWholeRows)
{
    SetKind(2, Kind::Integer);
    // Runs before each of the two sorts and must give the same rows both times, so the seed starts
    // afresh inside. Three names, four numbers and two letters make at most 24 different rows, so
    // many of the 300 are equal.
    const auto fill = [this] {
        std::vector<QString> names;
        unsigned seed = 7;
        std::vector<std::pair<QString, QString>> others;
        for (int row = 0; row < 300; ++row) {
            seed = seed * 1103515245u + 12345u;
            names.push_back(QString(QChar(u'a' + static_cast<char16_t>((seed >> 16) % 3))));
            others.emplace_back(QString::number((seed >> 20) % 4), (seed >> 24) % 2 ? "x" : "y");
        }
        Fill(names);
        for (int row = 1; row <= 300; ++row) {
            grid().SetItemText(row, 2, others[static_cast<std::size_t>(row - 1)].first);
            grid().SetItemText(row, 3, others[static_cast<std::size_t>(row - 1)].second);
        }
    };
    fill();
    grid().SortRowsByKeys({{1, true}, {2, false}}, 1);
    const std::vector<int> byKeys = Tags();
    fill();
    // Spells out the keys by hand: column 1 ascending, column 2 descending by negating its result,
    // then column 3, which has no key, as the tie-break.
    grid().SortRowsWith(
        [this](int a, int b, qintptr) {
            if (const int name = grid().CompareRowsByColumn(a, b, 1))
                return name;
            if (const int number = grid().CompareRowsByColumn(a, b, 2))
                return -number;
            return grid().CompareRowsByColumn(a, b, 3);
        },
        true, 0);
    // Tags are compared because equal rows in a different order would show the same texts.
    EXPECT_EQ(byKeys, Tags());
}

// The new-entry row holds 0, which would sort ahead of a if that row took part. The row with c
// moves from 1 to 3 and takes the focus and the selected cells along.
TEST_F(GridSorting, HeadingsNewEntryRowFocusAndSelectionKeepTheirPlaces)
{
    grid().SetNewEntryRow(true);
    Fill({"c", "a", "b"});
    grid().SetItemText(0, 1, QStringLiteral("Heading"));
    const int newEntry = grid().GetRowCount() - 1;
    grid().SetItemText(newEntry, 1, QStringLiteral("0"));
    grid().SetFocusCell(1, 1);
    grid().SelectCells(CGridCtrl::CellRange(1, 1, 1, 2));
    harness.notices().clear();

    grid().SortRows(1, true);
    EXPECT_EQ(Texts(), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_EQ(grid().GetItemText(0, 1), QStringLiteral("Heading"));
    EXPECT_EQ(grid().GetItemText(newEntry, 1), QStringLiteral("0"));
    EXPECT_EQ(grid().GetFocusCell(), CellId(3, 1));
    EXPECT_TRUE(grid().IsCellSelected(3, 2));
    EXPECT_FALSE(grid().IsCellSelected(1, 2));
    EXPECT_EQ(harness.codes(), (std::vector<int>{CGridCtrl::GN_SORTSTARTING, CGridCtrl::GN_SORTFINISHED}));
}

// The comparison is written for ascending order, and passing false reverses it. The last argument
// must reach the comparison unchanged.
TEST_F(GridSorting, AnOwnersComparisonSortsWithoutNotifications)
{
    Fill({"1", "3", "2"});
    harness.notices().clear();
    grid().SortRowsWith(
        [this](int a, int b, qintptr user) {
            EXPECT_EQ(user, 42);
            return grid().GetItemText(a, 1).toInt() - grid().GetItemText(b, 1).toInt();
        },
        false, 42);
    EXPECT_EQ(Texts(), (std::vector<QString>{"3", "2", "1"}));
    EXPECT_TRUE(harness.codes().empty());
}

struct HeadingCase {
    const char* name;
    std::vector<SortKey> before;
    int column;
    Qt::KeyboardModifiers modifiers;
    std::vector<SortKey> after;
};

class GridHeadingClicks : public GridSorting, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(GridHeadingClicks, BuildTheKeyListInRowMode)
{
    const HeadingCase& c = GetParam();
    grid().RowMode = true;
    Fill({"b", "a"});
    Keys() = c.before;
    const QPoint heading = harness.CentreOf(0, c.column);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, c.modifiers, heading);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, c.modifiers, heading);
    EXPECT_EQ(grid().GetSortKeys(), c.after);
}

constexpr auto NoKeys = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// Without Ctrl, a click on a sortable heading leaves a single key, reversed if that column was
// already the sole key. With Ctrl the keys before the clicked column stay: in 1, 2, 3 a click on 2
// drops 3 and makes 2 ascending, while a click on 3, the last key, only reverses it.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridHeadingClicks,
    ::testing::Values(
        HeadingCase{"AClickSortsAscending", {}, 2, NoKeys, {{2, true}}},
        HeadingCase{"AgainReverses", {{2, true}}, 2, NoKeys, {{2, false}}},
        HeadingCase{"AnotherColumnReplaces", {{2, true}, {3, true}}, 2, NoKeys, {{2, true}}},
        HeadingCase{"ShiftSortsDescending", {{1, true}}, 2, Shift, {{2, false}}},
        HeadingCase{"CtrlAddsAKey", {{1, true}}, 2, Ctrl, {{1, true}, {2, true}}},
        HeadingCase{"CtrlOnAnEarlierKeyCutsTheList", {{1, true}, {2, false}, {3, true}}, 2, Ctrl, {{1, true}, {2, true}}},
        HeadingCase{"CtrlOnTheLastKeyReversesIt", {{1, true}, {2, true}, {3, true}}, 3, Ctrl,
                    {{1, true}, {2, true}, {3, false}}},
        HeadingCase{"TheCornerSortsNothing", {{1, true}}, 0, NoKeys, {{1, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridSorting, ColumnsWithoutHeaderSortIgnoreHeadingClicks)
{
    grid().RowMode = true;
    Fill({"b", "a"});
    grid().SetColumnValue(1, CGridCtrl::ColumnFlags::NoHeaderSort);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, harness.CentreOf(0, 1));
    EXPECT_TRUE(grid().GetSortKeys().empty());
    EXPECT_EQ(Texts(), (std::vector<QString>{"b", "a"}));
}

// The expected picture comes from a second grid that has no sort keys but carries the marks as
// ordinary heading text. Only the heading strip is compared, since the rows below hold different
// texts.
TEST_F(GridSorting, HeadingsShowTheirKeysPlaceAndDirection)
{
    grid().RowMode = true;
    Fill({"b", "a"});
    grid().SetItemText(0, 1, QStringLiteral("Name"));
    grid().SetItemText(0, 2, QStringLiteral("Size"));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, harness.CentreOf(0, 1));
    // Ctrl adds column 2 behind column 1, and Shift makes it descending.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, harness.CentreOf(0, 2));

    GridHarness written(3, 4, 1, 1, QSize(400, 400));
    written.grid().RowMode = true;
    // Wide enough that no heading is cut short.
    for (CGridCtrl* each : {&grid(), &written.grid()}) {
        each->SetColumnWidth(1, 150);
        each->SetColumnWidth(2, 150);
    }
    written.grid().SetItemText(0, 1, QStringLiteral("Name >1"));
    written.grid().SetItemText(0, 2, QStringLiteral("Size <2"));
    const QRect headings(0, 0, 400, GridHarness::RowHeight);
    EXPECT_TRUE(harness.Render().copy(headings) == written.Render().copy(headings));
}

struct PrefixCase {
    const char* name;
    QString text;
    QString prefix;
};

class NaturalPrefix : public ::testing::TestWithParam<PrefixCase> {};

// Leading zeros are dropped and the digits padded with spaces to ten places. A space sorts before
// a digit, so 7 behind nine spaces precedes 12 behind eight, and comparing the prefixes as text
// orders the numbers.
TEST_P(NaturalPrefix, PutsTheLeadingNumberRightAligned)
{
    EXPECT_EQ(NaturalSortPrefix(GetParam().text), GetParam().prefix);
}

// A number longer than ten digits comes back whole, not cut, and 00 keeps one zero so that it
// still counts as a number.
INSTANTIATE_TEST_SUITE_P(Grid, NaturalPrefix,
                         ::testing::Values(PrefixCase{"Empty", "", "_"}, PrefixCase{"NoNumber", "x7", "?"},
                                           PrefixCase{"Digit", "7b", "         7"},
                                           PrefixCase{"LeadingZeros", "007b", "         7"},
                                           PrefixCase{"Zero", "00", "         0"},
                                           PrefixCase{"TwoDigits", "12", "        12"},
                                           PrefixCase{"LongerThanTheField", "123456789012x", "123456789012"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first two numbers have 11 and 12 digits, more than the padding covers, and plain text order
// would put the larger first. The second pair lies on either side of the 32-bit limit. 007b and 7b
// have equal numbers but don't compare equal: 007b comes first.
TEST(NaturalOrder, ComparesNumbersOfAnyLengthByValue)
{
    EXPECT_LT(CompareCellTexts(QStringLiteral("99999999999"), QStringLiteral("100000000000"), true), 0);
    EXPECT_GT(CompareCellTexts(QStringLiteral("4294967296"), QStringLiteral("4294967295"), true), 0);
    EXPECT_EQ(CompareCellTexts(QStringLiteral("7b"), QStringLiteral("7b"), true), 0);
    EXPECT_LT(CompareCellTexts(QStringLiteral("007b"), QStringLiteral("7b"), true), 0);
}

} // namespace
