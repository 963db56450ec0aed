/*
 * Checks the stored form of a LUT list, how much of a damaged one is still read, and how an entry
 * turns its table bytes into an engine object. The format tests write a list into a memory
 * archive, alter the bytes where needed and read them back; the profile tests save and load
 * through a temporary settings folder. Warming() supplies the good table they share, and the bad
 * tables are made from it by changing its class id or cutting it short. The last tests cover what
 * concerns more than one list or thread: releasing all live lists, and looking up during a
 * replacement.
 */
#include "document/images/lutlist.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"
#include "foundation/graphics/bmptoimage.h"
#include "foundation/testpictures.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using testbytes::Bytes;
using testbytes::Contents;

// Without a table the entry is stored with size 0. A new entry is an input entry until SetOutput
// is called.
LutEntry Entry(const char* id, const char* name, const QByteArray& table = QByteArray())
{
    LutEntry entry;
    entry.id = CObjectID(QString::fromLatin1(id));
    entry.name = QString::fromLatin1(name);
    entry.table = table;
    return entry;
}

// Red halved, green inverted.
QByteArray Warming()
{
    // Starts from the curves of a default object, so those not set below keep their default values
    // and leave their channel as it is.
    qyvImage::LutObject::Curves curves = qyvImage::LutObject().GetCurves();
    for (int n = 0; n < 256; ++n) {
        curves[1][n] = std::uint8_t(n / 2);
        curves[2][n] = std::uint8_t(255 - n);
    }
    return qyvImage::LutObject(curves).Save();
}

// A table of the right length whose class id is not the engine's LUT class.
QByteArray OtherClass()
{
    QByteArray table = Warming();
    // The class id stands at the start of the table, so one flipped bit there makes it another
    // class while the length stays right.
    table[0] = char(table[0] ^ 0x01);
    return table;
}

// Also runs while the parameters of the damage cases are being built, before any test's SetUp, so
// it must not depend on a fixture.
Bytes Stored(const std::vector<LutEntry>& entries)
{
    LutList list;
    list.Replace(entries);
    ArchiveMemory archive;
    WriteLutList(archive, list);
    return Contents(archive);
}

class LutLists : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no profile value is read or
    // written without a valid temporary folder.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    TemporarySettingsFolder m_folder;
};

TEST(LutList, TheStoredListIsTheSchemaTheCountAndTheEntries)
{
    const Bytes stored = Stored({Entry("a", "B")});
    // 00 01, count 1; the entry: id record 00 01 + "a", name "B", '*', size 0.
    ArchiveMemory expected;
    // The low byte is written first, so 0x0100 becomes the bytes 00 01.
    expected.Write16(std::uint16_t(0x0100));
    expected.Write32(std::uint32_t(1));
    WriteLutEntry(expected, Entry("a", "B"));
    EXPECT_EQ(stored, Contents(expected));
    // The entry above is written by the same function the list uses, so this compares the header
    // with literal bytes: schema in bytes 0 and 1, count in 2 to 5, then the start of the entry's
    // id record.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 8), (Bytes{0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01}));
}

TEST(LutList, ReadingGivesTheEntriesInOrderAsInputEntriesAndFindTakesTheFirstOfAnId)
{
    LutEntry output = Entry("x", "first", Warming());
    // Marked as output before storing, so that the check of the flags below shows the direction is
    // not kept by the stored form.
    output.SetOutput();
    testbytes::Blob blob(Stored({output, Entry("y", "none"), Entry("x", "second")}));
    LutList list;
    ReadLutList(blob.archive, list);
    ASSERT_EQ(list.GetCount(), 3u);
    for (std::uint32_t n = 0; n < list.GetCount(); ++n)
        EXPECT_FALSE(list.GetAt(n).output) << n;
    EXPECT_EQ(list.Find(CObjectID("x")).name, QStringLiteral("first"));
    EXPECT_EQ(list.Find(CObjectID("x")).table, Warming());
    // An entry stored with size 0 has no table and gives an empty one.
    const LutEntry none = list.Find(CObjectID("y"));
    EXPECT_FALSE(none.HasTable());
    VARIANT table;
    VariantInit(&table);
    none.GetTable(&table);
    EXPECT_EQ(table.vt, VT_EMPTY);
    // Ids compare exactly; what is not there is an empty entry, as is a place past the end.
    EXPECT_TRUE(list.Find(CObjectID("X")).id.isEmpty());
    EXPECT_TRUE(list.GetAt(3).id.isEmpty());
}

