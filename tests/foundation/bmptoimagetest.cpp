/*
 * Tests the conversion of an engine bitmap into a QImage from three sides. Real engine images,
 * loaded from PNG bytes, go through BitmapToQImage and are compared pixel by pixel with their
 * source. A mock image then makes single engine calls fail, to show which errors are raised as
 * ComError and which give a null picture. Last, CBmpToImage, the process object that receives
 * raster lines and fills the picture, is driven directly with hand-made lines, property queries
 * and interface queries.
 */
#include "foundation/graphics/bmptoimage.h"
#include "foundation/graphics/bmptoimage_p.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "imaging/engine.h"
#include "imaging/rasterline.h"
#include "oleauto/variant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qyvImage::IImage;
using ::testing::_;
using ::testing::DoAll;
using ::testing::Invoke;
using ::testing::Return;
using ::testing::SetArgPointee;
using ::testing::StrictMock;

// An engine image holding the picture, loaded from its PNG bytes at bits.
ComPtr<qyvImage::IBitmapPersist> EngineImage(const QImage& picture, int bits)
{
    // The class must be registered before CoCreateInstance can find it by its class identifier.
    qyvImage::RegisterImagingEngine();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    ComPtr<qyvImage::IBitmapPersist> image;
    EXPECT_EQ(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IBitmapPersist,
                               reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())),
              S_OK);
    EXPECT_EQ(image->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), bits), S_OK);
    return image;
}

std::uint32_t References(IUnknown* object)
{
    // COM has no call to read a count, so this adds a reference and takes it back; Release returns
    // the count that remains, the same as before the call.
    object->AddRef();
    return object->Release();
}

// A picture with a different colour (and, with alpha, a different opacity) at every pixel.
QImage Pattern(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba(17 * x + 3, 29 * y + 5, 7 * (x + y) + 11, 255 - 40 * x));
    }
    return picture;
}

struct SourceCase {
    std::string name;
    int width;
    int height;
    QImage::Format format;
    int bits;
};

