#pragma once

#include "com/unknown.h"
#include "designengine/designelement.h"
#include "imaging/interfaces.h"

class IVectorDrawing;

// The elements of the design rendering engine that wrap a graphic's picture: a bitmap
// element holds an image of the imaging engine, a metafile element a vector drawing. Each
// answers IDesignElement, the interface designs place and render, and its own graphic
// interface, which takes the picture and hands it back; a bitmap element also shows a window of
// its bitmap and keeps a mask and an attached object with it (imageitem.h). Objects are made by class id
// once RegisterGraphicElements has run.

class IBitmapGraphic : public IUnknown {
public:
    // The bitmap held, with a reference for the caller; null when none is.
    virtual HRESULT GetBitmap(qyvImage::IImage** bitmap) = 0;
    // Holds the bitmap (null for none) in place of the one before.
    virtual HRESULT SetBitmap(qyvImage::IImage* bitmap) = 0;

protected:
    ~IBitmapGraphic() override = default;
};

class IMetafileGraphic : public IUnknown {
public:
    virtual HRESULT GetMetafile(IVectorDrawing** drawing) = 0;
    virtual HRESULT SetMetafile(IVectorDrawing* drawing) = 0;

protected:
    ~IMetafileGraphic() override = default;
};

constexpr CLSID CLSID_BitmapElement = {0x305D0C86, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IBitmapGraphic = {0x305D0C87, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr CLSID CLSID_MetafileElement = {0x305D0C8A, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IMetafileGraphic = {0x305D0C8B, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

// Makes the two element classes and the vector drawing class known to CoCreateInstance.
// Call it once at start-up, before the first graphic is made; calling it again does no harm.
void RegisterGraphicElements();
