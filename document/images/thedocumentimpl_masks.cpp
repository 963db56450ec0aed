// The back-end interface's mask defaults: a job without masks, and the image's mask bitmap
// every back end gives through its own masks.

#include "document/thedocumentimpl.h"

namespace {

// The bitmap kind that asks for the full mask.
constexpr std::int32_t kFullKind = 1;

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
    return GetMaskBitmap(mask, GetImageRecord(image).Orientation, kind == kFullKind);
}
