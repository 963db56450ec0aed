// The SQL back end's per-image adjustments as its cached records hold them: the colour
// correction, the chroma key, the fine turn and the marks, and the one way their setters change them.

#include "document/sqlbackend/thedocumentsql.h"

#include <utility>

CColorCorrection CTheDocumentSQL::GetImageColorCorrection(const CObjectID& image)
{
    return LoadImageRecord(image).ColorCorrection;
}

ImageChromaKey CTheDocumentSQL::GetImageChromaKey(const CObjectID& image)
{
    return LoadImageRecord(image).ChromaKey;
}

std::int32_t CTheDocumentSQL::GetImageRotation(const CObjectID& image)
{
    return LoadImageRecord(image).Rotate;
}

ImageMarks CTheDocumentSQL::GetImageMarks(const CObjectID& image)
{
    return LoadImageRecord(image).Marks;
}

void CTheDocumentSQL::ChangeImageSetting(const CObjectID& image, std::uint32_t aspect, std::function<void()> redo,
    const std::function<void()>& write, const std::function<void(ImageRecord&)>& apply, Event& changed)
{
    LoadImageRecord(image);
    const bool deferring = IsDeferringImageWrites();
    if (deferring)
        DeferImageWrite(image, aspect, 0, std::move(redo));
    else
        write();
    apply(ImageCache().Records[image]);
    if (deferring)
        FireEvent(changed);
}
