#pragma once

#include "com/unknown.h"

#include <cstdint>

// The tone processes an image holder draws its image through. Each is an element of its own
// (IDesignElement, IElementData: it is copied and stored with its holder) that draws nothing
// by itself. The factors are those of the program's colour corrections, so that a step the
// user sets draws as it does on a corrected image: a density gamma g raises every tone value
// (0..1) to the power g; a contrast factor c above 0 narrows the input range by c (the
// values spread around the middle grey by 1 / (1 - c)), one below 0 narrows the output range
// by -c (they draw together by 1 + c); a saturation factor s spreads the colours around their
// grey by 1 + s. Neutral values are g = 1, c = 0, s = 0; a gamma that is not above zero and
// a contrast factor outside -1 … 1 (ends excluded) are E_INVALIDARG.

// Black and white: the image's grey, then gamma and contrast.
class IBlackWhiteProcess : public IUnknown {
protected:
    ~IBlackWhiteProcess() override = default;
};

class IBlackWhiteTone : public IUnknown {
public:
    virtual HRESULT PutDensityGamma(float gamma) = 0;
    virtual HRESULT GetDensityGamma(float* gamma) = 0;
    virtual HRESULT PutContrastFactor(float factor) = 0;
    virtual HRESULT GetContrastFactor(float* factor) = 0;

protected:
    ~IBlackWhiteTone() override = default;
};

// Sepia: the black and white image coloured with a hue (degrees 0..359; larger values
// E_INVALIDARG).
class ISepiaProcess : public IUnknown {
public:
    virtual HRESULT PutHue(std::uint16_t hue) = 0;
    virtual HRESULT GetHue(std::uint16_t* hue) = 0;

protected:
    ~ISepiaProcess() override = default;
};

// The sepia tone: the strength of the colouring (0..1, default 0.4), then gamma and contrast.
class ISepiaTone : public IUnknown {
public:
    virtual HRESULT PutStrength(float strength) = 0;
    virtual HRESULT GetStrength(float* strength) = 0;
    virtual HRESULT PutDensityGamma(float gamma) = 0;
    virtual HRESULT GetDensityGamma(float* gamma) = 0;
    virtual HRESULT PutContrastFactor(float factor) = 0;
    virtual HRESULT GetContrastFactor(float* factor) = 0;

protected:
    ~ISepiaTone() override = default;
};

// Cross processing: the colour film look of slide film developed as negatives (warm
// highlights, cyan-blue shadows, hard red and green), then saturation, contrast and gamma.
class ICrossProcess : public IUnknown {
public:
    virtual HRESULT PutSaturationFactor(float factor) = 0;
    virtual HRESULT GetSaturationFactor(float* factor) = 0;
    virtual HRESULT PutContrastFactor(float factor) = 0;
    virtual HRESULT GetContrastFactor(float* factor) = 0;
    virtual HRESULT PutDensityGamma(float gamma) = 0;
    virtual HRESULT GetDensityGamma(float* gamma) = 0;

protected:
    ~ICrossProcess() override = default;
};

constexpr CLSID CLSID_BlackWhiteProcess = {0x305D0CB2, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IBlackWhiteProcess = {0x305D0CB3, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IBlackWhiteTone = {0x305D0CB4, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr CLSID CLSID_SepiaProcess = {0x305D0CB5, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_ISepiaProcess = {0x305D0CB6, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_ISepiaTone = {0x305D0CB7, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr CLSID CLSID_CrossProcess = {0x305D0CB8, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_ICrossProcess = {0x305D0CB9, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
