/*
 * Pins down the text helpers by example: XML escaping, key and value lists, delimited and
 * fixed-width fields, trimming and code page conversion. The cases concentrate on malformed and
 * borderline input, where the helpers return an empty or partial result. ExtractField is the one
 * that also changes its argument, so its table gives both the field and what is left of the list.
 */
#include "foundation/text/fieldtext.h"
#include "foundation/text/keyvaluelist.h"
#include "foundation/text/multibytetext.h"
#include "foundation/text/xmltext.h"

#include <gtest/gtest.h>

namespace {

// Escaping and unescaping are not exact inverses. The control character 7 is dropped, and a
// newline becomes &#xA;, which unescaping leaves alone because it handles no numeric references.
TEST(XmlText, EscapesOnceAndUnescapesTheNamedEntitiesOnly)
{
    const QString text = QString("a<b & \"c\"\n") + QChar(7) + "\t'";
    const QString escaped = EscapeXmlText(text);
    EXPECT_EQ(escaped, "a&lt;b &amp; &quot;c&quot;&#xA;\t&apos;");
    EXPECT_EQ(EscapeXmlText("\r"), "&#xD;");
    EXPECT_EQ(UnescapeXmlText(escaped), "a<b & \"c\"&#xA;\t'");
    // An escaped ampersand before "lt;" stays one level escaped.
    EXPECT_EQ(UnescapeXmlText("&amp;lt;"), "&lt;");
    EXPECT_EQ(UnescapeXmlText("&#60; & &foo;"), "&#60; & &foo;");
    EXPECT_EQ(ToXmlAttribute("<"), "&lt;");
    EXPECT_EQ(FromXmlText("&gt;"), ">");
}

// An empty element, a missing end tag and an end tag before the start tag all give empty text, so
// the result does not tell them apart.
TEST(XmlText, TakesTheTextOfTheFirstElement)
{
    EXPECT_EQ(GetXmlElementText("<o><name>Ann</name><name>Bo</name></o>", "name"), "Ann");
    EXPECT_EQ(GetXmlElementText("<name></name>", "name"), "");
    EXPECT_EQ(GetXmlElementText("<name>open", "name"), "");
    EXPECT_EQ(GetXmlElementText("</name><name>", "name"), "");
}

// The list is split before entities are decoded, which lets &comma; and &equals; carry the
// separators inside a key or value. Items with no equals sign (c) or two of them (d=e=f) are
// skipped, and of the two values for a the later one stays.
TEST(KeyValueList, ReadsTheItemsOfExactlyOneKeyAndValue)
{
    const QMap<QString, QString> values = ParseKeyValueList("a=1,b=x&comma;y,c,d=e=f,k&equals;1=&lt;v&gt;,a=2,,");
    const QMap<QString, QString> expected{{"a", "2"}, {"b", "x,y"}, {"k=1", "<v>"}};
    EXPECT_EQ(values, expected);
}

struct FieldCase {
    const char* name;
    const char* list;
    const char* field;
    const char* rest;
};

// GoogleTest finds this overload by argument type and names the case in its messages.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ExtractFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ExtractFieldTest, TakesTheFirstField)
{
    const FieldCase& c = GetParam();
    QString list = c.list;
    // The call removes the field and its delimiter from the list. In "a"",b the quote right before
    // the comma closes the field, leaving a" and b. Without such a closing quote the whole list is
    // used up: "ab"cd gives ab, and cd is lost.
    EXPECT_EQ(ExtractField(list, u','), c.field);
    EXPECT_EQ(list, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Lists, ExtractFieldTest,
                         ::testing::Values(FieldCase{"Quoted", "\"x,y\",z", "x,y", "z"},
                                           FieldCase{"DoubledQuote", "\"a\"\"b\",c", "a\"b", "c"},
                                           FieldCase{"DoubledQuoteBeforeDelimiter", "\"a\"\",b", "a\"", "b"},
                                           FieldCase{"Plain", "plain,rest", "plain", "rest"},
                                           FieldCase{"LastPlain", "last", "last", ""},
                                           FieldCase{"EmptyField", ",rest", "", "rest"},
                                           FieldCase{"QuotedToTheLastQuote", "\"ab\"cd", "ab", ""},
                                           FieldCase{"OnlyOpeningQuote", "\"abc", "abc", ""},
                                           FieldCase{"Empty", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The range runs from the first index up to, but not including, the end. Bounds outside the text
// are clamped, so -3 to 99 takes all of it, and a reversed range such as 5 to 2 is empty.
TEST(ExtractFixedField, TakesAColumnWithoutItsSpaces)
{
    EXPECT_EQ(ExtractFixedField("  ab  ", 0, 6), "ab");
    EXPECT_EQ(ExtractFixedField("  ab  ", 5, 2), "");
    EXPECT_EQ(ExtractFixedField("abcdef", -3, 99), "abcdef");
    EXPECT_EQ(ExtractFixedField("ab\tcd", 1, 4), "b\tc");
    // One character: first index 4 up to position 5.
    EXPECT_EQ(ExtractFixedField("abcdefg", 4, 5), "e");
    EXPECT_EQ(ExtractFixedField("abcdefg", 4, 4), "");
}

// Tabs and newlines are not blanks here. In the last case they stand at both ends and so also
// protect the space before the newline.
TEST(TrimBlanks, TakesOnlyTheSpacesOffBothEnds)
{
    EXPECT_EQ(TrimBlanks("  /srv/designs  "), "/srv/designs");
    EXPECT_EQ(TrimBlanks("a b"), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("\tx \n"), "\tx \n");
}

TEST(MultiByte, ConvertsToTheCodePage)
{
    const QString text = QString::fromUtf8("Grüße €");
    // The literal is split before the e because a hex escape takes in all hex digits that follow
    // it. The expected bytes are those of code page 1252, whatever the system's own page is.
    EXPECT_EQ(ToMultiByte(text, CP_ACP), "Gr\xFC\xDF" "e \x80");
    EXPECT_EQ(ToUtf8(text), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
    EXPECT_EQ(ToMultiByte(QString::fromUtf8("Жук"), 1251), "\xC6\xF3\xEA");
    // An unknown code page gives an empty result, just like an empty text.
    EXPECT_EQ(ToMultiByte(text, 12345), "");
    EXPECT_EQ(ToMultiByte(QString(), CP_UTF8), "");
}

} // namespace
