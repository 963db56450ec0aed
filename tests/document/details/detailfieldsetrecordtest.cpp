/*
 * Pins the byte layout and the version rules of the record that holds a whole field set. The
 * expected bytes are joined from the writers of the single parts, so the tests cover which parts
 * are written and in what order, not the inside of a part. Sample sets differ at each level, so
 * two swapped parts would show. The reader also gets damaged records, with a wrong version word or
 * without the last byte.
 */
#include "document/details/detailfieldsetrecord.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;
using testbytes::Stored;

constexpr const char* kSource = "fieldsetcaller";

// A list of one job-scope field, as the reader gives it back.
DetailFields OneField(const char* id, const char* name)
{
    DetailFieldDef definition;
    definition.Scope = DetailScopeJob;
    definition.Id = CObjectID(QString::fromLatin1(id));
    definition.Name = QString::fromUtf8(name);
    definition.Type = DetailFieldInteger;
    definition.FirstText = QStringLiteral("first");
    definition.SecondText = QStringLiteral("second");
    definition.Special = DetailSpecialOrder;
    DetailFields fields;
    fields.Add(definition);
    return fields;
}

// Only the name entry is filled; the others stay as in a new record, which is enough to make the
// codes differ from the default.
DetailTagCodes Codes(const char* identifying)
{
    DetailTagCodes codes;
    codes.Entries[kTagCodeName].Text = QString::fromUtf8(identifying);
    return codes;
}

// Every list and tag-code record different from the others and from a new one.
DetailFieldSet FullSet()
{
    DetailFieldSet set;
    set.JobFields = OneField("job", "Season");
    set.FolderFields = OneField("folder", "Teacher");
    set.ItemFields = OneField("item", "Grade");
    set.FamilyFields = OneField("family", "Household");
    set.ImageFields = OneField("image", "Pose");
    set.FolderTagCodes = Codes("@Teacher");
    set.ItemTagCodes = Codes("@Last, @First");
    set.FamilyTagCodes = Codes("@Household");
    set.ImageTagCodes = Codes("@Pose");
    return set;
}

