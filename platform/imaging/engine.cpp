/*
 * Ties each class id of the engine to the function that makes its objects, so that
 * CoCreateInstance can reach them, and has the keying server add its own registration last.
 */
#include "imaging/engine.h"

#include "chromakey/server.h"
#include "com/classregistry.h"
#include "imaging/filereader_p.h"
#include "imaging/fileinterfaces.h"
#include "imaging/imageobject_p.h"
#include "imaging/interfaces.h"
#include "imaging/textinterfaces.h"
#include "imaging/textitem_p.h"

namespace qyvImage {

void RegisterImagingEngine()
{
    RegisterClassFactory(CLSID_Image, &detail::CreateImageObject);
    RegisterClassFactory(CLSID_TextItem, &detail::CreateTextItem);
    RegisterClassFactory(CLSID_ImageFileReader, &detail::CreateFileReader);
    chromakey::RegisterChromaKeyServer();
}

} // namespace qyvImage
