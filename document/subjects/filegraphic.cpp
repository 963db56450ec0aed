/*
 * Tries the file as a bitmap first and makes the drawing object only after that fails, so a file
 * both can read becomes a bitmap.
 */
#include "document/subjects/filegraphic.h"

#include "designengine/engineobject.h"
#include "designengine/vectordrawing.h"
#include "storage/comptr.h"

CGraphic LoadFileGraphic(const QString& path, const GraphicId& id)
{
    const auto image = MakeEngineObject<qyvImage::IImage>(qyvImage::CLSID_Image, qyvImage::IID_IImage);
    if (SUCCEEDED(image->LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()), qyvImage::kBitsColour)))
        return CGraphic(image.Get(), id);
    const auto drawing = MakeEngineObject<IVectorDrawing>(CLSID_VectorDrawing, IID_IVectorDrawing);
    if (SUCCEEDED(drawing->LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()))))
        return CGraphic(drawing.Get(), id);
    // An unreadable file raises nothing, and the id is not used.
    return CGraphic();
}

