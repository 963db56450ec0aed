#pragma once

#include "com/unknown.h"
#include "oleauto/variant.h"

#include <cstdint>

// A page area: a place in a design where another page is to be shown, named by a page kind
// and a page name. The area is a holder (it answers IImageHolder): the page a job offers for
// it is its content. Without content it draws its frame as a dashed line, so that the
// designer sees where it lies; printed without content it shows nothing else.
class IPageArea : public IUnknown {
public:
    // The kind as VT_I4, the name as VT_BSTR.
    virtual HRESULT GetPageKind(VARIANT* kind) = 0;
    virtual HRESULT GetPageName(VARIANT* name) = 0;
    virtual HRESULT PutPageKind(std::int32_t kind) = 0;
    virtual HRESULT PutPageName(const char16_t* name) = 0;

protected:
    ~IPageArea() override = default;
};

constexpr IID IID_IPageArea = {0x299CE221, 0xF5F2, 0x4EBC, {0x93, 0xCB, 0x24, 0x85, 0xB7, 0xC0, 0x51, 0x9C}};
constexpr CLSID CLSID_PageAreaElement = {0x299CE220, 0xF5F2, 0x4EBC, {0x93, 0xCB, 0x24, 0x85, 0xB7, 0xC0, 0x51, 0x9C}};
