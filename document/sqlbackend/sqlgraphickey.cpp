/*
 * Computes a graphic's key as an MD5 digest over its content: first the bitmap lines or the saved
 * vector drawing, then the mask or, without one, the transparent colour. The order of these
 * updates is part of the key, so changing it changes the keys.
 */
#include "document/sqlbackend/sqlgraphickey.h"

#include "document/subjects/bitmapkey.h"
#include "foundation/archive/base64.h"
#include "foundation/graphics/graphic.h"
#include "foundation/archive/md5.h"
#include "foundation/archive/memorystreams.h"

#include <array>
#include <cstdint>

namespace {

// Digests the drawing in its saved form; a null drawing, or one without IVectorPersist, adds
// nothing.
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
        // Split by shifts, low byte first, so the key does not depend on the machine's byte order:
        // 0x00FF8040 gives 40 80 FF 00.
        const std::array<std::uint8_t, 4> bytes = {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 24)};
        digest.Update(bytes.data(), bytes.size());
    }
    std::array<std::uint8_t, 16> result{};
    digest.Final(result);
    return EncodeDigest(result);
}
