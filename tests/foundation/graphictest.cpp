/*
 * Checks how a CGraphic wraps a bitmap or a drawing, where its id comes from, and which files a
 * vector drawing accepts. Constructed with GraphicId{}, a graphic works out its id as an MD5
 * digest of its content; any other id is kept as given. The tests put the digested bytes together
 * themselves and compare, so a change to the saved form or its order changes the ids and fails
 * here. Reference counts on the pictures show that copies share them and release them.
 */
#include "foundation/graphics/graphic.h"

#include "foundation/archive/md5.h"
#include "foundation/archive/memorystreams.h"
#include "testpictures.h"

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

namespace {

using testpictures::Drawing;
using testpictures::Solid;

// The length is passed because the text holds a zero byte, at which a plain C string would end: 35
// characters and three more bytes make 38.
const QByteArray kStoredDrawing("any bytes a drawing was stored with\0\x01\x02", 38);

bool IsZero(const GraphicId& id)
{
    return id == GraphicId{};
}

GraphicId Digest(const QByteArray& bytes)
{
    const auto digest = MD5OfByteArray(bytes);
    GraphicId id;
    std::copy(digest.begin(), digest.end(), id.begin());
    return id;
}

TEST(Graphic, WrapsTheBitmapInARenderElementThatHandsItBack)
{
    const auto bitmap = Solid(qRgb(10, 20, 30));
    CGraphic graphic(bitmap.Get(), GraphicId{});
    EXPECT_EQ(graphic.GetKind(), CGraphic::Bitmap);
    EXPECT_EQ(graphic.GetTransparentColor(), CGraphic::kNoColor);
    ASSERT_NE(graphic.GetRenderElement(), nullptr);
    ComPtr<IBitmapGraphic> element;
    ASSERT_EQ(graphic.GetRenderElement()->QueryInterface(IID_IBitmapGraphic,
                                                         reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())),
              S_OK);
    ComPtr<qyvImage::IImage> held;
    element->GetBitmap(held.ReleaseAndGetAddressOf());
    // Compares pointers, so the element must hand back the very image it was given, not an equal
    // copy.
    EXPECT_EQ(held.Get(), bitmap.Get());
}

TEST(Graphic, IdentifiesABitmapByItsSavedBytesColourAndMask)
{
    const auto bitmap = Solid(qRgb(10, 20, 30));
    const auto mask = Solid(qRgb(255, 255, 255));
    // The digest runs over the picture saved as JPEG, followed by four bytes for the transparent
    // colour, all 0xff when there is none.
    QByteArray content = testpictures::SavedImage(bitmap.Get(), qyvImage::kFormatJpeg, 2);
    content.append("\xff\xff\xff\xff", 4);
    CGraphic plain(bitmap.Get(), GraphicId{});
    EXPECT_EQ(plain.GetId(), Digest(content));

    // The same pixels in another image object give the same id; another colour or a mask
    // another one.
    CGraphic again(Solid(qRgb(10, 20, 30)).Get(), GraphicId{});
    CGraphic colored(bitmap.Get(), 0x00FF00, GraphicId{});
    CGraphic masked(bitmap.Get(), mask.Get(), GraphicId{});
    EXPECT_EQ(again.GetId(), plain.GetId());
    EXPECT_NE(colored.GetId(), plain.GetId());
    EXPECT_NE(masked.GetId(), plain.GetId());

    QByteArray maskedContent = content;
    // The mask comes last, after the colour, and is saved with kFormatAsIs where the picture
    // itself goes through kFormatJpeg.
    maskedContent.append(testpictures::SavedImage(mask.Get(), qyvImage::kFormatAsIs, -1));
    EXPECT_EQ(masked.GetId(), Digest(maskedContent));
}

TEST(Graphic, KeepsAGivenIdAndAComputedOne)
{
    GraphicId given{};
    given[0] = 7;
    CGraphic graphic(Solid(qRgb(1, 2, 3)).Get(), given);
    // The given id has nothing to do with the pixels, so getting it back shows that it was not
    // replaced by a digest.
    EXPECT_EQ(graphic.GetId(), given);

    CGraphic empty;
    EXPECT_EQ(empty.GetKind(), CGraphic::Empty);
    EXPECT_TRUE(IsZero(empty.GetId()));
    EXPECT_EQ(empty.GetRenderElement(), nullptr);

    // A bitmap graphic without a bitmap has nothing to identify it by.
    CGraphic noBitmap(static_cast<qyvImage::IImage*>(nullptr), GraphicId{});
    EXPECT_TRUE(IsZero(noBitmap.GetId()));
}

