#pragma once

#include "com/unknown.h"

#include <cstdint>

// A fill: its frame painted in one colour ("normal") or graded from a "from" colour to a "to"
// colour ("fountain") along an angle, at an opacity. The angle is a fraction of a full turn,
// counter-clockwise from left-to-right: the "from" colour lies where a line at that angle
// through the centre enters the frame, the "to" colour where it leaves it. Colours are OLE
// colours (0x00BBGGRR). The properties "color1field" and "color2field" name data fields that
// give the colours when a page is built.
class IFillElement : public IUnknown {
public:
    // 0 … 1; others E_INVALIDARG.
    virtual HRESULT PutOpacity(float opacity) = 0;
    virtual HRESULT GetOpacity(float* opacity) = 0;
    // kFillNormal or kFillFountain; others E_INVALIDARG.
    virtual HRESULT PutType(std::int32_t type) = 0;
    virtual HRESULT GetType(std::int32_t* type) = 0;
    // Any finite value; whole turns are taken off.
    virtual HRESULT PutAngle(float angle) = 0;
    virtual HRESULT GetAngle(float* angle) = 0;
    virtual HRESULT PutColours(std::uint32_t from, std::uint32_t to) = 0;
    virtual HRESULT GetFromColour(std::uint32_t* colour) = 0;
    virtual HRESULT GetToColour(std::uint32_t* colour) = 0;

protected:
    ~IFillElement() override = default;
};

constexpr std::int32_t kFillNormal = 0;
constexpr std::int32_t kFillFountain = 1;

constexpr IID IID_IFillElement = {0x96B489B1, 0x0CE3, 0x42CC, {0xAD, 0xEE, 0xBB, 0x0F, 0x49, 0xE5, 0xC1, 0x13}};
constexpr CLSID CLSID_FillElement = {0x96B489B0, 0x0CE3, 0x42CC, {0xAD, 0xEE, 0xBB, 0x0F, 0x49, 0xE5, 0xC1, 0x13}};
