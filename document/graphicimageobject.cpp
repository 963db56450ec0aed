/*
 * Hands out a graphic's render element in a variant, after giving it the graphic's id.
 */
#include "document/graphicimageobject.h"

#include "com/errorinfo.h"
#include "win/hresult.h"

oleauto::Variant MakeGraphicImageObject(CGraphic& graphic)
{
    IDesignElement* element = graphic.GetRenderElement();
    if (!element)
        ThrowComError(E_POINTER);
    const HRESULT set = element->SetIdentity(graphic.GetId());
    if (FAILED(set))
        ThrowComError(set);
    VARIANT value{};
    value.vt = VT_UNKNOWN;
    value.punkVal = element;
    // Adds the reference that the returned variant holds.
    element->AddRef();
    return oleauto::Variant::Attach(value);
}
