/*
 * Follows a token such as firstname to a field and its value, and checks how full names are taken
 * apart. FindSpecialFieldByToken picks the field and the kind, ExpandNameToken gives the value or
 * an error, and parts without a field of their own are split off a whole name. The table tests for
 * fields and tokens use the same Subject, built anew for each case; the later tests build small
 * field lists that single out one fallback.
 */
#include "document/details/detailnames.h"
#include "document/details/detailtokens.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "oleauto/bstr.h"

#include <optional>
#include <ostream>

#include <gtest/gtest.h>

namespace {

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

// A subject level with a last-name and a whole-name field, a nickname, a graphic, numbers
// and a field without a value; no first or middle name field.
struct Subject {
    DetailFields fields;
    DetailValues values;

    Subject()
    {
        fields.Add(Field("1", "Surname", DetailFieldText, DetailSpecialLastName));
        fields.Add(Field("2", "Full", DetailFieldText, DetailSpecialWholeName));
        fields.Add(Field("3", "Nickname"));
        fields.Add(Field("4", "Logo", DetailFieldGraphic));
        fields.Add(Field("5", "Count", DetailFieldInteger));
        fields.Add(Field("6", "Price", DetailFieldReal));
        fields.Add(Field("7", "Blank"));
        // This last name differs from the one in the whole name, Jones, so a result shows which
        // field it came from.
        values.SetValue("1", oleauto::Variant(QStringLiteral("smith")));
        values.SetValue("2", oleauto::Variant(QStringLiteral("Mary Ann Jones")));
        values.SetValue("3", oleauto::Variant(QStringLiteral("Bo")));
        values.SetValue("4", oleauto::Variant(QStringLiteral("graphic-key")));
        // Text in an integer field, so expanding the token has to convert it: 007 becomes 7.
        values.SetValue("5", oleauto::Variant(QStringLiteral("007")));
        values.SetValue("6", oleauto::Variant(3.0));
    }
};

struct FieldCase {
    const char* name;
    const char* token;
    bool quoted;
    const char* field;
    std::uint32_t special;
};

void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class FindSpecialField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FindSpecialField, FindsTheFieldAndTheKind)
{
    const Subject subject;
    // Starts from a value that the function has to overwrite, for even a miss reports
    // DetailSpecialNone.
    std::uint32_t special = 99;
    EXPECT_EQ(FindSpecialFieldByToken(QString::fromLatin1(GetParam().token), GetParam().quoted, subject.fields, &special),
              GetParam().field);
    EXPECT_EQ(special, GetParam().special);
}

