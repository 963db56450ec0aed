/*
 * Checks how an image's colour settings travel into its record and back. Rotation and flips lie in
 * plain fields, the lookup table entry and the sharpening in two memory streams, and a flag on the
 * record tells whether any of it is to be read. The LutEntry tests go one level down, to the bytes
 * a single entry is written as.
 */
#include "document/images/imagecolorsettings.h"
#include "document/images/imagerecord.h"
#include "document/images/lutentry.h"
#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

namespace {

using testbytes::Contents;

// Most values differ from the defaults, so a field lost on the way shows. Only one of the two
// flips is set, which would reveal them being swapped.
ImageColorSettings Turned()
{
    ImageColorSettings settings;
    settings.rotation = 3;
    settings.flipHorizontal = true;
    settings.lut.id = CObjectID("lut-1");
    settings.lut.name = QStringLiteral("Warm tones");
    settings.lut.table = QByteArray(300, '\x5A');
    settings.sharpen.on = true;
    settings.sharpen.kernel = 5;
    settings.sharpen.strength = 70;
    return settings;
}

void ExpectSameSettings(const ImageColorSettings& actual, const ImageColorSettings& expected)
{
    EXPECT_EQ(actual.rotation, expected.rotation);
    EXPECT_EQ(actual.flipVertical, expected.flipVertical);
    EXPECT_EQ(actual.flipHorizontal, expected.flipHorizontal);
    EXPECT_EQ(actual.lut.id, expected.lut.id);
    EXPECT_EQ(actual.lut.name, expected.lut.name);
    EXPECT_EQ(actual.lut.table, expected.lut.table);
    EXPECT_EQ(actual.sharpen.on, expected.sharpen.on);
    EXPECT_EQ(actual.sharpen.kernel, expected.sharpen.kernel);
    EXPECT_EQ(actual.sharpen.strength, expected.sharpen.strength);
    EXPECT_EQ(actual.HasSettings(), expected.HasSettings());
}

TEST(ImageColorSettings, TheDefaultsSharpenNothingWithKernelThreeAtFullStrength)
{
    const ImageColorSettings defaults;
    EXPECT_EQ(defaults.rotation, 0);
    EXPECT_FALSE(defaults.lut.HasTable());
    EXPECT_FALSE(defaults.sharpen.on);
    EXPECT_EQ(defaults.sharpen.kernel, 3);
    EXPECT_EQ(defaults.sharpen.strength, 100);
    EXPECT_FALSE(defaults.HasSettings());
}

TEST(ImageColorSettings, SettingThemMarksTheRecordAndReadsBack)
{
    ImageRecord record;
    SetImageColorSettings(record, Turned());
    // An exact comparison: setting the colour settings raises this flag and no other.
    EXPECT_EQ(record.Flags, ImageRecord::kHasColorSettings);
    EXPECT_EQ(record.Orientation, 3);
    EXPECT_TRUE(record.FlipHorizontal);

    ExpectSameSettings(GetImageColorSettings(record), Turned());
    EXPECT_TRUE(Turned().HasSettings());
}

TEST(ImageColorSettings, AShorterRewriteLeavesNoTail)
{
    ImageRecord record;
    SetImageColorSettings(record, Turned());
    // The first write left a table of 300 bytes in the stream. The second is far shorter and must
    // cut the stream off, or old bytes would remain behind the new entry.
    SetImageColorSettings(record, ImageColorSettings());

    ArchiveMemory lut;
    WriteLutEntry(lut, LutEntry());
    EXPECT_EQ(Contents(record.LutStream), Contents(lut));
    ArchiveMemory sharpen;
    ImageColorSettings().sharpen.Write(sharpen);
    EXPECT_EQ(Contents(record.SharpenStream), Contents(sharpen));
    // The defaults still count as set.
    EXPECT_EQ(record.Flags & ImageRecord::kHasColorSettings, ImageRecord::kHasColorSettings);
    // The comparison includes HasSettings, which is false for the defaults although the record's
    // flag is set: it goes by the values, not by the flag.
    ExpectSameSettings(GetImageColorSettings(record), ImageColorSettings());
}

// A job's records are all kept in memory: each stream holds the bytes written and no granule
// of spare room.
TEST(ImageColorSettings, TheRecordsStreamsHoldNoSpareRoom)
{
    ImageRecord record;
    SetImageColorSettings(record, Turned());
    for (const ArchiveMemory* stream : {&record.LutStream, &record.SharpenStream}) {
        EXPECT_GT(stream->GetLength(), 0u);
        EXPECT_EQ(stream->GetCapacity(), stream->GetLength());
    }
}

TEST(ImageColorSettings, WithoutTheFlagTheDefaultsComeBackWhateverTheStreamsHold)
{
    ImageRecord record;
    SetImageColorSettings(record, Turned());
    // The streams keep the bytes written above; only the flag is taken away, and that alone
    // decides whether they are read.
    record.Flags &= ~ImageRecord::kHasColorSettings;
    ExpectSameSettings(GetImageColorSettings(record), ImageColorSettings());
}

TEST(LutEntry, AnEntryKeepsTheTableBytesItWasReadWith)
{
    LutEntry entry;
    entry.id = CObjectID("abc");
    entry.name = QStringLiteral("Curve");
    entry.table = QByteArray("\x01\x02\x03", 3);
    ArchiveMemory archive;
    WriteLutEntry(archive, entry);
    // Writing leaves the position at the end, so the entry can be read only after going back to
    // the start.
    archive.Seek(0, Archive::Begin);

    LutEntry read;
    ReadLutEntry(archive, read);
    EXPECT_EQ(read.id, entry.id);
    EXPECT_EQ(read.name, entry.name);
    EXPECT_EQ(read.table, entry.table);
    // Reading fills in the table's bytes but does not build the output object.
    EXPECT_FALSE(read.output);
}

TEST(LutEntry, AnEntryWithoutTableIsStoredWithSizeZero)
{
    ArchiveMemory archive;
    WriteLutEntry(archive, LutEntry());
    // The id record (schema word, empty text), the empty name, '*', a u32 zero.
    EXPECT_EQ(Contents(archive), (testbytes::Bytes{0x00, 0x01, 0x00, 0x00, '*', 0, 0, 0, 0}));
}

TEST(LutEntry, AnotherMarkerIsABadSchema)
{
    // The same nine bytes as the entry without a table above, apart from the marker, so nothing
    // else can cause the exception.
    testbytes::Blob blob({0x00, 0x01, 0x00, 0x00, '#', 0, 0, 0, 0});
    LutEntry entry;
    EXPECT_THROW(ReadLutEntry(blob.archive, entry), Archive::BadSchema);
}

} // namespace
