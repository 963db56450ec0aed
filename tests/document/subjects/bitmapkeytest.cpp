/*
 * Checks the two text keys worked out for a bitmap: the database key, taken from its pixel lines
 * or else from its saved form, and the job file key, taken from its saved bytes. Generated
 * pictures are encoded and loaded through the imaging engine, so the same pixels can arrive from
 * different formats. A scripted bitmap without lines covers the saved form and the failures. The
 * tests work out the expected digests themselves from known bytes.
 */
#include "document/subjects/bitmapkey.h"

#include "com/errorinfo.h"
#include "com/multiinterfaceobject.h"
#include "document/documentbitmaps.h"
#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"
#include "foundation/archive/objectid.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace {

// The three channels follow different formulas, so swapped channels or reordered lines would
// change the digest. Pixel (1, 2), for example, has red 7, green 26 and blue 3.
QImage Gradient(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return picture;
}

QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format));
    return bytes;
}

// Use a lossless format such as PNG or BMP where keys are compared, since a lossy one would change
// the pixels and with them the key.
ComPtr<qyvImage::IImage> Loaded(const QImage& picture, const char* format)
{
    const auto bitmap = LoadBitmapFromBytes(Encoded(picture, format));
    EXPECT_TRUE(bitmap);
    return ComPtr<qyvImage::IImage>(bitmap.Get());
}

