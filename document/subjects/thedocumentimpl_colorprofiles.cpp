// The colour settings a back end without them answers, and the profile file read that every
// back end shares.

#include "document/thedocumentimpl.h"

#include "document/subjects/colorprofilestreams.h"

std::int32_t CTheDocumentImpl::GetImageColorSpace(std::int32_t /*imageSet*/)
{
    return 0;
}

bool CTheDocumentImpl::SetImageColorSpace(std::int32_t /*colorSpace*/, std::int32_t /*imageSet*/)
{
    return false;
}

bool CTheDocumentImpl::ReadImageColorProfile(ColorProfileStreamOut& /*sink*/, std::int32_t /*imageSet*/)
{
    return false;
}

bool CTheDocumentImpl::SetColorProfile(const QString& file, std::int32_t imageSet)
{
    return StoreColorProfileFile(
        file, [this, imageSet](ColorProfileStreamIn& source) { return SetColorProfile(source, imageSet); });
}

bool CTheDocumentImpl::SetColorProfile(ColorProfileStreamIn& /*source*/, std::int32_t /*imageSet*/)
{
    return false;
}
