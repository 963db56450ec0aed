/*
 * Exercises the ordered list of field definitions, which is searched by id, by name regardless of
 * case and by special role, together with the archive record that stores it. Small builders make
 * the lists and reduce them to names, so a test can state the expected order in one line. The list
 * tests cover refused additions, removal, merging, equality and copies that share storage until
 * one changes. The record tests compare exact bytes, read them back, then feed cut or altered
 * bytes and check how many definitions remain after the exception.
 */
#include "document/details/detailsfields.h"

#include "fieldlist.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

// The scope is fixed to the job scope. That matters for the round trip below, because reading a
// record gives that scope and equality compares it.
DetailFieldDef Field(const char* id, const char* name, std::uint32_t special = 0,
                     std::uint32_t type = DetailFieldText)
{
    DetailFieldDef definition;
    definition.Scope = DetailScopeJob;
    definition.Id = QString::fromUtf8(id);
    definition.Name = QString::fromUtf8(name);
    definition.Type = type;
    definition.Special = special;
    return definition;
}

DetailFields List(const std::vector<DetailFieldDef>& definitions)
{
    return FieldList(definitions);
}

// The names come back in list order, so a comparison checks both the content and the positions.
std::vector<std::string> Names(const DetailFields& fields)
{
    std::vector<std::string> names;
    for (int i = 0; i < fields.GetCount(); ++i)
        names.push_back(fields.GetAt(i).Name.toStdString());
    return names;
}

// Passes when the body throws CMyException with E_INVALIDARG and a message containing
// "detailsfields(". Returning normally is recorded as a failure, while an exception of another
// type leaves this helper uncaught.
template <typename Body>
void ExpectInvalidArg(Body body)
{
    try {
        body();
        ADD_FAILURE() << "no CMyException";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
        EXPECT_THAT(e.what(), ::testing::HasSubstr("detailsfields("));
    }
}

TEST(DetailFields, LooksUpByIdByUpperCaseNameAndBySpecialRole)
{
    const DetailFields fields = List({Field("12", "First", DetailSpecialFirstName), Field("7", "Grade")});

    EXPECT_EQ(fields.GetCount(), 2);
    EXPECT_EQ(fields.GetById("012").Name, "First"); // ids compare as numbers
    EXPECT_EQ(fields.GetByName("fIRST").Id, "12");
    EXPECT_EQ(fields.GetBySpecial(DetailSpecialFirstName).Name, "First");
    EXPECT_TRUE(fields.ContainsName("GRADE"));
    EXPECT_TRUE(fields.ContainsName("grade"));
    EXPECT_TRUE(fields.ContainsId("7"));
    // "Grade" has role zero, yet asking for that role finds nothing: zero means no role and is not
    // indexed.
    EXPECT_FALSE(fields.ContainsSpecial(DetailSpecialNone));
    EXPECT_FALSE(fields.ContainsSpecial(DetailSpecialLastName));
}

TEST(DetailFields, MissesThrowInvalidArgAndBadPositionsOutOfRange)
{
    DetailFields fields = List({Field("1", "Name")});
    ExpectInvalidArg([&] { fields.GetById("2"); });
    ExpectInvalidArg([&] { fields.GetByName("Other"); });
    ExpectInvalidArg([&] { fields.GetBySpecial(DetailSpecialSort); });
    ExpectInvalidArg([&] { fields.RemoveById("2"); });
    // With one definition the valid position is 0, so 1 is just past the end and -1 lies before
    // the start. Both must give the same exception text.
    for (const int index : {1, -1}) {
        try {
            fields.GetAt(index);
            ADD_FAILURE() << "no out_of_range for " << index;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
        }
    }
    EXPECT_EQ(Names(fields), (std::vector<std::string>{"Name"}));
}

struct RefusedAddition {
    const char* name;
    DetailFieldDef added;
};

// Runs once for each addition that breaks a uniqueness rule, either a name that is taken or a
// special role that is taken.
class DetailFieldsRefusal : public ::testing::TestWithParam<RefusedAddition> {};

