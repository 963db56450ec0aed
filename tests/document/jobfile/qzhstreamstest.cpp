// The job-wide streams of a job file, record by record.
#include "document/jobfile/qzhstreams.h"

#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

// Any stream writer called as (archive, record) can be passed in, so the tests compare what it
// leaves in a fresh memory archive.
template <class Record, class Writer>
Bytes Written(const Record& record, Writer write)
{
    ArchiveMemory archive;
    write(archive, record);
    return Contents(archive);
}

// A header whose fields hold different, uneven values, so that a field written in the wrong place
// or byte order shows in the bytes.
QzhHeader SomeHeader()
{
    QzhHeader header;
    for (std::size_t i = 0; i < header.FileId.size(); ++i)
        header.FileId[i] = static_cast<std::uint8_t>(0xA0 + i);
    header.CheckWord = 0x1234;
    header.FileKey = QStringLiteral("ABCD2345");
    header.OpenCount = 7;
    return header;
}

TEST(HeaderStream, IsTheMagicTheSchemaTheIdTheCheckWordTheKeyAndTheCount)
{
    // The last two bytes are the schema word 0x0100, low byte first. The tests of the other
    // streams patch or check the same high byte as the version.
    Bytes expected = {0x40, 0x71, 0x7A, 0x68, 0x40, 0x00, 0x00, 0x01};
    for (std::uint8_t i = 0; i < 16; ++i)
        expected.push_back(static_cast<std::uint8_t>(0xA0 + i));
    // The check word 0x1234 goes low byte first as 34 12, the key has one length byte (8) before
    // its characters, and the count 7 takes four bytes.
    expected.insert(expected.end(), {0x34, 0x12, 8, 'A', 'B', 'C', 'D', '2', '3', '4', '5', 7, 0, 0, 0});
    EXPECT_EQ(Written(SomeHeader(), WriteHeaderStream), expected);

    Blob blob(expected);
    QzhHeader read;
    ReadHeaderStream(blob.archive, read);
    EXPECT_EQ(read.FileId, SomeHeader().FileId);
    EXPECT_EQ(read.CheckWord, 0x1234);
    EXPECT_EQ(read.FileKey, QStringLiteral("ABCD2345"));
    EXPECT_EQ(read.OpenCount, 7u);
}

// Attributes with the given texts and with other fields set to telling values: four different
// bytes in the import size show its byte order, and the negative draft size shows that the sign
// survives.
JobAttributes AttributesWith(const char* workspace, const char* text1, const char* text2, const char* text3)
{
    JobAttributes attributes;
    attributes.WorkspaceCode = QString::fromLatin1(workspace);
    attributes.AttributeText1 = QString::fromLatin1(text1);
    attributes.AttributeText2 = QString::fromLatin1(text2);
    attributes.AttributeText3 = QString::fromLatin1(text3);
    attributes.IndexedImages = true;
    attributes.ImportSize = 0x01020304;
    attributes.DraftSize = -5;
    return attributes;
}

// Attributes to write, with the version expected in byte 1 of the record.
struct VersionCase {
    const char* name;
    JobAttributes attributes;
    std::uint8_t version;
};

class AttributesVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AttributesVersion, IsTheLowestThatHoldsTheTextsAndReadsBack)
{
    const VersionCase& c = GetParam();
    const Bytes bytes = Written(c.attributes, WriteAttributesStream);
    // Byte 1 is the high byte of the schema word; the low byte carries flags and is no part of the
    // version.
    EXPECT_EQ(bytes.at(1), c.version);

    Blob blob(bytes);
    // The target starts with old texts because a low version does not hold them all. The reader
    // must then empty the ones the record lacks: after a version 1 record all four have to be
    // empty, not "old".
    JobAttributes read = AttributesWith("old", "old", "old", "old");
    ReadAttributesStream(blob.archive, read);
    EXPECT_EQ(read.WorkspaceCode, c.attributes.WorkspaceCode);
    EXPECT_EQ(read.AttributeText1, c.attributes.AttributeText1);
    EXPECT_EQ(read.AttributeText2, c.attributes.AttributeText2);
    EXPECT_EQ(read.AttributeText3, c.attributes.AttributeText3);
    EXPECT_TRUE(read.IndexedImages);
    EXPECT_EQ(read.ImportSize, 0x01020304u);
    EXPECT_EQ(read.DraftSize, -5);
    // The reader must stop exactly at the end of the record; stopping short would mean that a
    // written field was not read.
    EXPECT_EQ(blob.archive.Seek(0, Archive::Current), blob.bytes.size());
}

