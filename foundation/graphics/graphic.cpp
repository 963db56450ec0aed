/*
 * Wraps a bitmap or a vector drawing in a render element when a graphic is built, and derives an
 * id from the picture's saved bytes when one is asked for. The shorter bitmap constructors
 * delegate to the full one. To compute an id, the picture is fetched back from the render element,
 * saved into a memory stream and digested. The id is set only after the saves have succeeded, so a
 * failure leaves it zero and the next request tries again.
 */
#include "foundation/graphics/graphic.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "designengine/engineobject.h"
#include "foundation/archive/md5.h"
#include "foundation/archive/memorystreams.h"

#include <algorithm>

namespace {

// Saving arguments of the content id: the bitmap as a JPEG at quality 2, the mask as it is.
constexpr std::int32_t kIdBitmapQuality = 2;
constexpr std::int32_t kIdMaskQuality = -1;

// The element's IDesignElement; null when it has none.
ComPtr<IDesignElement> RenderElementOf(IUnknown* element)
{
    ComPtr<IDesignElement> renderElement;
    const HRESULT hr =
        element->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(renderElement.ReleaseAndGetAddressOf()));
    // Only E_NOINTERFACE counts as the answer "none"; another failure is raised rather than passed
    // off as a missing interface.
    if (FAILED(hr) && hr != E_NOINTERFACE)
        ThrowComError(hr);
    return renderElement;
}

// Unlike RenderElementOf, this ignores the result code: a null object and a refused query both end
// as a null pointer, which the callers test for.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object, REFIID riid)
{
    ComPtr<Interface> result;
    if (object)
        object->QueryInterface(riid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
    return result;
}

void CheckSaved(HRESULT hr)
{
    if (FAILED(hr))
        ThrowComError(hr);
}

// The digest of what was saved into the stream.
void TakeDigest(CMD5_IStream* stream, GraphicId& id)
{
    // Covers everything written to the stream so far, so it must follow the last write.
    const std::array<std::uint8_t, 16> digest = MD5OfByteArray(stream->GetBytes());
    std::copy(digest.begin(), digest.end(), id.begin());
}

} // namespace

// Fills in kNoColor and a null mask, so that one constructor alone makes bitmap elements; the next
// two do the same for the argument they lack.
CGraphic::CGraphic(qyvImage::IImage* bitmap, const GraphicId& id)
    : CGraphic(bitmap, kNoColor, nullptr, id)
{
}

CGraphic::CGraphic(qyvImage::IImage* bitmap, std::int32_t transparentColor, const GraphicId& id)
    : CGraphic(bitmap, transparentColor, nullptr, id)
{
}

CGraphic::CGraphic(qyvImage::IImage* bitmap, qyvImage::IImage* mask, const GraphicId& id)
    : CGraphic(bitmap, kNoColor, mask, id)
{
}

CGraphic::CGraphic(qyvImage::IImage* bitmap, std::int32_t transparentColor, qyvImage::IImage* mask,
                   const GraphicId& id)
    : m_kind(Bitmap)
    , m_bitmap(bitmap)
    , m_transparentColor(transparentColor)
    , m_mask(mask)
    , m_id(id)
{
    // Reads m_bitmap, so it runs after the initialisers. If it throws, the members built so far
    // are released and no graphic results.
    MakeBitmapElement();
}

// The colour and the mask keep their defaults, kNoColor and null.
CGraphic::CGraphic(IVectorDrawing* vector, const GraphicId& id)
    : m_kind(Vector)
    , m_vector(vector)
    , m_id(id)
{
    MakeVectorElement();
}

void CGraphic::MakeBitmapElement()
{
    const ComPtr<IBitmapGraphic> element = MakeEngineObject<IBitmapGraphic>(CLSID_BitmapElement, IID_IBitmapGraphic);
    const HRESULT hr = element->SetBitmap(m_bitmap.Get());
    if (FAILED(hr))
        ThrowComError(hr);
    // The interface kept here is a second reference to the element, which therefore outlives the
    // local pointer.
    m_renderElement = RenderElementOf(element.Get());
}

void CGraphic::MakeVectorElement()
{
    const ComPtr<IMetafileGraphic> element =
        MakeEngineObject<IMetafileGraphic>(CLSID_MetafileElement, IID_IMetafileGraphic);
    const HRESULT hr = element->SetMetafile(m_vector.Get());
    if (FAILED(hr))
        ThrowComError(hr);
    m_renderElement = RenderElementOf(element.Get());
}

const GraphicId& CGraphic::GetId()
{
    // An id given to the constructor is returned without looking at the picture, unless it is all
    // zero.
    if (std::all_of(m_id.begin(), m_id.end(), [](std::uint8_t byte) { return byte == 0; }))
        ComputeId();
    return m_id;
}

void CGraphic::ComputeId()
{
    ComPtr<CMD5_IStream> stream;
    stream.Attach(new CMD5_IStream);
    if (m_kind == Bitmap) {
        // The picture comes from the render element, not from m_bitmap. If a step yields nothing,
        // the null pointer carries through to the test of persist and the id stays zero.
        const auto element = Query<IBitmapGraphic>(m_renderElement.Get(), IID_IBitmapGraphic);
        ComPtr<qyvImage::IImage> bitmap;
        if (element)
            element->GetBitmap(bitmap.ReleaseAndGetAddressOf());
        const auto persist = Query<qyvImage::IBitmapPersist>(bitmap.Get(), qyvImage::IID_IBitmapPersist);
        if (!persist)
            return;
        CheckSaved(persist->SaveToStream(stream.Get(), qyvImage::kFormatJpeg, 0, kIdBitmapQuality));
        // Unsigned shifts fix the byte order on every machine: 0x00112233 is written as 33 22 11
        // 00, and kNoColor as four FF bytes.
        const std::uint32_t color = static_cast<std::uint32_t>(m_transparentColor);
        const std::uint8_t colorBytes[4] = {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                                            static_cast<std::uint8_t>(color >> 16),
                                            static_cast<std::uint8_t>(color >> 24)};
        ULONG written = 0;
        // Written even when there is no transparent colour. The order of bitmap, colour and mask
        // is part of the id: changing it would give the same content another id.
        CheckSaved(stream->Write(colorBytes, sizeof colorBytes, &written));
        // Without a mask the query gives null and the digest covers the bitmap and the colour
        // alone.
        if (const auto mask = Query<qyvImage::IBitmapPersist>(m_mask.Get(), qyvImage::IID_IBitmapPersist))
            CheckSaved(mask->SaveToStream(stream.Get(), qyvImage::kFormatAsIs, 0, kIdMaskQuality));
        TakeDigest(stream.Get(), m_id);
    } else if (m_kind == Vector) {
        const auto element = Query<IMetafileGraphic>(m_renderElement.Get(), IID_IMetafileGraphic);
        ComPtr<IVectorDrawing> drawing;
        if (element)
            element->GetMetafile(drawing.ReleaseAndGetAddressOf());
        const auto persist = Query<IVectorPersist>(drawing.Get(), IID_IVectorPersist);
        if (!persist)
            return;
        CheckSaved(persist->SaveToStream(stream.Get(), 0));
        TakeDigest(stream.Get(), m_id);
    }
}

CGraphicEntry::CGraphicEntry(const CGraphic& graphic)
    : Graphic(graphic)
{
}

CGraphicEntry::CGraphicEntry(const CGraphic& graphic, const QString& name, const QString& path)
    : Graphic(graphic)
    , Name(name)
    , Path(path)
{
}
