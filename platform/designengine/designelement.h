#pragma once

#include "com/unknown.h"
#include "imaging/frame.h"
#include "imaging/framemapping.h"
#include "imaging/units.h"
#include "oleauto/variant.h"

#include <QByteArray>

#include <array>
#include <cstdint>

class IPlacementList;
class QPainter;
class QRectF;

// The 16 bytes by which the rendering engine recognises an element's rendered look; a
// graphic's element carries the graphic's content id.
using ElementIdentity = std::array<std::uint8_t, 16>;

// The size of an element or a page as the engine hands it across (32 bytes): a unit kind
// (imaging/units.h), width, height, and a third value the program copies but never reads.
// A default-made extent is all zero, the "nothing known yet" value.
struct PageExtent {
    std::int32_t unit = 0;
    double width = 0.0;
    double height = 0.0;
    double extra = 0.0;
    friend bool operator==(const PageExtent&, const PageExtent&) = default;
};
static_assert(sizeof(PageExtent) == 32, "the engine passes the extent as 32 bytes");

// How an element's content fills the frame it is placed in.
constexpr std::int32_t kFitStretch = 0;
constexpr std::int32_t kFitInside = 1;
constexpr std::int32_t kFitCover = 2;

// Property names one by one: each a new BSTR the caller frees with SysFreeString. wanted
// must be 1 (E_INVALIDARG); fetched may be null. S_OK with a name while names remain, S_FALSE
// (a null name, fetched 0) after.
class IEnumPropertyNames : public IUnknown {
public:
    virtual HRESULT Next(std::uint32_t wanted, BSTR* name, std::uint32_t* fetched) = 0;

protected:
    ~IEnumPropertyNames() override = default;
};

constexpr IID IID_IEnumPropertyNames = {0x305D0CD1, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

// Every element of a design and every page (a page is an element that holds others). An
// element has an extent, a fit mode, the identity of its rendered look and named properties;
// it answers IConnectionPointContainer, whose one point fires qyvImage::IImageEvents::OnChange
// once after every change made through these calls.
class IDesignElement : public IUnknown {
public:
    virtual HRESULT GetIdentity(ElementIdentity* identity) = 0;
    virtual HRESULT SetIdentity(const ElementIdentity& identity) = 0;

    virtual HRESULT GetExtent(PageExtent* extent) = 0;
    virtual HRESULT SetExtent(const PageExtent& extent) = 0;
    // E_INVALIDARG for a mode outside kFitStretch … kFitCover.
    virtual HRESULT GetFitMode(std::int32_t* mode) = 0;
    virtual HRESULT PutFitMode(std::int32_t mode) = 0;

    // An independent copy: content, properties and (for pages) every child are copied, so
    // that changing either side never shows in the other. The copy has no listeners and
    // may always be edited.
    virtual HRESULT Clone(IDesignElement** copy) = 0;

    // Named properties hold VT_EMPTY, VT_I2 or VT_BSTR values (other types E_INVALIDARG; a
    // null or empty name E_INVALIDARG). GetProperty gives S_FALSE and VT_EMPTY for a name
    // that is not set; RemoveProperty S_FALSE for one that is not set, changing nothing.
    virtual HRESULT SetProperty(const char16_t* name, const VARIANT& value) = 0;
    virtual HRESULT GetProperty(const char16_t* name, VARIANT* value) = 0;
    virtual HRESULT RemoveProperty(const char16_t* name) = 0;
    // The names of the properties set now, in name order, as a new enumerator.
    virtual HRESULT EnumPropertyNames(IEnumPropertyNames** names) = 0;

    // Appends to list (placements.h) the element's own placement in frame, then, for an
    // element that places others (a page), one placement per placed element, each with the
    // frame it lands in on the device that mapping maps onto. target is the frame the caller
    // draws into and flags what it asks for; neither changes which placements are made.
    // reserved must be 0 (E_INVALIDARG).
    virtual HRESULT LayoutPlacements(IPlacementList* list, std::int32_t reserved, const qyvImage::FrameMapping& mapping,
                                     const qyvImage::TQyvFrame& frame, const qyvImage::TQyvFrame& target,
                                     std::int32_t flags) = 0;

    // Draws the element into target (device coordinates of painter), its colours taken as
    // sRGB, with the effects of its IEffectList (effects.h) around it. S_FALSE when the
    // element has nothing it can draw here.
    virtual HRESULT Draw(QPainter* painter, const QRectF& target) = 0;

    // E_ACCESSDENIED from every changing call while the element is read-only (a page shared
    // by the page store's read path); Clone gives an editable copy.
    virtual HRESULT IsReadOnly(VARIANT_BOOL* readOnly) = 0;

protected:
    ~IDesignElement() override = default;
};

// An element's identity by itself, for the programs that only change what an element shows
// and must then give it a new identity: the same value as IDesignElement's.
class IElementIdentity : public IUnknown {
public:
    virtual HRESULT GetIdentity(ElementIdentity* identity) = 0;
    virtual HRESULT SetIdentity(const ElementIdentity& identity) = 0;

protected:
    ~IElementIdentity() override = default;
};

// How an element's state travels as bytes (the page store, copies of whole pages): the
// element writes and reads its own data, and names the class that reads it back.
class IElementData : public IUnknown {
public:
    virtual HRESULT GetClassId(CLSID* clsid) = 0;
    virtual HRESULT SaveData(QByteArray* data) = 0;
    // The element takes the state the bytes give; bytes it cannot read give
    // E_DESIGN_BAD_DATA and leave the element as it was.
    virtual HRESULT LoadData(const QByteArray& data) = 0;
    // Makes the element, and every element it holds, refuse changes from now on.
    virtual HRESULT Freeze() = 0;

protected:
    ~IElementData() override = default;
};

// Stored element data that is damaged, cut short or of a version this engine does not read.
constexpr HRESULT E_DESIGN_BAD_DATA = win::detail::code(0x8004DC01);

constexpr IID IID_IDesignElement = {0x305D0C51, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IElementIdentity = {0xBBFD1EBE, 0xE09F, 0x4DD0, {0x95, 0xF4, 0xFE, 0x40, 0x2E, 0xF4, 0xAD, 0x36}};
constexpr IID IID_IElementData = {0x305D0CB0, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
