/*
 * Covers CDetails, which joins a field list and a value map, and the functions that turn a variant
 * into text or into the form of a field type. The archive tests write to memory and read back, or
 * feed stored bytes straight to the reader. The conversion tests run table cases under a fixed
 * United States locale, and DetailValueToText also serves to check what ConvertDetailValue
 * returns.
 */
#include "document/details/details.h"

#include "document/details/detailvalue.h"
#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"
#include "foundation/text/datetext.h"
#include "oleauto/bstr.h"

#include <QLocale>

#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testbytes::Bytes;
using testbytes::Contents;

DetailFieldDef Field(const char* id, const char* name, std::uint32_t type = DetailFieldText,
                     std::uint32_t special = DetailSpecialNone)
{
    DetailFieldDef field;
    field.Id = id;
    field.Name = name;
    field.Type = type;
    field.Special = special;
    return field;
}

// Checks the type first, as bstrVal may be read only from a VT_BSTR variant. Another type gives a
// marker that fails the comparison in the test.
QString TextOf(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QStringLiteral("<not text>");
}

// Dates and numbers in the United States' way, as these tests expect them.
class UnitedStatesLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // This has to come before the next line: QLocale() takes the default locale, so in the
        // other order the user locale would stay that of the United States.
        QLocale::setDefault(QLocale::c());
        SetUserLocale(QLocale());
    }
};

TEST(Details, WritesTheSchemaWordFieldsAndValues)
{
    ArchiveMemory archive;
    WriteDetails(archive, CDetails());
    // Two bytes of schema, then six for the empty field list and six for the empty value map: 14
    // in all.
    EXPECT_EQ(Contents(archive), (Bytes{0x00, 0x01, 0x00, 0x01, 0, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0}));
}

TEST(Details, ReadsBackWhatItWrote)
{
    CDetails written;
    written.Fields.Add(Field("12", "First", DetailFieldText, DetailSpecialFirstName));
    written.Values.SetValue("12", oleauto::Variant(QStringLiteral("Ann")));
    ArchiveMemory archive;
    WriteDetails(archive, written);
    archive.Seek(0, Archive::Begin);

    CDetails read;
    ReadDetails(archive, read);
    ASSERT_EQ(read.Fields.GetCount(), 1);
    EXPECT_EQ(read.Fields.GetAt(0).Name, "First");
    EXPECT_EQ(read.Fields.GetAt(0).Special, DetailSpecialFirstName);
    EXPECT_EQ(TextOf(read.Values.GetValue("12")), "Ann");
}

TEST(Details, RefusesAnotherVersionWithoutReadingFurther)
{
    // The same bytes as an empty CDetails, except for the 2 in the schema word.
    const Bytes stored{0x00, 0x02, 0x00, 0x01, 0, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0};
    ArchiveMemory archive(stored.data(), static_cast<std::uint32_t>(stored.size()));
    CDetails details;
    details.Fields.Add(Field("1", "Kept"));
    EXPECT_THROW(ReadDetails(archive, details), Archive::BadSchema);
    // The field added before is still there, so the schema is checked before the list is replaced.
    EXPECT_EQ(details.Fields.GetCount(), 1);
    details.Clear();
    EXPECT_EQ(details.Fields.GetCount(), 0);
}

TEST(Details, SharesTheListAndTheMapItIsMadeFrom)
{
    DetailFields fields;
    fields.Add(Field("1", "Nickname"));
    DetailValues values;
    values.SetValue("1", oleauto::Variant(QStringLiteral("Bo")));
    const CDetails details(fields, values);
    EXPECT_TRUE(details.Fields == fields);
    // Changing the caller's map afterwards must not reach the details, which still answer Bo.
    values.SetValue("1", oleauto::Variant(QStringLiteral("changed")));
    EXPECT_EQ(TextOf(details.Values.GetValue("1")), "Bo");
}

TEST(Details, LooksTokensUpAsRawValuesAndAsText)
{
    CDetails details;
    details.Fields.Add(Field("1", "Count", DetailFieldInteger));
    details.Fields.Add(Field("2", "Blank"));
    // Text in an integer field, so the raw lookup and the text lookup differ: 0042 against 42.
    details.Values.SetValue("1", oleauto::Variant(QStringLiteral("0042")));

    oleauto::Variant value;
    EXPECT_TRUE(details.GetTokenValue(QStringLiteral("count"), false, value));
    EXPECT_EQ(TextOf(value), "0042");
    EXPECT_TRUE(details.GetTokenText(QStringLiteral("count"), false, value));
    EXPECT_EQ(TextOf(value), "42");

    // The field Blank exists but has no value: both lookups return true and leave the argument as
    // it was. A caller can therefore not take true to mean that a value was stored; an unknown
    // name returns false.
    oleauto::Variant untouched(std::int32_t{5});
    EXPECT_TRUE(details.GetTokenValue(QStringLiteral("blank"), false, untouched));
    EXPECT_TRUE(details.GetTokenText(QStringLiteral("blank"), false, untouched));
    EXPECT_EQ(untouched.vt(), VT_I4);
    EXPECT_FALSE(details.GetTokenValue(QStringLiteral("nothing"), false, untouched));
    EXPECT_FALSE(details.GetTokenText(QStringLiteral("nothing"), false, untouched));
}