// The highest text in use decides: none gives 1, the workspace code or text 1 gives 2, text 2 or
// text 3 gives 3. "WS" together with "t2" is therefore 3, although the code alone needs only 2.
INSTANTIATE_TEST_SUITE_P(, AttributesVersion,
                         ::testing::Values(VersionCase{"NoTexts", AttributesWith("", "", "", ""), 1},
                                           VersionCase{"WorkspaceCodeOnly", AttributesWith("WS", "", "", ""), 2},
                                           VersionCase{"Text1Only", AttributesWith("", "t1", "", ""), 2},
                                           VersionCase{"Text2", AttributesWith("WS", "", "t2", ""), 3},
                                           VersionCase{"TemplateFolder", AttributesWith("", "", "", "D:/T"), 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Primary image first is bit 1 and monitor mismatched is bit 2, so both together give 3.
TEST(AttributesStream, TheTwoFlagsTravelInTheSchemaWordsLowByte)
{
    for (const auto& [primary, monitor, low] : {std::tuple{true, false, 1}, std::tuple{false, true, 2},
                                                 std::tuple{true, true, 3}, std::tuple{false, false, 0}}) {
        JobAttributes attributes;
        attributes.PrimaryImageFirst = primary;
        attributes.MonitorMismatched = monitor;
        const Bytes bytes = Written(attributes, WriteAttributesStream);
        EXPECT_EQ(bytes.at(0), low);
        Blob blob(bytes);
        JobAttributes read;
        // Starting from the opposite flags proves that the reader clears a flag as well as setting
        // it.
        read.PrimaryImageFirst = !primary;
        read.MonitorMismatched = !monitor;
        ReadAttributesStream(blob.archive, read);
        EXPECT_EQ(read.PrimaryImageFirst, primary);
        EXPECT_EQ(read.MonitorMismatched, monitor);
    }
}

TEST(AttributesStream, AVersion4RecordIsRefused)
{
    Bytes bytes = Written(JobAttributes(), WriteAttributesStream);
    // Only the version is changed, so the refusal can come from nothing else in the record.
    bytes[1] = 4;
    Blob blob(bytes);
    JobAttributes read;
    EXPECT_THROW(ReadAttributesStream(blob.archive, read), Archive::BadSchema);
}

TEST(ImageViewsStream, NamesThatDifferOnlyInCaseAreOneViewWithTheLastId)
{
    // The stream is put together by hand because the map itself cannot hold two names that differ
    // only in case, so the writer could not produce it.
    ArchiveMemory archive;
    archive.WriteWord(0x0100);
    archive.Write32(std::uint32_t{3});
    for (const char* name : {"Head", "Body", "HEAD"}) {
        archive.WriteString(QString::fromLatin1(name));
        CObjectID::Write(archive, CObjectID(QStringLiteral("id-") + QString::fromLatin1(name)));
    }
    Blob blob(Contents(archive));
    ImageViewMap views;
    ReadImageViewsStream(blob.archive, views);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views.begin()->first, QStringLiteral("Body"));
    const auto head = views.find(QStringLiteral("head"));
    ASSERT_NE(head, views.end());
    // The first spelling stays as the key while the later entry replaces the id: "Head" now holds
    // "id-HEAD".
    EXPECT_EQ(head->first, QStringLiteral("Head"));
    EXPECT_EQ(head->second, CObjectID(QStringLiteral("id-HEAD")));
}

TEST(ImageViewsStream, EntriesAreWrittenInNameOrderWithoutCase)
{
    // The entries are given out of order; the map's own comparison sorts them, and the writer
    // follows the map.
    const ImageViewMap views = {{QStringLiteral("b"), CObjectID(QStringLiteral("2"))},
                                {QStringLiteral("A"), CObjectID(QStringLiteral("1"))}};
    Blob blob(Written(views, WriteImageViewsStream));
    // The name follows two bytes of schema word and four bytes of count.
    EXPECT_EQ(blob.bytes.at(6), 1); // the first name's length
    EXPECT_EQ(blob.bytes.at(7), 'A');
    // Reading adds to the map and does not clear it: "kept" and the two read names make three. A
    // caller that wants only the stream's views must pass an empty map.
    ImageViewMap read = {{QStringLiteral("kept"), CObjectID()}};
    ReadImageViewsStream(blob.archive, read);
    EXPECT_EQ(read.size(), 3u);
}

TEST(HeightSettingsStream, IsTwoCodesWithTheirHeights)
{
    const HeightSettings settings{u'S', QStringLiteral("120"), u'T', QStringLiteral("180")};
    const Bytes bytes = Written(settings, WriteHeightSettingsStream);
    // After the schema word, each code is a two-byte character, low byte first, followed by its
    // height as a length byte and text.
    EXPECT_EQ(bytes, (Bytes{0x00, 0x01, 'S', 0, 3, '1', '2', '0', 'T', 0, 3, '1', '8', '0'}));
    Blob blob(bytes);
    HeightSettings read;
    ReadHeightSettingsStream(blob.archive, read);
    EXPECT_EQ(read.Code1, u'S');
    EXPECT_EQ(read.Height1, QStringLiteral("120"));
    EXPECT_EQ(read.Code2, u'T');
    EXPECT_EQ(read.Height2, QStringLiteral("180"));
}

// A set with two equal presets. The trim and the head guide are left at their defaults unless
// asked for, since those are what raise the version.
AspectRatioSet SetWith(bool trim, bool headGuide)
{
    AspectRatioSet set;
    AspectRatio guide;
    guide.OwnerId = CObjectID(QStringLiteral("owner"));
    guide.Description = QStringLiteral("4:5");
    guide.X = 4;
    guide.Y = 5;
    guide.Color = 0x0000FF;
    guide.On = false;
    set.Presets = {guide, guide};
    if (trim) {
        set.TrimOn = true;
        set.TrimX = 5;
        set.TrimY = 7;
    }
    if (headGuide)
        set.HeadGuideTop = 0.1f;
    return set;
}

// A set to write, with the version expected in byte 1.
struct AspectCase {
    const char* name;
    AspectRatioSet set;
    std::uint8_t version;
};

class AspectRatiosVersion : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectRatiosVersion, FollowsTheFieldsThatDifferFromTheirDefaultsAndReadsBack)
{
    const Bytes bytes = Written(GetParam().set, WriteAspectRatios);
    EXPECT_EQ(bytes.at(1), GetParam().version);
    Blob blob(bytes);
    // The target starts with trim and head guide both set, so a version 1 or 2 record passes only
    // if the reader puts the fields it does not hold back to their defaults.
    AspectRatioSet read = SetWith(true, true);
    ReadAspectRatios(blob.archive, read);
    EXPECT_EQ(read, GetParam().set);
    EXPECT_EQ(blob.archive.Seek(0, Archive::Current), blob.bytes.size());
}

// A head guide needs version 3 with or without a trim, and version 3 holds the trim too, as "Both"
// shows by reading back equal.
INSTANTIATE_TEST_SUITE_P(, AspectRatiosVersion,
                         ::testing::Values(AspectCase{"Empty", AspectRatioSet(), 1},
                                           AspectCase{"PresetsOnly", SetWith(false, false), 1},
                                           AspectCase{"Trim", SetWith(true, false), 2},
                                           AspectCase{"HeadGuide", SetWith(false, true), 3},
                                           AspectCase{"Both", SetWith(true, true), 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AspectRatiosStream, ReadPresetsAreTheJobsOwn)
{
    AspectRatioSet set = SetWith(false, false);
    // The level 1 does not survive the trip through the job's stream: the preset comes back with
    // level 0, whatever level it had in the set that was written.
    set.Presets[0].Level = 1;
    Blob blob(Written(set, WriteAspectRatiosStream));
    AspectRatioSet read;
    ReadAspectRatiosStream(blob.archive, read);
    EXPECT_EQ(read.Presets.at(0).Level, 0);
}

} // namespace
