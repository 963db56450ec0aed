#include "designengine/designengine.h"

#include "com/classregistry.h"
#include "designengine/designpage.h"
#include "designengine/factories_p.h"
#include "designengine/graphicelements.h"
#include "designengine/pagestore.h"
#include "designengine/parseitems.h"

void RegisterDesignEngine()
{
    RegisterGraphicElements();
    RegisterClassFactory(CLSID_DesignPage, &designEngine::CreateDesignPage);
    RegisterClassFactory(CLSID_DesignPageStore, &designEngine::CreateDesignPageStore);
    RegisterClassFactory(CLSID_ImageItemCollection, &designEngine::CreateItemCollection);
}