// The outcome has two independent parts: a read that throws may leave the old entry in place, as
// with another schema, or an already emptied list, as when the count is cut off.
struct DamageCase {
    const char* name;
    Bytes bytes;
    std::vector<const char*> ids; // what the list holds after reading; "old" when unchanged
    bool throws;
};

// The count follows the two schema bytes, low byte first: 1000 is 0x3E8 and becomes E8 03 00 00.
// Stored must hold at least these six bytes.
Bytes WithCount(Bytes stored, std::uint32_t count)
{
    for (int k = 0; k < 4; ++k)
        stored[2 + k] = std::uint8_t(count >> (8 * k));
    return stored;
}

// Drop must not exceed the size of stored, because the subtraction is unsigned.
Bytes Truncated(Bytes stored, std::size_t drop)
{
    stored.resize(stored.size() - drop);
    return stored;
}

Bytes BadMarkerLast()
{
    // Entry b has no table, so the data ends with its marker and a four-byte size of 0, which puts
    // the marker five bytes from the end.
    Bytes stored = Stored({Entry("a", "A"), Entry("b", "B")});
    // The second entry's marker is the last '*' before its size.
    stored[stored.size() - 5] = '#';
    return stored;
}

class DamagedLists : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLists, KeepWhatCanBeRead)
{
    const DamageCase& c = GetParam();
    LutList list;
    // The entry already in the list tells a list left untouched from one that was emptied before
    // the read failed.
    list.Add(Entry("old", "kept"));
    testbytes::Blob blob(c.bytes);
    if (c.throws)
        EXPECT_THROW(ReadLutList(blob.archive, list), Archive::Exception);
    else
        EXPECT_NO_THROW(ReadLutList(blob.archive, list));
    std::vector<QString> ids;
    for (const LutEntry& entry : list.GetEntries())
        ids.push_back(entry.id);
    std::vector<QString> expected;
    for (const char* id : c.ids)
        expected.push_back(QString::fromLatin1(id));
    EXPECT_EQ(ids, expected);
}

