/*
 * Builds test pictures, encodes them, and reads an image object's size, pixels and saved bytes
 * back as plain values that tests can compare. An image comes from NewImage, gets its bytes
 * through ImageOf and is read back by ShapeOf, Saved or LinesOf. LinesOf hands the image a
 * LineProcess, which copies each line it is given into received. ExpectedLines builds the same
 * blue, green, red lines from a QImage, so the two sides compare with == or through
 * MeanDifference. A failed EXPECT in these helpers marks the test as failed but does not stop it,
 * so the caller runs on with whatever was returned.
 */
#include "imagingtestsupport.h"

#include "com/classregistry.h"
#include "imaging/engine.h"
#include "imaging/rasterline.h"
#include "storage/hglobal.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace imagingtest {

using namespace qyvImage;

ComPtr<IBitmapPersist> NewImage()
{
    // The class id must be registered before CoCreateInstance can find it. Every new image
    // registers again, so repeated registration has to stay harmless.
    RegisterImagingEngine();
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_Image, nullptr, CLSCTX_ALL, IID_IUnknown,
                               reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())),
              S_OK);
    EXPECT_EQ(OleRun(object.Get()), S_OK);
    ComPtr<IBitmapPersist> image;
    EXPECT_EQ(object->QueryInterface(IID_IBitmapPersist, reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())), S_OK);
    return image;
}

QImage Pattern(int width, int height, QImage::Format format)
{
    // Painted with alpha first, so a target format that has alpha receives varying values, while
    // one without drops them in the conversion. Pixel (1, 0) gets red 7, green 3, blue 40 and
    // alpha 11.
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba((x * 7 + y) & 0xFF, (y * 5 + x * 3) & 0xFF, (x * y + 40) & 0xFF, (x * 11 + y * 3) & 0xFF));
    }
    return picture.convertToFormat(format);
}

QImage Gradient(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // No mask is needed, because red and green stay below 255 and blue stays within 64 of 128.
        // At 40 x 30, pixel (39, 0) gets red 248, green 0 and blue 128 + 35 = 163.
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128 + (x - y) * 64 / (width + height)));
    }
    return picture;
}

QByteArray Encoded(const QImage& picture, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A quality of -1 leaves the choice to the format's own default.
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(picture)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

ComPtr<IBitmapPersist> ImageOf(const QByteArray& bytes, int bits)
{
    ComPtr<IBitmapPersist> image = NewImage();
    EXPECT_EQ(image->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), bits), S_OK);
    return image;
}

Shape ShapeOf(IImage* image)
{
    // Zeroed first, so a getter that fails without writing leaves 0 rather than a random number.
    Shape shape{};
    EXPECT_EQ(image->GetWidth(&shape.width), S_OK);
    EXPECT_EQ(image->GetHeight(&shape.height), S_OK);
    EXPECT_EQ(image->GetBitDepth(&shape.bits), S_OK);
    return shape;
}

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.width << " x " << shape.height << " at " << shape.bits << " bits";
}

QByteArray Saved(IBitmapPersist* image, int format, int bits, int quality)
{
    ComPtr<IStream> stream;
    // With no block passed in, the stream allocates its own, and the true makes it free that block
    // on its last release.
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, true, stream.ReleaseAndGetAddressOf()), S_OK);
    const HRESULT hr = image->SaveToStream(stream.Get(), format, bits, quality);
    EXPECT_EQ(hr, S_OK);
    if (FAILED(hr))
        return QByteArray();
    // The length is taken from the stream, since the memory block behind it can be larger than
    // what was written.
    STATSTG stat;
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    HGLOBAL block = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream.Get(), &block), S_OK);
    // QByteArray copies the bytes here, so the result outlives both the lock and the stream.
    const QByteArray bytes(static_cast<const char*>(GlobalLock(block)), int(stat.cbSize.QuadPart));
    GlobalUnlock(block);
    return bytes;
}

Lines LinesOf(IImage* image, RasterLayout layout)
{
    LineProcess::Settings settings;
    settings.layout = layout;
    settings.access = kLineReadOnly;
    // This reference keeps the process alive after the image is done with it, so received can
    // still be read below.
    ComPtr<LineProcess> process = LineProcess::Make(settings);
    EXPECT_EQ(image->Process(process->Process(), kProcessRasterLines), S_OK);
    return process->received;
}

