#pragma once

#include "foundation/graphics/graphic.h"
#include "oleauto/variantvalue.h"

// The graphic's picture as the object that the info sources hand out in image mode: the
// graphic's render element, its identity set to the graphic's id, as VT_UNKNOWN. Raises
// ComError: E_POINTER for a graphic without a render element, the element's code when it
// refuses the identity.
oleauto::Variant MakeGraphicImageObject(CGraphic& graphic);
