/*
 * Checks how ExpandDetailsText turns a pattern into text from a folder's fields, values, name and
 * key. The fixture builds one folder that all parameterised patterns are expanded against, each
 * comparing the whole result. A separate test leaves out the name and the key, to show how a label
 * begins when no name precedes the values.
 */
#include "document/detailstext.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ExpandCase {
    const char* name;
    const char* pattern;
    const char* expected;
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.name; }

// A folder with the fields first name (Ann), last name (empty) and room (12), named
// "Class 3A" with the key K7.
class DetailsText : public ::testing::TestWithParam<ExpandCase> {
protected:
    DetailsText()
    {
        // Adds a field and, unless the value is null, its value. A null leaves the field known but
        // without a value, which is how the last name comes to be empty.
        const auto add = [this](const char* id, const char* name, std::uint32_t special, const char* value) {
            DetailFieldDef field;
            field.Id = QString::fromUtf8(id);
            field.Name = QString::fromUtf8(name);
            field.Special = special;
            fields.Add(field);
            if (value)
                values.SetValue(field.Id, oleauto::Variant(QString::fromUtf8(value)));
        };
        add("1", "First", DetailSpecialFirstName, "Ann");
        add("2", "Last", DetailSpecialLastName, nullptr);
        add("3", "Room", DetailSpecialNone, "12");
    }

    DetailFields fields;
    DetailValues values;
    const QString name = QStringLiteral("Class 3A");
    const QString key = QStringLiteral("K7");
};

TEST_P(DetailsText, Expands)
{
    EXPECT_EQ(ExpandDetailsText(QString::fromUtf8(GetParam().pattern), fields, values, &name, &key),
              QString::fromUtf8(GetParam().expected));
}

// The default label lists the name and then all values, so the empty last name leaves two
// separators in a row after Ann. A bare reference ends at a full stop but not at an apostrophe:
// room's is looked up as a whole, is unknown and gives nothing. Quotes or angle brackets mark the
// end of a reference where letters follow, as in the s after 12. An at sign with no reference
// behind it vanishes, and a brace that is never closed stays as text.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DetailsText,
    ::testing::Values(ExpandCase{"DefaultLabelKeepsEmptyPlaces", "@<>[, ]", "Class 3A, Ann, , 12"},
                      ExpandCase{"BareReferences", "@name (@key) room @room.", "Class 3A (K7) room 12."},
                      ExpandCase{"SpecialWord", "@firstname", "Ann"},
                      ExpandCase{"QuotedReferenceIsAFieldName", "@\"first\"-@<room>s", "Ann-12s"},
                      ExpandCase{"ApostropheBelongsToTheReference", "@room's", ""},
                      ExpandCase{"UnknownReferenceVanishes", "[@teacher]", "[]"},
                      ExpandCase{"Escapes", "@@{{x}@,@", "@{x},"},
                      ExpandCase{"ConditionMet", "{@room|Room @room|none}", "Room 12"},
                      ExpandCase{"ConditionNotMet", "{@last|@last|no name}", "no name"},
                      ExpandCase{"ConditionsGetNoName", "{@name|named|unnamed}", "unnamed"},
                      ExpandCase{"UnclosedBrace", "{@room", "{12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetailsTextLabel, StartsWithTheFirstValueWithoutAName)
{
    DetailFields fields;
    DetailValues values;
    // Two fields, of which only the second gets a value, so the label has an empty place at its
    // very start.
    for (const char* id : {"1", "2"}) {
        DetailFieldDef field;
        field.Id = QString::fromUtf8(id);
        field.Name = QStringLiteral("Field ") + field.Id;
        fields.Add(field);
    }
    values.SetValue(QStringLiteral("2"), oleauto::Variant(QStringLiteral("Lee")));
    // Leading empty values leave nothing; no name and no values give the empty label.
    EXPECT_EQ(ExpandDetailsText(QStringLiteral("@<>[, ]"), fields, values), QStringLiteral("Lee"));
    EXPECT_EQ(ExpandDetailsText(QStringLiteral("@<>[, ]"), fields, DetailValues()), QString());
}

} // namespace
