// What cells hold: the text and value of every kind, returns, lists, templates and the
// modified marks.
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/gridtestsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = CGridCtrl::CellKind;

// The value a cell holds, spelled so that a failing case shows it.
std::string Describe(const oleauto::Variant& value)
{
    // The type is part of the text, so an integer 2 and a real 2 compare as different.
    switch (value.vt()) {
    case VT_EMPTY: return "empty";
    case VT_I4: return "I4 " + std::to_string(value.get().lVal);
    case VT_R8: return "R8 " + QString::number(value.get().dblVal).toStdString();
    case VT_BOOL: return value.get().boolVal ? "BOOL true" : "BOOL false";
    case VT_BSTR: return "BSTR " + oleauto::ToQString(value.get().bstrVal).toStdString();
    // A currency counts ten-thousandths in an integer, so 12.5 is spelled "CY 125000".
    case VT_CY: return "CY " + std::to_string(value.get().cyVal.int64);
    case VT_DATE: return "DATE " + QString::number(value.get().date).toStdString();
    // A type not listed still shows its number, so it cannot be taken for one of the others.
    default: return "vt " + std::to_string(value.vt());
    }
}

class CellTest : public ::testing::Test {
protected:
    void SetKind(int kind, int decimals = 0)
    {
        CGridCtrl::ItemInfo item;
        item.row = 1;
        item.column = 1;
        // The mask names the fields SetItem is to take. kindParam goes along with Kind and gives
        // the number of decimals for real cells.
        item.mask = CGridCtrl::ItemMask::Kind;
        item.kind = kind;
        item.kindParam = decimals;
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(grid().SetItem(item));
    }
    CGridCtrl& grid() { return harness.grid(); }

    GridHarness harness{3, 3};
};

struct TextCase {
    const char* name;
    int kind;
    const char* text;
    const char* value;
};

