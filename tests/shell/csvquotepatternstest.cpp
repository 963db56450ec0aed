/*
 * Uses QRegExp as the reference for findQuoteMatches and containsDoubledQuote. For each quote
 * pattern the test collects the successive matches of the expression in a text and compares their
 * positions and captured characters with the matcher's list; for doubled quotes only the yes or no
 * answer is compared. Fixed seeds make the random texts repeatable, and a failure prints the text
 * concerned. A last test uses a large regular text to keep the cost of matching in check.
 */
#include "shell/csvquotepatterns.h"

#include <QRegExp>
#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The hand-made matchers must find what the regular expressions they stand for find:
// compared on many small random texts, where the expressions' own cost does not matter.

struct PatternCase {
    std::string name;
    CsvQuotePattern pattern;
    const char* expression;
    // The three numbers are capture groups of the expression. Zero means that the pattern has no
    // such group, and the field of the expected match then keeps its default.
    int delimiterCapture;
    int blankCapture;
    int quoteCapture;
};

void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << c.name;
}

// Minimal matching makes ".*" stop at the first closing quote that lets the rest match. In QRegExp
// the dot also matches a line break, so a match may run over several lines.
QRegExp Lazy(const QString& pattern)
{
    QRegExp expression(pattern, Qt::CaseSensitive, QRegExp::RegExp);
    expression.setMinimal(true);
    return expression;
}

QString RandomText(std::mt19937& generator)
{
    // Quotes, commas, blanks and line breaks appear twice to make matches frequent in short texts.
    // The letter outside ASCII checks that the matchers treat it as a word character, as \w does.
    static const QString alphabet = QString::fromUtf8("\"\"'',,;  \n\na1_-\xC3\xA9");
    QString text;
    // Gives lengths from 0 to 23, so empty texts are tried too.
    const int length = static_cast<int>(generator() % 24);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(static_cast<int>(generator() % alphabet.size()));
    return text;
}

std::string Describe(const QString& text)
{
    return QString(text).replace('\n', "\\n").toStdString();
}

class CsvQuotePatternMatching : public ::testing::TestWithParam<PatternCase> {};

TEST_P(CsvQuotePatternMatching, FindsWhatTheExpressionFinds)
{
    const PatternCase& c = GetParam();
    std::mt19937 generator(12345);
    for (int round = 0; round < 4000; ++round) {
        const QString text = RandomText(generator);
        QRegExp expression = Lazy(QString::fromLatin1(c.expression));
        QList<CsvQuoteMatch> expected;
        // CaretAtZero keeps ^ bound to the start of the text; otherwise it would match wherever
        // the search resumes. Each search goes on behind the last match, so matches do not
        // overlap, and as every match contains two quotes its length is not zero and the loop
        // ends.
        for (int at = 0; (at = expression.indexIn(text, at, QRegExp::CaretAtZero)) >= 0;
             at += expression.matchedLength()) {
            CsvQuoteMatch match;
            match.start = at;
            match.end = at + expression.matchedLength();
            match.quote = expression.cap(c.quoteCapture).at(0);
            if (c.delimiterCapture)
                match.delimiter = expression.cap(c.delimiterCapture).at(0);
            // The blank's group takes part in every match but may be empty, so its content and not
            // its presence tells whether a blank was there.
            if (c.blankCapture)
                match.blank = !expression.cap(c.blankCapture).isEmpty();
            expected.append(match);
        }
        const QList<CsvQuoteMatch> found = findQuoteMatches(text, c.pattern);
        // Has to stop the test on a difference, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(found.size(), expected.size()) << Describe(text);
        for (int i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].start, expected[i].start) << Describe(text);
            EXPECT_EQ(found[i].end, expected[i].end) << Describe(text);
            EXPECT_EQ(found[i].quote, expected[i].quote) << Describe(text);
            EXPECT_EQ(found[i].delimiter, expected[i].delimiter) << Describe(text);
            EXPECT_EQ(found[i].blank, expected[i].blank) << Describe(text);
        }
        // One wrong text is enough; going on would bury it under failures from later rounds.
        if (HasFailure())
            return;
    }
}

// The back references demand the same quote, and in the first pattern the same delimiter, on both
// sides. The text ,"a", matches BetweenDelimiters from 0 to 5 with a comma as delimiter and no
// blank.
INSTANTIATE_TEST_SUITE_P(
    Patterns, CsvQuotePatternMatching,
    ::testing::Values(
        PatternCase{"BetweenDelimiters", CsvQuotePattern::BetweenDelimiters,
                    R"(([^\w\n"'])( ?)(["']).*\3\1)", 1, 2, 3},
        PatternCase{"AtLineStart", CsvQuotePattern::AtLineStart, R"((?:^|\n)(["']).*\1([^\w\n"'])( ?))",
                    2, 3, 1},
        PatternCase{"AtLineEnd", CsvQuotePattern::AtLineEnd, R"(([^\w\n"'])( ?)(["']).*\3(?:$|\n))", 1,
                    2, 3},
        PatternCase{"WholeLine", CsvQuotePattern::WholeLine, R"((?:^|\n)(["']).*\1(?:$|\n))", 0, 0, 1}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

struct DoubledQuoteCase {
    std::string name;
    QChar delimiter;
    QChar quote;
};

void PrintTo(const DoubledQuoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvDoubledQuoteMatching : public ::testing::TestWithParam<DoubledQuoteCase> {};

TEST_P(CsvDoubledQuoteMatching, AgreesWithTheExpression)
{
    const DoubledQuoteCase& c = GetParam();
    // Both characters are escaped so that they count literally in the expression. With a null
    // delimiter the delimiter groups match nothing in the random texts, which leaves only the
    // start and the end of the text as borders.
    QRegExp expression = Lazy(QStringLiteral(R"(((%1)|^)\W*%2[^%1\n]*%2[^%1\n]*%2\W*((%1)|$))")
                                  .arg(QRegExp::escape(QString(c.delimiter)), QRegExp::escape(QString(c.quote))));
    std::mt19937 generator(54321);
    for (int round = 0; round < 6000; ++round) {
        const QString text = RandomText(generator);
        ASSERT_EQ(containsDoubledQuote(text, c.delimiter, c.quote), expression.indexIn(text) >= 0)
            << Describe(text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Delimiters, CsvDoubledQuoteMatching,
    ::testing::Values(DoubledQuoteCase{"CommaAndDoubleQuote", ',', '"'},
                      DoubledQuoteCase{"SemicolonAndApostrophe", ';', '\''},
                      DoubledQuoteCase{"BlankAndDoubleQuote", ' ', '"'},
                      DoubledQuoteCase{"NoDelimiter", QChar(), '"'}),
    [](const ::testing::TestParamInfo<DoubledQuoteCase>& info) { return info.param.name; });

TEST(CsvQuotePatterns, RowsOfEmptyQuotedFieldsTakeLinearTime)
{
    // Quadratic matching would take minutes here; the matchers take a blink.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += ",,,,,\"\"\n";
    // Three quotes without a delimiter or line break between them would be needed, but each line
    // has only two.
    EXPECT_FALSE(containsDoubledQuote(text, ',', '"'));
    // A closing quote here is followed by a line break and not by a comma, so no pair lies between
    // delimiters, while each line gives one match at its end.
    EXPECT_TRUE(findQuoteMatches(text, CsvQuotePattern::BetweenDelimiters).isEmpty());
    EXPECT_EQ(findQuoteMatches(text, CsvQuotePattern::AtLineEnd).size(), 20000);
}

} // namespace