Lines ExpectedLines(const QImage& picture)
{
    Lines lines;
    for (int y = 0; y < picture.height(); ++y) {
        Line line;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The bytes are packed without row padding. qRgb(200, 100, 0) becomes 0, 100, 200, and
            // a grey pixel becomes three equal bytes.
            line.insert(line.end(), {std::uint8_t(qBlue(pixel)), std::uint8_t(qGreen(pixel)), std::uint8_t(qRed(pixel))});
        }
        lines.push_back(line);
    }
    return lines;
}

double MeanDifference(const Lines& a, const Lines& b)
{
    EXPECT_EQ(a.size(), b.size());
    double total = 0;
    std::size_t count = 0;
    // The smaller size bounds both loops, so lines of different shape fail the EXPECT without
    // reading past the end. Lines {10, 20} and {13, 20} give 3 / 2 = 1.5, and no bytes at all give
    // 0 instead of a division by zero.
    for (std::size_t y = 0; y < std::min(a.size(), b.size()); ++y) {
        EXPECT_EQ(a[y].size(), b[y].size());
        for (std::size_t i = 0; i < std::min(a[y].size(), b[y].size()); ++i, ++count)
            total += std::abs(int(a[y][i]) - int(b[y][i]));
    }
    return count == 0 ? 0 : total / double(count);
}

std::u16string TempFolder::Path(const QString& name) const
{
    // The named local keeps the text that utf16() points into alive while the string copies it.
    const QString path = PathText(name);
    return std::u16string(reinterpret_cast<const char16_t*>(path.utf16()), std::size_t(path.size()));
}

QString TempFolder::PathText(const QString& name) const
{
    return m_dir.filePath(name);
}

void TempFolder::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(PathText(name));
    // A failed ASSERT leaves Write but not the calling test. On success the file is closed when
    // Write returns, so it can be loaded at once.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

ComPtr<LineProcess> LineProcess::Make(Settings settings, LineFunction onLine)
{
    ComPtr<LineProcess> process;
    // Attach takes over the reference the object is born with, as m_references starts at 1. Adding
    // another here would keep the object from ever being deleted.
    process.Attach(new LineProcess(settings, std::move(onLine)));
    return process;
}

LineProcess::LineProcess(Settings settings, LineFunction onLine)
    : m_settings(settings)
    , m_onLine(std::move(onLine))
{
}

HRESULT LineProcess::QueryInterface(REFIID riid, void** ppvObject)
{
    // IUnknown is answered through the same base as IBitmapProcess, so that every request for it
    // gives the same pointer, as COM identity demands. With offersRaster false, the process looks
    // like one that has no raster interface.
    if (riid == IID_IUnknown || riid == IID_IBitmapProcess) {
        *ppvObject = static_cast<IBitmapProcess*>(this);
    } else if (riid == IID_IBitmapProcessRaster && m_settings.offersRaster) {
        *ppvObject = static_cast<IBitmapProcessRaster*>(this);
    } else {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t LineProcess::AddRef()
{
    return ++m_references;
}

std::uint32_t LineProcess::Release()
{
    // The count is kept in a local because m_references no longer exists after the delete.
    const std::uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT LineProcess::GetName(BSTR* name)
{
    *name = oleauto::AllocBstr(u"");
    return S_OK;
}

HRESULT LineProcess::GetProperty(std::int16_t, VARIANT* value)
{
    VariantInit(value);
    return S_OK;
}

HRESULT LineProcess::BeginProcess()
{
    ++begun;
    return S_OK;
}

HRESULT LineProcess::EndProcess()
{
    ++ended;
    return S_OK;
}

HRESULT LineProcess::GetLineOrder(std::int32_t* order)
{
    *order = m_settings.order;
    return S_OK;
}

HRESULT LineProcess::GetPixelLayout(RasterLayout* layout)
{
    *layout = m_settings.layout;
    return S_OK;
}

HRESULT LineProcess::GetLineAccess(std::int32_t* access)
{
    *access = m_settings.access;
    return S_OK;
}

HRESULT LineProcess::ProcessLine(std::int32_t line, std::uint8_t* raster)
{
    const std::uint16_t count = RasterLineByteCount(raster);
    std::uint8_t* pixels = RasterLinePixels(raster);
    lineNumbers.push_back(line);
    counts.push_back(count);
    // The line is copied before m_onLine runs, so received holds the bytes as they arrived even
    // when the function changes them in place. The function's result goes back to the caller as
    // the result of the line.
    received.emplace_back(pixels, pixels + count);
    return m_onLine ? m_onLine(line, pixels, count) : S_OK;
}

} // namespace imagingtest
