#pragma once

#include "com/unknown.h"

#include <cstdint>

// What an image element (CLSID_BitmapElement) may take besides its bitmap when the program
// wraps a cropped image in a design item: the crop and scale to draw it with, an aspect ratio
// to fit it to, a mask object and an attached object. An element offers each only when it
// can use it, and callers ask for each and pass over what is missing. This engine's bitmap
// element takes all four; it keeps the two objects for whoever reads the element (and hands
// them to its copies). A mask that is a picture of the imaging engine is drawn through, as a
// holder's is (dark is clear), and stored with the element; any other mask object and the
// attachment never go into its stored bytes.

// The window of the bitmap to draw: its centre moved by fractions of the bitmap's size, and
// its size relative to the whole bitmap (1 is all of it).
class IImageCropScale : public IUnknown {
public:
    virtual HRESULT PutOffsetX(double offset) = 0;
    virtual HRESULT PutOffsetY(double offset) = 0;
    virtual HRESULT PutScale(double scale) = 0;

protected:
    ~IImageCropScale() override = default;
};

// An aspect ratio first : second (along the bitmap's width and height) that the drawn window
// keeps while it is switched on.
class IImageAspectFit : public IUnknown {
public:
    virtual HRESULT PutFirstSide(std::uint32_t side) = 0;
    virtual HRESULT PutSecondSide(std::uint32_t side) = 0;
    virtual HRESULT PutAspect(std::int32_t on) = 0;

protected:
    ~IImageAspectFit() override = default;
};

// The mask object an element keeps with its picture. Get hands it back with a reference for
// the caller (null when none is held); Put holds it (null for none) in place of the one before.
class IMaskHolder : public IUnknown {
public:
    virtual HRESULT GetMask(IUnknown** mask) = 0;
    virtual HRESULT PutMask(IUnknown* mask) = 0;

protected:
    ~IMaskHolder() override = default;
};

// A second object the element keeps with its bitmap for whoever reads the element; Get and
// Put as for the mask.
class IImageAttachment : public IUnknown {
public:
    virtual HRESULT GetAttachment(IUnknown** object) = 0;
    virtual HRESULT PutAttachment(IUnknown* object) = 0;

protected:
    ~IImageAttachment() override = default;
};

constexpr IID IID_IImageCropScale = {0xAD59AB60, 0xCE62, 0x11D4, {0x92, 0x56, 0x00, 0x80, 0xC8, 0xD8, 0x12, 0xCE}};
constexpr IID IID_IImageAspectFit = {0xBEA1600C, 0xA4A9, 0x4D3D, {0xA1, 0xC7, 0x6A, 0x91, 0x96, 0x0E, 0x40, 0xA1}};
constexpr IID IID_IMaskHolder = {0x9442E4A0, 0x35E9, 0x11D4, {0x92, 0x1C, 0x00, 0x80, 0xC8, 0xD8, 0x12, 0xCE}};
constexpr IID IID_IImageAttachment = {0xF66312DD, 0x5EFB, 0x4F45, {0x86, 0x47, 0x2A, 0x1A, 0xFF, 0x8F, 0x74, 0x1C}};