// Damage to the header throws: another schema before the list is touched, a missing count after it
// was emptied. Of the schema the high byte decides, so 7F 01 (0x017F) is read and 00 02 (0x0200)
// is refused. Damage further on costs entries but does not throw. Where the data runs out the list
// ends; an entry that is complete but has an unusable table is skipped and b after it is still
// read.
INSTANTIATE_TEST_SUITE_P(
    LutList, DamagedLists,
    ::testing::Values(
        DamageCase{"OtherSchemaLeavesTheList", {0x00, 0x02, 0, 0, 0, 0}, {"old"}, true},
        DamageCase{"AnySchemaOfTheFirstVersionIsRead", {0x7F, 0x01, 0, 0, 0, 0}, {}, false},
        DamageCase{"ACountBeyondTheDataEndsTheList", WithCount(Stored({Entry("a", "A"), Entry("b", "B")}), 1000), {"a", "b"}, false},
        DamageCase{"ASizeBeyondTheDataEndsTheList", Truncated(Stored({Entry("a", "A"), Entry("b", "B", Warming())}), 1), {"a"}, false},
        DamageCase{"AnEntryWithAnotherMarkerIsLeftOut", BadMarkerLast(), {"a"}, false},
        DamageCase{"NoCountEmptiesTheList", {0x00, 0x01, 0}, {}, true},
        DamageCase{"AnEntryOfAnotherClassIsLeftOut", Stored({Entry("a", "A", OtherClass()), Entry("b", "B", Warming())}), {"b"}, false},
        DamageCase{"AnEntryWithAShortTableIsLeftOut", Stored({Entry("a", "A", Warming().left(100)), Entry("b", "B")}), {"b"}, false}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(LutLists, CurvesSavedUnderEachOwnersValueApplyAlike)
{
    const QImage picture = [] {
        QImage made(3, 2, QImage::Format_RGB32);
        made.fill(qRgb(200, 40, 90));
        return made;
    }();
    for (const char* value : {"ImportFromDisk", "ImportFromHot", "Print"}) {
        {
            // The saving list is gone at the end of this block, so what is loaded next must come
            // from the profile.
            LutList saved;
            saved.Add(Entry("w", "Warm", Warming()));
            ASSERT_TRUE(saved.SaveToProfile(QString::fromLatin1(value)));
        }
        LutList loaded;
        ASSERT_TRUE(loaded.LoadFromProfile(QString::fromLatin1(value)));
        const LutEntry entry = loaded.Find(CObjectID("w"));
        ASSERT_TRUE(entry.GetTableObject()) << value;
        EXPECT_EQ(entry.GetTableObject()->GetMode(), qyvImage::LutObject::kInputMode);
        const ComPtr<qyvImage::IImage> image = testpictures::FromPicture(picture);
        ASSERT_EQ(entry.ApplyTo(image.Get()), S_OK);
        // The pixel (200, 40, 90) becomes 200 / 2 = 100 in red and 255 - 40 = 215 in green, while
        // blue stays 90.
        EXPECT_EQ(BitmapToQImage(image).pixel(1, 1), qRgb(100, 215, 90)) << value;
    }
}

TEST_F(LutLists, AMissingOrDamagedValueLeavesWhatCanBeHad)
{
    LutList list;
    list.Add(Entry("a", "A"));
    // Nothing is stored under this value yet: loading still reports success and the list keeps the
    // entry it had.
    EXPECT_TRUE(list.LoadFromProfile(QStringLiteral("Print")));
    EXPECT_EQ(list.GetCount(), 1u);

    // One byte less cuts into the size at the end of the only entry, so the header is read but no
    // entry is complete. Unlike a missing value, this one replaces the old content, here with
    // nothing.
    const Bytes stored = Truncated(Stored({Entry("a", "A")}), 1);
    ASSERT_TRUE(WriteProfileBinary(QStringLiteral("LUTs"), QStringLiteral("Print"),
                                   QByteArray(reinterpret_cast<const char*>(stored.data()), int(stored.size()))));
    EXPECT_TRUE(list.LoadFromProfile(QStringLiteral("Print")));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(LutEntry, AnOutputEntryMakesItsObjectInOutputMode)
{
    LutEntry entry = Entry("w", "Warm", Warming());
    EXPECT_EQ(entry.GetTableObject()->GetMode(), qyvImage::LutObject::kInputMode);
    // The mode is taken from the entry whenever an object is asked for, so a change of direction
    // shows in the next object.
    entry.SetOutput();
    EXPECT_EQ(entry.GetTableObject()->GetMode(), qyvImage::LutObject::kOutputMode);
    entry.SetInput();
    EXPECT_EQ(entry.GetTableObject()->GetMode(), qyvImage::LutObject::kInputMode);
    // Another class keeps its bytes but gives no object.
    entry.table = QByteArray(40, 'x');
    EXPECT_FALSE(entry.GetTableObject());
    EXPECT_TRUE(entry.HasTable());
}

TEST(LutList, ReleasingEmptiesEveryLiveList)
{
    LutList first;
    LutList second;
    first.Add(Entry("a", "A", Warming()));
    second.Add(Entry("b", "B"));
    ReleaseLutLists();
    EXPECT_EQ(first.GetCount(), 0u);
    EXPECT_EQ(second.GetCount(), 0u);
}

// An import worker looks entries up while the dialog puts new lists in place.
TEST(LutList, LookUpsStayWholeWhileTheListIsReplaced)
{
    LutList list;
    list.Add(Entry("w", "Warm", Warming()));
    std::atomic<bool> stop = false;
    std::atomic<int> torn = 0;
    std::thread worker([&] {
        while (!stop) {
            // Works on its own copy of the entry, which a later Replace must not change. An empty
            // id is not counted; an entry found under w with any table but its own is.
            const LutEntry entry = list.Find(CObjectID("w"));
            if (!entry.id.isEmpty() && entry.table != Warming())
                ++torn;
        }
    });
    // The new list puts an entry without a table in front and w second, so a lookup that mixed the
    // old and the new list could pair w with the wrong table.
    for (int n = 0; n < 2000; ++n)
        list.Replace({Entry("v", "Other"), Entry("w", "Warm", Warming())});
    stop = true;
    // Joining comes before the count is read and before the list goes out of scope, as the worker
    // uses both.
    worker.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
