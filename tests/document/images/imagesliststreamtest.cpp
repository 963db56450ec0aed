/*
 * Checks the byte form of image records and image lists by writing them to memory, comparing or
 * altering the bytes and reading them back. A record starts with a two-byte version that depends
 * on its content, so a plain record gets a low version and a full one the highest tested. The
 * helpers build records, turn them into bytes and back, and swap the version to provoke refusals.
 * Writer and reader must be given the same group set flag, as it decides whether one of the fields
 * is carried.
 */
#include "document/images/imagesliststream.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imageslist.h"
#include "foundation/archive/archivememory.h"
#include "oleauto/bstr.h"
#include "oleauto/variantvalue.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// Copies the bytes out, so the result stays valid after the local archive in Written is gone.
QByteArray Bytes(const ArchiveMemory& archive)
{
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

QByteArray Written(const ImageRecord& record, bool groupSet = false)
{
    ArchiveMemory archive;
    WriteImageRecord(archive, record, groupSet);
    return Bytes(archive);
}

ImageRecord ReadBack(const QByteArray& bytes, bool groupSet = false)
{
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    ImageRecord record;
    ReadImageRecord(archive, record, groupSet);
    return record;
}

// The low byte comes first, so the bytes 00 0A give 0x0A00. The casts to an unsigned byte keep a
// value above 0x7F from being sign-extended into the other half.
std::uint16_t SchemaOf(const QByteArray& bytes)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8);
}

// Works on its own copy and changes only the version, so the body still has the layout it was
// written with.
QByteArray WithSchema(QByteArray bytes, std::uint16_t schema)
{
    bytes[0] = static_cast<char>(schema & 0xFF);
    bytes[1] = static_cast<char>(schema >> 8);
    return bytes;
}

ImageRecord Plain()
{
    ImageRecord record;
    record.ImageID = QStringLiteral("img");
    record.Number = 7;
    record.FilePath = QStringLiteral("a.jpg");
    return record;
}

Face AFace()
{
    Face face;
    face.captureX = 0.5;
    face.captureCX = 0.25;
    face.templateType = 3;
    face.templateValue = QByteArray("tpl");
    face.landmarks.c = QPointF(0.1, 0.2);
    face.pitch = 0.01;
    face.leftEye = EyeEstimate{0, 0.7};
    face.rightEye = EyeEstimate{1, 0.9};
    return face;
}

// Every field the stream carries set to something other than its default.
ImageRecord Full()
{
    ImageRecord record = Plain();
    record.ImageKey = QStringLiteral("KEY12345");
    record.Created = CreatedStamp{false, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC), QStringLiteral("me@pc")};
    record.Crop = ImageCropScale(0.1, 0.2, 1.5);
    record.Views.insert(CObjectID("view"), ImageCropScale(0.3, 0.1, 2.0));
    record.FaceList = {AFace()};
    record.NoFaceControls = false;
    // Feet is left unset between two marks that are set, so the round trip also shows that an
    // unset mark stays unset.
    record.Marks.Head = MarkPosition{0.25, false};
    record.Marks.Navel = MarkPosition{0.75, false};
    record.ColorCorrection.Red = 4;
    record.ColorCorrection.Saturation = 3;
    record.ChromaKey.isOn = true;
    record.ChromaKey.keyColor = 1;
    record.Rotate = 15;
    record.Flags = ImageRecord::kIsInLab | ImageRecord::kIsTagged;
    record.AuxText = QStringLiteral("row 2");
    record.Details.SetValue(CObjectID("f"), oleauto::Variant(QStringLiteral("value")));
    record.MaskFilePath = QStringLiteral("mask.png");
    record.Mask.Black = 12;
    record.Mask.Blur = 2.5;
    ImageColorSettings settings;
    settings.rotation = 1;
    settings.flipHorizontal = true;
    settings.sharpen.on = true;
    SetImageColorSettings(record, settings);
    return record;
}

// The version written is the lowest that can hold the record. A rotation raises it to 0x0300, and
// everything the layouts before it added has to be present too: the plain body is followed by a
// default chroma key and then by the four bytes of the rotation.
TEST(ImageRecordStream, APlainRecordIsVersionOneWithoutAChromaKey)
{
    const QByteArray plain = Written(Plain());
    EXPECT_EQ(SchemaOf(plain), 0x0100);

    ImageRecord turned = Plain();
    turned.Rotate = 2;
    const QByteArray rotated = Written(turned);
    ArchiveMemory key;
    WriteImageChromaKey(key, ImageChromaKey());
    const std::int32_t rotation = 2;
    EXPECT_EQ(SchemaOf(rotated), 0x0300);
    EXPECT_EQ(rotated, WithSchema(plain, 0x0300) + Bytes(key)
                           + QByteArray(reinterpret_cast<const char*>(&rotation), sizeof rotation));
}

// Reading version one leaves a stamp that is not marked Empty but has no valid time, whereas a new
// record's stamp is Empty. Writing the record again therefore no longer gives 0x0100 but 0x0900,
// with three bytes for the stamp at the end.
TEST(ImageRecordStream, ARecordReadFromVersionOneIsWrittenWithAnEmptyStamp)
{
    const ImageRecord read = ReadBack(Written(Plain()));
    EXPECT_FALSE(read.Created.Empty);
    EXPECT_FALSE(read.Created.CreatedAt.isValid());

    const QByteArray again = Written(read);
    EXPECT_EQ(SchemaOf(again), 0x0900);
    EXPECT_EQ(again.right(3), QByteArray("\x01\x00\x00", 3));
}

