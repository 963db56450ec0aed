/*
 * Checks a list that keeps one record for each picture id: its stored bytes, its answers to
 * unknown ids and its changed flag. KeyOf makes an id from the digest of a graphic, and Stored
 * writes a list to memory so that tests can compare raw bytes. A bad id or position shows as an
 * HRESULT, a bad stream as an Archive exception.
 */
#include "foundation/graphics/graphicslist.h"

#include "archivebytes.h"
#include "failureof.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/base64.h"
#include "foundation/graphics/graphic.h"
#include "foundation/errors/myexception.h"
#include "testpictures.h"

#include <gtest/gtest.h>

namespace {

using testbytes::Bytes;

Bytes Stored(const CGraphicsList& list)
{
    ArchiveMemory archive;
    list.Write(archive);
    return testbytes::Contents(archive);
}

CObjectID KeyOf(CGraphic graphic)
{
    return CObjectID(QString::fromStdString(EncodeDigest(graphic.GetId())));
}

TEST(GraphicsList, RoundTripsTheGraphicsOfEveryKind)
{
    const auto bitmap = testpictures::Solid(qRgb(200, 100, 0));
    const auto mask = testpictures::Solid(qRgb(255, 255, 255));
    const auto drawing = testpictures::Drawing(QByteArray("\xd7\xcd\xc6\x9a stored metafile", 20));
    const std::vector<std::pair<CGraphic, GraphicRecord>> graphics = {
        {CGraphic(bitmap.Get(), GraphicId{}), {"plain", "", 0}},
        {CGraphic(bitmap.Get(), 0x00FFFFFF, GraphicId{}), {"white is clear", "C:\\Pictures\\logo.bmp", 0}},
        {CGraphic(bitmap.Get(), mask.Get(), GraphicId{}), {"masked", "logo.png", 0}},
        {CGraphic(drawing.Get(), GraphicId{}), {"drawing", "", 0}},
    };

    CGraphicsList list;
    for (const auto& [graphic, record] : graphics)
        list.Set(KeyOf(graphic), record);
    ASSERT_EQ(list.GetCount(), 4);
    const Bytes stored = Stored(list);

    testbytes::Blob blob(stored);
    CGraphicsList read;
    read.Read(blob.archive);
    EXPECT_TRUE(read.IsChanged());
    for (const auto& [graphic, record] : graphics)
        EXPECT_EQ(read.Get(KeyOf(graphic)), record);
    // Writing the list that was read must give the same bytes, so neither the order of the entries
    // nor a field may shift on the way.
    EXPECT_EQ(Stored(read), stored);
}

TEST(GraphicsList, WritesTheSharedRecordForm)
{
    CGraphicsList list;
    list.Set("k", GraphicRecord{"n", "s", 3});
    // The pair 0x00, 0x01 comes before the list, the key and the record alike. The count of 1
    // takes four bytes, low byte first, each string has its length in front, and the 3 is followed
    // by seven zero bytes.
    EXPECT_EQ(Stored(list), (Bytes{0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 1, 'k', 0x00, 0x01, 1, 'n', 1, 's', 3, 0, 0, 0,
                                   0, 0, 0, 0}));
}

TEST(GraphicsList, AnswersUnknownIdsAndTheEndWithErrors)
{
    CGraphicsList list;
    EXPECT_EQ(testfailure::FailureOf([&] { list.Get("x"); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { list.Remove("x"); }), E_INVALIDARG);
    EXPECT_FALSE(list.IsChanged());
    list.Set("a", GraphicRecord{});
    CObjectID id;
    GraphicRecord record;
    const auto last = list.Begin();
    last.GetRecord(id, record);
    EXPECT_EQ(id, "a");
    // Stepping past the only entry succeeds; it is reading a record at the end position that
    // fails.
    EXPECT_EQ(testfailure::FailureOf([&] { list.Next(last).GetRecord(id, record); }), E_HANDLE);
}

TEST(GraphicsList, LeavesTheChangedFlagToAnEmptyListAndRefusesOtherVersions)
{
    CGraphicsList list;
    list.Set("a", GraphicRecord{});
    list.SetChanged(false);
    // A count of 0 drops the entry held before but leaves the flag as it was, whereas the list
    // with entries in the round trip comes back changed.
    testbytes::Blob empty(Bytes{0x00, 0x01, 0, 0, 0, 0});
    list.Read(empty.archive);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsChanged());

    testbytes::Blob second(Bytes{0x00, 0x02, 0, 0, 0, 0});
    EXPECT_THROW(list.Read(second.archive), Archive::BadSchema);
    // List and key are well formed here; the refusal comes from the 0x02 in front of the record.
    testbytes::Blob badEntry(Bytes{0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 1, 'k', 0x00, 0x02});
    EXPECT_THROW(list.Read(badEntry.archive), Archive::BadSchema);
    // Two empty strings and then only two bytes of the number, so the data runs out inside the
    // record.
    testbytes::Blob cut(Bytes{0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 1, 'k', 0x00, 0x01, 0, 0, 3, 0});
    EXPECT_THROW(list.Read(cut.archive), Archive::EndOfFile);
}

} // namespace
