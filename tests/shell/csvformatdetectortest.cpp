/*
 * Feeds small sample texts to CsvFormatDetector and checks the delimiter, quote character and
 * flags it finds, and whether it takes the first row for a header. Two tables of cases drive the
 * parameterized tests, each wrapping its text in a QTextStream. Two plain tests cover the list of
 * allowed delimiters and a stream that does not stand at its start. Detection has to put the
 * stream back where it found it, because some tests call the detector repeatedly on one stream.
 */
#include "shell/csvformatdetector.h"

#include "shell/qstringprinter.h"

#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <string>

namespace {

// A null QChar in delimiter or quote means that none may be found. The two flags default to false,
// so a table row spells them out only when one of them must be true.
struct DetectCase {
    std::string name;
    QString text;
    QChar delimiter;
    QChar quote;
    bool doublequote = false;
    bool skipinitialspace = false;
};

void PrintTo(const DetectCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvFormatDetection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(CsvFormatDetection, FindsTheFormat)
{
    const DetectCase& c = GetParam();
    // The stream needs a pointer to a mutable string, while the parameter is const, so it works on
    // a local copy that outlives it.
    QString text = c.text;
    QTextStream stream(&text);
    const CsvFormat format = CsvFormatDetector().detect(stream, {});
    EXPECT_EQ(format.delimiter, c.delimiter);
    EXPECT_EQ(format.quotechar, c.quote);
    EXPECT_EQ(format.doublequote, c.doublequote);
    EXPECT_EQ(format.skipinitialspace, c.skipinitialspace);
    EXPECT_TRUE(format.escapechar.isNull());
    EXPECT_EQ(stream.pos(), 0);
}

// Every line holds exactly one comma and one semicolon, so counting cannot separate them and only
// the preference for the comma decides. For i = 2 the line is "kkx,ymmmmmmm;z"; the varying runs
// of k and m keep the lines different.
QString TenLinesWithCommaAndSemicolon()
{
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QString("%1x,y%2;z").arg(QString(i, 'k')).arg(QString(9 - i, 'm'));
    return lines.join('\n');
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CsvFormatDetection,
    ::testing::Values(
        DetectCase{"CommaByFrequency", "name,age\nAnn,31\nBob,45", ',', QChar()},
        DetectCase{"SingleLinePrefersComma", "a,b", ',', QChar()},
        DetectCase{"CommaBeatsSemicolonByPreference", TenLinesWithCommaAndSemicolon(), ',', QChar()},
        DetectCase{"Semicolon", "a;b;c\n1;2;3\n4;5;6", ';', QChar()},
        DetectCase{"Tab", "a\tb\n1\t2", '\t', QChar()},
        DetectCase{"BlankAfterComma", "a, b, c\nd, e, f", ',', QChar(), false, true},
        DetectCase{"QuotedWithComma", "\"a\",\"b\"\n\"c\",\"d\"", ',', '"'},
        DetectCase{"ApostrophesWithSemicolon", "'a';'b'\n'c';'d'", ';', '\''},
        DetectCase{"QuotedWithBlankAfterDelimiter", "\"a\", \"b\", \"c\"\n\"d\", \"e\", \"f\"", ',',
                   '"', false, true},
        DetectCase{"DoubledQuotes", "\"say \"\"hi\"\"\",x\n\"b\",y", ',', '"', true},
        DetectCase{"NothingInCommon", "abc\ndef", QChar(), QChar()},
        DetectCase{"EmptyText", "", QChar(), QChar()}),
    [](const ::testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

TEST(CsvFormatDetector, KeepsToTheAllowedDelimiters)
{
    QString text = "a;b,c\n1;2,3\n4;5,6";
    QTextStream stream(&text);
    // Comma and semicolon both occur once per line here. The list restricts the first call to the
    // semicolon, while the empty list in the second call sets no limit, so the comma wins.
    EXPECT_EQ(CsvFormatDetector().detect(stream, {QChar(';')}).delimiter, QChar(';'));
    EXPECT_EQ(CsvFormatDetector().detect(stream, {}).delimiter, QChar(','));
}

TEST(CsvFormatDetector, ReadsFromThePositionAndRestoresIt)
{
    QString text = "a;b;c;d\nname,age\nAnn,31\nBob,45";
    QTextStream stream(&text);
    // Skips the line with three semicolons, which would speak for another delimiter if detection
    // went back to the start of the text.
    stream.readLine();
    const qint64 position = stream.pos();
    const CsvFormatDetector detector;
    EXPECT_EQ(detector.detect(stream, {}).delimiter, QChar(','));
    EXPECT_EQ(stream.pos(), position);
    EXPECT_TRUE(detector.hasHeader(stream, CsvFormat{}));
    EXPECT_EQ(stream.pos(), position);
}

struct HeaderCase {
    std::string name;
    QString text;
    bool hasHeader;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(CsvHeaderTest, JudgesTheFirstRow)
{
    QString text = GetParam().text;
    QTextStream stream(&text);
    EXPECT_EQ(CsvFormatDetector().hasHeader(stream, CsvFormat{}), GetParam().hasHeader);
}

// A text above numbers marks a header, and so does a first row standing alone. In
// MixedKindsDropTheColumn the first column holds 1, x and 2 and gives no evidence, so "code" above
// 7, 8 and 9 decides.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvHeaderTest,
    ::testing::Values(
        HeaderCase{"NamesOverTextsAndNumbers", "name,age\nAnn,31\nBob,45", true},
        HeaderCase{"NumbersOnly", "1,2\n3,4", false},
        HeaderCase{"SingleRow", "a,b", true},
        HeaderCase{"RealNumbersUnderNames", "x,y\n1.5,2.25\n3.5,4.75", true},
        HeaderCase{"RealNumbersThroughout", "0.5,1.5\n1.5,2.25\n3.5,4.75", false},
        HeaderCase{"TextsOfTheHeadersLength", "abc,de\nxyz,fg\nuvw,hi", false},
        HeaderCase{"MixedKindsDropTheColumn", "id,code\n1,7\nx,8\n2,9", true},
        HeaderCase{"NoDelimiterNoHeader", "abc\ndef", false},
        HeaderCase{"EmptyText", "", false}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

} // namespace