TEST_P(DetailFieldsRefusal, LeavesTheListAsItWas)
{
    DetailFields fields = List({Field("1", "Last", DetailSpecialLastName), Field("2", "Grade")});
    // Taken before the refused call. The later comparison shows that the definitions did not
    // change, and the two lookups after it show that the role and name indexes still point to the
    // old entries.
    const DetailFields before = fields;
    ExpectInvalidArg([&] { fields.Add(GetParam().added); });
    EXPECT_EQ(fields, before);
    EXPECT_EQ(fields.GetBySpecial(DetailSpecialLastName).Id, "1");
    EXPECT_EQ(fields.GetByName("grade").Id, "2");
}

// Both additions use the unused id 3, so the refusal can only come from the name, "GRADE" against
// "Grade", or from the last name role that id 1 holds.
INSTANTIATE_TEST_SUITE_P(
    Duplicates, DetailFieldsRefusal,
    ::testing::Values(RefusedAddition{"NameDifferingOnlyInCase", Field("3", "GRADE")},
                      RefusedAddition{"TakenSpecialRole", Field("3", "Surname", DetailSpecialLastName)}),
    [](const auto& info) { return std::string(info.param.name); });

// Names must be unique, but ids need not be. Three definitions share the empty id here, and a
// lookup by it gives "A", the earliest.
TEST(DetailFields, RoleZeroAndEmptyIdsMayRepeatAndTheFirstIdWins)
{
    const DetailFields fields = List({Field("", "A"), Field("", "B"), Field("", "C", DetailSpecialSort)});
    EXPECT_EQ(Names(fields), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(fields.GetById("").Name, "A");
}

// Unlike Add, WithField leaves its own list alone and returns the result. A taken name or role
// does not throw but gives back a list equal to the old one.
TEST(DetailFields, WithFieldAddsOnlyWhenNameAndRoleAreFree)
{
    const DetailFields fields = List({Field("1", "Last", DetailSpecialLastName)});

    const DetailFields added = fields.WithField(Field("{prefix}", "name-prefix"));
    EXPECT_EQ(Names(added), (std::vector<std::string>{"Last", "name-prefix"}));
    EXPECT_EQ(Names(fields), (std::vector<std::string>{"Last"}));

    EXPECT_EQ(fields.WithField(Field("2", "LAST")), fields);
    EXPECT_EQ(fields.WithField(Field("2", "Surname", DetailSpecialLastName)), fields);
}

TEST(DetailFields, RemoveByIdTakesTheDefinitionOutOfEveryIndex)
{
    DetailFields fields = List({Field("1", "First", DetailSpecialFirstName), Field("2", "Grade"),
                                Field("3", "Last")});
    // Removal has to clear the id, name and role entries together. A leftover name or role entry
    // would make the later Add of "first" with the same role fail as a duplicate.
    fields.RemoveById("1");
    EXPECT_EQ(Names(fields), (std::vector<std::string>{"Grade", "Last"}));
    EXPECT_FALSE(fields.ContainsId("1"));
    EXPECT_FALSE(fields.ContainsName("First"));
    EXPECT_FALSE(fields.ContainsSpecial(DetailSpecialFirstName));
    fields.Add(Field("4", "first", DetailSpecialFirstName)); // name and role are free again
    // "Grade" and "Last" moved down to positions 0 and 1, so the added definition lands at 2.
    EXPECT_EQ(fields.GetAt(2).Id, "4");
}

TEST(DetailFields, MergeReplacesBySameIdOrSameNameAndAppends)
{
    DetailFields fields = List({Field("1", "First"), Field("2", "Grade"), Field("3", "Room")});
    const DetailFields other = List({Field("1", "Given name"), Field("9", "ROOM"), Field("5", "Teacher")});

    // Step by step: id 1 replaces "First", giving Grade, Room, Given name. "ROOM" has a new id but
    // matches "Room" by name, giving Grade, Given name, ROOM. "Teacher" matches nothing and is
    // appended. A replacement therefore moves to the end instead of keeping the old position.
    fields.Merge(other);

    EXPECT_EQ(Names(fields), (std::vector<std::string>{"Grade", "Given name", "ROOM", "Teacher"}));
    EXPECT_EQ(fields.GetById("1").Name, "Given name");
    EXPECT_FALSE(fields.ContainsId("3"));
    EXPECT_FALSE(fields.ContainsName("First"));
}

// A merge is not all or nothing. "Grade" is added first, "Surname" then throws because id 1 holds
// the last name role, and "Room" is not reached.
TEST(DetailFields, MergeStopsAtATakenRoleKeepingWhatWasMerged)
{
    DetailFields fields = List({Field("1", "Last", DetailSpecialLastName)});
    const DetailFields other = List({Field("2", "Grade"), Field("3", "Surname", DetailSpecialLastName),
                                     Field("4", "Room")});
    ExpectInvalidArg([&] { fields.Merge(other); });
    EXPECT_EQ(Names(fields), (std::vector<std::string>{"Last", "Grade"}));
}

// Source and target are the same object, so definitions are replaced in the very list being read.
// Both must survive, in their old order.
TEST(DetailFields, MergeIntoItselfKeepsEveryDefinition)
{
    DetailFields fields = List({Field("1", "First"), Field("2", "Grade")});
    fields.Merge(fields);
    EXPECT_EQ(Names(fields), (std::vector<std::string>{"First", "Grade"}));
}

// Removing a definition that shares its id with an earlier one must not cost the earlier one
// its id entry.
TEST(DetailFields, RemovingALaterDefinitionOfASharedIdKeepsTheFirstFindable)
{
    DetailFields fields = List({Field("", "A"), Field("", "B")});
    // "b" matches "B" by name, so "B" is removed although its empty id also belongs to "A". The id
    // entry refers to "A" and has to stay.
    fields.Merge(List({Field("8", "b")}));
    EXPECT_EQ(Names(fields), (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(fields.GetById("").Name, "A");
}

TEST(DetailFields, EqualityComparesEveryStoredMemberButTheValueText)
{
    const DetailFields fields = List({Field("1", "Grade")});
    DetailFieldDef changed = Field("1", "Grade");
    changed.ValueText = "default";
    // The value text is not part of the stored record, so two lists that differ only in it count
    // as equal.
    EXPECT_EQ(List({changed}), fields);

    // Builds the same one-field list with a single member altered and tells whether it compares
    // unequal, so each check below isolates one member.
    const auto differs = [&](auto change) {
        DetailFieldDef d = Field("1", "Grade");
        change(d);
        return !(List({d}) == fields);
    };
    EXPECT_TRUE(differs([](DetailFieldDef& d) { d.Scope = DetailScopeCommon; }));
    // Equality is stricter than lookup: "grade" finds "Grade" by name but is not equal to it.
    EXPECT_TRUE(differs([](DetailFieldDef& d) { d.Name = "grade"; }));
    EXPECT_TRUE(differs([](DetailFieldDef& d) { d.Type = DetailFieldDate; }));
    EXPECT_TRUE(differs([](DetailFieldDef& d) { d.FirstText = "x"; }));
    EXPECT_TRUE(differs([](DetailFieldDef& d) { d.SecondText = "x"; }));
    EXPECT_TRUE(differs([](DetailFieldDef& d) { d.Special = DetailSpecialSort; }));
    EXPECT_FALSE(List({Field("1", "Grade"), Field("2", "Room")}) == fields);
}

TEST(DetailFields, CopiesShareUntilOneChanges)
{
    const DetailFields original = List({Field("1", "First", DetailSpecialFirstName), Field("2", "Grade")});
    DetailFields copy = original;
    // Equal addresses show that copying did not duplicate the definitions. The changes that follow
    // must give the copy storage of its own, or the original would lose "First".
    EXPECT_EQ(&copy.GetAt(0), &original.GetAt(0));

    copy.RemoveById("1");
    copy.Add(Field("3", "Room", DetailSpecialFirstName));

    EXPECT_EQ(Names(original), (std::vector<std::string>{"First", "Grade"}));
    EXPECT_EQ(original.GetBySpecial(DetailSpecialFirstName).Name, "First");
    EXPECT_TRUE(original.ContainsId("1"));
    EXPECT_FALSE(original.ContainsName("Room"));
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"Grade", "Room"}));

    DetailFields cleared = original;
    cleared.Clear();
    EXPECT_EQ(cleared.GetCount(), 0);
    EXPECT_EQ(original.GetCount(), 2);
}

