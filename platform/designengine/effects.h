#pragma once

#include "com/unknown.h"

#include <cstdint>

// Image effects kept by each element in its effect list, so any kind of element can carry
// them without knowing them. They work from the element's opaque pixels rather than its frame,
// so they follow text and cut-out shapes; those that must not hide the element are drawn
// behind it, the others over it. A list copies what is added, so one effect object can be set
// on many elements and changed afterwards without touching them.
//
// Lengths are in the effect's unit kind (imaging/units.h): relative lengths (and abstract
// ones) are fractions of the larger side of the element's frame, inches, millimetres and
// twips are measured against the element's own extent. Angles are fractions of a turn,
// counter-clockwise from the right (so -0.125 points down and right); colours OLE colours
// (0x00BBGGRR); opacities 0 … 1. Drop shadow: the shape spread by spread × size, blurred by
// size and moved by distance along the angle. Outer glow: the shape spread by spread, blurred
// by size. Inner glow: the shape's edge blurred inwards by size after a choke. Outline: the
// shape widened by size. Bevel and emboss: highlight and shadow along the shape's edges,
// first length deep, second length soft; the two words and the third length are kept for
// the kinds of bevel a later engine draws.
class IDesignEffect : public IUnknown {
protected:
    ~IDesignEffect() override = default;
};

class IEffectList : public IUnknown {
public:
    // An object that is no effect of this engine is E_INVALIDARG.
    virtual HRESULT AddEffect(IDesignEffect* effect) = 0;
    virtual HRESULT RemoveAllEffects() = 0;
    virtual HRESULT GetEffectCount(std::int32_t* count) = 0;
    // E_INVALIDARG for an index outside 0 … count - 1.
    virtual HRESULT GetEffect(std::int32_t index, IDesignEffect** effect) = 0;

protected:
    ~IEffectList() override = default;
};

class IDropShadowEffect : public IUnknown {
public:
    virtual HRESULT PutOpacity(float value) = 0;
    virtual HRESULT GetOpacity(float* value) = 0;
    virtual HRESULT PutAngle(float value) = 0;
    virtual HRESULT GetAngle(float* value) = 0;
    virtual HRESULT PutColour(std::uint32_t value) = 0;
    virtual HRESULT GetColour(std::uint32_t* value) = 0;
    virtual HRESULT PutUnit(std::int32_t value) = 0;
    virtual HRESULT GetUnit(std::int32_t* value) = 0;
    virtual HRESULT PutDistance(float value) = 0;
    virtual HRESULT GetDistance(float* value) = 0;
    virtual HRESULT PutSize(float value) = 0;
    virtual HRESULT GetSize(float* value) = 0;
    virtual HRESULT PutSpread(float value) = 0;
    virtual HRESULT GetSpread(float* value) = 0;

protected:
    ~IDropShadowEffect() override = default;
};

class IOuterGlowEffect : public IUnknown {
public:
    virtual HRESULT PutOpacity(float value) = 0;
    virtual HRESULT GetOpacity(float* value) = 0;
    virtual HRESULT PutColour(std::uint32_t value) = 0;
    virtual HRESULT GetColour(std::uint32_t* value) = 0;
    virtual HRESULT PutUnit(std::int32_t value) = 0;
    virtual HRESULT GetUnit(std::int32_t* value) = 0;
    virtual HRESULT PutSize(float value) = 0;
    virtual HRESULT GetSize(float* value) = 0;
    virtual HRESULT PutSpread(float value) = 0;
    virtual HRESULT GetSpread(float* value) = 0;

protected:
    ~IOuterGlowEffect() override = default;
};

class IInnerGlowEffect : public IUnknown {
public:
    virtual HRESULT PutOpacity(float value) = 0;
    virtual HRESULT GetOpacity(float* value) = 0;
    virtual HRESULT PutColour(std::uint32_t value) = 0;
    virtual HRESULT GetColour(std::uint32_t* value) = 0;
    virtual HRESULT PutMode(std::uint16_t value) = 0;
    virtual HRESULT GetMode(std::uint16_t* value) = 0;
    virtual HRESULT PutUnit(std::int32_t value) = 0;
    virtual HRESULT GetUnit(std::int32_t* value) = 0;
    virtual HRESULT PutChoke(float value) = 0;
    virtual HRESULT GetChoke(float* value) = 0;
    virtual HRESULT PutSize(float value) = 0;
    virtual HRESULT GetSize(float* value) = 0;

protected:
    ~IInnerGlowEffect() override = default;
};

