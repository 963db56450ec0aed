// The back-end interface's mask defaults: a job without masks.

#include "document/thedocumentimpl.h"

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
