// The back-end interface's mask defaults, a job without masks, and the mask bitmap of an image,
// alike for every back end.

#include "document/thedocumentimpl.h"

namespace {

// The kind of an image's mask bitmap that asks for the full one.
constexpr std::int32_t kFullMaskBitmap = 1;

} // namespace

CObjectID CTheDocumentImpl::AddMask(qyvImage::IImage* /*bitmap*/, const QString& /*code*/)
{
    return {};
}

ImageBitmap CTheDocumentImpl::GetMaskBitmap(const CObjectID& /*mask*/, std::int32_t /*orientation*/, bool /*full*/)
{
    return {};
}

void CTheDocumentImpl::RemoveMask(const CObjectID& /*mask*/) {}

QString CTheDocumentImpl::GetMaskCode(const CObjectID& /*mask*/)
{
    return {};
}

std::vector<CObjectID> CTheDocumentImpl::GetMasks()
{
    return {};
}

ImageBitmap CTheDocumentImpl::GetImageMaskBitmap(const CObjectID& image, std::int32_t kind)
{
    if (!IsImageMaskOn(image))
        return {};
    const CObjectID mask = GetImageMask(image);
    if (mask.isEmpty())
        return {};
    return GetMaskBitmap(mask, GetImageRecord(image).Orientation, kind == kFullMaskBitmap);
}