// A bitmap whose engine hands out no lines; it saves as fixed bytes, or fails to save.
class LinelessBitmap final : public MultiInterfaceObject<qyvImage::IBitmapPersist> {
public:
    explicit LinelessBitmap(QByteArray saved) : m_saved(std::move(saved)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        // A caller that asks for any other interface, such as one that would give access to the
        // lines, gets E_NOINTERFACE and has to do without it.
        if (riid != IID_IUnknown && riid != qyvImage::IID_IImage && riid != qyvImage::IID_IBitmapPersist) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<qyvImage::IBitmapPersist*>(this);
        // The caller receives its own reference and must release it.
        AddRef();
        return S_OK;
    }
    HRESULT Process(qyvImage::IBitmapProcess*, std::int32_t) override { return S_OK; }
    HRESULT SaveToStream(IStream* stream, std::int32_t format, std::int32_t, std::int32_t) override
    {
        // A null array, as QByteArray() makes, stands for a failing save; an empty array that is
        // not null would still save. Other formats are refused, so a key can only come from the
        // bitmap saved as it is.
        if (m_saved.isNull() || format != qyvImage::kFormatAsIs)
            return E_FAIL;
        ULONG written = 0;
        return stream->Write(m_saved.constData(), static_cast<ULONG>(m_saved.size()), &written);
    }
    // The size and pixel calls from here on fail, so a key that needs them cannot be worked out by
    // accident.
    HRESULT Initialise(std::int32_t) override { return E_NOTIMPL; }
    HRESULT GetWidth(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT GetHeight(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT GetBitDepth(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT HasAlpha(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT Copy(qyvImage::IImage*) override { return E_NOTIMPL; }
    HRESULT ResizeDraft(std::int32_t, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
    HRESULT Resize(std::int32_t, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
    HRESULT LoadFromFile(const char16_t*, std::int32_t) override { return E_NOTIMPL; }
    HRESULT SaveToFile(const char16_t*, std::int32_t, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
    HRESULT Rotate(float) override { return E_NOTIMPL; }
    HRESULT SetSimpleKey(float, float, float, float, float) override { return E_NOTIMPL; }
    HRESULT LoadFromStream(IStream*, std::int32_t) override { return E_NOTIMPL; }
    HRESULT LoadFromMemory(const void*, std::size_t, std::int32_t) override { return E_NOTIMPL; }

private:
    // Private, so the object cannot live on the stack or be deleted from outside; it ends through
    // its reference count.
    ~LinelessBitmap() override = default;
    QByteArray m_saved;
};

ComPtr<qyvImage::IImage> Lineless(const QByteArray& saved)
{
    ComPtr<qyvImage::IImage> bitmap;
    bitmap.Attach(new LinelessBitmap(saved));
    return bitmap;
}

class BitmapKey : public ::testing::Test {
protected:
    BitmapKey() { qyvImage::RegisterImagingEngine(); }
};

TEST_F(BitmapKey, TheSamePixelsFromPngAndBmpGiveOneDatabaseKey)
{
    const QImage picture = Gradient(37, 21);
    const std::string fromPng = CalcBitmapKey(Loaded(picture, "PNG").Get());
    // An MD5 digest has 16 bytes, or 128 bits; at 6 bits a character that makes 22 characters once
    // the padding is dropped.
    EXPECT_EQ(fromPng.size(), 22u);
    EXPECT_EQ(CalcBitmapKey(Loaded(picture, "BMP").Get()), fromPng);
    EXPECT_NE(CalcBitmapKey(Loaded(Gradient(37, 22), "PNG").Get()), fromPng);
}

TEST_F(BitmapKey, ADatabaseKeyIsTheUrlSafeDigestOfTheLinesTopDownInBlueGreenRedOrder)
{
    const QImage picture = Gradient(5, 3);
    QByteArray lines;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor color = picture.pixelColor(x, y);
            lines.append(char(color.blue())).append(char(color.green())).append(char(color.red()));
        }
    EXPECT_EQ(CalcBitmapKey(Loaded(picture, "PNG").Get()), EncodeDigest(MD5OfByteArray(lines)));
}

TEST_F(BitmapKey, DatabaseKeysNeverHoldPlusOrSlash)
{
    // Enough different pictures that Base64's "+" and "/" would show in some key.
    for (int width = 1; width <= 40; ++width) {
        const std::string key = CalcBitmapKey(Loaded(Gradient(width, 4), "PNG").Get());
        ASSERT_EQ(key.size(), 22u);
        EXPECT_EQ(key.find_first_of("+/="), std::string::npos) << key;
    }
}

TEST_F(BitmapKey, ABitmapWithoutLinesIsKeyedByItsSavedForm)
{
    const QByteArray saved("the engine's own form of the picture");
    EXPECT_EQ(CalcBitmapKey(Lineless(saved).Get()), EncodeDigest(MD5OfByteArray(saved)));
}

TEST_F(BitmapKey, NoBitmapOrNoDigestGivesAnEmptyDatabaseKey)
{
    EXPECT_EQ(CalcBitmapKey(nullptr), std::string());
    // A failed save gives an empty key here, while CalcJobFileBitmapKey raises for the same
    // bitmap.
    EXPECT_EQ(CalcBitmapKey(Lineless(QByteArray()).Get()), std::string());
}

TEST_F(BitmapKey, AJobFileKeyIsTheDigestOfTheSavedBytesWithMinusForSlash)
{
    const QByteArray saved("saved bytes whose digest has a slash?");
    const std::string key = CalcJobFileBitmapKey(Lineless(saved).Get());
    // fromRawData does not copy the digest, so the Base64 text must be made within this one
    // expression, while the digest still exists.
    std::string expected = QByteArray::fromRawData(reinterpret_cast<const char*>(MD5OfByteArray(saved).data()), 16)
                               .toBase64(QByteArray::OmitTrailingEquals)
                               .toStdString();
    // Only the slash is replaced. A plus stays in a job file key, unlike in a database key, so the
    // two kinds are not interchangeable.
    std::replace(expected.begin(), expected.end(), '/', '-');
    EXPECT_EQ(key, expected);
    EXPECT_EQ(key.size(), 22u);
    EXPECT_EQ(key.find('/'), std::string::npos);
}

TEST_F(BitmapKey, AJobFileKeyOfNoImageIsEmptyAndAFailedSaveRaises)
{
    EXPECT_EQ(CalcJobFileBitmapKey(nullptr), std::string());
    EXPECT_THROW(CalcJobFileBitmapKey(Lineless(QByteArray()).Get()), ComError);
}

} // namespace
