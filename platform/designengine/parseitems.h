#pragma once

#include "com/unknown.h"
#include "imaging/framemapping.h"
#include "oleauto/variant.h"

// A composite's parse tree as the composite control works on it: one item for the composite
// itself (the root) and one per element it places, each with the element, its frame and the
// frame on the device the parse was given.

class IImageParseItem : public IUnknown {
public:
    // The item's parent with a reference; S_FALSE and null for the root.
    virtual HRESULT GetParent(IImageParseItem** parent) = 0;
    // The element (or composite) the item stands for, with a reference.
    virtual HRESULT GetObject(IUnknown** object) = 0;
    // In the item's own unit.
    virtual HRESULT GetFrame(qyvImage::TQyvFrame* frame) = 0;
    // In pixels of the device the parse mapped onto.
    virtual HRESULT GetDeviceFrame(qyvImage::TQyvFrame* frame) = 0;

protected:
    ~IImageParseItem() override = default;
};

// The items of a parse; indexes are VT_I2 or VT_I4 VARIANTs counted from 0, the root first.
class IImageItemCollection : public IUnknown {
public:
    virtual HRESULT GetCount(std::int32_t* count) = 0;
    // The item (asked for IImageParseItem by the caller) with a reference.
    virtual HRESULT GetItem(const VARIANT& index, IUnknown** item) = 0;
    virtual HRESULT RemoveItem(const VARIANT& index) = 0;
    // Appends an item; the parse fills a collection through it.
    virtual HRESULT AddItem(IImageParseItem* item) = 0;

protected:
    ~IImageItemCollection() override = default;
};

// What a parse is asked to do: kParseTopLevel gives the root and its direct children only
// (the one parse the composite control makes, together with kParseDeviceFrames).
constexpr std::int32_t kParseTopLevel = 0x0001;
constexpr std::int32_t kParseDeviceFrames = 0x1000;

// The record a parse is given besides the mapping and the composite's frame.
struct ParseParameters {
    std::int32_t reserved = 0;
    // The frame of an element that has none of its own.
    qyvImage::TQyvFrame defaultFrame;
};

class IImageParse : public IUnknown {
public:
    // Appends the items to items: the root with frame, then each child. flags must hold
    // kParseTopLevel (deeper parses are not offered); other bits than the two above are
    // E_INVALIDARG.
    virtual HRESULT Parse(const qyvImage::FrameMapping& mapping, const qyvImage::TQyvFrame& frame,
                          const ParseParameters& parameters, std::int32_t flags, IImageItemCollection* items) = 0;

protected:
    ~IImageParse() override = default;
};

constexpr IID IID_IImageParseItem = {0x305D0C9B, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IImageItemCollection = {0x305D0C9C, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr CLSID CLSID_ImageItemCollection = {0x305D0C9D, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IImageParse = {0x305D0C9E, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

// Where frame, in the mapping's source units, lands on the mapping's device, in pixels.
qyvImage::TQyvFrame FrameOnDevice(const qyvImage::FrameMapping& mapping, const qyvImage::TQyvFrame& frame);

// A parse item of the values given (made by the page's parse; tests make their own).
HRESULT CreateParseItem(IImageParseItem* parent, IUnknown* object, const qyvImage::TQyvFrame& frame,
                        const qyvImage::TQyvFrame& deviceFrame, IImageParseItem** item);
