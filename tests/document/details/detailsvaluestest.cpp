/*
 * Checks DetailValues, a map from object ids to variants whose copies share storage until one of
 * them changes, together with its archive record. Helpers build a map from id and value pairs and
 * flatten it to texts, so that a test compares a whole map, order included, in one line. Record
 * tests compare written bytes or read prepared ones, among them records that break off or carry
 * another schema. BugReportRecorder catches the internal reports, which the size mismatch tests
 * expect and a matching write must not cause.
 */
#include "document/details/detailsvalues.h"

#include "document/details/bugreportrecorder.h"
#include "document/details/detailsvalues_p.h"
#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

oleauto::Variant Int(std::int32_t value)
{
    return oleauto::Variant(value);
}

oleauto::Variant Text(const char* value)
{
    return oleauto::Variant(QString::fromUtf8(value));
}

// The entries as "id=value" texts, in key order; empty values show as "id=".
std::vector<std::string> Entries(const DetailValues& values)
{
    std::vector<std::string> entries;
    for (const auto& [id, value] : values) {
        std::string entry = id.toStdString() + "=";
        if (value.vt() == VT_I4)
            entry += std::to_string(value.get().lVal);
        else if (value.vt() == VT_BSTR)
            entry += QString::fromUtf16(reinterpret_cast<const char16_t*>(value.get().bstrVal)).toStdString();
        else if (value.vt() != VT_EMPTY)
            entry += "vt" + std::to_string(value.vt());
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Entries are set in the given order through SetValue, so its rules for repeated ids and empty
// values hold here too.
DetailValues Values(const std::vector<std::pair<const char*, oleauto::Variant>>& entries)
{
    DetailValues values;
    for (const auto& [id, value] : entries)
        values.SetValue(QString::fromUtf8(id), value);
    return values;
}

using Strings = std::vector<std::string>;

TEST(DetailValues, IdsAreKeptInObjectIdOrderAndLeadingZerosNameTheSameKey)
{
    // Ids made of digits sort by number, so 9 comes before 10, and the letter b follows them.
    // Setting 007 replaces the value of 7 instead of adding a key.
    DetailValues values = Values({{"10", Int(1)}, {"9", Int(2)}, {"b", Int(3)}, {"7", Int(4)}});
    values.SetValue("007", Int(5));
    EXPECT_EQ(Entries(values), (Strings{"7=5", "9=2", "10=1", "b=3"}));
    EXPECT_TRUE(values.Contains("0007"));
    EXPECT_EQ(values.GetValue("07").get().lVal, 5);
}

TEST(DetailValues, AnEmptyValueIsKeptForANewIdAndErasesAnExistingOne)
{
    DetailValues values;
    values.SetValue("5", oleauto::Variant());
    EXPECT_TRUE(values.Contains("5"));
    EXPECT_FALSE(values.IsEmpty());

    values.SetValue("6", Int(1));
    values.SetValue("6", oleauto::Variant());
    values.SetValue("5", Text("now set"));
    EXPECT_EQ(Entries(values), (Strings{"5=now set"}));

    values.RemoveValue("5");
    // Removing an id that is not there is allowed and does nothing.
    values.RemoveValue("404");
    EXPECT_TRUE(values.IsEmpty());
}

TEST(DetailValues, GetValueOfAMissingIdIsTheSharedEmptyValueAndAddsNothing)
{
    const DetailValues values = Values({{"1", Int(1)}});
    const oleauto::Variant& missing = values.GetValue("2");
    EXPECT_EQ(missing.vt(), VT_EMPTY);
    // The same address comes from a different, temporary map, so the empty value belongs to no
    // single map.
    EXPECT_EQ(&missing, &DetailValues().GetValue("3"));
    EXPECT_EQ(Entries(values), (Strings{"1=1"}));
}

TEST(DetailValues, SetValuesAppliesEveryEntryOfTheOtherMap)
{
    DetailValues values = Values({{"1", Int(1)}, {"2", Int(2)}});
    // An empty value erases here as in SetValue: 2 goes, 3 is added, and 01 names the key 1, which
    // becomes 10.
    values.SetValues(Values({{"2", oleauto::Variant()}, {"3", Int(3)}, {"01", Int(10)}}));
    EXPECT_EQ(Entries(values), (Strings{"1=10", "3=3"}));
    // Source and target are one object here, and the map has to come out unchanged.
    values.SetValues(values);
    EXPECT_EQ(Entries(values), (Strings{"1=10", "3=3"}));
}

TEST(DetailValues, CopiesShareUntilOneChanges)
{
    const DetailValues original = Values({{"1", Text("Ann")}, {"2", Int(7)}});
    DetailValues copy = original;
    // Equal addresses show that the copy holds the same stored value, not a second one.
    EXPECT_EQ(&copy.GetValue("1"), &original.GetValue("1"));

    // The changes from here on start from maps that share storage with original, which must keep
    // both of its entries.
    const DetailValues with = original.WithValue("1", Text("Bob"));
    copy.SetValue("2", oleauto::Variant());
    copy.SetValue("3", Int(3));
    DetailValues cleared = original;
    cleared.Clear();

    EXPECT_EQ(Entries(original), (Strings{"1=Ann", "2=7"}));
    EXPECT_EQ(Entries(with), (Strings{"1=Bob", "2=7"}));
    EXPECT_EQ(Entries(copy), (Strings{"1=Ann", "3=3"}));
    EXPECT_TRUE(cleared.IsEmpty());
}

TEST(DetailValues, CopiesChangedOnOtherThreadsLeaveTheOriginalAlone)
{
    const DetailValues original = Values({{"1", Text("Ann")}, {"2", Int(7)}});
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    // One counter for each thread, so no two threads write the same element and no lock is needed.
    // They are read only after the joins.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&original, &mismatches, t] {
            for (int round = 0; round < kRounds; ++round) {
                DetailValues copy = original;
                const DetailValues another = copy.WithValue("3", Int(t));
                copy.SetValue("1", Int(round));
                copy.RemoveValue("2");
                // From two entries, another gains the id 3 and has three, while copy loses 2 and
                // has one. Since another was made before the changes to copy, it must not see
                // them.
                if (copy.GetCount() != 1 || another.GetCount() != 3 || copy.GetValue("1").get().lVal != round)
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
    EXPECT_EQ(Entries(original), (Strings{"1=Ann", "2=7"}));
}

TEST(DetailValuesRecord, EntriesAreWrittenInKeyOrder)
{
    ArchiveMemory archive;
    WriteDetailValues(archive, Values({{"10", Int(5)}, {"9", Text("x")}, {"4", oleauto::Variant()}}));
    // The count is 3, as the empty value of 4 is an entry as well. Numeric order gives 4, 9, 10,
    // whatever the order of insertion.
    EXPECT_EQ(Contents(archive), (Bytes{0x00, 0x01, 0x03, 0x00, 0x00, 0x00,
                                        0x00, 0x01, 0x01, '4', 0x00, 0x00,
                                        0x00, 0x01, 0x01, '9', 0x08, 0x00, 0x02, 0x00, 0x00, 0x00, 'x', 0x00,
                                        0x00, 0x01, 0x02, '1', '0', 0x03, 0x00, 0x05, 0x00, 0x00, 0x00}));
}

TEST(DetailValuesRecord, ReadingReplacesTheMapAndARepeatedIdIsSetInTurn)
{
    // The ids come as 3, 5, 03 and 5. The third entry overwrites the first, and the last is empty
    // and erases 5, so four entries leave just 3=2. The 8 held before is gone.
    const Bytes record = {0x00, 0x01, 0x04, 0x00, 0x00, 0x00,
                          0x00, 0x01, 0x01, '3', 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,
                          0x00, 0x01, 0x01, '5', 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,
                          0x00, 0x01, 0x02, '0', '3', 0x03, 0x00, 0x02, 0x00, 0x00, 0x00,
                          0x00, 0x01, 0x01, '5', 0x00, 0x00};
    Blob blob(record);
    DetailValues values = Values({{"8", Int(8)}});
    ReadDetailValues(blob.archive, values);
    EXPECT_EQ(Entries(values), (Strings{"3=2"}));
}

struct BadRecord {
    const char* name;
    Bytes bytes;
    bool badSchema; // else a short read
    Strings kept;
};

class DetailValuesBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(DetailValuesBadRecord, IsRefusedKeepingWhatWasRead)
{
    Blob blob(GetParam().bytes);
    DetailValues values = Values({{"8", Int(8)}});
    if (GetParam().badSchema)
        EXPECT_THROW(ReadDetailValues(blob.archive, values), Archive::BadSchema);
    else
        EXPECT_THROW(ReadDetailValues(blob.archive, values), Archive::EndOfFile);
    EXPECT_EQ(Entries(values), GetParam().kept);
}

// The old entry 8 survives when the record's own schema is refused; once that is accepted the map
// is cleared, even if the count cannot be read. Entries read in full stay, while one whose id or
// value fails is not added.
INSTANTIATE_TEST_SUITE_P(
    Records, DetailValuesBadRecord,
    ::testing::Values(
        BadRecord{"SchemaTwo", {0x00, 0x02, 0x00, 0x00, 0x00, 0x00}, true, {"8=8"}},
        BadRecord{"ShortCount", {0x00, 0x01, 0x02}, false, {}},
        BadRecord{"SecondEntryCut", {0x00, 0x01, 0x02, 0x00, 0x00, 0x00,
                                     0x00, 0x01, 0x01, '3', 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,
                                     0x00, 0x01, 0x01}, false, {"3=1"}},
        BadRecord{"IdOfSchemaTwo", {0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, '3'}, true, {}},
        BadRecord{"UnknownVariantType", {0x00, 0x01, 0x01, 0x00, 0x00, 0x00,
                                         0x00, 0x01, 0x01, '3', 0x0D, 0x00}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetailValuesRecord, AWrittenMapReadsBackAsItWas)
{
    // The empty value has to survive the trip too, which works because its id is new to the map
    // being read.
    const DetailValues written =
        Values({{"2", Text("\u00c5sa")}, {"11", Int(-3)}, {"abc", oleauto::Variant(true)}, {"1", oleauto::Variant()}});
    ArchiveMemory archive;
    WriteDetailValues(archive, written);
    archive.Seek(0, Archive::Begin);
    DetailValues read;
    ReadDetailValues(archive, read);
    EXPECT_EQ(Entries(read), Entries(written));
    EXPECT_EQ(read.GetValue("abc").vt(), VT_BOOL);
}

struct SizeMismatch {
    const char* name;
    std::size_t claimedSize;
    const char* reported;
};

class DetailValuesSizeMismatch : public ::testing::TestWithParam<SizeMismatch> {};

// The record keeps the count of the entries it holds, so that a reader stays in step; the
// mismatch goes to the internal error report and the writer returns normally.
TEST_P(DetailValuesSizeMismatch, WritesTheTrueCountAndReportsIt)
{
    BugReportRecorder recorder;
    const DetailValues values = Values({{"1", Int(1)}, {"2", Int(2)}});
    ArchiveMemory archive;
    // Calls the inner writer, which takes the size as an argument; WriteDetailValues gets the map
    // alone and so cannot be given a wrong size.
    detailsvalues::WriteEntries(archive, GetParam().claimedSize, values.begin(), values.end());

    ArchiveMemory expected;
    WriteDetailValues(expected, values);
    EXPECT_EQ(Contents(archive), Contents(expected));
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_THAT(recorder.shown[0].details,
                ::testing::MatchesRegex(std::string("detailsvalues\\([0-9]+\\): ") + GetParam().reported));
}

// The map has two entries. With 1 claimed the report compares by >=, with 3 by !=, so the two
// directions can be told apart. The brackets are escaped because the text becomes part of a
// regular expression.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DetailValuesSizeMismatch,
    ::testing::Values(SizeMismatch{"MoreEntriesThanClaimed", 1, "count\\[2\\] >= size\\[1\\]"},
                      SizeMismatch{"FewerEntriesThanClaimed", 3, "count\\[2\\] != size\\[3\\]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetailValuesRecord, AMatchingSizeReportsNothing)
{
    BugReportRecorder recorder;
    ArchiveMemory archive;
    WriteDetailValues(archive, Values({{"1", Int(1)}}));
    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_FALSE(recorder.HasReportIn(recorder.HomeFolder()));
}

} // namespace