TEST(ImageRecordStream, EveryFieldReadsBack)
{
    for (const bool groupSet : {false, true}) {
        const QByteArray bytes = Written(Full(), groupSet);
        EXPECT_EQ(SchemaOf(bytes), 0x0A00);
        const ImageRecord read = ReadBack(bytes, groupSet);
        // Comparing the rewritten bytes covers fields not named below. It would not notice a field
        // that the writer leaves out both times, which is what the separate checks are for.
        EXPECT_EQ(Written(read, groupSet), bytes);
        EXPECT_EQ(read.ImageKey, QStringLiteral("KEY12345"));
        EXPECT_EQ(read.Created, Full().Created);
        EXPECT_EQ(read.Views.value(CObjectID("view")), ImageCropScale(0.3, 0.1, 2.0));
        EXPECT_EQ(read.MaskFilePath, QStringLiteral("mask.png"));
        EXPECT_EQ(read.Mask.Blur, 2.5);
        EXPECT_EQ(read.Marks.Navel.Value, 0.75);
        EXPECT_TRUE(read.Marks.Feet.Unset);
        EXPECT_EQ(read.Rotate, 15);
        EXPECT_TRUE(read.ChromaKey.isOn);
        EXPECT_EQ(read.ColorCorrection, Full().ColorCorrection);
        EXPECT_EQ(oleauto::ToQString(read.Details.GetValue(CObjectID("f")).get().bstrVal), QStringLiteral("value"));
        EXPECT_EQ(GetImageColorSettings(read).rotation, 1);
        EXPECT_TRUE(GetImageColorSettings(read).sharpen.on);
        // Only the group set carries this text; with the flag off it is dropped on writing and
        // reads back empty.
        EXPECT_EQ(read.AuxText, groupSet ? QStringLiteral("row 2") : QString());
        ASSERT_EQ(read.FaceList.size(), 1);
        EXPECT_EQ(read.FaceList[0].templateValue, QByteArray("tpl"));
        EXPECT_EQ(read.FaceList[0].leftEye.state, 0);
        EXPECT_DOUBLE_EQ(read.FaceList[0].leftEye.score, 0.7);
        EXPECT_EQ(read.FaceList[0].landmarks.c, QPointF(0.1, 0.2));
        EXPECT_FALSE(read.NoFaceControls);
    }
}

// For version one the low byte is ignored, so 0x01FF reads as 0x0100 does. From version two on the
// whole value has to match, which rules out 0x0201, and 0x0B00 lies above the highest version
// written here. A record one byte short ends in EndOfFile, not in a partly filled result.
TEST(ImageRecordStream, TakesVersionsByTheirHighByteOnlyForVersionOne)
{
    const QByteArray plain = Written(Plain());
    EXPECT_EQ(ReadBack(WithSchema(plain, 0x01FF)).Number, 7);
    EXPECT_THROW(ReadBack(WithSchema(plain, 0x0201)), Archive::BadSchema);
    EXPECT_THROW(ReadBack(WithSchema(plain, 0x0B00)), Archive::BadSchema);
    EXPECT_THROW(ReadBack(plain.left(plain.size() - 1)), Archive::EndOfFile);
}

TEST(ImageRecordStream, RefusesAFaceWithoutItsTwentyOneLandmarks)
{
    ImageRecord record = Plain();
    record.FaceList = {AFace()};
    QByteArray bytes = Written(record);
    // The landmarks, the angles and the eyes follow the count.
    bytes[bytes.size() - (21 * 16 + 5 * 8) - 2] = 20;
    // After the count come 21 points of 16 bytes and 5 numbers of 8, 376 bytes in all. The byte
    // changed is thus the low one of a two-byte count, which drops from 21 to 20. This holds only
    // while the face is the last thing in the record.
    EXPECT_THROW(ReadBack(bytes), Archive::BadSchema);
}

// Bars in the id come back as slashes, so code that looks up a record after reading must use the
// slash form.
TEST(ImageRecordStream, ReadsAnIdStoredWithBars)
{
    ImageRecord record = Plain();
    record.ImageID = QStringLiteral("a|b|c");
    EXPECT_EQ(ReadBack(Written(record)).ImageID, CObjectID("a/b/c"));
}

// The header takes 14 bytes: 2 for the version, 8 reserved ones that are zero and 4 for the count.
// The record numbered 7 is written before the one numbered 9 although it was added last, so the
// order is not that of the Add calls.
TEST(ImageListStream, IsTheSchemaTwoReservedWordsTheCountAndTheRecords)
{
    CImagesList list;
    ImageRecord second = Plain();
    second.ImageID = QStringLiteral("second");
    second.Number = 9;
    list.Add(second).Add(Plain());
    ArchiveMemory archive;
    WriteImagesList(archive, list, false, 0);
    const QByteArray bytes = Bytes(archive);

    EXPECT_EQ(bytes.left(14), QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00", 14));
    EXPECT_EQ(bytes.mid(14), Written(Plain()) + Written(second));

    CImagesList read;
    // Writing left the position at the end, so the archive is rewound before it is read.
    archive.Seek(0, Archive::Begin);
    ReadImagesList(archive, read, false, 0);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(1).ImageID, CObjectID("second"));
    // A list filled from a stream counts as modified.
    EXPECT_TRUE(read.IsModified());
}

TEST(ImageListStream, RefusesAnotherListVersion)
{
    // A complete header with a count of zero, so that only the version, 0x0200, can be the reason
    // for the refusal.
    const QByteArray bytes("\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 14);
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    CImagesList list;
    EXPECT_THROW(ReadImagesList(archive, list, false, 0), Archive::BadSchema);
}

} // namespace
