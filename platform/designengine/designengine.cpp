/*
 * Registers creation functions under the design engine's class ids, so that elements, the page and
 * its store, tone processes and effects can be made by id. Apart from the graphic elements, which
 * have their own function, each call pairs a CLSID with the address of a Create function that
 * takes an interface id and an output pointer.
 */
#include "designengine/designengine.h"

#include "com/classregistry.h"
#include "designengine/barcodeelements.h"
#include "designengine/designpage.h"
#include "designengine/effects.h"
#include "designengine/factories_p.h"
#include "designengine/fillelement.h"
#include "designengine/graphicelements.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "designengine/pagearea.h"
#include "designengine/pagestore.h"
#include "designengine/parseitems.h"
#include "designengine/placements.h"
#include "designengine/textelements.h"
#include "designengine/toneprocesses.h"

void RegisterDesignEngine()
{
    // The graphic elements are registered by their own function, so their class ids do not appear
    // in the list below.
    RegisterGraphicElements();
    RegisterClassFactory(CLSID_DesignPage, &designEngine::CreateDesignPage);
    RegisterClassFactory(CLSID_DesignPageStore, &designEngine::CreateDesignPageStore);
    RegisterClassFactory(CLSID_ImageItemCollection, &designEngine::CreateItemCollection);
    // Item collections and placement lists share one creation function: either class id yields
    // what CreateItemCollection builds.
    RegisterClassFactory(CLSID_PlacementList, &designEngine::CreateItemCollection);
    RegisterClassFactory(CLSID_HoleElement, &designEngine::CreateHoleElement);
    RegisterClassFactory(CLSID_LabeledHolderElement, &designEngine::CreateLabeledHolderElement);
    RegisterClassFactory(CLSID_PageAreaElement, &designEngine::CreatePageAreaElement);
    RegisterClassFactory(CLSID_BlackWhiteProcess, &designEngine::CreateBlackWhiteProcess);
    RegisterClassFactory(CLSID_SepiaProcess, &designEngine::CreateSepiaProcess);
    RegisterClassFactory(CLSID_CrossProcess, &designEngine::CreateCrossProcess);
    RegisterClassFactory(CLSID_FillElement, &designEngine::CreateFillElement);
    // The id has to be the one the built object returns from ClassId(), as CBarcodeElement does
    // with CLSID_BarcodeElement, since a page stores a child's class id with its data to load it
    // again.
    RegisterClassFactory(CLSID_BarcodeElement, &designEngine::CreateBarcodeElement);
    RegisterClassFactory(CLSID_QrCodeElement, &designEngine::CreateQrCodeElement);
    RegisterClassFactory(CLSID_GroupNamesElement, &designEngine::CreateGroupNamesElement);
    RegisterClassFactory(CLSID_GroupNamesVerticalElement, &designEngine::CreateGroupNamesVerticalElement);
    RegisterClassFactory(CLSID_DesignTextObject, &designEngine::CreateDesignTextObject);
    RegisterClassFactory(CLSID_CurvedTextObject, &designEngine::CreateCurvedTextObject);
    RegisterClassFactory(CLSID_DropShadowEffect, &designEngine::CreateDropShadowEffect);
    RegisterClassFactory(CLSID_OuterGlowEffect, &designEngine::CreateOuterGlowEffect);
    RegisterClassFactory(CLSID_InnerGlowEffect, &designEngine::CreateInnerGlowEffect);
    RegisterClassFactory(CLSID_OutlineEffect, &designEngine::CreateOutlineEffect);
    RegisterClassFactory(CLSID_BevelEmbossEffect, &designEngine::CreateBevelEmbossEffect);
}