// The threads copy and change lists that start out sharing one storage, which exercises the
// sharing under concurrent copies and releases.
TEST(DetailFields, CopiesChangedOnOtherThreadsLeaveTheOriginalAlone)
{
    const DetailFields original = List({Field("1", "First"), Field("2", "Grade")});
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    // One counter per thread, so no two threads write the same element and no lock is needed. The
    // counts are compared after the joins.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&original, &mismatches, t] {
            for (int round = 0; round < kRounds; ++round) {
                DetailFields copy = original;
                const DetailFields another = copy;
                copy.Add(Field("9", "Thread"));
                copy.RemoveById("1");
                // Two definitions plus one added minus one removed is again two. The second copy
                // is untouched and must also hold two.
                if (copy.GetCount() != 2 || another.GetCount() != 2 || copy.ContainsName("First"))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
    EXPECT_EQ(Names(original), (std::vector<std::string>{"First", "Grade"}));
}

// Two schema bytes, more significant first, then a four-byte count of zero, less significant
// first.
TEST(DetailFieldsRecord, AnEmptyListIsSixBytes)
{
    ArchiveMemory archive;
    WriteDetailFields(archive, DetailFields());
    EXPECT_EQ(Contents(archive), (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));
}

// The definition starts at offset 6, after the schema and the count, and the low byte of the count
// is at offset 2. WithSecondDefinition patches that byte, so a change of layout has to be followed
// there.
const Bytes kOneDefinition = {
    0x00, 0x01,             // schema
    0x01, 0x00, 0x00, 0x00, // count
    0x00, 0x01,             // definition schema
    0x00, 0x01, 0x02, '1', '2', // id record
    0x05, 'F', 'i', 'r', 's', 't',
    0x00, 0x00, 0x00, 0x00, // type
    0x00,                   // first text
    0x00,                   // second text
    0x02, 0x00, 0x00, 0x00, // special
};

// Scope and value text are set to unusual values on purpose. Neither appears in the bytes, and
// reading gives the job scope and an empty value text.
TEST(DetailFieldsRecord, OneDefinitionIsWrittenInFieldOrderAndReadBackWithScopeTwo)
{
    DetailFieldDef definition = Field("12", "First", DetailSpecialFirstName);
    definition.Scope = DetailScopeCommon;
    definition.ValueText = "not stored";
    ArchiveMemory archive;
    WriteDetailFields(archive, List({definition}));
    EXPECT_EQ(Contents(archive), kOneDefinition);

    Blob blob(kOneDefinition);
    // The list is not empty before reading, which shows that a record replaces the content and
    // does not add to it.
    DetailFields read = List({Field("5", "Replaced")});
    ReadDetailFields(blob.archive, read);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0).Scope, DetailScopeJob);
    EXPECT_TRUE(read.GetAt(0).ValueText.isEmpty());
    EXPECT_EQ(read.GetBySpecial(DetailSpecialFirstName).Id, "12");
}

