/*
 * Checks the bitmap helpers against the real imaging engine: shrinking to a byte budget, copying,
 * loading from bytes and saving as picture or mask. Pictures are drawn and encoded with Qt, then
 * loaded through LoadBitmapFromBytes. The fixture registers the engine for each test and resets
 * the document settings afterwards. One fixture takes the engine's class away again to see how
 * each helper reports that no object can be made.
 */
#include "document/documentbitmaps.h"

#include "com/classregistry.h"
#include "document/documentsettings.h"
#include "document/sql/casename.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/errors/myexception.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

namespace {

using qyvImage::IBitmapPersist;
using qyvImage::IImage;

// Encodes with Qt alone, so it also works while the imaging engine is not registered.
QByteArray PngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    return bytes;
}

QImage Picture(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    // The half-transparent colour matters only for a format with alpha. Format_RGB32 has none, so
    // the default picture is opaque and its PNG loads with 24 bits.
    picture.fill(QColor(40, 120, 200, 128));
    return picture;
}

struct Size {
    int width = 0;
    int height = 0;
    int bits = 0;
    bool operator==(const Size&) const = default;
};

void PrintTo(const Size& size, std::ostream* out)
{
    *out << size.width << " x " << size.height << " at " << size.bits;
}

Size SizeOf(IImage* image)
{
    Size size;
    EXPECT_EQ(image->GetWidth(&size.width), S_OK);
    EXPECT_EQ(image->GetHeight(&size.height), S_OK);
    EXPECT_EQ(image->GetBitDepth(&size.bits), S_OK);
    return size;
}

// The references held on the image besides the caller's own.
std::uint32_t OtherReferences(IImage* image)
{
    // COM offers no call that reads the count, but Release returns what is left. After AddRef and
    // Release that is the old count, from which the caller's own reference is taken off.
    image->AddRef();
    return image->Release() - 1;
}

class BitmapTest : public ::testing::Test {
protected:
    BitmapTest() { qyvImage::RegisterImagingEngine(); }
    // The settings are global, so a draft setting made by one test would otherwise reach the next.
    ~BitmapTest() override { GetDocumentSettings() = DocumentSettings{}; }

    ComPtr<IImage> Load(const QImage& picture)
    {
        const ComPtr<IBitmapPersist> bitmap = LoadBitmapFromBytes(PngOf(picture));
        EXPECT_TRUE(bitmap);
        return ComPtr<IImage>(bitmap.Get());
    }
};

// --- Shrinking to a budget ------------------------------------------------------------------

struct BudgetCase {
    const char* name;
    int width;
    int height;
    std::uint32_t budget;
    int channels;
    bool draftOnly;
    Size expected;
};

class BitmapBudget : public BitmapTest, public ::testing::WithParamInterface<BudgetCase> {};

// The budget is in bytes, at one byte per pixel and channel. The result must be another object
// even though no copy is forced, and the source must keep its size and its depth.
TEST_P(BitmapBudget, ShrinksACopyToFit)
{
    // The setting may change how the picture is scaled but not the size that comes out: the first
    // two cases differ only here.
    GetDocumentSettings().ResizeDraftOnly = GetParam().draftOnly;
    const ComPtr<IImage> source = Load(Picture(GetParam().width, GetParam().height));
    const ComPtr<IImage> result = GetParam().channels == 3 ? MakeBitmap24(source, GetParam().budget, false)
                                                           : MakeBitmap8(source, GetParam().budget, false);
    ASSERT_TRUE(result);
    EXPECT_NE(result.Get(), source.Get());
    EXPECT_EQ(SizeOf(result.Get()), GetParam().expected);
    EXPECT_EQ(SizeOf(source.Get()), (Size{GetParam().width, GetParam().height, 24})) << "the source stays";
    EXPECT_EQ(OtherReferences(source.Get()), 0u) << "the reference handed over is given back";
}