void PrintTo(const SourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class BitmapToQImageSource : public ::testing::TestWithParam<SourceCase> {};

// Every pixel arrives in its place, with its colour and full opacity, whatever the source's
// depth and however its lines are padded.
TEST_P(BitmapToQImageSource, CopiesEveryPixelOpaque)
{
    const SourceCase& c = GetParam();
    const QImage source = Pattern(c.width, c.height, c.format);
    const ComPtr<qyvImage::IBitmapPersist> image = EngineImage(source, c.bits);
    std::int32_t bits = 0;
    ASSERT_EQ(image->GetBitDepth(&bits), S_OK);
    // Makes sure that the engine really holds the depth the row is meant to cover; otherwise the
    // copy would be tested on another format.
    ASSERT_EQ(bits, c.bits);

    const QImage result = BitmapToQImage(image.Get());

    ASSERT_EQ(result.format(), QImage::Format_ARGB32);
    ASSERT_EQ(result.size(), source.size());
    for (int y = 0; y < c.height; ++y) {
        // For alpha sources the expected opacity is forced to 255: column 1 has opacity 215 in the
        // source but must arrive opaque, with its colour unchanged.
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(result.pixel(x, y), source.pixel(x, y) | 0xFF000000u) << "at " << x << "," << y;
    }
    // Only the local pointer still holds the image, so the conversion gave back any reference it
    // took.
    EXPECT_EQ(References(image.Get()), 1u);
}

// The grey and colour rows take 1, 5, 3, 9 and 21 bytes, none a multiple of four, so reading lines
// without regard to padding would shift the pixels.
INSTANTIATE_TEST_SUITE_P(Sources, BitmapToQImageSource,
                         ::testing::Values(SourceCase{"Grey1x1", 1, 1, QImage::Format_Grayscale8, 8},
                                           SourceCase{"Grey5x3", 5, 3, QImage::Format_Grayscale8, 8},
                                           SourceCase{"Colour1x1", 1, 1, QImage::Format_RGB888, 24},
                                           SourceCase{"Colour3x2", 3, 2, QImage::Format_RGB888, 24},
                                           SourceCase{"Colour7x4", 7, 4, QImage::Format_RGB888, 24},
                                           SourceCase{"Alpha1x1", 1, 1, QImage::Format_ARGB32, 32},
                                           SourceCase{"Alpha5x2", 5, 2, QImage::Format_ARGB32, 32}),
                         [](const auto& info) { return info.param.name; });

TEST(BitmapToQImage, NullBitmapRaisesEPointer)
{
    try {
        BitmapToQImage(nullptr);
        // Reached only when nothing was thrown; without it a silent return would pass.
        FAIL() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
    }
}

// The lines of a picture too wide for a raster line cannot be handed over: no picture rather
// than a partial one.
TEST(BitmapToQImage, FailedRunGivesNullImage)
{
    // At three bytes a pixel this line needs 65538 bytes, just past the 65535 that a 16-bit byte
    // count can hold; 21845 pixels would still fit.
    QImage source(21846, 1, QImage::Format_RGB888);
    source.fill(Qt::gray);
    const ComPtr<qyvImage::IBitmapPersist> image = EngineImage(source, 24);

    EXPECT_TRUE(BitmapToQImage(image.Get()).isNull());
}

// Stands in for an engine image so that a test can choose the result of a single call. It lives on
// the stack, so the reference calls return constants and never destroy it.
class FakeImage : public IImage {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        // No other interface is offered, and the out pointer is cleared as COM demands on failure.
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    MOCK_METHOD(HRESULT, Initialise, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, GetWidth, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, GetHeight, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, GetBitDepth, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, HasAlpha, (VARIANT_BOOL*), (override));
    MOCK_METHOD(HRESULT, Copy, (IImage*), (override));
    MOCK_METHOD(HRESULT, ResizeDraft, (std::int32_t, std::int32_t, std::int32_t), (override));
    MOCK_METHOD(HRESULT, Resize, (std::int32_t, std::int32_t, std::int32_t), (override));
    MOCK_METHOD(HRESULT, LoadFromFile, (const char16_t*, std::int32_t), (override));
    MOCK_METHOD(HRESULT, SaveToFile, (const char16_t*, std::int32_t, std::int32_t, std::int32_t), (override));
    MOCK_METHOD(HRESULT, Process, (qyvImage::IBitmapProcess*, std::int32_t), (override));
    MOCK_METHOD(HRESULT, Rotate, (float), (override));
    MOCK_METHOD(HRESULT, SetSimpleKey, (float, float, float, float, float), (override));
};

// What a failing engine call leaves as the thread's error information.
HRESULT FailWithDescription(HRESULT hr, const QString& description)
{
    // The text is set through ICreateErrorInfo and published through the object's IErrorInfo side.
    // The code passed in is returned unchanged, so a mocked call can hand it straight back as its
    // own result.
    ComPtr<ICreateErrorInfo> create;
    EXPECT_EQ(CreateErrorInfo(create.ReleaseAndGetAddressOf()), S_OK);
    create->SetDescription(description);
    ComPtr<IErrorInfo> info;
    create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(info.ReleaseAndGetAddressOf()));
    SetErrorInfo(0, info.Get());
    return hr;
}

QString DescriptionOf(const ComError& error)
{
    QString description;
    // An error without information yields a null string, which then fails the comparison with the
    // expected text.
    if (error.ErrorInfo())
        error.ErrorInfo()->GetDescription(&description);
    return description;
}

TEST(BitmapToQImage, FailingWidthRaisesTheEnginesError)
{
    // A strict mock fails the test on any call that isn't expected, so this also proves that
    // neither the height nor the run is asked for once the width has failed.
    StrictMock<FakeImage> image;
    EXPECT_CALL(image, GetWidth(_)).WillOnce(Invoke([](std::int32_t*) {
        return FailWithDescription(E_UNEXPECTED, QStringLiteral("no picture"));
    }));
    try {
        BitmapToQImage(&image);
        FAIL() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_UNEXPECTED);
        EXPECT_EQ(DescriptionOf(error), QStringLiteral("no picture"));
    }
}