TEST(DetailFieldsRecord, ARoundTripKeepsTextsAndEqualsAListOfScopeTwo)
{
    DetailFieldDef graphic = Field("20", "Photo \u00e9\u4e2d", 0, DetailFieldGraphic);
    graphic.FirstText = "one";
    graphic.SecondText = "two";
    const DetailFields written = List({graphic, Field("3", "Last", DetailSpecialLastName)});
    ArchiveMemory archive;
    WriteDetailFields(archive, written);
    // Writing left the position at the end of the data, so it must go back to the start before
    // reading.
    archive.Seek(0, Archive::Begin);
    DetailFields read;
    ReadDetailFields(archive, read);
    EXPECT_EQ(read, written);
}

struct BadRecord {
    const char* name;
    Bytes bytes;
    bool badSchema; // else a short read
    // How many definitions the list holds after the exception. The test starts with one, so a 1
    // may be that old one or one read from the record.
    int definitionsKept;
};

class DetailFieldsBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(DetailFieldsBadRecord, IsRefusedKeepingWhatWasRead)
{
    Blob blob(GetParam().bytes);
    DetailFields read = List({Field("5", "Replaced")});
    if (GetParam().badSchema)
        EXPECT_THROW(ReadDetailFields(blob.archive, read), Archive::BadSchema);
    else
        EXPECT_THROW(ReadDetailFields(blob.archive, read), Archive::EndOfFile);
    EXPECT_EQ(read.GetCount(), GetParam().definitionsKept);
}

