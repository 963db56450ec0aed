// Colour settings applied to engine images: the same pixels whether the engine flips or the
// flips are made of turns and mirrors, and the look-up table and sharpening applied.
#include "document/images/resizebysetting.h"

#include "foundation/graphics/bmptoimage.h"
#include "imaging/engine.h"
#include "imaging/processinginterfaces.h"
#include "com/classregistry.h"
#include "storage/comobject.h"

#include <QBuffer>
#include <QTransform>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qyvImage::IImage;

QImage Pattern()
{
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 50, y * 80, 200 - x * 10 - y * 20));
    }
    return picture;
}

ComPtr<qyvImage::IBitmapPersist> EngineImage(const QImage& picture)
{
    qyvImage::RegisterImagingEngine();
    ComPtr<qyvImage::IBitmapPersist> image;
    EXPECT_EQ(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IBitmapPersist,
                               reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())),
              S_OK);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    EXPECT_EQ(image->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), 0), S_OK);
    return image;
}

// An engine image seen through its plain image interface only, as an engine without the
// processing interfaces offers it.
class PlainImage final : public storage::ComObject<IImage, qyvImage::IID_IImage> {
public:
    explicit PlainImage(ComPtr<qyvImage::IBitmapPersist> image)
        : m_image(std::move(image))
    {
    }

    HRESULT Initialise(std::int32_t option) override { return m_image->Initialise(option); }
    HRESULT GetWidth(std::int32_t* width) override { return m_image->GetWidth(width); }
    HRESULT GetHeight(std::int32_t* height) override { return m_image->GetHeight(height); }
    HRESULT GetBitDepth(std::int32_t* bits) override { return m_image->GetBitDepth(bits); }
    HRESULT HasAlpha(VARIANT_BOOL* alpha) override { return m_image->HasAlpha(alpha); }
    HRESULT Copy(IImage* source) override { return m_image->Copy(source); }
    HRESULT ResizeDraft(std::int32_t w, std::int32_t h, std::int32_t bits) override { return m_image->ResizeDraft(w, h, bits); }
    HRESULT Resize(std::int32_t w, std::int32_t h, std::int32_t bits) override { return m_image->Resize(w, h, bits); }
    HRESULT LoadFromFile(const char16_t* path, std::int32_t bits) override { return m_image->LoadFromFile(path, bits); }
    HRESULT SaveToFile(const char16_t* path, std::int32_t format, std::int32_t bits, std::int32_t quality) override
    {
        return m_image->SaveToFile(path, format, bits, quality);
    }
    HRESULT Process(qyvImage::IBitmapProcess* process, std::int32_t mode) override { return m_image->Process(process, mode); }
    HRESULT Rotate(float turn) override { return m_image->Rotate(turn); }
    HRESULT SetSimpleKey(float a, float b, float c, float d, float e) override { return m_image->SetSimpleKey(a, b, c, d, e); }

private:
    ~PlainImage() override = default;

    ComPtr<qyvImage::IBitmapPersist> m_image;
};

ComPtr<IImage> Plain(ComPtr<qyvImage::IBitmapPersist> image)
{
    ComPtr<IImage> plain;
    plain.Attach(new PlainImage(std::move(image)));
    return plain;
}

struct OrientationCase {
    const char* name;
    std::int32_t rotation;
    bool vertical;
    bool horizontal;
};

class Orientations : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(Orientations, GiveTheSamePixelsWithAndWithoutTheEnginesFlips)
{
    ImageColorSettings settings;
    settings.rotation = GetParam().rotation;
    settings.flipVertical = GetParam().vertical;
    settings.flipHorizontal = GetParam().horizontal;
    // Quarter turns count to the left: a negative angle on the screen's downward y axis.
    const int degrees = GetParam().rotation >= 1 && GetParam().rotation <= 3 ? -90 * GetParam().rotation : 0;
    // The flips apply to the turned picture.
    const QImage expected = Pattern()
                                .transformed(QTransform().rotate(degrees))
                                .mirrored(GetParam().horizontal, GetParam().vertical)
                                .convertToFormat(QImage::Format_ARGB32);

    const ComPtr<qyvImage::IBitmapPersist> native = EngineImage(Pattern());
    ASSERT_TRUE(ResizeImageBySetting(native.Get(), settings));
    EXPECT_EQ(BitmapToQImage(ComPtr<IImage>(native.Get())), expected);

