#include "imaging/engine.h"

#include "com/classregistry.h"
#include "imaging/imageobject_p.h"
#include "imaging/interfaces.h"

namespace qyvImage {

void RegisterImagingEngine()
{
    RegisterClassFactory(CLSID_Image, &detail::CreateImageObject);
}

} // namespace qyvImage