struct TextCase {
    const char* name;
    oleauto::Variant value;
    QString text;
};

// GoogleTest finds this overload through the namespace of TextCase and prints the name on failure;
// otherwise it would dump the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds the parameter to a fixture that is already a Test; TestWithParam would
// bring in a second Test base.
class DetailValueText : public UnitedStatesLocale, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DetailValueText, ShowsTheValue)
{
    EXPECT_EQ(DetailValueToText(GetParam().value), GetParam().text);
}

// Reals get two decimals, while empty and error variants give an empty text. A date is a count of
// days from 30 December 1899: 45292 is 1 January 2024, and 156 days later 45448 is 5 June, shown
// month first in this locale.
INSTANTIATE_TEST_SUITE_P(
    Values, DetailValueText,
    ::testing::Values(TextCase{"Empty", oleauto::Variant(), ""},
                      TextCase{"Negative", oleauto::Variant(std::int32_t{-5}), "-5"},
                      TextCase{"RealThree", oleauto::Variant(3.0), "3.00"},
                      TextCase{"RealHalf", oleauto::Variant(0.5), "0.50"},
                      TextCase{"RealTwelveAndAHalf", oleauto::Variant(12.5), "12.50"},
                      TextCase{"Date", oleauto::Variant::FromDate(45448), "6/5/2024"},
                      TextCase{"Text", oleauto::Variant(QStringLiteral("as is")), "as is"},
                      TextCase{"Short", oleauto::Variant(std::int16_t{7}), "7"},
                      TextCase{"Error", oleauto::Variant::FromError(E_FAIL), ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct ConvertCase {
    const char* name;
    oleauto::Variant value;
    std::uint32_t type;
    VARTYPE vt;
    // The converted value's text, for the cases that have one.
    QString text;
};

void PrintTo(const ConvertCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConvertDetailValueTest : public UnitedStatesLocale, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertDetailValueTest, GivesTheFieldTypesForm)
{
    const oleauto::Variant converted = ConvertDetailValue(GetParam().value, GetParam().type);
    EXPECT_EQ(converted.vt(), GetParam().vt);
    if (GetParam().vt != VT_EMPTY) {
        EXPECT_EQ(DetailValueToText(converted), GetParam().text);
    }
}

// An empty value becomes an empty string for a text field but stays VT_EMPTY for a date. Input
// that does not parse, a graphic field and an unknown type give VT_EMPTY rather than an error. Yes
// is stored as VARIANT_TRUE, which is -1, so the 1 comes back as -1. Currency drops the dollar
// sign and the thousands separator and shows 1234.5, without the two fixed decimals of reals.
INSTANTIATE_TEST_SUITE_P(
    Types, ConvertDetailValueTest,
    ::testing::Values(
        ConvertCase{"TextOfNumber", oleauto::Variant(std::int32_t{12}), DetailFieldText, VT_BSTR, "12"},
        ConvertCase{"TextOfDate", oleauto::Variant::FromDate(45448), DetailFieldText, VT_BSTR, "6/5/2024"},
        ConvertCase{"TextOfEmpty", oleauto::Variant(), DetailFieldText, VT_BSTR, ""},
        ConvertCase{"Integer", oleauto::Variant(QStringLiteral(" 12 ")), DetailFieldInteger, VT_I4, "12"},
        ConvertCase{"IntegerOfWord", oleauto::Variant(QStringLiteral("twelve")), DetailFieldInteger, VT_EMPTY, ""},
        ConvertCase{"Real", oleauto::Variant(QStringLiteral("2.5")), DetailFieldReal, VT_R8, "2.50"},
        ConvertCase{"Currency", oleauto::Variant(QStringLiteral("$1,234.50")), DetailFieldCurrency, VT_CY, "1234.5"},
        ConvertCase{"YesNo", oleauto::Variant(std::int32_t{1}), DetailFieldYesNo, VT_BOOL, "-1"},
        ConvertCase{"DateOfText", oleauto::Variant(QStringLiteral("6/5/2024")), DetailFieldDate, VT_DATE, "6/5/2024"},
        ConvertCase{"DateOfBadText", oleauto::Variant(QStringLiteral("31/31/2024")), DetailFieldDate, VT_EMPTY, ""},
        ConvertCase{"DateOfNumber", oleauto::Variant(45448.0), DetailFieldDate, VT_DATE, "6/5/2024"},
        ConvertCase{"DateOfEmpty", oleauto::Variant(), DetailFieldDate, VT_EMPTY, ""},
        ConvertCase{"Graphic", oleauto::Variant(QStringLiteral("key")), DetailFieldGraphic, VT_EMPTY, ""},
        ConvertCase{"UnknownType", oleauto::Variant(QStringLiteral("x")), 9, VT_EMPTY, ""}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

} // namespace