TEST(BitmapToQImage, FailingHeightRaisesTheEnginesError)
{
    StrictMock<FakeImage> image;
    // The width succeeds here, so the error raised must come from the second call.
    EXPECT_CALL(image, GetWidth(_)).WillOnce(DoAll(SetArgPointee<0>(2), Return(S_OK)));
    EXPECT_CALL(image, GetHeight(_)).WillOnce(Invoke([](std::int32_t*) {
        return FailWithDescription(E_OUTOFMEMORY, QStringLiteral("out of memory"));
    }));
    try {
        BitmapToQImage(&image);
        FAIL() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_OUTOFMEMORY);
        EXPECT_EQ(DescriptionOf(error), QStringLiteral("out of memory"));
    }
}

// The engine is handed the process in raster mode, and the process is gone once the
// conversion ends, whether the run succeeds or not.
TEST(BitmapToQImage, ReleasesTheProcess)
{
    // A failed run isn't raised as an error, unlike a failed width or height: it gives a null
    // image. Each round has its own mock, whose expectations are checked when it goes out of
    // scope.
    for (const HRESULT run : {S_OK, E_FAIL}) {
        StrictMock<FakeImage> image;
        ComPtr<qyvImage::IBitmapProcess> kept;
        EXPECT_CALL(image, GetWidth(_)).WillOnce(DoAll(SetArgPointee<0>(2), Return(S_OK)));
        EXPECT_CALL(image, GetHeight(_)).WillOnce(DoAll(SetArgPointee<0>(1), Return(S_OK)));
        EXPECT_CALL(image, Process(_, qyvImage::kProcessRasterLines))
            .WillOnce(Invoke([&](qyvImage::IBitmapProcess* process, std::int32_t) {
                // Takes a reference of its own, so the process outlives the conversion and can be
                // examined afterwards.
                kept = process;
                return run;
            }));

        const QImage result = BitmapToQImage(&image);

        EXPECT_EQ(result.isNull(), FAILED(run));
        ASSERT_TRUE(kept);
        // Detach hands over the pointer without releasing it, so this Release returns the true
        // remaining count. Zero means the kept reference was the last one.
        EXPECT_EQ(kept.Detach()->Release(), 0u);
    }
}

std::vector<std::uint8_t> RasterLine(std::vector<std::uint8_t> pixels)
{
    // A raster line is a header holding the byte count, followed by the pixel bytes. The count
    // covers the pixels alone and is in bytes, so two pixels of three bytes give 6.
    std::vector<std::uint8_t> line(qyvImage::kRasterLineHeaderBytes + pixels.size());
    qyvImage::SetRasterLineByteCount(line.data(), std::uint16_t(pixels.size()));
    std::copy(pixels.begin(), pixels.end(), qyvImage::RasterLinePixels(line.data()));
    return line;
}

