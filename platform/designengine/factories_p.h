#pragma once

#include "com/unknown.h"

namespace designEngine {

// The class factories of CLSID_DesignPage, CLSID_DesignPageStore and
// CLSID_ImageItemCollection (which makes CLSID_PlacementList's lists too).
HRESULT CreateDesignPage(REFIID riid, void** ppv);
HRESULT CreateDesignPageStore(REFIID riid, void** ppv);
HRESULT CreateItemCollection(REFIID riid, void** ppv);
// The element kinds a designer places, the tone processes of holders and the effects.
HRESULT CreateHoleElement(REFIID riid, void** ppv);
HRESULT CreateLabeledHolderElement(REFIID riid, void** ppv);
HRESULT CreatePageAreaElement(REFIID riid, void** ppv);
HRESULT CreateBlackWhiteProcess(REFIID riid, void** ppv);
HRESULT CreateSepiaProcess(REFIID riid, void** ppv);
HRESULT CreateCrossProcess(REFIID riid, void** ppv);
HRESULT CreateFillElement(REFIID riid, void** ppv);
HRESULT CreateBarcodeElement(REFIID riid, void** ppv);
HRESULT CreateQrCodeElement(REFIID riid, void** ppv);
HRESULT CreateGroupNamesElement(REFIID riid, void** ppv);
HRESULT CreateGroupNamesVerticalElement(REFIID riid, void** ppv);
HRESULT CreateDesignTextObject(REFIID riid, void** ppv);
HRESULT CreateCurvedTextObject(REFIID riid, void** ppv);
HRESULT CreateDropShadowEffect(REFIID riid, void** ppv);
HRESULT CreateOuterGlowEffect(REFIID riid, void** ppv);
HRESULT CreateInnerGlowEffect(REFIID riid, void** ppv);
HRESULT CreateOutlineEffect(REFIID riid, void** ppv);
HRESULT CreateBevelEmbossEffect(REFIID riid, void** ppv);

} // namespace designEngine
