/*
 * Hands the color space and color profile operations of an image set to the back end; without one
 * the color space is 0 and the other operations return false.
 */
#include "document/thedocument.h"

std::int32_t CTheDocument::GetImageColorSpace(std::int32_t imageSet)
{
    return m_impl ? m_impl->GetImageColorSpace(imageSet) : 0;
}

bool CTheDocument::SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet)
{
    return m_impl && m_impl->SetImageColorSpace(colorSpace, imageSet);
}

bool CTheDocument::ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet)
{
    return m_impl && m_impl->ReadImageColorProfile(sink, imageSet);
}

bool CTheDocument::SetImageColorProfileFile(const QString& file, std::int32_t imageSet)
{
    // A file name and a stream go to the same back end name, SetColorProfile; the type of the
    // first argument picks the overload.
    return m_impl && m_impl->SetColorProfile(file, imageSet);
}

bool CTheDocument::SetImageColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet)
{
    return m_impl && m_impl->SetColorProfile(source, imageSet);
}
