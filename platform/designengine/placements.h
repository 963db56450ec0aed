#pragma once

#include "com/unknown.h"
#include "designengine/parseitems.h"
#include "oleauto/variant.h"

#include <cstdint>

// Where a group lays out the elements it places (IDesignElement::LayoutPlacements). Each
// placement is an IImageParseItem: its parent is the placement of the group that hosts it
// (none for the group's own placement, which comes first) and its object the placed element
// itself, the template a binder clones before it fills it in.
class IPlacementList : public IUnknown {
public:
    virtual HRESULT GetCount(std::int32_t* count) = 0;
    // Indexes are VT_I2 or VT_I4 counted from 0; the item with a reference.
    virtual HRESULT GetItem(const VARIANT& index, IUnknown** item) = 0;
    // Appends a placement; the layout fills the list through it.
    virtual HRESULT AddItem(IImageParseItem* item) = 0;

protected:
    ~IPlacementList() override = default;
};

constexpr IID IID_IPlacementList = {0x305D0C97, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr CLSID CLSID_PlacementList = {0x305D0C96, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