TEST(CBmpToImage, LineBytesAreBlueGreenRed)
{
    const ComPtr<CBmpToImage> process = CBmpToImage::Create(2, 1);
    // Two pixels: FF 00 00 has its first byte set and must come out blue, while 00 FF 00 must come
    // out green. The line carries no opacity, so FF is expected for both.
    std::vector<std::uint8_t> line = RasterLine({0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00});

    ASSERT_EQ(process->ProcessLine(0, line.data()), S_OK);

    EXPECT_EQ(process->Image().pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(process->Image().pixel(1, 0), 0xFF00FF00u);
}

// A row outside the image or a line shorter than the image is wide would be written or read
// out of bounds.
TEST(CBmpToImage, RefusesLinesThatDoNotFit)
{
    const ComPtr<CBmpToImage> process = CBmpToImage::Create(2, 2);
    std::vector<std::uint8_t> full = RasterLine({1, 2, 3, 4, 5, 6});
    // Three bytes are one pixel, but the image is two pixels wide.
    std::vector<std::uint8_t> shortLine = RasterLine({1, 2, 3});

    EXPECT_EQ(process->ProcessLine(-1, full.data()), E_INVALIDARG);
    // Rows run from 0 to 1 here, so 2 is the first one past the end.
    EXPECT_EQ(process->ProcessLine(2, full.data()), E_INVALIDARG);
    EXPECT_EQ(process->ProcessLine(0, shortLine.data()), E_INVALIDARG);
    EXPECT_EQ(process->ProcessLine(0, nullptr), E_POINTER);
    // A new image starts as all zero bits, and the refused lines, one of them for row 0, have left
    // it so.
    EXPECT_EQ(process->Image().pixel(0, 0), 0u);
}

TEST(CBmpToImage, AnswersWhatTheEngineAsks)
{
    const ComPtr<CBmpToImage> process = CBmpToImage::Create(1, 1);
    qyvImage::IBitmapProcessRaster* raster = process.Get();

    BSTR name = nullptr;
    ASSERT_EQ(process->GetName(&name), S_OK);
    // The name is an allocated empty string rather than null, and the caller has to free it.
    EXPECT_NE(name, nullptr);
    EXPECT_EQ(SysStringLen(name), 0u);
    SysFreeString(name);

    VARIANT value;
    ASSERT_EQ(process->GetProperty(0, &value), S_OK);
    EXPECT_EQ(value.vt, VT_I2);
    EXPECT_EQ(value.iVal, 0);
    ASSERT_EQ(process->GetProperty(1, &value), S_OK);
    EXPECT_EQ(value.vt, VT_I2);
    EXPECT_EQ(value.iVal, 4);
    // An unknown property isn't an error: the call succeeds and the value is marked empty.
    ASSERT_EQ(process->GetProperty(2, &value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);

    // Both start at -1, so the expected 0 must have been written by the call.
    std::int32_t order = -1;
    std::int32_t access = -1;
    qyvImage::RasterLayout layout{};
    ASSERT_EQ(raster->GetLineOrder(&order), S_OK);
    ASSERT_EQ(raster->GetPixelLayout(&layout), S_OK);
    ASSERT_EQ(raster->GetLineAccess(&access), S_OK);
    EXPECT_EQ(order, 0);
    EXPECT_EQ(access, 0);
    // Positions of the colours within a pixel's three bytes, which agree with the blue, green, red
    // order that ProcessLine reads.
    EXPECT_EQ(layout.red, 2);
    EXPECT_EQ(layout.green, 1);
    EXPECT_EQ(layout.blue, 0);
}

// Both parts are one object with one count: IUnknown through either part is the same
// pointer, and every query adds a reference.
TEST(CBmpToImage, PartsShareOneObject)
{
    const ComPtr<CBmpToImage> process = CBmpToImage::Create(1, 1);
    // The two base pointers may hold different addresses within one object, so identity can be
    // compared only through IUnknown.
    qyvImage::IBitmapProcessRaster* raster = process.Get();
    qyvImage::IBitmapProcess* processPart = process.Get();

    void* fromRaster = nullptr;
    void* fromProcess = nullptr;
    void* rasterPart = nullptr;
    ASSERT_EQ(raster->QueryInterface(IID_IUnknown, &fromRaster), S_OK);
    ASSERT_EQ(processPart->QueryInterface(IID_IUnknown, &fromProcess), S_OK);
    ASSERT_EQ(processPart->QueryInterface(qyvImage::IID_IBitmapProcessRaster, &rasterPart), S_OK);
    EXPECT_EQ(fromRaster, fromProcess);
    EXPECT_EQ(rasterPart, static_cast<void*>(raster));
    // One reference from Create and three from the queries. All four share one count, so the three
    // extra ones can be given back through either part.
    EXPECT_EQ(References(processPart), 4u);
    for (int i = 0; i < 3; ++i)
        raster->Release();

    // Starts non-null, so the test sees that a refused query clears the pointer; the count below
    // shows that it adds no reference.
    void* other = &other;
    EXPECT_EQ(raster->QueryInterface(IID_IDispatch, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(References(raster), 1u);
}

} // namespace
