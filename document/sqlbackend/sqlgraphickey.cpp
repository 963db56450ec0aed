#include "document/sqlbackend/sqlgraphickey.h"

#include "com/dualcomobject.h"
#include "foundation/archive/base64.h"
#include "foundation/graphics/graphic.h"
#include "foundation/archive/md5.h"
#include "foundation/archive/memorystreams.h"
#include "imaging/rasterline.h"
#include "oleauto/bstr.h"

#include <array>
#include <cstdint>

namespace {

// A bitmap process that adds every pixel line it is handed to a digest, as the lines come
// from the engine, so that no copy of the bitmap is made.
class RasterDigest final
    : public DualComObject<qyvImage::IBitmapProcess, qyvImage::IID_IBitmapProcess, qyvImage::IBitmapProcessRaster,
                           qyvImage::IID_IBitmapProcessRaster> {
public:
    explicit RasterDigest(MD5Context& digest) : m_digest(digest) {}

    HRESULT GetName(BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = SysAllocString(u"");
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT GetProperty(std::int16_t index, VARIANT* value) override
    {
        if (!value)
            return E_POINTER;
        VariantInit(value);
        if (index == 0 || index == 1) {
            value->vt = VT_I2;
            value->iVal = index == 0 ? 1 : 5;
        }
        return S_OK;
    }
    HRESULT BeginProcess() override { return S_OK; }
    HRESULT EndProcess() override { return S_OK; }

    HRESULT GetLineOrder(std::int32_t* order) override
    {
        *order = qyvImage::kLinesTopDown;
        return S_OK;
    }
    HRESULT GetPixelLayout(qyvImage::RasterLayout* layout) override
    {
        *layout = {2, 1, 0};
        return S_OK;
    }
    // Read only: the digest must not make the picture's pixels its own.
    HRESULT GetLineAccess(std::int32_t* access) override
    {
        *access = qyvImage::kLineReadOnly;
        return S_OK;
    }
    HRESULT ProcessLine(std::int32_t /*line*/, std::uint8_t* raster) override
    {
        m_digest.Update(qyvImage::RasterLinePixels(raster), qyvImage::RasterLineByteCount(raster));
        return S_OK;
    }

private:
    ~RasterDigest() override = default;

    MD5Context& m_digest;
};

// A bitmap that delivers no line adds nothing.
void AddBitmapLines(MD5Context& digest, qyvImage::IImage* bitmap)
{
    if (!bitmap)
        return;
    ComPtr<RasterDigest> process;
    process.Attach(new RasterDigest(digest));
    bitmap->Process(process.Get(), qyvImage::kProcessRasterLines);
}

void AddVectorBytes(MD5Context& digest, IVectorDrawing* vector)
{
    ComPtr<IVectorPersist> persist;
    if (!vector || FAILED(vector->QueryInterface(IID_IVectorPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()))))
        return;
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream);
    persist->SaveToStream(stream.Get(), 0);
    digest.Update(stream->GetBytes().constData(), static_cast<std::size_t>(stream->GetBytes().size()));
}

} // namespace

std::string ComputeSqlGraphicKey(const CGraphic& graphic)
{
    MD5Context digest;
    if (graphic.GetKind() == CGraphic::Bitmap)
        AddBitmapLines(digest, graphic.GetBitmap());
    else if (graphic.GetKind() == CGraphic::Vector)
        AddVectorBytes(digest, graphic.GetVector());
    if (graphic.GetMask()) {
        AddBitmapLines(digest, graphic.GetMask());
    } else if (graphic.GetTransparentColor() != CGraphic::kNoColor) {
        const auto color = static_cast<std::uint32_t>(graphic.GetTransparentColor());
        const std::array<std::uint8_t, 4> bytes = {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 24)};
        digest.Update(bytes.data(), bytes.size());
    }
    std::array<std::uint8_t, 16> result{};
    digest.Final(result);
    return EncodeDigest(result);
}
