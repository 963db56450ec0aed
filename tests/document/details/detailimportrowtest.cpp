/*
 * Follows imported details from raw bytes to merged values: decoding a file, splitting it into
 * lines, taking a line apart by delimiters or by columns, finding names and merging texts. Each
 * step is tested alone with small inputs, so no test depends on the result of another. The line
 * parsers share one settings object, in which a field has either a number or a first and last
 * column, depending on the kind of file.
 */
#include "document/details/detailimportrow.h"
#include "document/details/importnameindex.h"
#include "document/details/importtextfile.h"
#include "document/details/mergedetailvalues.h"
#include "document/details/fieldlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DetailFieldDef Field(const char* id, const char* name, std::uint32_t type = DetailFieldText)
{
    DetailFieldDef field;
    field.Id = CObjectID(QString::fromLatin1(id));
    field.Name = QString::fromLatin1(name);
    field.Type = type;
    return field;
}

// Anything that is not a text comes back as an empty string, just as an empty text does. Tests
// that must tell them apart look at vt() themselves.
QString TextOf(const DetailImportRow& row, const char* id)
{
    const oleauto::Variant& value = row.Values.GetValue(CObjectID(QString::fromLatin1(id)));
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

// The quoted comma does not split, so the line has three fields: Ann, "Lee, Jr" and Class 1.
// Numbers count from one, and the map finds "first" and "EXTRA" whatever their case.
TEST(ParseDelimitedImportLine, TakesTheNumberedFieldsAndNoFieldAfterATrailingDelimiter)
{
    const DetailFields fields = FieldList({Field("f", "First"), Field("l", "Last"), Field("x", "Extra")});
    DetailsImportSettings settings;
    settings.FieldFolder.No = 3;
    settings.FieldItem.No = 4;
    settings.SetFieldMapItem(QStringLiteral("first"), {0, 0, 1});
    settings.SetFieldMapItem(QStringLiteral("Last"), {0, 0, 2});
    settings.SetFieldMapItem(QStringLiteral("EXTRA"), {0, 0, 4});
    const DetailImportRow row = ParseDelimitedImportLine(QStringLiteral("Ann,\"Lee, Jr\",Class 1,"), settings, fields);
    EXPECT_EQ(TextOf(row, "f"), "Ann");
    EXPECT_EQ(TextOf(row, "l"), "Lee, Jr");
    EXPECT_EQ(row.Folder, "Class 1");
    // The fourth field is not there: an empty value, and an empty match text.
    EXPECT_EQ(row.Match, "");
    EXPECT_EQ(row.Values.GetValue(CObjectID(QStringLiteral("x"))).vt(), VT_EMPTY);
    // Extra is counted although its field is missing: a mapped field gets an entry here, with an
    // empty value.
    EXPECT_EQ(row.Values.GetCount(), 3u);
}

// With the tab as delimiter the comma in "x,y" is ordinary text, so the address is field 2. The
// chosen line-break character turns into a carriage return and a line feed.
TEST(ParseDelimitedImportLine, ATabDelimiterAndALineBreakCharacter)
{
    const DetailFields fields = FieldList({Field("a", "Address")});
    DetailsImportSettings settings;
    settings.FieldDelimitedTab = true;
    settings.FieldLineBreak = u'|';
    settings.SetFieldMapItem(QStringLiteral("Address"), {0, 0, 2});
    const DetailImportRow row = ParseDelimitedImportLine(QStringLiteral("x,y\t1 Hill|Town"), settings, fields);
    EXPECT_EQ(TextOf(row, "a"), "1 Hill\r\nTown");
}

// Columns count from one and include both ends. In "Ann 4 Room 9", columns 1 to 4 hold "Ann " and
// lose the space, 5 to 5 holds "4", and 7 to 12 hold "Room 9".
TEST(ParseFixedImportLine, ReadsAOneCharacterColumnAndTrimsColumns)
{
    const DetailFields fields = FieldList({Field("g", "Grade"), Field("n", "Name"), Field("z", "Unused")});
    DetailsImportSettings settings;
    settings.FileType = 0;
    settings.FieldFolder = {7, 12, 0};
    settings.SetFieldMapItem(QStringLiteral("Grade"), {5, 5, 0});
    settings.SetFieldMapItem(QStringLiteral("Name"), {1, 4, 0});
    // To before From is no column.
    settings.SetFieldMapItem(QStringLiteral("Unused"), {5, 4, 0});
    const DetailImportRow row = ParseFixedImportLine(QStringLiteral("Ann 4 Room 9"), settings, fields);
    EXPECT_EQ(TextOf(row, "g"), "4");
    EXPECT_EQ(TextOf(row, "n"), "Ann");
    EXPECT_EQ(row.Folder, "Room 9");
    // Unlike a missing delimited field, a field without a valid column gets no entry at all, so
    // two values remain.
    EXPECT_EQ(row.Values.GetCount(), 2u);
}

struct RowPositionCase {
    const char* name;
    const char* text;
    std::int32_t row;
    std::int32_t position;
};

class ParseRowAndPositionCases : public ::testing::TestWithParam<RowPositionCase> {};

TEST_P(ParseRowAndPositionCases, ReadsTheFirstTwoRunsOfDigits)
{
    const RowPositionCase& c = GetParam();
    // Starting from -1, which no case expects, shows that both numbers are written even when the
    // text has no digits and the result is 0.
    std::int32_t row = -1;
    std::int32_t position = -1;
    ParseRowAndPosition(QString::fromLatin1(c.text), row, position);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(position, c.position);
}

// Whatever is not a digit only separates the runs. In "1-2-3" the hyphens are therefore not minus
// signs, and the result is row 1, position 2.
INSTANTIATE_TEST_SUITE_P(Texts, ParseRowAndPositionCases,
                         ::testing::Values(RowPositionCase{"Slash", "12/3", 12, 3},
                                           RowPositionCase{"Letters", "R12 P3", 12, 3},
                                           RowPositionCase{"RowAlone", "12", 12, 0},
                                           RowPositionCase{"Nothing", "front", 0, 0},
                                           RowPositionCase{"ThirdRunIgnored", "1-2-3", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

class DecodeImportTextCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeImportTextCases, ByTheMarkElseUtf8ElseWindows1252)
{
    EXPECT_EQ(DecodeImportText(GetParam().bytes), GetParam().text);
}

// The UTF-16 cases pass the length 6 because their bytes include zeros, at which a plain C string
// would end. In the last case E9 is followed by a space, which is not valid UTF-8, so the bytes
// are read as Windows-1252, where 80 is the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeImportTextCases,
    ::testing::Values(DecodeCase{"Utf8Mark", QByteArray("\xEF\xBB\xBFJos\xC3\xA9"), QStringLiteral(u"Jos\u00E9")},
                      DecodeCase{"Utf16LittleEndian", QByteArray("\xFF\xFEJ\0\xE9\0", 6), QStringLiteral(u"J\u00E9")},
                      DecodeCase{"Utf16BigEndian", QByteArray("\xFE\xFF\0J\0\xE9", 6), QStringLiteral(u"J\u00E9")},
                      DecodeCase{"ValidUtf8", QByteArray("Jos\xC3\xA9"), QStringLiteral(u"Jos\u00E9")},
                      DecodeCase{"Windows1252", QByteArray("Jos\xE9 \x80"), QStringLiteral(u"Jos\u00E9 \u20AC")}),
    [](const auto& info) { return std::string(info.param.name); });

// A carriage return with a line feed counts as one break. The break at the very end closes "d" and
// starts no new line, while an empty line in the middle is kept, so that line numbers still match
// the file.
TEST(SplitImportLines, AnyLineBreakAndNoEmptyLastLine)
{
    EXPECT_EQ(SplitImportLines(QStringLiteral("a\r\nb\nc\rd\r\n")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitImportLines(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
}

// The three spellings share one entry list in the order they were added. Walking "Lee" starts at 1
// and stops at 2, which is spelled "LEE", so 3 is not reached although its spelling matches.
TEST(ImportNameIndex, CountsIgnoringCaseAndWalksOnlyTheExactName)
{
    ImportNameIndex index;
    index.Add(QStringLiteral("Lee"), CObjectID(QStringLiteral("1")));
    index.Add(QStringLiteral("LEE"), CObjectID(QStringLiteral("2")));
    index.Add(QStringLiteral("Lee"), CObjectID(QStringLiteral("3")));
    EXPECT_EQ(index.Count(QStringLiteral("lee")), 3);
    EXPECT_EQ(index.First(QStringLiteral("lee")), CObjectID(QStringLiteral("1")));
    EXPECT_EQ(index.Walk(QStringLiteral("Lee")), std::vector<CObjectID>{CObjectID(QStringLiteral("1"))});
    // The first entry of the name differs in case: the walk is empty.
    EXPECT_TRUE(index.Walk(QStringLiteral("LEE")).empty());
    EXPECT_TRUE(index.First(QStringLiteral("Park")).isEmpty());
}

struct TextMergeCase {
    const char* name;
    std::int32_t mode;
    const char* existing;
    const char* imported;
    const char* after;
    bool changed;
};

class MergeDetailTextCases : public ::testing::TestWithParam<TextMergeCase> {};

// The text is both input and result, so a false answer must also leave it as it was.
TEST_P(MergeDetailTextCases, FollowsTheMode)
{
    const TextMergeCase& c = GetParam();
    QString text = QString::fromLatin1(c.existing);
    EXPECT_EQ(MergeDetailText(c.mode, text, QString::fromLatin1(c.imported)), c.changed);
    EXPECT_EQ(text, QString::fromLatin1(c.after));
}

// Mode 1 takes even an empty text, so "old" becomes "". Mode 3 takes only a text that is not
// empty, and modes 0 and 2 fill only an empty one. Replacing "old" by "old" reports no change, and
// an unknown mode changes nothing.
INSTANTIATE_TEST_SUITE_P(Modes, MergeDetailTextCases,
                         ::testing::Values(TextMergeCase{"LeaveKeeps", 0, "old", "new", "old", false},
                                           TextMergeCase{"LeaveFillsEmpty", 0, "", "new", "new", true},
                                           TextMergeCase{"ReplaceWithEmpty", 1, "old", "", "", true},
                                           TextMergeCase{"ReplaceWithSame", 1, "old", "old", "old", false},
                                           TextMergeCase{"BlankKeepsText", 2, "old", "new", "old", false},
                                           TextMergeCase{"BlankTakesText", 2, "", "new", "new", true},
                                           TextMergeCase{"UpdateTakesText", 3, "old", "new", "new", true},
                                           TextMergeCase{"UpdateSkipsEmpty", 3, "old", "", "old", false},
                                           TextMergeCase{"UnknownMode", 4, "old", "new", "old", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// True here does not mean that something was stored: there are no fields, and the values are still
// empty afterwards.
TEST(MergeDetailValues, LeaveAnswersTrueWhenBothAreEmpty)
{
    DetailValues existing;
    EXPECT_TRUE(MergeDetailValues(kLeaveExistingDetails, DetailFields(), existing, DetailValues()));
    EXPECT_TRUE(existing.IsEmpty());
}

} // namespace
