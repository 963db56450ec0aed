// The SQL back end's per-image adjustments as its cached records hold them: the colour
// correction, the chroma key and the fine turn that the processed bitmaps are made with.

#include "document/sqlbackend/thedocumentsql.h"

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