// 4000 x 3000 in colour takes 36000000 bytes, ten times the budget, so each side shrinks by the
// root of ten: 1264.9 x 948.7, cut to 1264 x 948. Grey has a third of the bytes and a third of the
// budget, hence the same size. For 1001 x 1000 the longer side is taken up to 11, and 11 x 10 is
// just the 110 allowed. A side never falls below one pixel, even if the budget holds no whole
// pixel.
INSTANTIATE_TEST_SUITE_P(
    Budgets, BitmapBudget,
    ::testing::Values(BudgetCase{"Colour", 4000, 3000, 3600000, 3, false, {1264, 948, 24}},
                      BudgetCase{"ColourByDraft", 4000, 3000, 3600000, 3, true, {1264, 948, 24}},
                      BudgetCase{"Grey", 4000, 3000, 1200000, 1, false, {1264, 948, 8}},
                      // 10.49 x 10.48 would make a square of an oblong picture.
                      BudgetCase{"NoSquareOfAnOblong", 1001, 1000, 110, 1, false, {11, 10, 8}},
                      BudgetCase{"BelowOnePixel", 400, 300, 1, 3, false, {1, 1, 24}}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeepCase {
    const char* name;
    std::uint32_t budget;
    bool forceCopy;
    bool sameObject;
};

class BitmapWithinBudget : public BitmapTest, public ::testing::WithParamInterface<KeepCase> {};

// The picture needs 400 x 300 x 3 = 360000 bytes. Where nothing has to shrink, the same object
// comes back, unless a copy is forced.
TEST_P(BitmapWithinBudget, IsTheImageOrACopyAtItsSize)
{
    const ComPtr<IImage> source = Load(Picture(400, 300));
    const ComPtr<IImage> result = MakeBitmap24(source, GetParam().budget, GetParam().forceCopy);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.Get() == source.Get(), GetParam().sameObject);
    EXPECT_EQ(SizeOf(result.Get()), (Size{400, 300, 24}));
}

// A budget of 0 means no limit, not an empty picture.
INSTANTIATE_TEST_SUITE_P(Budgets, BitmapWithinBudget,
                         ::testing::Values(KeepCase{"LargeBudget", 100000000, false, true},
                                           KeepCase{"LargeBudgetForced", 100000000, true, false},
                                           KeepCase{"NoBudget", 0, false, true},
                                           KeepCase{"NoBudgetForced", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapTest, NoImageGivesNone)
{
    EXPECT_FALSE(MakeBitmap24(nullptr, 1000, true));
    EXPECT_FALSE(SaveBitmapToBytes(nullptr, nullptr, 0));
}

// Without the engine no object can be made: the bitmap helpers say so in their own ways.
class BitmapWithoutEngine : public BitmapTest {
protected:
    // The base constructor has registered the engine by now, so the class is taken away after
    // that. The destructor registers it again for whatever runs next.
    BitmapWithoutEngine() { RevokeClassFactory(qyvImage::CLSID_Image); }
    ~BitmapWithoutEngine() override { qyvImage::RegisterImagingEngine(); }
};

TEST_F(BitmapWithoutEngine, MakeBitmapGivesNone)
{
    // The source itself can only be loaded with the engine, so it is registered for that step and
    // revoked again before the calls under test.
    qyvImage::RegisterImagingEngine();
    const ComPtr<IImage> source = Load(Picture(40, 30));
    RevokeClassFactory(qyvImage::CLSID_Image);
    // Both calls need a new object, the first for the forced copy and the second for the shrunken
    // picture, and both answer with a null pointer instead of an exception.
    EXPECT_FALSE(MakeBitmap24(source, 0, true));
    EXPECT_FALSE(MakeBitmap24(source, 100, false));
}

TEST_F(BitmapWithoutEngine, LoadBitmapFromBytesRaises)
{
    // No exception comes here although the class is missing, so empty input is answered before an
    // object is asked for.
    EXPECT_FALSE(LoadBitmapFromBytes(QByteArray())) << "empty bytes make no object";
    try {
        LoadBitmapFromBytes(PngOf(Picture(4, 3)));
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), REGDB_E_CLASSNOTREG);
    }
}

// --- Bytes ----------------------------------------------------------------------------------

TEST_F(BitmapTest, LoadBitmapFromBytesGivesNoneForWhatIsNoPicture)
{
    // The engine is registered here: bytes it cannot read give a null pointer, not the exception
    // that a missing class raises.
    EXPECT_FALSE(LoadBitmapFromBytes(QByteArrayLiteral("no picture at all")));
}

QByteArray SavedBytes(const ComPtr<IImage>& image, int quality)
{
    auto* sink = new CBytes_IStream;
    EXPECT_TRUE(SaveBitmapToBytes(image, sink, quality));
    // The bytes are taken while the stream is still held; Release gives up the only reference this
    // function has.
    const QByteArray bytes = sink->GetBytes();
    sink->Release();
    return bytes;
}

QByteArray SavedMaskBytes(const ComPtr<IImage>& image)
{
    auto* sink = new CBytes_IStream;
    EXPECT_TRUE(SaveMaskBitmapToBytes(image, sink));
    const QByteArray bytes = sink->GetBytes();
    sink->Release();
    return bytes;
}

const QByteArray kJpegStart("\xFF\xD8\xFF", 3);
const QByteArray kPngStart("\x89PNG", 4);

TEST_F(BitmapTest, QualityZeroKeepsTheLoadedBytes)
{
    const QByteArray png = PngOf(Picture(40, 30));
    const ComPtr<IBitmapPersist> bitmap = LoadBitmapFromBytes(png);
    ASSERT_TRUE(bitmap);
    // Equality of every byte shows that the picture is not encoded anew.
    EXPECT_EQ(SavedBytes(ComPtr<IImage>(bitmap.Get()), 0), png);
}

// JPEG has no alpha channel, so a picture with alpha comes back as its loaded PNG bytes even
// though a quality of 80 is asked for.
TEST_F(BitmapTest, QualitySavesAJpegUnlessThePictureHasAlpha)
{
    const QByteArray jpeg = SavedBytes(Load(Picture(40, 30)), 80);
    EXPECT_TRUE(jpeg.startsWith(kJpegStart));
    const ComPtr<IBitmapPersist> loaded = LoadBitmapFromBytes(jpeg);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SizeOf(loaded.Get()), (Size{40, 30, 24}));

    const QByteArray png = PngOf(Picture(40, 30, QImage::Format_ARGB32));
    const ComPtr<IBitmapPersist> translucent = LoadBitmapFromBytes(png);
    ASSERT_TRUE(translucent);
    EXPECT_EQ(SavedBytes(ComPtr<IImage>(translucent.Get()), 80), png) << "kept with its alpha";
}

TEST_F(BitmapTest, MasksAreSavedLosslesslyAndTheSameEachTime)
{
    QImage picture = Picture(40, 30);
    // One pixel of another colour keeps the picture from being a single flat area.
    picture.setPixelColor(3, 4, Qt::red);
    const ComPtr<IImage> image = Load(picture);
    const QByteArray first = SavedMaskBytes(image);
    EXPECT_TRUE(first.startsWith(kPngStart));
    // Saving must neither change the image nor write anything that differs from one run to the
    // next.
    EXPECT_EQ(SavedMaskBytes(image), first);

    const ComPtr<IBitmapPersist> loaded = LoadBitmapFromBytes(first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SizeOf(loaded.Get()), (Size{40, 30, 24}));
}

} // namespace