// Unquoted, a token is tried as a word for a kind, in any case and with or without the hyphen, and
// as a field name. Quoted, it is taken as a field name: lastname finds nothing, while surname
// finds field 1 and reports no kind, though the field has one. A kind that no field has, such as
// e-mail, is still reported, with an empty id.
INSTANTIATE_TEST_SUITE_P(
    Tokens, FindSpecialField,
    ::testing::Values(FieldCase{"WordOfAKind", "lastname", false, "1", DetailSpecialLastName},
                      FieldCase{"WordInAnyCase", "LAST-NAME", false, "1", DetailSpecialLastName},
                      FieldCase{"QuotedWordIsAName", "lastname", true, "", DetailSpecialNone},
                      FieldCase{"QuotedFieldName", "surname", true, "1", DetailSpecialNone},
                      FieldCase{"WholeName", "Name", false, "2", DetailSpecialWholeName},
                      FieldCase{"KindWithoutField", "e-mail", false, "", DetailSpecialEmail},
                      FieldCase{"FieldName", "NICKNAME", false, "3", DetailSpecialNone},
                      FieldCase{"Nothing", "shoe size", false, "", DetailSpecialNone}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

struct TokenCase {
    const char* name;
    const char* token;
    bool quoted;
    // The text, or none for VT_EMPTY.
    std::optional<QString> text;
    bool error = false;
};

void PrintTo(const TokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExpandToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ExpandToken, GivesTheTokensValue)
{
    const Subject subject;
    const oleauto::Variant value =
        ExpandNameToken(QString::fromLatin1(GetParam().token), GetParam().quoted, subject.fields, subject.values);
    // Error is tested first, since the error cases have no text either and would otherwise be
    // taken for VT_EMPTY.
    if (GetParam().error) {
        ASSERT_EQ(value.vt(), VT_ERROR);
        EXPECT_EQ(value.get().scode, E_INVALIDARG);
    } else if (!GetParam().text) {
        EXPECT_EQ(value.vt(), VT_EMPTY);
    } else {
        ASSERT_EQ(value.vt(), VT_BSTR);
        EXPECT_EQ(oleauto::ToQString(value.get().bstrVal), *GetParam().text);
    }
}

// First and middle name come from Mary Ann Jones, as no field has those kinds. The last initial
// comes from the surname field and stays lower case. A graphic field or a field without a value
// gives VT_EMPTY, whereas a kind with no field, an unknown word or a key that was not passed gives
// an error.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ExpandToken,
    ::testing::Values(TokenCase{"FieldOfAKind", "surname", false, QStringLiteral("smith")},
                      TokenCase{"FirstNameFromTheWholeName", "firstname", false, QStringLiteral("Mary")},
                      TokenCase{"MiddleNameFromTheWholeName", "middle-name", false, QStringLiteral("Ann")},
                      TokenCase{"FirstInitial", "FirstInitial", false, QStringLiteral("M")},
                      TokenCase{"LastInitialUnchanged", "lastinitial", false, QStringLiteral("s")},
                      TokenCase{"WholeName", "name", false, QStringLiteral("Mary Ann Jones")},
                      TokenCase{"IntegerField", "count", false, QStringLiteral("7")},
                      TokenCase{"RealField", "price", false, QStringLiteral("3.00")},
                      TokenCase{"GraphicField", "logo", false, std::nullopt},
                      TokenCase{"FieldWithoutValue", "blank", false, std::nullopt},
                      TokenCase{"KindWithoutField", "birthday", false, std::nullopt, true},
                      TokenCase{"QuotedWord", "firstname", true, std::nullopt, true},
                      TokenCase{"KeyNotPassed", "key", false, std::nullopt, true},
                      TokenCase{"Nothing", "shoe size", false, std::nullopt, true}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(ExpandNameToken, GivesTheCallersNameAndKeyWhenNoFieldHasThem)
{
    DetailFields fields;
    DetailValues values;
    const QString name = QStringLiteral("Group 4");
    const QString key = QStringLiteral("K7");
    // The name and key passed by pointer stand in when the fields have none; leaving them out, as
    // further down, makes the token name an error.
    const oleauto::Variant named = ExpandNameToken(QStringLiteral("NAME"), false, fields, values, &name, &key);
    ASSERT_EQ(named.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(named.get().bstrVal), name);
    const oleauto::Variant keyed = ExpandNameToken(QStringLiteral("key"), false, fields, values, &name, &key);
    ASSERT_EQ(keyed.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(keyed.get().bstrVal), key);
    EXPECT_EQ(ExpandNameToken(QStringLiteral("name"), false, fields, values).vt(), VT_ERROR);
    // Without a name there are no initials, but they are known tokens.
    const oleauto::Variant initial = ExpandNameToken(QStringLiteral("firstinitial"), false, fields, values);
    ASSERT_EQ(initial.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(initial.get().bstrVal), "");
}

struct SplitCase {
    const char* name;
    const char* full;
    bool splits;
    const char* first;
    const char* middle;
    const char* last;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplitName : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitName, SplitsAtBlanksKeepingParticlesWithTheLastName)
{
    // First and last start as a dash to show that they are left untouched when a single word
    // cannot be split.
    QString first = QStringLiteral("-"), middle, last = QStringLiteral("-");
    EXPECT_EQ(SplitFullName(QString::fromLatin1(GetParam().full), first, middle, last), GetParam().splits);
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(middle, GetParam().middle);
    EXPECT_EQ(last, GetParam().last);
}

// The first word goes to the first name, even Van in Van Gogh. A particle directly before the last
// word joins the last name, and van der Berg stays whole. Mac is followed by two words and goes to
// the middle name, and in Anna de la Cruz just la joins the last name.
INSTANTIATE_TEST_SUITE_P(
    Names, SplitName,
    ::testing::Values(SplitCase{"OneWord", "Madonna", false, "-", "", "-"},
                      SplitCase{"RunsOfBlanks", "  Mary  Ann   Smith ", true, "Mary", "Ann", "Smith"},
                      SplitCase{"Particle", "Ludwig van Beethoven", true, "Ludwig", "", "van Beethoven"},
                      SplitCase{"TwoParticles", "Jan van der Berg", true, "Jan", "", "van der Berg"},
                      SplitCase{"NoParticle", "Anna de la Cruz", true, "Anna", "de", "la Cruz"},
                      SplitCase{"ParticleNotSecondToLast", "Paul Mac Cartney Smith", true, "Paul", "Mac Cartney",
                                "Smith"},
                      SplitCase{"ParticleAsFirstOfTwo", "Van Gogh", true, "Van", "", "Gogh"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(NameParts, TakeTheRoleFieldEvenWhenItIsEmpty)
{
    DetailFields fields;
    // Has no special kind, so it can be found for the role by its name alone.
    fields.Add(Field("1", "First name"));
    fields.Add(Field("2", "Whole", DetailFieldText, DetailSpecialWholeName));
    DetailValues values;
    values.SetValue("2", oleauto::Variant(QStringLiteral("Mary Smith")));
    EXPECT_EQ(GetFirstNameField(fields), "1");
    // No value is stored for field 1, and that gives an empty first name rather than Mary from the
    // whole name. The last name has no field, so it is split off Mary Smith.
    EXPECT_EQ(GetFirstName(fields, values), "");
    EXPECT_EQ(GetLastName(fields, values), "Smith");
}

TEST(NameParts, FallBackToAFieldCalledName)
{
    DetailFields fields;
    fields.Add(Field("1", "Whole", DetailFieldText, DetailSpecialWholeName));
    fields.Add(Field("2", "NAME"));
    fields.Add(Field("3", "E-Mail"));
    fields.Add(Field("4", "ID"));
    DetailValues values;
    // A single word cannot be split, so the name parts have to come from the next source, Pat Lee
    // in the field called NAME.
    values.SetValue("1", oleauto::Variant(QStringLiteral("Cher")));
    values.SetValue("2", oleauto::Variant(QStringLiteral("Pat Lee")));
    values.SetValue("3", oleauto::Variant(QStringLiteral("pat@example.org")));
    EXPECT_EQ(GetFirstName(fields, values), "Pat");
    EXPECT_EQ(GetMiddleName(fields, values), "");
    EXPECT_EQ(GetEmailValue(fields, values), "pat@example.org");
    // The unique field is found by its name, as the e-mail field is. A field without a value gives
    // an empty text, and a role without a field gives an empty id.
    EXPECT_EQ(GetUniqueField(fields), "4");
    EXPECT_EQ(GetUniqueValue(fields, values), "");
    EXPECT_EQ(GetSortField(fields), "");
    EXPECT_EQ(GetHeightField(fields), "");
}

} // namespace
