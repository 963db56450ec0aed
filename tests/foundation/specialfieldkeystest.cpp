/*
 * Checks the text of the special field keys and which of them IsSortOrderToken accepts. A table
 * pairs each listed key with its braced text and the expected answer, and a second test tries near
 * misses.
 */
#include "foundation/records/specialfieldkeys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct KeyCase {
    const char* test;
    // Only a view, so the characters it refers to must outlive the test table.
    QStringView key;
    const char* text;
    bool sortToken;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.test; }

class SpecialFieldKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SpecialFieldKeys, AreTheBracedNamesAndOnlySomeSort)
{
    EXPECT_EQ(GetParam().key.toString(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(IsSortOrderToken(GetParam().key), GetParam().sortToken);
}

// Being a special key is not enough to sort: {tag} is refused while {image:tag} is accepted, and
// {name}, {key}, {prefix} and {suffix} are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpecialFieldKeys,
    ::testing::Values(KeyCase{"Name", SpecialFieldKey::Name, "{name}", false},
                      KeyCase{"Key", SpecialFieldKey::Key, "{key}", false},
                      KeyCase{"Tag", SpecialFieldKey::Tag, "{tag}", false},
                      KeyCase{"Label", SpecialFieldKey::Label, "{label}", true},
                      KeyCase{"ImageNo", SpecialFieldKey::ImageNo, "{image:no}", true},
                      KeyCase{"ImageTag", SpecialFieldKey::ImageTag, "{image:tag}", true},
                      KeyCase{"Height", SpecialFieldKey::Height, "{height}", true},
                      KeyCase{"RelativeHeight", SpecialFieldKey::RelativeHeight, "{relative-height}", true},
                      KeyCase{"Sort", SpecialFieldKey::Sort, "{sort}", true},
                      KeyCase{"Prefix", SpecialFieldKey::Prefix, "{prefix}", false},
                      KeyCase{"Suffix", SpecialFieldKey::Suffix, "{suffix}", false}),
    [](const auto& info) { return std::string(info.param.test); });

TEST(SortOrderToken, IsSpeltExactly)
{
    // Each text breaks one thing: letter case, the braces, a trailing space, an incomplete name,
    // and no text at all. Input is neither trimmed nor folded.
    for (const QString& text : {QStringLiteral("{Label}"), QStringLiteral("label"), QStringLiteral("{label} "),
                                QStringLiteral("{image}"), QString()})
        EXPECT_FALSE(IsSortOrderToken(text)) << text.toStdString();
}

} // namespace