// Raises the count to two but appends just the two schema bytes of the second definition. With
// 0x02 the schema is refused; with 0x01 it is accepted and the data ends before the id.
Bytes WithSecondDefinition(std::uint8_t schemaHighByte)
{
    Bytes bytes = kOneDefinition;
    bytes[2] = 2;
    bytes.insert(bytes.end(), {0x00, schemaHighByte});
    return bytes;
}

// The kept counts show the order of work. A bad list schema is found before the old content is
// dropped, so "Replaced" stays. A cut count comes after the clearing, so nothing is left. In the
// last two cases the first definition has been read and remains.
INSTANTIATE_TEST_SUITE_P(
    Records, DetailFieldsBadRecord,
    ::testing::Values(BadRecord{"SchemaTwo", {0x00, 0x02, 0x00, 0x00, 0x00, 0x00}, true, 1},
                      BadRecord{"ShortCount", {0x00, 0x01, 0x01, 0x00}, false, 0},
                      BadRecord{"SecondDefinitionOfSchemaTwo", WithSecondDefinition(0x02), true, 1},
                      BadRecord{"SecondDefinitionCut", WithSecondDefinition(0x01), false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetailFieldsRecord, ADuplicateNameInTheStreamIsRefused)
{
    ArchiveMemory archive;
    WriteDetailFields(archive, List({Field("1", "Grade")}));
    Bytes bytes = Contents(archive);
    // The low byte of the count, now announcing two definitions.
    bytes[2] = 2;
    bytes.insert(bytes.end(), bytes.begin() + 6, bytes.end()); // the definition again
    Blob blob(bytes);
    DetailFields read;
    // As a damaged record, which a job file's reader reports as an invalid file.
    EXPECT_THROW(ReadDetailFields(blob.archive, read), Archive::Exception);
    EXPECT_EQ(read.GetCount(), 1);
}

TEST(FieldDefOrDefault, CopiesTheDefinitionOrGivesAPlainJobTextField)
{
    const DetailFields fields = List({Field("1", "Birthdate", DetailSpecialBirthdate, DetailFieldDate)});
    EXPECT_EQ(GetFieldDefOrDefault(fields, QStringLiteral("1")).Type, DetailFieldDate);

    // An unknown id does not throw here as GetById does, but yields a blank definition that
    // callers can use directly.
    const DetailFieldDef missing = GetFieldDefOrDefault(fields, QStringLiteral("2"));
    EXPECT_EQ(missing.Scope, DetailScopeJob);
    EXPECT_TRUE(missing.Id.isEmpty());
    EXPECT_TRUE(missing.Name.isEmpty());
    EXPECT_EQ(missing.Type, DetailFieldText);
    EXPECT_EQ(missing.Special, DetailSpecialNone);
}

} // namespace
