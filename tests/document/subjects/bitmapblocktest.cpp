/*
 * Checks the byte layout of a bitmap block and what is read back from it. A block is a two-byte
 * schema word, a four-byte length with the draft bitmap, then a four-byte length with the full
 * bitmap. Tests write through one stream into a shared byte array, then inspect the array directly
 * or read it through a second stream that starts at its beginning.
 */
#include "document/subjects/bitmapblock.h"

#include "com/errorinfo.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/testpictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ComPtr<qyvImage::IImage> Picture(int width, int height)
{
    return testpictures::Solid(qRgb(30, 160, 90), width, height);
}

std::int32_t Width(const ComPtr<qyvImage::IImage>& image)
{
    std::int32_t width = 0;
    EXPECT_EQ(image->GetWidth(&width), S_OK);
    return width;
}

// Copies the bytes instead of casting the pointer, because an offset such as 6 + draft need not be
// aligned. The value is taken in the machine's own byte order, and offset + 4 must not pass the
// end of the array.
std::uint32_t U32At(const QByteArray& bytes, int offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

class BitmapBlock : public ::testing::Test {
protected:
    BitmapBlock()
    {
        testpictures::RegisterEngines();
        // Attach takes over the reference the new object starts with instead of adding another.
        stream.Attach(new CBytes_IStream(&bytes));
    }

    // The stream read again from its start.
    ComPtr<IStream> FromStart()
    {
        ComPtr<IStream> reader;
        reader.Attach(new CBytes_IStream(&bytes));
        return reader;
    }

    // Declared before stream, which keeps writing into this array through its address, so the
    // array is destroyed after it.
    QByteArray bytes;
    ComPtr<IStream> stream;
};

TEST_F(BitmapBlock, TheElementNameIsMinusAndTheKey)
{
    const QString key = QStringLiteral("AbCdEfGhIjKlMnOpQrStUv");
    EXPECT_EQ(MakeElementName(key), u'-' + key);
    // One character for the minus and 22 for the key.
    EXPECT_EQ(MakeElementName(key).size(), 23);
}

TEST_F(BitmapBlock, WithoutABitmapItIsTheSchemaWordAndTwoZeroLengths)
{
    WriteBitmapBlock(stream.Get(), false, nullptr, 0);
    // Ten bytes: 2 for the schema word, 4 for the draft length and 4 for the full length.
    EXPECT_EQ(bytes, QByteArray::fromHex("00010000000000000000"));
}

TEST_F(BitmapBlock, TheLengthsCountTheDraftAndTheFullBitmap)
{
    // The last argument is 3750, three bytes for each pixel of a 50 by 25 draft, which is a
    // quarter of the picture's width and height. The width check below allows one pixel more.
    WriteBitmapBlock(stream.Get(), false, Picture(200, 100).Get(), 3 * 50 * 25);
    ASSERT_GT(bytes.size(), 10);
    EXPECT_EQ(bytes.left(2), QByteArray::fromHex("0001"));
    const std::uint32_t draft = U32At(bytes, 2);
    // The full length follows the schema word (2), the draft length (4) and the draft itself,
    // hence 6 + draft.
    const std::uint32_t full = U32At(bytes, int(6 + draft));
    EXPECT_EQ(int(2 + 4 + draft + 4 + full), bytes.size());

    EXPECT_LE(Width(ReadBitmapBlock(FromStart().Get(), false)), 51);
    EXPECT_EQ(Width(ReadBitmapBlock(FromStart().Get(), true)), 200);
}

TEST_F(BitmapBlock, ItIsWrittenAtTheStreamsPositionAndLeavesItAfterTheBlock)
{
    ULONG written = 0;
    ASSERT_EQ(stream->Write("head", 4, &written), S_OK);
    WriteBitmapBlock(stream.Get(), false, Picture(8, 8).Get(), 0);
    ASSERT_EQ(stream->Write("tail", 4, &written), S_OK);
    EXPECT_TRUE(bytes.startsWith("head\x00\x01"));
    EXPECT_TRUE(bytes.endsWith("tail"));
    // "head" moves everything by four bytes: the draft length is at 4 + 2 = 6, the draft starts at
    // 10 and the full length is at 10 + draft.
    const std::uint32_t draft = U32At(bytes, 6);
    EXPECT_EQ(int(4 + 2 + 4 + draft + 4 + U32At(bytes, int(10 + draft)) + 4), bytes.size());
}

TEST_F(BitmapBlock, LeavingOutTheFullBitmapWritesAZeroFullLengthAndReadingItFails)
{
    WriteBitmapBlock(stream.Get(), true, Picture(16, 8).Get(), 0);
    const std::uint32_t draft = U32At(bytes, 2);
    // The four bytes of the full length are still written when the bitmap is left out, so the
    // layout keeps its shape.
    EXPECT_EQ(int(2 + 4 + draft + 4), bytes.size());
    EXPECT_EQ(U32At(bytes, int(6 + draft)), 0u);
    EXPECT_EQ(Width(ReadBitmapBlock(FromStart().Get(), false)), 16);
    EXPECT_THROW(ReadBitmapBlock(FromStart().Get(), true), ComError);
}

TEST_F(BitmapBlock, ReadingTheDraftNeverLooksAtTheFullLength)
{
    WriteBitmapBlock(stream.Get(), false, Picture(12, 6).Get(), 0);
    const std::uint32_t draft = U32At(bytes, 2);
    // A full length that points far past the end.
    const std::uint32_t wrong = 0xFFFFFF00;
    std::memcpy(bytes.data() + 6 + draft, &wrong, 4);
    EXPECT_EQ(Width(ReadBitmapBlock(FromStart().Get(), false)), 12);
}

TEST_F(BitmapBlock, AnotherSchemaVersionIsRefused)
{
    bytes = QByteArray::fromHex("00020000000000000000");
    EXPECT_THROW(ReadBitmapBlock(FromStart().Get(), false), Archive::BadSchema);
}

TEST_F(BitmapBlock, AShortBlockEndsTheFile)
{
    // A draft of two bytes, then only half of the full length.
    bytes = QByteArray::fromHex("000102000000AABB0000");
    // The schema word has its high byte first (00 01), but the lengths have their low byte first:
    // 02 00 00 00 is 2. After the draft AA BB only two of the four length bytes remain.
    EXPECT_THROW(ReadBitmapBlock(FromStart().Get(), true), Archive::EndOfFile);
}

} // namespace
