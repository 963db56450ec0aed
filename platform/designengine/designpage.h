#pragma once

#include "designengine/designelement.h"
#include "imaging/frame.h"
#include "oleauto/variant.h"

#include <array>
#include <cstdint>

// How a child sits in its page, as the engine hands it across (448 bytes, little-endian): an
// int32 placement kind at 0 and the child's frame (qyvImage::WriteFrame) at 8; the bytes
// after the frame belong to the kinds that use them and are kept whole.
constexpr std::size_t kMappingRecordSize = 448;
using MappingRecord = std::array<std::uint8_t, kMappingRecordSize>;
// A child placed by its frame alone, the kind every child added gets.
constexpr std::int32_t kMappingByFrame = 1;

MappingRecord MakeMappingRecord(std::int32_t kind, const qyvImage::TQyvFrame& frame);
std::int32_t MappingKind(const MappingRecord& record);
qyvImage::TQyvFrame MappingFrame(const MappingRecord& record);

// A page: an element that holds other elements (children), each with a name, a frame and a
// mapping record. Children draw in their order, the first at the back. A child is named by
// a key: VT_UNKNOWN holding the child element (told apart by COM identity) or VT_I2 holding
// its index; a key of another type, an index out of range or an element that is no child is
// E_INVALIDARG. Every call that changes the page reports one change (IImageEvents).
class IDesignPage : public IUnknown {
public:
    // Appends element (not yet a child of this page; not the page itself) with the mapping
    // record kMappingByFrame and frame.
    virtual HRESULT AddChild(IDesignElement* element, const char16_t* name, const qyvImage::TQyvFrame& frame) = 0;
    virtual HRESULT RemoveChild(const VARIANT& key) = 0;
    // Puts element in the child's place, keeping its name, frame and mapping record.
    virtual HRESULT ReplaceChild(const VARIANT& key, IDesignElement* element) = 0;
    // To the front (drawn last), to the back (drawn first), one step either way; a step past
    // either end changes nothing and reports S_FALSE.
    virtual HRESULT MoveChildToFront(const VARIANT& key) = 0;
    virtual HRESULT MoveChildToBack(const VARIANT& key) = 0;
    virtual HRESULT MoveChildForward(const VARIANT& key) = 0;
    virtual HRESULT MoveChildBackward(const VARIANT& key) = 0;
    virtual HRESULT ClearChildren() = 0;

    virtual HRESULT GetChildCount(std::int32_t* count) = 0;
    virtual HRESULT GetChild(const VARIANT& key, IDesignElement** element) = 0;
    virtual HRESULT GetChildName(const VARIANT& key, BSTR* name) = 0;
    virtual HRESULT SetChildName(const VARIANT& key, const char16_t* name) = 0;
    virtual HRESULT GetChildFrame(const VARIANT& key, qyvImage::TQyvFrame* frame) = 0;
    virtual HRESULT SetChildFrame(const VARIANT& key, const qyvImage::TQyvFrame& frame) = 0;
    virtual HRESULT GetChildMapping(const VARIANT& key, MappingRecord* record) = 0;
    virtual HRESULT SetChildMapping(const VARIANT& key, const MappingRecord& record) = 0;
    // The index of the first child of that name; S_FALSE and -1 when none has it.
    virtual HRESULT FindChild(const char16_t* name, std::int16_t* index) = 0;
    // Draws instance, a copy of the child that key names filled in for one page, in the
    // child's place from now on; a null instance draws the child itself again. The child,
    // its frame and what the page stores stay as they are (an instance is never stored).
    virtual HRESULT BindInstance(const VARIANT& key, IDesignElement* instance) = 0;

protected:
    ~IDesignPage() override = default;
};

constexpr IID IID_IDesignPage = {0x305D0C53, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
// A blank page: extent relative 1 × 1, no children.
constexpr CLSID CLSID_DesignPage = {0x305D0C8E, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
