// The background an image is shown on, as the document hands it to the views and to output.

#include "document/thedocument.h"

namespace {

// The small bitmap the views draw behind an image.
constexpr std::int32_t kBackgroundPreview = 2;

} // namespace

ImageBitmap CTheDocument::GetImageBackgroundBitmap(const CObjectID& image)
{
    if (!m_impl || !Images().IsImageBackgroundOn(image))
        return {};
    const CObjectID background = Images().GetImageBackground(image);
    return background.isEmpty() ? ImageBitmap() : m_impl->GetBackgroundBitmap(background, kBackgroundPreview);
}

ImageBitmap CTheDocument::LoadImageBackgroundBitmap(const CObjectID& image, const ErrorPolicy& onError)
{
    if (!m_impl || !Images().IsImageBackgroundOn(image))
        return {};
    const CObjectID background = Images().GetImageBackground(image);
    return background.isEmpty() ? ImageBitmap() : LoadBackgroundBitmapRetry(background, onError);
}