// Low byte first: 0x0200 becomes 00 02. The tests below rely on this when they overwrite bytes[0]
// and bytes[1].
Bytes Word(std::uint16_t value)
{
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The record built from the parts' own writers in the order of the format.
Bytes ExpectedRecord(const DetailFieldSet& set, std::uint16_t version)
{
    // The family level is not next to the other lists. It came with version 0x0300 and stands at
    // the end, so the part that an older version shares with a newer one keeps its place after the
    // version word.
    Bytes bytes = Word(version);
    for (const DetailFields* fields : {&set.JobFields, &set.FolderFields, &set.ItemFields, &set.ImageFields})
        Append(bytes, Stored(&WriteDetailFields, *fields));
    Append(bytes, Stored(&WriteDetailTagCodes, set.FolderTagCodes));
    Append(bytes, Stored(&WriteDetailTagCodes, set.ItemTagCodes));
    if (version >= 0x0200)
        Append(bytes, Stored(&WriteDetailTagCodes, set.ImageTagCodes));
    if (version >= 0x0300) {
        Append(bytes, Stored(&WriteDetailFields, set.FamilyFields));
        Append(bytes, Stored(&WriteDetailTagCodes, set.FamilyTagCodes));
    }
    return bytes;
}

Bytes Written(const DetailFieldSet& set, std::uint16_t version)
{
    ArchiveMemory archive;
    WriteDetailFieldSet(archive, set, version);
    return Contents(archive);
}

// The sum is 2 bytes of version, four empty lists of 6 bytes and two new tag-code records of 18
// bytes: 2 + 24 + 36 = 62. Image codes and the family level take no bytes in this version.
TEST(DetailFieldSetRecord, ANewSetIsVersionOneOfSixtyTwoBytes)
{
    const DetailFieldSet set;
    ASSERT_EQ(DetailFieldSetVersion(set), 0x0100);
    const Bytes bytes = Written(set, 0x0100);
    EXPECT_EQ(bytes.size(), 2u + 4u * 6u + 2u * 18u);
    EXPECT_EQ(bytes, ExpectedRecord(set, 0x0100));
}

struct VersionCase {
    const char* name;
    std::function<void(DetailFieldSet&)> change;
    std::uint16_t version;
};

class DetailFieldSetVersionChoice : public ::testing::TestWithParam<VersionCase> {};

// Starts from a new set, which needs only 0x0100, so the version found is due to the one change
// that the case makes.
TEST_P(DetailFieldSetVersionChoice, IsTheLowestThatHoldsTheSet)
{
    DetailFieldSet set;
    GetParam().change(set);
    EXPECT_EQ(DetailFieldSetVersion(set), GetParam().version);
}

// Any difference from a new record raises the version, not just a text in the name entry. A
// friendly image code alone asks for 0x0200, and a family entry that is merely marked null asks
// for 0x0300. Family data outranks image codes, so the full set needs 0x0300.
INSTANTIATE_TEST_SUITE_P(
    Sets, DetailFieldSetVersionChoice,
    ::testing::Values(
        VersionCase{"FieldsOfTheFirstFourLevelsAndTheirCodes",
                    [](DetailFieldSet& set) {
                        const DetailFieldSet full = FullSet();
                        set.JobFields = full.JobFields;
                        set.FolderFields = full.FolderFields;
                        set.ItemFields = full.ItemFields;
                        set.ImageFields = full.ImageFields;
                        set.FolderTagCodes = full.FolderTagCodes;
                        set.ItemTagCodes = full.ItemTagCodes;
                    },
                    0x0100},
        VersionCase{"ImageTagCodes", [](DetailFieldSet& set) { set.ImageTagCodes = Codes("@Pose"); }, 0x0200},
        VersionCase{"UnstoredFriendlyImageCode",
                    [](DetailFieldSet& set) { set.ImageTagCodes.Entries[kTagCodeFriendly].Text = "x"; }, 0x0200},
        VersionCase{"OneFamilyField", [](DetailFieldSet& set) { set.FamilyFields = OneField("f", "Household"); },
                    0x0300},
        VersionCase{"FamilyTagCodesOnly", [](DetailFieldSet& set) { set.FamilyTagCodes = Codes("@Household"); },
                    0x0300},
        VersionCase{"NullFamilyEntry",
                    [](DetailFieldSet& set) { set.FamilyTagCodes.Entries[kTagCodeSorting].IsNull = true; }, 0x0300},
        VersionCase{"Everything", [](DetailFieldSet& set) { set = FullSet(); }, 0x0300}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundTrip {
    const char* name;
    std::uint16_t version;
};

class DetailFieldSetRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Writes the same full set in each version, even where the version can't hold all of it. With
// 0x0100 the image codes and the family level are dropped without an error, which is why a caller
// needs DetailFieldSetVersion first.
TEST_P(DetailFieldSetRoundTrip, WritesThePartsInOrderAndReadsBackWhatTheVersionHolds)
{
    const std::uint16_t version = GetParam().version;
    const DetailFieldSet full = FullSet();
    const Bytes bytes = Written(full, version);
    EXPECT_EQ(bytes, ExpectedRecord(full, version));

    // What the version leaves out keeps the value the set had before reading.
    DetailFieldSet read;
    // These three parts are the ones that a version may lack. Values that are neither the default
    // nor those of the full set show whether the reader left them alone, reset them or read them.
    read.ImageTagCodes = Codes("kept image");
    read.FamilyFields = OneField("kept", "Kept");
    read.FamilyTagCodes = Codes("kept family");
    const DetailFieldSet before = read;
    Blob blob(bytes);
    EXPECT_EQ(ReadDetailFieldSet(blob.archive, read, kSource, 7), version);
    // Seeking by zero from the current place returns the position; it must equal the record's
    // size, so the reader consumed the record exactly.
    EXPECT_EQ(blob.archive.Seek(0, Archive::Current), bytes.size());

    EXPECT_EQ(read.JobFields, full.JobFields);
    EXPECT_EQ(read.FolderFields, full.FolderFields);
    EXPECT_EQ(read.ItemFields, full.ItemFields);
    EXPECT_EQ(read.ImageFields, full.ImageFields);
    EXPECT_EQ(read.FolderTagCodes, full.FolderTagCodes);
    EXPECT_EQ(read.ItemTagCodes, full.ItemTagCodes);
    EXPECT_EQ(read.ImageTagCodes, version >= 0x0200 ? full.ImageTagCodes : before.ImageTagCodes);
    EXPECT_EQ(read.FamilyFields, version >= 0x0300 ? full.FamilyFields : before.FamilyFields);
    EXPECT_EQ(read.FamilyTagCodes, version >= 0x0300 ? full.FamilyTagCodes : before.FamilyTagCodes);
}

INSTANTIATE_TEST_SUITE_P(Versions, DetailFieldSetRoundTrip,
                         ::testing::Values(RoundTrip{"One", 0x0100}, RoundTrip{"Two", 0x0200},
                                           RoundTrip{"Three", 0x0300}),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte 0 is the low byte, so the word turns from 0x0200 into 0x02FF. The reader must return the
// word as it stands but choose the parts by its high byte, 2: image codes are read and the family
// level is not.
TEST(DetailFieldSetRecord, TheLowByteOfTheVersionIsIgnored)
{
    const DetailFieldSet full = FullSet();
    Bytes bytes = Written(full, 0x0200);
    bytes[0] = 0xFF;
    Blob blob(bytes);
    DetailFieldSet read;
    EXPECT_EQ(ReadDetailFieldSet(blob.archive, read, kSource, 7), 0x02FF);
    EXPECT_EQ(read.ImageTagCodes, full.ImageTagCodes);
    EXPECT_EQ(read.FamilyFields, DetailFields());
}

class DetailFieldSetBadVersion : public ::testing::TestWithParam<std::uint16_t> {};

// The rest of the record stays a valid version 0x0300, so only the version word can cause the
// error. Position 2 afterwards and the kept job field show that the version is checked before any
// part is read or changed.
TEST_P(DetailFieldSetBadVersion, RaisesBadSchemaFromTheCallersSourceAndReadsNothingMore)
{
    Bytes bytes = Written(FullSet(), 0x0300);
    const Bytes word = Word(GetParam());
    bytes[0] = word[0];
    bytes[1] = word[1];
    Blob blob(bytes);
    DetailFieldSet read;
    read.JobFields = OneField("kept", "Kept");
    // A catch block is used in place of EXPECT_THROW because the message must be examined: it has
    // to carry the source name and the number that the caller passed in.
    try {
        ReadDetailFieldSet(blob.archive, read, kSource, 4321);
        ADD_FAILURE() << "no error";
    } catch (const Archive::BadSchema& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find(kSource), std::string::npos) << what;
        EXPECT_NE(what.find("4321"), std::string::npos) << what;
    }
    EXPECT_EQ(blob.archive.Seek(0, Archive::Current), 2u);
    EXPECT_EQ(read.JobFields, OneField("kept", "Kept"));
}

// The high bytes are 0, 0, 4, 4 and 0xFF, all outside 1 to 3. 0x00FF shows that a filled low byte
// does not help, and 0x0400 is the first word past the highest version.
INSTANTIATE_TEST_SUITE_P(Words, DetailFieldSetBadVersion,
                         ::testing::Values(std::uint16_t{0x0000}, std::uint16_t{0x00FF}, std::uint16_t{0x0400},
                                           std::uint16_t{0x0401}, std::uint16_t{0xFF00}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. "x" with
                             // four hex digits and the closing zero takes 6 of the 8 bytes; 0x00FF
                             // gives "x00FF".
                             char name[8];
                             std::snprintf(name, sizeof name, "x%04X", info.param);
                             return std::string(name);
                         });

// The missing byte belongs to the family tag codes, the last part written, so the reader gets
// through everything before it and must still fail.
TEST(DetailFieldSetRecord, AShortRecordRaisesEndOfFile)
{
    Bytes bytes = Written(FullSet(), 0x0300);
    bytes.resize(bytes.size() - 1);
    Blob blob(bytes);
    DetailFieldSet read;
    EXPECT_THROW(ReadDetailFieldSet(blob.archive, read, kSource, 7), Archive::EndOfFile);
}

} // namespace