TEST(Graphic, IdentifiesAVectorGraphicByTheDrawingsStoredBytes)
{
    const auto drawing = Drawing(kStoredDrawing);
    // Makes sure first that the drawing saves exactly the bytes it was made with, since the digest
    // expected below is taken over them.
    EXPECT_EQ(testpictures::SavedDrawing(drawing.Get()), kStoredDrawing);
    CGraphic graphic(drawing.Get(), GraphicId{});
    EXPECT_EQ(graphic.GetKind(), CGraphic::Vector);
    EXPECT_EQ(graphic.GetVector(), drawing.Get());
    EXPECT_EQ(graphic.GetId(), Digest(kStoredDrawing));
}

TEST(Graphic, SharesItsPicturesWithCopies)
{
    const auto bitmap = Solid(qRgb(1, 2, 3));
    const auto mask = Solid(qRgb(0, 0, 0));
    // Counted before a CGraphic exists. The block below ends the graphic, its copy and the entry,
    // so a reference that one of them kept would show as a higher count afterwards.
    const std::uint32_t bitmapReferences = testpictures::References(bitmap.Get());
    const std::uint32_t maskReferences = testpictures::References(mask.Get());
    {
        CGraphic graphic(bitmap.Get(), 5, mask.Get(), GraphicId{});
        const GraphicId id = graphic.GetId();
        CGraphic copy = graphic;
        EXPECT_EQ(copy.GetBitmap(), bitmap.Get());
        EXPECT_EQ(copy.GetMask(), mask.Get());
        EXPECT_EQ(copy.GetTransparentColor(), 5);
        // The copy uses the same render element instead of making a second one over the same
        // bitmap.
        EXPECT_EQ(copy.GetRenderElement(), graphic.GetRenderElement());
        EXPECT_EQ(copy.GetId(), id);
        CGraphicEntry entry(copy, QStringLiteral("logo"), QStringLiteral("/pictures/logo.png"));
        EXPECT_EQ(entry.Graphic.GetBitmap(), bitmap.Get());
    }
    EXPECT_EQ(testpictures::References(bitmap.Get()), bitmapReferences);
    EXPECT_EQ(testpictures::References(mask.Get()), maskReferences);
}

// The content of one file and the result that loading it must give; the name becomes part of the
// test's name, so it may hold only letters and digits.
struct MetafileCase {
    const char* name;
    QByteArray bytes;
    HRESULT result;
};

// GoogleTest finds this function by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const MetafileCase& c, std::ostream* out)
{
    *out << c.name;
}

class VectorDrawingFile : public ::testing::TestWithParam<MetafileCase> {};

TEST_P(VectorDrawingFile, LoadsOnlyMetafilesAndKeepsTheirBytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    // Closing writes out what QFile still buffers, before LoadFromFile opens the same file by its
    // path.
    file.close();

    // The drawing already holds bytes, because a refused file must leave them in place: a
    // successful load is expected to save the file's bytes, a failed one these.
    const auto drawing = Drawing(kStoredDrawing);
    EXPECT_EQ(drawing->LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16())), GetParam().result);
    const QByteArray expected = SUCCEEDED(GetParam().result) ? GetParam().bytes : kStoredDrawing;
    EXPECT_EQ(testpictures::SavedDrawing(drawing.Get()), expected);
}

QByteArray EnhancedHeader()
{
    // An 88-byte header that is zero except for the record type 1 in its first byte and the
    // signature " EMF" at offset 40.
    QByteArray bytes(88, '\0');
    bytes[0] = 1;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

// Explicit lengths keep the zero bytes of the binary cases, which a C string would cut off. An
// empty file gets the same result as one with the wrong content.
INSTANTIATE_TEST_SUITE_P(
    Files, VectorDrawingFile,
    ::testing::Values(
        MetafileCase{"Placeable", QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0", 8), S_OK},
        MetafileCase{"Plain", QByteArray("\x01\x00\x09\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18),
                     S_OK},
        MetafileCase{"Enhanced", EnhancedHeader(), S_OK},
        MetafileCase{"Text", QByteArray("just some text, no drawing"), E_CANNOT_OPEN_IMAGE_FILE},
        MetafileCase{"EmptyFile", QByteArray(), E_CANNOT_OPEN_IMAGE_FILE}),
    [](const ::testing::TestParamInfo<MetafileCase>& info) { return std::string(info.param.name); });

TEST(VectorDrawing, ReportsAMissingFile)
{
    const auto drawing = Drawing(kStoredDrawing);
    // A file that is not there has a result of its own, apart from the one for content that is no
    // metafile.
    EXPECT_EQ(drawing->LoadFromFile(u"/nonexistent/drawing.wmf"), E_CANNOT_FIND_IMAGE_FILE);
}

} // namespace