class TextToValue : public CellTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextToValue, KeepsTheTextAndParsesTheValue)
{
    // The kind has to be set before the text, because it decides how SetItemText parses the value.
    SetKind(GetParam().kind);
    ASSERT_TRUE(grid().SetItemText(1, 1, QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(grid().GetItemText(1, 1), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(Describe(grid().GetItemValue(1, 1)), GetParam().value);
}

// Numbers are read from the front and the rest is ignored; without a number the value is 0, but an
// empty text empties it. 99999999999 does not fit 32 bits and stops at 2147483647. Dates and
// amounts that cannot be read give an empty value, not a zero. Kind 42 is no known kind and
// behaves as a button does.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextToValue,
    ::testing::Values(TextCase{"IntegerLeadingNumber", Kind::Integer, "12abc", "I4 12"},
                      TextCase{"IntegerNoNumber", Kind::Integer, "abc", "I4 0"},
                      TextCase{"IntegerNegative", Kind::Integer, " -7", "I4 -7"},
                      TextCase{"IntegerBeyond32Bits", Kind::Integer, "99999999999", "I4 2147483647"},
                      TextCase{"IntegerEmpty", Kind::Integer, "", "empty"},
                      TextCase{"RealLeadingNumber", Kind::Real, "2.5kg", "R8 2.5"},
                      TextCase{"RealNoNumber", Kind::Real, "x", "R8 0"},
                      TextCase{"RealEmpty", Kind::Real, "", "empty"},
                      TextCase{"String", Kind::String, "abc", "BSTR abc"},
                      TextCase{"StringEmpty", Kind::String, "", "empty"},
                      TextCase{"DateNotADate", Kind::Date, "no date", "empty"},
                      TextCase{"CurrencyNotAnAmount", Kind::Currency, "abc", "empty"},
                      TextCase{"CurrencyAmount", Kind::Currency, "12.5", "CY 125000"},
                      TextCase{"TextKeepsValue", Kind::Text, "7", "empty"},
                      TextCase{"ButtonEmptiesValue", Kind::Button, "7", "empty"},
                      TextCase{"UnknownKindAsButton", 42, "7", "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    int kind;
    int decimals;
    oleauto::Variant value;
    const char* text;
};

class ValueToText : public CellTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueToText, FormatsTheText)
{
    SetKind(GetParam().kind, GetParam().decimals);
    // The old text shows which kinds rewrite it: text and check box cells keep "old", while a
    // button cell ends up empty.
    ASSERT_TRUE(grid().SetItemText(1, 1, "old"));
    ASSERT_TRUE(grid().SetItemValue(1, 1, GetParam().value));
    EXPECT_EQ(grid().GetItemText(1, 1), QString::fromUtf8(GetParam().text));
    // Only the text is formatted: 12.6 shows as "13" in an integer cell, yet the value read back
    // is still the real 12.6.
    EXPECT_EQ(Describe(grid().GetItemValue(1, 1)), Describe(GetParam().value));
}

// With no decimals 3.7 rounds to 4 and keeps its point, giving "4.". A value of another type is
// converted for display if possible, as the text "41" in an integer cell; "many" cannot be
// converted and leaves the text empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueToText,
    ::testing::Values(ValueCase{"RealEmpty", Kind::Real, 2, oleauto::Variant(), ""},
                      ValueCase{"RealPadsDecimals", Kind::Real, 2, oleauto::Variant(2.5), "2.50"},
                      ValueCase{"RealSmallNegative", Kind::Real, 2, oleauto::Variant(-0.05), "-0.05"},
                      ValueCase{"RealThreeDecimals", Kind::Real, 3, oleauto::Variant(0.005), "0.005"},
                      ValueCase{"RealNoDecimalsEndsInPoint", Kind::Real, 0, oleauto::Variant(3.7), "4."},
                      ValueCase{"RealFromInteger", Kind::Real, 1, oleauto::Variant(std::int32_t{3}), "3.0"},
                      ValueCase{"IntegerFromReal", Kind::Integer, 0, oleauto::Variant(12.6), "13"},
                      ValueCase{"IntegerFromText", Kind::Integer, 0, oleauto::Variant(QString("41")), "41"},
                      ValueCase{"IntegerFromWords", Kind::Integer, 0, oleauto::Variant(QString("many")), ""},
                      ValueCase{"StringFromInteger", Kind::String, 0, oleauto::Variant(std::int32_t{42}), "42"},
                      ValueCase{"TextKeepsText", Kind::Text, 0, oleauto::Variant(std::int32_t{5}), "old"},
                      ValueCase{"CheckBoxKeepsText", Kind::CheckBox, 0, oleauto::Variant(true), "old"},
                      ValueCase{"ButtonEmptiesText", Kind::Button, 0, oleauto::Variant(std::int32_t{5}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellTest, TypedDatesAndAmountsComeBackFromTheirOwnTexts)
{
    // The expected texts are not spelled out, only that the grid can read back what it wrote.
    // CY{123450} is 12.345, so the text must carry a third decimal for the value to survive.
    for (const auto& [kind, value] : {std::pair{Kind::Date, oleauto::Variant::FromDate(45000.0)},
                                      std::pair{Kind::Currency, oleauto::Variant(CY{123450})}}) {
        SetKind(kind);
        ASSERT_TRUE(grid().SetItemValue(1, 1, value));
        const QString text = grid().GetItemText(1, 1);
        // An empty text would parse to an empty value, so this tells a formatting failure from a
        // parsing one.
        EXPECT_FALSE(text.isEmpty());
        ASSERT_TRUE(grid().SetItemText(1, 1, text));
        EXPECT_TRUE(SameValue(grid().GetItemValue(1, 1), value)) << Describe(grid().GetItemValue(1, 1));
    }
}

TEST_F(CellTest, CarriageReturnsAreStoredAsPilcrows)
{
    ASSERT_TRUE(grid().SetItemText(1, 1, "one\r\ntwo"));
    EXPECT_EQ(grid().GetItemText(1, 1), "one\r\ntwo");
    CGridCtrl::ItemInfo stored;
    stored.row = 1;
    stored.column = 1;
    stored.mask = CGridCtrl::ItemMask::Text;
    // With false the text comes as it is stored, the carriage return as a pilcrow and the line
    // feed unchanged; with true the pilcrow is turned back, as GetItemText does too.
    ASSERT_TRUE(grid().GetItem(stored, false));
    EXPECT_EQ(stored.text, QString("one") + QChar(0x00B6) + "\ntwo");
    ASSERT_TRUE(grid().GetItem(stored, true));
    EXPECT_EQ(stored.text, "one\r\ntwo");
}

TEST_F(CellTest, NullTextMarksTheCellAsWithoutText)
{
    CGridCtrl::ItemInfo item;
    item.row = 1;
    item.column = 1;
    item.mask = CGridCtrl::ItemMask::Text;
    // A cell that was given no text starts out marked.
    ASSERT_TRUE(grid().GetItem(item));
    EXPECT_TRUE(item.noText);
    // An empty string that is not null counts as a text, so the mark goes away.
    grid().SetItemText(1, 1, "");
    ASSERT_TRUE(grid().GetItem(item));
    EXPECT_FALSE(item.noText);
    // A null QString sets the mark again. Qt compares null and empty strings as equal, so the text
    // alone could not tell the two apart and noText is needed.
    grid().SetItemText(1, 1, QString());
    ASSERT_TRUE(grid().GetItem(item));
    EXPECT_TRUE(item.noText);
    EXPECT_EQ(item.text, "");
}

TEST_F(CellTest, ListCellsShowTheFirstMatchingEntry)
{
    auto* entries = new std::vector<CGridCtrl::ColumnListEntry>;
    entries->push_back({oleauto::Variant(std::int32_t{1}), "one"});
    entries->push_back({oleauto::Variant(std::int32_t{2}), "two"});
    // A second entry with the value 2 shows that the search stops at the first match.
    entries->push_back({oleauto::Variant(std::int32_t{2}), "second two"});
    grid().SetColumnList(1, CGridCtrl::ColumnList(entries));
    SetKind(Kind::List);
    grid().SetItemValue(1, 1, oleauto::Variant(std::int32_t{2}));
    EXPECT_EQ(grid().GetItemText(1, 1), "two");
    // No entry has the value 3, so the text must become empty and not stay at "two".
    grid().SetItemValue(1, 1, oleauto::Variant(std::int32_t{3}));
    EXPECT_EQ(grid().GetItemText(1, 1), "");
    // Same number, other type: no entry.
    grid().SetItemValue(1, 1, oleauto::Variant(2.0));
    EXPECT_EQ(grid().GetItemText(1, 1), "");
}

TEST_F(CellTest, NewCellsInheritTheFormatAboveBeforeTheTemplate)
{
    // Formats are set in row 2, the last row, since the row added below takes them from the cell
    // above it.
    grid().SetItemFormat(2, 1, DT_RIGHT);
    grid().SetItemFormat(2, 2, DT_RIGHT);
    CGridCtrl::ItemInfo kindOnly;
    kindOnly.mask = CGridCtrl::ItemMask::Kind;
    kindOnly.kind = Kind::Integer;
    // This template names only a kind, so the new cell in column 1 gets Integer from it and keeps
    // DT_RIGHT from above.
    grid().SetColumnTemplate(1, kindOnly);
    CGridCtrl::ItemInfo withFormat;
    withFormat.mask = CGridCtrl::ItemMask::Format;
    withFormat.format = DT_CENTER;
    // Here the template names a format as well. It is applied after the inherited one, so
    // DT_CENTER replaces DT_RIGHT.
    grid().SetColumnTemplate(2, withFormat);
    ASSERT_TRUE(grid().SetRowCount(4));
    EXPECT_EQ(grid().GetItemFormat(3, 1), DT_RIGHT);
    EXPECT_EQ(grid().GetItemKind(3, 1), Kind::Integer);
    EXPECT_EQ(grid().GetItemFormat(3, 2), DT_CENTER);
    // Adding a row leaves the existing cells alone.
    EXPECT_EQ(grid().GetItemFormat(0, 1), CGridCell::DefaultFormat);
}

TEST_F(CellTest, ModifiedMarks)
{
    grid().SetModified(true, 1, 1);
    grid().SetModified(true, 2, 2);
    EXPECT_TRUE(grid().IsModified());
    EXPECT_TRUE(grid().IsModified(1, 1));
    // Clearing one cell while the grid's flag is set leaves the rest alone.
    grid().SetModified(false, 2, 2);
    EXPECT_FALSE(grid().IsModified(2, 2));
    EXPECT_TRUE(grid().IsModified(1, 1));
    // The grid stays modified because clearing a single cell does not reset its own flag.
    EXPECT_TRUE(grid().IsModified());
    // Clearing the grid clears every mark.
    grid().SetModified(false, 0, 0);
    // This call reaches the mark at (1, 1) as well as the grid's flag, though it was made with 0,
    // 0.
    EXPECT_FALSE(grid().IsModified());
    EXPECT_FALSE(grid().IsModified(1, 1));
}

TEST_F(CellTest, CellsOutsideTheGridAreRefused)
{
    // Rows and columns run from 0 to 2, so 3 is the first index outside.
    EXPECT_FALSE(grid().SetItemText(3, 0, "x"));
    EXPECT_FALSE(grid().SetItemValue(0, 3, oleauto::Variant(true)));
    EXPECT_FALSE(grid().SetItemState(-1, 0, CGridCtrl::CellState::ReadOnly));
    // Reading outside the grid does not fail but gives neutral answers: no text, an empty value
    // and the grid's own font.
    EXPECT_EQ(grid().GetItemText(5, 5), "");
    EXPECT_EQ(grid().GetItemValue(5, 5).vt(), VT_EMPTY);
    EXPECT_EQ(grid().GetItemFont(5, 5), grid().font());
}

TEST_F(CellTest, ReadOnlyCellsAndADisabledGridAreNotEditable)
{
    EXPECT_TRUE(grid().IsCellEditable(1, 1));
    // The mark belongs to one cell, so (2, 2) stays editable.
    grid().SetItemReadOnly(1, 1);
    EXPECT_FALSE(grid().IsCellEditable(1, 1));
    EXPECT_TRUE(grid().IsCellEditable(2, 2));
    // Switching the grid off overrules its cells: (2, 2) has no mark of its own and still cannot
    // be edited.
    grid().EditingEnabled = false;
    EXPECT_FALSE(grid().IsCellEditable(2, 2));
}

} // namespace
