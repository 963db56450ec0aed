// A fill's colours come from the fields its properties name, read as format directives; the
// identity follows the colours it ends with.
#include "platform/designengine/designenginetestsupport.h"
#include "recordingsource.h"

#include "designengine/fillelement.h"
#include "render/fillbinding.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace designenginetest;
using rendertest::BytesOf;
using rendertest::Digest;
using rendertest::RecordingSource;

// The colours the fill starts with. A case that expects one of them back expects its field to have
// given no colour.
constexpr std::uint32_t kColour1 = 0x00111111;
constexpr std::uint32_t kColour2 = 0x00222222;
const ElementIdentity kIdentity{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};

// One fill: its two field names, the fields the source can answer, the colours it should end with
// and the questions it should ask. Colours hold red in the lowest byte.
struct FillCase {
    const char* name;
    // Left empty, the property is not set, and no question may be asked for that colour.
    oleauto::Variant colour1Field;
    oleauto::Variant colour2Field;
    std::vector<std::pair<QString, QString>> fields;
    std::uint32_t colour1;
    std::uint32_t colour2;
    // Each request as scope (none for no scope) and key.
    std::vector<std::pair<std::optional<QString>, QString>> asked;
};

oleauto::Variant Text(const char* text)
{
    return oleauto::Variant(QString::fromUtf8(text));
}

class FillBindingTest : public ::testing::TestWithParam<FillCase> {
protected:
    // The elements are made through registered classes, so this has to run before the first Make.
    static void SetUpTestSuite() { RegisterEngines(); }
};

TEST_P(FillBindingTest, TakesTheColoursItsFieldsGive)
{
    const FillCase& c = GetParam();
    auto fill = Make<IFillElement>(CLSID_FillElement, IID_IFillElement);
    ASSERT_EQ(fill->PutColours(kColour1, kColour2), S_OK);
    const ComPtr<IDesignElement> element = ElementOf(fill.Get());
    // A known identity to start from, since the expected digest below is taken over it.
    ASSERT_EQ(element->SetIdentity(kIdentity), S_OK);
    if (c.colour1Field.vt() != VT_EMPTY) {
        ASSERT_EQ(element->SetProperty(u"color1field", c.colour1Field.get()), S_OK);
    }
    if (c.colour2Field.vt() != VT_EMPTY) {
        ASSERT_EQ(element->SetProperty(u"color2field", c.colour2Field.get()), S_OK);
    }
    RecordingSource source;
    for (const auto& [name, value] : c.fields)
        source.Set(name, oleauto::Variant(value));

    BindFillColours(fill.Get(), &source);

    std::vector<std::pair<std::optional<QString>, QString>> asked;
    for (const auto& request : source.requests) {
        // Checked here because only scope and key go into the list compared with the case.
        EXPECT_EQ(request.flags, 0);
        EXPECT_EQ(request.mode, 0);
        asked.emplace_back(request.scope, request.key);
    }
    EXPECT_EQ(asked, c.asked);
    std::uint32_t colour1 = 0, colour2 = 0;
    ASSERT_EQ(fill->GetFromColour(&colour1), S_OK);
    ASSERT_EQ(fill->GetToColour(&colour2), S_OK);
    EXPECT_EQ(colour1, c.colour1);
    EXPECT_EQ(colour2, c.colour2);
    ElementIdentity identity{};
    ASSERT_EQ(element->GetIdentity(&identity), S_OK);
    // When neither colour changed, the identity has to stay exactly as it was, even though fields
    // were asked.
    if (c.colour1 == kColour1 && c.colour2 == kColour2) {
        EXPECT_EQ(identity, kIdentity);
    } else {
        // Otherwise the new identity is the digest of 24 bytes: the 16 old ones and both colours,
        // also the unchanged one, each lowest byte first. 0x00FF8000 is appended as 00 80 FF 00.
        QByteArray colours;
        for (const std::uint32_t colour : {c.colour1, c.colour2})
            for (int shift = 0; shift < 32; shift += 8)
                colours.append(char((colour >> shift) & 0xFF));
        EXPECT_EQ(identity, Digest(BytesOf(kIdentity) + colours));
    }
}

// A name before two colons is the scope: "Subject::Colour" asks for Colour under Subject. A single
// colon at the end is cut off and gives no scope. "0 128 255" is red 0, green 0x80 and blue 0xFF,
// so 0x00FF8000. Of 300 the low byte counts, 300 - 256 = 44 or 0x2C, which makes "//C:300,20,10"
// 0x000A142C. A property holding a number is not taken as a field name.
INSTANTIATE_TEST_SUITE_P(
    Fields, FillBindingTest,
    ::testing::Values(
        FillCase{"DirectiveWithoutColourKeepsColour1", Text("Style"), {}, {{"Style", "//B"}}, kColour1, kColour2,
                 {{std::nullopt, "Style"}}},
        FillCase{"NoFieldGivesAColour", Text("Unknown"), Text("Empty"), {{"Empty", ""}}, kColour1, kColour2,
                 {{std::nullopt, "Unknown"}, {std::nullopt, "Empty"}}},
        FillCase{"NameBeforeAColonHasNoScope", {}, Text("Name:"), {{"Name", "0 128 255"}}, kColour1, 0x00FF8000,
                 {{std::nullopt, "Name"}}},
        FillCase{"ScopeBeforeTheColons", Text("Subject::Colour"), {}, {{"Subject:Colour", "//C:255,0,0"}}, 0x000000FF,
                 kColour2, {{"Subject", "Colour"}}},
        FillCase{"BothColoursFromFields", Text("A"), Text("B"), {{"A", "1 2 3"}, {"B", "//C:300,20,10"}}, 0x00030201,
                 0x000A142C, {{std::nullopt, "A"}, {std::nullopt, "B"}}},
        FillCase{"NumberIsNoFieldName", oleauto::Variant(std::int16_t(5)), {}, {}, kColour1, kColour2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
