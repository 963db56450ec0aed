#include "imaging/imageobject_p.h"

#include "com/dualcomobject.h"
#include "imaging/encoder_p.h"
#include "imaging/interfaces.h"
#include "imaging/lookuptable_p.h"
#include "imaging/picture_p.h"
#include "imaging/pixellayout_p.h"
#include "imaging/rasterprocess_p.h"
#include "imaging/streambytes_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <limits>

namespace qyvImage::detail {
namespace {

QString PathText(const char16_t* path)
{
    return QString::fromUtf16(path);
}

class ImageObject final
    : public DualComObject<IBitmapPersist, IID_IBitmapPersist, ILookupTable, IID_ILookupTable, IID_IImage> {
public:
    HRESULT Initialise(std::int32_t option) override
    {
        if (option != 0)
            return E_INVALIDARG;
        m_picture = Picture();
        return S_OK;
    }

    HRESULT GetWidth(std::int32_t* width) override { return Answer(width, m_picture.Size().width()); }
    HRESULT GetHeight(std::int32_t* height) override { return Answer(height, m_picture.Size().height()); }
    HRESULT GetBitDepth(std::int32_t* bits) override { return Answer(bits, m_picture.Bits()); }

    HRESULT HasAlpha(VARIANT_BOOL* alpha) override
    {
        return Answer(alpha, m_picture.Bits() == kBitsAlpha ? VARIANT_TRUE : VARIANT_FALSE);
    }

    HRESULT Copy(IImage* source) override
    {
        if (!source)
            return E_POINTER;
        const auto* image = dynamic_cast<const ImageObject*>(source);
        if (!image)
            return E_INVALIDARG;
        m_picture = image->m_picture;
        return S_OK;
    }

    HRESULT ResizeDraft(std::int32_t width, std::int32_t height, std::int32_t bits) override
    {
        if (width < 1 || height < 1 || !IsBitDepthArgument(bits))
            return E_INVALIDARG;
        return m_picture.ResizeDraft(QSize(width, height), bits);
    }

    HRESULT Resize(std::int32_t width, std::int32_t height, std::int32_t bits) override
    {
        if (width < 1 || height < 1 || !IsBitDepthArgument(bits))
            return E_INVALIDARG;
        return m_picture.Resize(QSize(width, height), bits);
    }

    HRESULT LoadFromFile(const char16_t* path, std::int32_t bits) override
    {
        if (!path)
            return E_POINTER;
        if (!IsBitDepthArgument(bits))
            return E_INVALIDARG;
        m_picture = Picture();
        QFile file(PathText(path));
        if (!QFileInfo(file).isFile())
            return E_CANNOT_FIND_IMAGE_FILE;
        if (!file.open(QIODevice::ReadOnly))
            return E_CANNOT_OPEN_IMAGE_FILE;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return E_CANNOT_OPEN_IMAGE_FILE;
        return Picture::Read(bytes, bits, &m_picture);
    }

    HRESULT SaveToFile(const char16_t* path, std::int32_t format, std::int32_t bits, std::int32_t quality) override
    {
        if (!path)
            return E_POINTER;
        QByteArray bytes;
        const HRESULT hr = Encode(m_picture, format, bits, quality, &bytes);
        if (FAILED(hr))
            return hr;
        QSaveFile file(PathText(path));
        if (!file.open(QIODevice::WriteOnly))
            return STG_E_ACCESSDENIED;
        if (file.write(bytes) != bytes.size() || !file.commit())
            return STG_E_WRITEFAULT;
        return S_OK;
    }

    HRESULT Process(IBitmapProcess* process, std::int32_t mode) override
    {
        if (!process)
            return E_POINTER;
        if (mode != kProcessRasterLines)
            return E_INVALIDARG;
        QImage pixels;
        HRESULT hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        bool changed = false;
        hr = RunRasterProcess(process, &pixels, &changed);
        // A process that fails half-way leaves the picture as it was.
        if (SUCCEEDED(hr) && changed)
            m_picture.ReplacePixels(pixels);
        return hr;
    }

    HRESULT LoadFromStream(IStream* stream, std::int32_t bits) override
    {
        if (!stream)
            return E_POINTER;
        if (!IsBitDepthArgument(bits))
            return E_INVALIDARG;
        m_picture = Picture();
        QByteArray bytes;
        const HRESULT hr = ReadToEnd(stream, &bytes);
        if (FAILED(hr))
            return hr;
        return Picture::Read(bytes, bits, &m_picture);
    }

    HRESULT LoadFromMemory(const void* data, std::size_t size, std::int32_t bits) override
    {
        if (!data && size > 0)
            return E_POINTER;
        if (!IsBitDepthArgument(bits))
            return E_INVALIDARG;
        m_picture = Picture();
        if (size > std::size_t(std::numeric_limits<int>::max()))
            return E_OUTOFMEMORY;
        return Picture::Read(QByteArray(static_cast<const char*>(data), int(size)), bits, &m_picture);
    }

    HRESULT SaveToStream(IStream* stream, std::int32_t format, std::int32_t bits, std::int32_t quality) override
    {
        if (!stream)
            return E_POINTER;
        QByteArray bytes;
        const HRESULT hr = Encode(m_picture, format, bits, quality, &bytes);
        return FAILED(hr) ? hr : WriteAll(stream, bytes);
    }

    HRESULT ApplyLut(const VARIANT& table) override
    {
        Curves curves;
        HRESULT hr = ReadCurves(table, &curves);
        if (FAILED(hr))
            return hr;
        QImage pixels;
        hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        const QImage corrected = ApplyCurves(pixels, curves);
        if (corrected.isNull())
            return E_OUTOFMEMORY;
        m_picture.ReplacePixels(corrected);
        return S_OK;
    }

private:
    ~ImageObject() override = default;

    template <class T, class V>
    static HRESULT Answer(T* out, V value)
    {
        if (!out)
            return E_POINTER;
        *out = T(value);
        return S_OK;
    }

    Picture m_picture;
};

} // namespace

HRESULT CreateImageObject(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    auto* image = new ImageObject;
    const HRESULT hr = image->QueryInterface(riid, ppv);
    image->Release();
    return hr;
}

} // namespace qyvImage::detail
