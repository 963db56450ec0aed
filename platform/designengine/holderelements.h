#pragma once

#include "com/unknown.h"
#include "designengine/designelement.h"
#include "imaging/interfaces.h"
#include "oleauto/variant.h"

#include <array>
#include <cstdint>

// Image holders: a hole receives an image when a page is built; a labeled holder is a hole
// that carries a label text and a name. Both draw their image through the tone process
// attached to them (toneprocesses.h), fitted into their frame as the fitting record says;
// without an image they draw a placeholder (grey, crossed, a labeled holder's label on it).

// How the held image fills the holder (64 bytes, little-endian): an int32 fit mode at 0; the
// bytes after it are kept whole.
constexpr std::size_t kFittingRecordSize = 64;
using FittingRecord = std::array<std::uint8_t, kFittingRecordSize>;
constexpr std::int32_t kHolderFit = 1;     // as large as fits inside, centred
constexpr std::int32_t kHolderFill = 2;    // as small as covers, centred and cut
constexpr std::int32_t kHolderStretch = 3; // over the whole frame

FittingRecord MakeFittingRecord(std::int32_t mode);
std::int32_t FittingMode(const FittingRecord& record);

class IImageHolder : public IUnknown {
public:
    virtual HRESULT GetFitting(FittingRecord* record) = 0;
    // E_INVALIDARG for a fit mode outside kHolderFit … kHolderStretch.
    virtual HRESULT PutFitting(const FittingRecord& record) = 0;
    // The held image (none: a null pointer and S_FALSE); null empties the holder.
    virtual HRESULT GetImage(qyvImage::IImage** image) = 0;
    virtual HRESULT PutImage(qyvImage::IImage* image) = 0;
    // The element a page's data fills the holder with (a picture of the job), drawn in place
    // of the image, fitted as the fitting record says, and never stored: it belongs to the
    // page being built. Null takes it away; none gives a null pointer and S_FALSE.
    virtual HRESULT SetContent(IDesignElement* content) = 0;
    virtual HRESULT GetContent(IDesignElement** content) = 0;

protected:
    ~IImageHolder() override = default;
};

class IProcessHolder : public IUnknown {
public:
    // The attached tone process; none gives a null pointer and S_FALSE.
    virtual HRESULT GetProcess(IDesignElement** process) = 0;
    // Attaches the process itself (held, not copied: configure it first); null detaches it.
    // An element that is no tone process is E_INVALIDARG.
    virtual HRESULT PutProcess(IDesignElement* process) = 0;

protected:
    ~IProcessHolder() override = default;
};

class ILabeledHolder : public IUnknown {
public:
    // The label, as a text (VT_BSTR).
    virtual HRESULT GetLabel(VARIANT* label) = 0;
    // Any value that converts to a text; others give the conversion's failure.
    virtual HRESULT PutLabel(const VARIANT& label) = 0;
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT PutName(const char16_t* name) = 0;

protected:
    ~ILabeledHolder() override = default;
};

constexpr IID IID_IImageHolder = {0x305D0C52, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IProcessHolder = {0x305D0CB1, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_ILabeledHolder = {0x28005991, 0x0184, 0x11D4, {0x91, 0xFE, 0x00, 0x80, 0xC8, 0xD8, 0x12, 0xCE}};
constexpr CLSID CLSID_HoleElement = {0x305D0C82, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr CLSID CLSID_LabeledHolderElement = {0x28005990, 0x0184, 0x11D4, {0x91, 0xFE, 0x00, 0x80, 0xC8, 0xD8, 0x12, 0xCE}};
