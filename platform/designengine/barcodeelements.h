#pragma once

#include "com/unknown.h"
#include "oleauto/bstr.h"

#include <cstdint>

// Barcodes: a linear barcode or a QR code of a text, drawn in one colour (an OLE colour,
// 0x00BBGGRR) on nothing (what lies below shows through the spaces). The symbol is drawn
// with whole device pixels per module, as large as the frame holds it: linear bars over the
// frame's height, placed across it as the element's alignment says; a QR code square and
// centred. A text the symbology cannot encode draws nothing (logged), and so does a frame too
// small for one pixel per module. Characters per inch is kept for those who print by density.

// Symbologies of a linear barcode; Extended Code 39 is full-ASCII Code 39.
constexpr std::int32_t kCode39 = 0;
constexpr std::int32_t kExtendedCode39 = 1;
constexpr std::int32_t kCode128 = 2;
constexpr std::int32_t kInterleaved2Of5 = 3;
constexpr std::int32_t kCodabar = 4;
// The one symbology of a QR code element.
constexpr std::int32_t kQrCode = 0;

class IBarcodeElement : public IUnknown {
public:
    virtual HRESULT PutText(const char16_t* text) = 0;
    virtual HRESULT GetText(BSTR* text) = 0;
    // kCode39 … kCodabar; others E_INVALIDARG.
    virtual HRESULT PutSymbology(std::int32_t symbology) = 0;
    virtual HRESULT GetSymbology(std::int32_t* symbology) = 0;
    // Not below zero (E_INVALIDARG).
    virtual HRESULT PutCharactersPerInch(std::int16_t characters) = 0;
    virtual HRESULT GetCharactersPerInch(std::int16_t* characters) = 0;
    virtual HRESULT PutColour(std::uint32_t colour) = 0;
    virtual HRESULT GetColour(std::uint32_t* colour) = 0;

protected:
    ~IBarcodeElement() override = default;
};

class IQrCodeElement : public IUnknown {
public:
    virtual HRESULT PutText(const char16_t* text) = 0;
    virtual HRESULT GetText(BSTR* text) = 0;
    // kQrCode only; others E_INVALIDARG.
    virtual HRESULT PutSymbology(std::int32_t symbology) = 0;
    virtual HRESULT GetSymbology(std::int32_t* symbology) = 0;
    virtual HRESULT PutColour(std::uint32_t colour) = 0;
    virtual HRESULT GetColour(std::uint32_t* colour) = 0;

protected:
    ~IQrCodeElement() override = default;
};

// Where an element narrower than its frame sits across it.
constexpr std::int32_t kAlignLeft = 0;
constexpr std::int32_t kAlignCentre = 1;
constexpr std::int32_t kAlignRight = 2;

class IElementAlignment : public IUnknown {
public:
    // kAlignLeft … kAlignRight; others E_INVALIDARG.
    virtual HRESULT PutAlignment(std::int32_t alignment) = 0;
    virtual HRESULT GetAlignment(std::int32_t* alignment) = 0;

protected:
    ~IElementAlignment() override = default;
};

constexpr CLSID CLSID_BarcodeElement = {0x305D0CAC, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IBarcodeElement = {0x305D0CAD, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IQrCodeElement = {0x305D0CAE, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr CLSID CLSID_QrCodeElement = {0x305D0CAF, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IElementAlignment = {0x305D0CBB, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
