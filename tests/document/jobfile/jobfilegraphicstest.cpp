// The graphic streams of a job file's "@Graphics" storage: their layout, their keys and what
// reads back from them.
#include "document/jobfile/jobfilegraphics.h"

#include "foundation/archive/archivememory.h"
#include "foundation/archive/md5.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/archive/objectid.h"
#include "foundation/testpictures.h"
#include "imaging/maskinterfaces.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <cstring>
#include <ostream>

namespace {

// Small enough that the 8 pixel wide test picture gets a narrower draft, which is how the mask
// test tells the draft from the full bitmap.
constexpr std::uint32_t kDraftBudget = 4 * 3 * 3;

// The height is fixed, so the width alone tells the pictures of a stream apart.
QByteArray PngOf(int width)
{
    QImage picture(width, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Copies the bytes, so the result does not depend on the archive's buffer afterwards.
QByteArray BytesOf(ArchiveMemory& archive)
{
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

// Multi-byte values are little-endian in the stream: the bytes 00 01 read as 0x0100. Spelling the
// order out keeps the checks independent of the machine.
std::uint16_t Word(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}

std::uint32_t Long(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

// A stream over its own copy of the bytes.
ComPtr<IStream> StreamOf(const QByteArray& bytes)
{
    ComPtr<CBytes_IStream> stream;
    // Attach takes over the reference that the new object starts with. The pointer returned below
    // adds its own before this one lets go.
    stream.Attach(new CBytes_IStream());
    ULONG written = 0;
    stream->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written);
    return ComPtr<IStream>(stream.Get());
}

std::int32_t WidthOf(qyvImage::IImage* image)
{
    std::int32_t width = 0;
    EXPECT_EQ(image->GetWidth(&width), S_OK);
    return width;
}

// One small picture without mask or source, the plainest graphic a stream can hold.
class JobFileGraphicStream : public ::testing::Test {
protected:
    JobFileGraphicStream() { testpictures::RegisterEngines(); }

    const ComPtr<qyvImage::IImage> picture = testpictures::Solid(qRgb(0, 0, 255), 8, 6);
    const CGraphic plain{picture.Get(), GraphicId{}};
};

// Fixes the layout by offset: schema at 0, kind at 2, mask colour at 6, block schema at 10, draft
// length at 12 and the draft from 16. The full picture's length and bytes follow. Files already
// saved depend on these places.
TEST_F(JobFileGraphicStream, ABitmapIsItsRecordAndABlockWithBothPicturesCutAfterTheLast)
{
    const QByteArray bytes = MakeJobFileGraphicBytes(plain, false, kDraftBudget);
    EXPECT_EQ(Word(bytes, 0), 0x0100);
    EXPECT_EQ(Long(bytes, 2), 1u);
    // All bits set means that there is no mask colour.
    EXPECT_EQ(Long(bytes, 6), 0xFFFFFFFFu);
    EXPECT_EQ(Word(bytes, 10), 0x0100);
    const std::uint32_t draft = Long(bytes, 12);
    EXPECT_GT(draft, 0u);
    // The second length has no fixed place, as it follows the draft: with a draft of 100 bytes it
    // would stand at 116.
    const std::uint32_t full = Long(bytes, 16 + static_cast<int>(draft));
    EXPECT_GT(full, 0u);
    // The 20 bytes are 16 up to the draft plus the 4 of the second length. Nothing may trail the
    // full picture, since the key is a digest of all the bytes.
    EXPECT_EQ(static_cast<std::uint32_t>(bytes.size()), 20 + draft + full);
}

// The full picture's length is still written, as 0, so the layout stays the same and the stream
// ends right after it.
TEST_F(JobFileGraphicStream, AGraphicWithASourceKeepsOnlyTheDraft)
{
    const QByteArray bytes = MakeJobFileGraphicBytes(plain, true, kDraftBudget);
    const std::uint32_t draft = Long(bytes, 12);
    EXPECT_EQ(Long(bytes, 16 + static_cast<int>(draft)), 0u);
    EXPECT_EQ(static_cast<std::uint32_t>(bytes.size()), 20 + draft);
    // With the length at 0 there is no full bitmap to give, and the reader does not fall back on
    // the draft.
    EXPECT_EQ(ReadJobFileGraphic(StreamOf(bytes).Get(), QStringLiteral("k"), true).GetKind(), CGraphic::Empty);
    EXPECT_EQ(ReadJobFileGraphic(StreamOf(bytes).Get(), QStringLiteral("k"), false).GetKind(), CGraphic::Bitmap);
}

// Since the key is the digest of the whole stream, encoding the same picture twice has to give the
// same bytes. A change in the layout, the draft or the picture encoding would give equal graphics
// new keys.
TEST_F(JobFileGraphicStream, TheKeyIsTheDigestOfTheStreamWithoutSource)
{
    const QByteArray bytes = MakeJobFileGraphicBytes(plain, false, kDraftBudget);
    const QString key = MakeJobFileGraphicKey(bytes);
    EXPECT_EQ(key.size(), 22);
    EXPECT_EQ(key, QString::fromStdString(GuidToBase64Text(MD5OfByteArray(bytes))));
    const CGraphic again(testpictures::Solid(qRgb(0, 0, 255), 8, 6).Get(), GraphicId{});
    EXPECT_EQ(MakeJobFileGraphicKey(MakeJobFileGraphicBytes(again, false, kDraftBudget)), key);
    // The mask colour stands in the record at offset 6, so it changes the digest.
    const CGraphic masked(picture.Get(), 0x00FF00, GraphicId{});
    EXPECT_NE(MakeJobFileGraphicKey(MakeJobFileGraphicBytes(masked, false, kDraftBudget)), key);
}

TEST_F(JobFileGraphicStream, AMaskBitmapRaisesTheSchemaAndReadsBackWithTheBitmap)
{
    const ComPtr<qyvImage::IImage> mask = testpictures::Solid(qRgb(128, 128, 128), 8, 6);
    const CGraphic graphic(picture.Get(), CGraphic::kNoColor, mask.Get(), GraphicId{});
    const QByteArray bytes = MakeJobFileGraphicBytes(graphic, false, kDraftBudget);
    EXPECT_EQ(Word(bytes, 0), 0x0200);
    // The mask comes back in both modes. It keeps its full width of 8 even beside the draft, whose
    // own width is smaller.
    for (const bool withBitmaps : {false, true}) {
        const CGraphic read = ReadJobFileGraphic(StreamOf(bytes).Get(), QStringLiteral("k"), withBitmaps);
        ASSERT_EQ(read.GetKind(), CGraphic::Bitmap) << withBitmaps;
        ASSERT_TRUE(read.GetMask());
        EXPECT_EQ(WidthOf(read.GetMask()), 8);
        if (withBitmaps)
            EXPECT_EQ(WidthOf(read.GetBitmap()), 8);
        else
            EXPECT_LT(WidthOf(read.GetBitmap()), 8);
        EXPECT_EQ(read.GetTransparentColor(), CGraphic::kNoColor);
        ComPtr<qyvImage::IImageMaskInfo> info;
        // The mask must also be attached to the bitmap itself, not merely be held by the graphic,
        // so that code given the bitmap alone can ask for it.
        ASSERT_EQ(read.GetBitmap()->QueryInterface(qyvImage::IID_IImageMaskInfo,
                                                   reinterpret_cast<void**>(info.ReleaseAndGetAddressOf())),
                  S_OK);
        std::int32_t kind = 0;
        EXPECT_EQ(info->GetMaskKind(&kind), S_OK);
        EXPECT_EQ(kind, qyvImage::kMaskImage);
    }
    // The mask can be read without the pictures. Each read gets a new stream, so none depends on
    // where the one before stopped.
    const JobFileGraphicMask read = ReadJobFileGraphicMask(StreamOf(bytes).Get());
    EXPECT_EQ(read.Color, CGraphic::kNoColor);
    EXPECT_TRUE(read.Bitmap);
}

// 0 is a valid mask colour and must not be taken for "none", which is stored as 0xFFFFFFFF.
TEST_F(JobFileGraphicStream, AMaskColourIsReadBackAndZeroIsAColour)
{
    const CGraphic graphic(picture.Get(), 0, GraphicId{});
    const QByteArray bytes = MakeJobFileGraphicBytes(graphic, false, kDraftBudget);
    EXPECT_EQ(Long(bytes, 6), 0u);
    const CGraphic read = ReadJobFileGraphic(StreamOf(bytes).Get(), QStringLiteral("k"), true);
    EXPECT_EQ(read.GetTransparentColor(), 0);
    EXPECT_FALSE(read.GetMask());
}

// A vector has no draft: one length and the saved bytes. For this drawing the length at 12 is 6
// and the stream ends at 22. The source flag is set here and changes nothing.
TEST_F(JobFileGraphicStream, AVectorIsItsRecordAndItsSavedBytes)
{
    const QByteArray drawing("<svg/>");
    const CGraphic graphic(testpictures::Drawing(drawing).Get(), GraphicId{});
    const QByteArray bytes = MakeJobFileGraphicBytes(graphic, true, kDraftBudget);
    EXPECT_EQ(Word(bytes, 0), 0x0100);
    EXPECT_EQ(Long(bytes, 2), 2u);
    EXPECT_EQ(Word(bytes, 10), 0x0100);
    EXPECT_EQ(Long(bytes, 12), static_cast<std::uint32_t>(drawing.size()));
    EXPECT_EQ(bytes.mid(16), drawing);
    EXPECT_EQ(ReadJobFileGraphicKind(StreamOf(bytes).Get()), CGraphic::Vector);
    const CGraphic read = ReadJobFileGraphic(StreamOf(bytes).Get(), QStringLiteral("k"), true);
    ASSERT_EQ(read.GetKind(), CGraphic::Vector);
    EXPECT_EQ(testpictures::SavedDrawing(read.GetVector()), drawing);
}

// Builds the hashed bytes by hand. The mode is part of them, so the draft and the full bitmap of
// one key get different ids.
TEST(JobFileGraphicId, IsTheDigestOfThePrefixTheKeyAndTheMode)
{
    for (const bool withBitmaps : {false, true}) {
        // The length 8 takes in the zero that ends the 7 letters, so the prefix is hashed with its
        // terminator.
        QByteArray hashed("graphic", 8);
        for (const QChar c : QStringLiteral("Key1")) {
            const char16_t unit = c.unicode();
            // Each UTF-16 unit goes in low byte first: "K" gives 4B 00.
            hashed.append(static_cast<char>(unit & 0xFF)).append(static_cast<char>(unit >> 8));
        }
        // The mode is hashed as four bytes, 01 00 00 00 or all zero. With the prefix and the 8
        // bytes of "Key1" that makes 20 bytes.
        hashed.append(withBitmaps ? 1 : 0).append(3, '\0');
        const std::array<std::uint8_t, 16> digest = MD5OfByteArray(hashed);
        const GraphicId id = MakeJobFileGraphicId(QStringLiteral("Key1"), withBitmaps);
        EXPECT_EQ(std::memcmp(id.data(), digest.data(), 16), 0) << withBitmaps;
    }
}

// Streams made by hand: a record, then the draft picture 2 wide and the full one 5 wide.
struct StoredCase {
    const char* name;
    // Schema word of the record; the next field is that of the picture block, which is checked
    // separately.
    std::uint16_t schema;
    std::uint16_t blockSchema;
    bool withBitmaps;
    std::int32_t width; // 0: no graphic
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.name;
}

class JobFileStoredGraphic : public ::testing::TestWithParam<StoredCase> {
protected:
    JobFileStoredGraphic() { testpictures::RegisterEngines(); }
};

// The streams do not come from MakeJobFileGraphicBytes, so the reader is tested against schemas
// that the writer does not produce.
TEST_P(JobFileStoredGraphic, GivesTheDraftOrTheFullBitmapOfAKnownSchema)
{
    ArchiveMemory archive;
    archive.WriteWord(GetParam().schema);
    archive.Write32(std::uint32_t{1});
    archive.Write32(std::uint32_t{0xFFFFFFFF});
    archive.WriteWord(GetParam().blockSchema);
    // The draft has to come before the full picture; swapped, the two modes would give each
    // other's width.
    archive.WriteByteArray(PngOf(2));
    archive.WriteByteArray(PngOf(5));
    const CGraphic graphic = ReadJobFileGraphic(StreamOf(BytesOf(archive)).Get(), QStringLiteral("G1"),
                                                GetParam().withBitmaps);
    // An unknown schema gives an empty graphic and no failure.
    if (GetParam().width == 0) {
        EXPECT_EQ(graphic.GetKind(), CGraphic::Empty);
        return;
    }
    ASSERT_EQ(graphic.GetKind(), CGraphic::Bitmap);
    EXPECT_EQ(WidthOf(graphic.GetBitmap()), GetParam().width);
}

// The high byte of each schema decides: 0x0105 and 0x0207 are read like 0x0100, while 0x03 in
// either place gives no graphic.
INSTANTIATE_TEST_SUITE_P(, JobFileStoredGraphic,
                         ::testing::Values(StoredCase{"Draft", 0x0100, 0x0100, false, 2},
                                           StoredCase{"Full", 0x0100, 0x0100, true, 5},
                                           StoredCase{"LaterMinorSchema", 0x0105, 0x0207, true, 5},
                                           StoredCase{"UnknownSchema", 0x0300, 0x0100, false, 0},
                                           StoredCase{"UnknownBlockSchema", 0x0100, 0x0300, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
