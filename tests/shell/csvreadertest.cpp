/*
 * Checks how CsvReader cuts a text stream into rows of fields. ReadAll drains a reader into a list
 * of rows, and a table of cases compares that list for line ends, quoting, unusual delimiters and
 * unset formats. Further tests use fields of 20000 characters and more, whose end lies far from
 * their start, and a stream that has already been read in part.
 */
#include "shell/csvreader.h"

#include "shell/qstringprinter.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<QStringList>;

// The string must outlive the stream and the stream the reader, hence the order of the locals.
// next() is called only after hasNext() has confirmed a row, so an empty text gives no rows at
// all.
Rows ReadAll(const QString& text, const CsvFormat& format)
{
    QString copy = text;
    QTextStream stream(&copy);
    CsvReader reader(stream, format);
    Rows rows;
    while (reader.hasNext())
        rows.push_back(reader.next());
    return rows;
}

// Sets just the two characters and leaves the other members at their defaults. Null characters are
// allowed and make the reader fall back to comma and double quote.
CsvFormat Format(QChar delimiter, QChar quote)
{
    CsvFormat format;
    format.delimiter = delimiter;
    format.quotechar = quote;
    return format;
}

struct SplitCase {
    std::string name;
    QString text;
    CsvFormat format;
    Rows rows;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvReaderSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvReaderSplit, GivesTheRows)
{
    EXPECT_EQ(ReadAll(GetParam().text, GetParam().format), GetParam().rows);
}

const CsvFormat kComma = Format(',', '"');

// A quote closes a field only before a delimiter, a line end or the end of the text. So "a"b,c
// keeps its quotes as plain text, and an opening quote that finds no partner stays in the field
// while commas and line ends split as usual. A line end after the last row adds no row, but an
// empty line in between is a row with one empty field.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvReaderSplit,
    ::testing::Values(
        SplitCase{"Plain", "a,b\nc,d", kComma, {{"a", "b"}, {"c", "d"}}},
        SplitCase{"CrLfLineEnds", "a,b\r\nc,d\r\n", kComma, {{"a", "b"}, {"c", "d"}}},
        SplitCase{"QuotedDelimiter", "\"a,b\",c", kComma, {{"a,b", "c"}}},
        SplitCase{"DoubledQuotesInQuotedField", "\"say \"\"hi\"\"\"", kComma, {{"say \"hi\""}}},
        SplitCase{"DoubledQuoteInPlainField", "a\"\"b", kComma, {{"a\"b"}}},
        SplitCase{"LineBreakInQuotedField", "\"x\ny\",z\nq,r", kComma, {{"x\ny", "z"}, {"q", "r"}}},
        SplitCase{"EmptyLineIsOneEmptyField", "a,b\n\nc,d", kComma, {{"a", "b"}, {""}, {"c", "d"}}},
        SplitCase{"FieldsAreNotTrimmed", "a, b", kComma, {{"a", " b"}}},
        SplitCase{"TrailingDelimiterEndsAnEmptyField", "a,\nb,", kComma, {{"a", ""}, {"b", ""}}},
        SplitCase{"LoneQuoteStays", "\",b", kComma, {{"\"", "b"}}},
        SplitCase{"UnclosedQuoteIsPlainText", "\"abc,d\ne,f", kComma, {{"\"abc", "d"}, {"e", "f"}}},
        SplitCase{"QuoteNotAtFieldEndIsPlainText", "\"a\"b,c", kComma, {{"\"a\"b", "c"}}},
        SplitCase{"SemicolonAndApostrophe", "'a;b';c", Format(';', '\''), {{"a;b", "c"}}},
        SplitCase{"ApostropheAsDelimiter", "a'b'\"c'd\"", Format('\'', '"'), {{"a", "b", "c'd"}}},
        SplitCase{"RegExpCharacterAsDelimiter", "a|b|c", Format('|', '"'), {{"a", "b", "c"}}},
        SplitCase{"DefaultsToCommaAndDoubleQuote", "alpha\nbeta", Format(QChar(), QChar()),
                  {{"alpha"}, {"beta"}}},
        SplitCase{"DetectsTheFormatWhenGivenNone", "x;y\nz;w\nu;v", CsvFormat{},
                  {{"x", "y"}, {"z", "w"}, {"u", "v"}}},
        SplitCase{"EmptyText", "", kComma, {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Fields longer than the reading window must survive whole, and must not leave a
// phantom row behind where they end.
TEST(CsvReaderLongFields, QuotedFieldWithLineBreaksLongerThanTheWindow)
{
    // 400 lines of 100 characters and a 17 character tail give 40017 characters. The letter
    // changes from line to line, so a lost or repeated piece would show in the comparison.
    QString longField;
    for (int line = 0; line < 400; ++line)
        longField += QString(99, QChar('a' + line % 26)) + '\n';
    longField += "end, with a comma";
    ASSERT_GT(longField.size(), 40000);
    const Rows rows = ReadAll("\"" + longField + "\",tail\nnext,row", kComma);
    EXPECT_EQ(rows, (Rows{{longField, "tail"}, {"next", "row"}}));
}

TEST(CsvReaderLongFields, QuotedFieldLongerThanTheWindowAtTheLineEnd)
{
    // The closing quote stands directly before the line break, 40001 characters after the opening
    // one; no empty field or row may appear between this row and "b,c".
    const QString longField = QString(20000, 'q') + "\n" + QString(20000, 'r');
    const Rows rows = ReadAll("a,\"" + longField + "\"\nb,c", kComma);
    EXPECT_EQ(rows, (Rows{{"a", longField}, {"b", "c"}}));
}

TEST(CsvReaderLongFields, PlainFieldLongerThanTheWindowAtTheLineEnd)
{
    const QString longField(20000, 'p');
    const Rows rows = ReadAll("a," + longField + "\nb,c", kComma);
    EXPECT_EQ(rows, (Rows{{"a", longField}, {"b", "c"}}));
}

TEST(CsvReaderLongFields, UnclosedQuoteBeforeLongTextStaysPlain)
{
    // No second quote follows in the whole text, so the search for one must fail without
    // swallowing the 3000 lines behind it. With the first line that makes 3001 rows.
    QString text = "\"open,x\n";
    for (int i = 0; i < 3000; ++i)
        text += QString("r%1,s\n").arg(i);
    const Rows rows = ReadAll(text, kComma);
    ASSERT_EQ(rows.size(), 3001u);
    EXPECT_EQ(rows.front(), (QStringList{"\"open", "x"}));
    EXPECT_EQ(rows.back(), (QStringList{"r2999", "s"}));
}

TEST(CsvReader, StartsAtTheStreamPosition)
{
    QString text = "skip;me;please\na,b\nc,d";
    QTextStream stream(&text);
    // Moves past a line with another delimiter; the first row must come from the line after it.
    stream.readLine();
    CsvReader reader(stream, kComma);
    ASSERT_TRUE(reader.hasNext());
    EXPECT_EQ(reader.next(), (QStringList{"a", "b"}));
}

} // namespace