    const ComPtr<qyvImage::IBitmapPersist> mirrored = EngineImage(Pattern());
    ASSERT_TRUE(ResizeImageBySetting(Plain(mirrored).Get(), settings));
    EXPECT_EQ(BitmapToQImage(ComPtr<IImage>(mirrored.Get())), expected);
}

std::vector<OrientationCase> AllOrientations()
{
    static const char* const kNames[] = {
        "Upright",      "UprightFlippedH", "UprightFlippedV", "UprightFlippedBoth", "Quarter",      "QuarterFlippedH",
        "QuarterFlippedV", "QuarterFlippedBoth", "Half",     "HalfFlippedH",       "HalfFlippedV", "HalfFlippedBoth",
        "ThreeQuarters", "ThreeQuartersFlippedH", "ThreeQuartersFlippedV", "ThreeQuartersFlippedBoth", "Unknown",
        "UnknownFlippedH", "UnknownFlippedV", "UnknownFlippedBoth"};
    std::vector<OrientationCase> cases;
    for (int rotation = 0; rotation <= 4; ++rotation) {
        for (int flips = 0; flips < 4; ++flips)
            cases.push_back({kNames[rotation * 4 + flips], rotation == 4 ? 7 : rotation, (flips & 2) != 0, (flips & 1) != 0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ResizeImageBySetting, Orientations, ::testing::ValuesIn(AllOrientations()),
                         [](const ::testing::TestParamInfo<OrientationCase>& info) { return info.param.name; });

TEST(ResizeImageBySetting, AppliesTheLookUpTable)
{
    QByteArray table(reinterpret_cast<const char*>(&qyvImage::CLSID_LutObject), int(sizeof(CLSID)));
    for (int curve = 0; curve < 4; ++curve) {
        for (int level = 0; level < 256; ++level)
            table.append(char(curve == 1 ? 255 - level : level));
    }
    ImageColorSettings settings;
    settings.lut.table = table;
    const ComPtr<qyvImage::IBitmapPersist> image = EngineImage(Pattern());
    ASSERT_TRUE(ResizeImageBySetting(image.Get(), settings));
    const QRgb before = Pattern().pixel(1, 2);
    EXPECT_EQ(BitmapToQImage(ComPtr<IImage>(image.Get())).pixel(1, 2), qRgb(255 - qRed(before), qGreen(before), qBlue(before)));

    // A table of a form the engine cannot read leaves the image.
    settings.lut.table = QByteArray(8, 'x');
    const ComPtr<qyvImage::IBitmapPersist> untouched = EngineImage(Pattern());
    ASSERT_TRUE(ResizeImageBySetting(untouched.Get(), settings));
    EXPECT_EQ(BitmapToQImage(ComPtr<IImage>(untouched.Get())), Pattern().convertToFormat(QImage::Format_ARGB32));
}

TEST(ResizeImageBySetting, SharpensThroughTheProcessingInterfaceOnly)
{
    ImageColorSettings settings;
    settings.sharpen.on = true;
    settings.sharpen.kernel = 3;
    settings.sharpen.strength = 80;
    const ComPtr<qyvImage::IBitmapPersist> sharpened = EngineImage(Pattern());
    ASSERT_TRUE(ResizeImageBySetting(sharpened.Get(), settings));
    const ComPtr<qyvImage::IBitmapPersist> expected = EngineImage(Pattern());
    ComPtr<qyvImage::IImageProcessing> processing;
    ASSERT_EQ(expected->QueryInterface(qyvImage::IID_IImageProcessing, reinterpret_cast<void**>(processing.ReleaseAndGetAddressOf())),
              S_OK);
    ASSERT_EQ(processing->Sharpen(3, 80), S_OK);
    const QImage result = BitmapToQImage(ComPtr<IImage>(sharpened.Get()));
    EXPECT_EQ(result, BitmapToQImage(ComPtr<IImage>(expected.Get())));
    EXPECT_NE(result, Pattern().convertToFormat(QImage::Format_ARGB32));

    const ComPtr<qyvImage::IBitmapPersist> plain = EngineImage(Pattern());
    ASSERT_TRUE(ResizeImageBySetting(Plain(plain).Get(), settings));
    EXPECT_EQ(BitmapToQImage(ComPtr<IImage>(plain.Get())), Pattern().convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(ResizeImageBySetting(nullptr, settings));
}

} // namespace