class IOutlineEffect : public IUnknown {
public:
    virtual HRESULT PutOpacity(float value) = 0;
    virtual HRESULT GetOpacity(float* value) = 0;
    virtual HRESULT PutColour(std::uint32_t value) = 0;
    virtual HRESULT GetColour(std::uint32_t* value) = 0;
    virtual HRESULT PutUnit(std::int32_t value) = 0;
    virtual HRESULT GetUnit(std::int32_t* value) = 0;
    virtual HRESULT PutSize(float value) = 0;
    virtual HRESULT GetSize(float* value) = 0;

protected:
    ~IOutlineEffect() override = default;
};

class IBevelEmbossEffect : public IUnknown {
public:
    virtual HRESULT PutFirstWord(std::uint16_t value) = 0;
    virtual HRESULT GetFirstWord(std::uint16_t* value) = 0;
    virtual HRESULT PutOpacity(float value) = 0;
    virtual HRESULT GetOpacity(float* value) = 0;
    virtual HRESULT PutSecondWord(std::uint16_t value) = 0;
    virtual HRESULT GetSecondWord(std::uint16_t* value) = 0;
    virtual HRESULT PutUnit(std::int32_t value) = 0;
    virtual HRESULT GetUnit(std::int32_t* value) = 0;
    virtual HRESULT PutFirstLength(float value) = 0;
    virtual HRESULT GetFirstLength(float* value) = 0;
    virtual HRESULT PutSecondLength(float value) = 0;
    virtual HRESULT GetSecondLength(float* value) = 0;
    virtual HRESULT PutThirdLength(float value) = 0;
    virtual HRESULT GetThirdLength(float* value) = 0;
    virtual HRESULT PutHighlightColour(std::uint32_t value) = 0;
    virtual HRESULT GetHighlightColour(std::uint32_t* value) = 0;
    virtual HRESULT PutShadowColour(std::uint32_t value) = 0;
    virtual HRESULT GetShadowColour(std::uint32_t* value) = 0;

protected:
    ~IBevelEmbossEffect() override = default;
};

constexpr IID IID_IDesignEffect = {0x005B6F6A, 0xF7B6, 0x4DCC, {0x99, 0x56, 0xC3, 0xA2, 0xC2, 0x9E, 0xED, 0x50}};
constexpr IID IID_IEffectList = {0x9442E5F2, 0x35E9, 0x11D4, {0x92, 0x1C, 0x00, 0x80, 0xC8, 0xD8, 0x12, 0xCE}};
constexpr CLSID CLSID_DropShadowEffect = {0x3FA1B890, 0xD79D, 0x4B09, {0x88, 0x40, 0x1D, 0x8C, 0x3B, 0x0F, 0x67, 0x8A}};
constexpr IID IID_IDropShadowEffect = {0x3FA1B891, 0xD79D, 0x4B09, {0x88, 0x40, 0x1D, 0x8C, 0x3B, 0x0F, 0x67, 0x8A}};
constexpr CLSID CLSID_OuterGlowEffect = {0x793D9F50, 0x8F5A, 0x47E0, {0xA9, 0x71, 0x7E, 0xF5, 0x96, 0x29, 0xBE, 0xD9}};
constexpr IID IID_IOuterGlowEffect = {0x793D9F51, 0x8F5A, 0x47E0, {0xA9, 0x71, 0x7E, 0xF5, 0x96, 0x29, 0xBE, 0xD9}};
constexpr CLSID CLSID_InnerGlowEffect = {0x9A8F09C0, 0x9BF6, 0x46C6, {0xA4, 0xCC, 0x68, 0x41, 0xBE, 0xC3, 0x12, 0x58}};
constexpr IID IID_IInnerGlowEffect = {0x9A8F09C1, 0x9BF6, 0x46C6, {0xA4, 0xCC, 0x68, 0x41, 0xBE, 0xC3, 0x12, 0x58}};
constexpr CLSID CLSID_OutlineEffect = {0x89D2FD00, 0x9CC0, 0x4A39, {0x92, 0xA4, 0xFB, 0xA6, 0xE1, 0xA7, 0x6E, 0x89}};
constexpr IID IID_IOutlineEffect = {0x89D2FD01, 0x9CC0, 0x4A39, {0x92, 0xA4, 0xFB, 0xA6, 0xE1, 0xA7, 0x6E, 0x89}};
constexpr CLSID CLSID_BevelEmbossEffect = {0x2CDDB490, 0x3654, 0x4801, {0x8B, 0x15, 0xE2, 0x33, 0x6D, 0xDD, 0x81, 0x15}};
constexpr IID IID_IBevelEmbossEffect = {0x2CDDB491, 0x3654, 0x4801, {0x8B, 0x15, 0xE2, 0x33, 0x6D, 0xDD, 0x81, 0x15}};
