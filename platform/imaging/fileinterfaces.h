#pragma once

#include "com/unknown.h"
#include "oleauto/variant.h"

#include <cstdint>

// Reading picture files beyond IImage::LoadFromFile: a file reader that tells what a file
// holds before it is loaded (how many pictures, their sizes, a size for progress, text
// metadata), and the parts of an image object that load a chosen picture, report load
// progress and find a barcode in the picture. Failures as for IImage (imaging/interfaces.h).
namespace qyvImage {

// The program's sink for load and save progress, armed through IImageProgress.
class IBitmapEvents : public IUnknown {
public:
    // done of total units of the load or save are through; user is the value the sink was
    // armed with. Called on the loading or saving thread; the answer is not used.
    virtual HRESULT OnProgress(std::int32_t done, std::int32_t total, std::intptr_t user) = 0;

protected:
    ~IBitmapEvents() override = default;
};

// Progress reports of an image's file loads and saves.
class IImageProgress : public IUnknown {
public:
    // Until Unadvise, each load from a file and each save to one reports to sink in steps
    // units (at least 1): 0 of steps when it starts and steps of steps once the picture is
    // read or the file written. The sink is held while armed.
    virtual HRESULT Advise(IBitmapEvents* sink, std::int32_t steps, std::intptr_t user) = 0;
    virtual HRESULT Unadvise() = 0;

protected:
    ~IImageProgress() override = default;
};

// Loading one picture of a file that holds several (the pages of a TIFF file).
class IImageFileLoad : public IUnknown {
public:
    // Loads the first picture of the file that is width × height pixels, as LoadFromFile
    // loads the first picture; E_CANNOT_OPEN_IMAGE_FILE when the file holds no picture of that
    // size. Its pixels are decoded at once.
    virtual HRESULT LoadPictureOfSize(const char16_t* path, std::int32_t width, std::int32_t height,
                                      std::int32_t bits) = 0;

protected:
    ~IImageFileLoad() override = default;
};

// A barcode printed in the picture (one-dimensional codes and the common matrix codes).
class IImageBarcode : public IUnknown {
public:
    // The text of the first barcode found, as a new BSTR the caller frees; an empty (null)
    // BSTR when the picture shows none. E_UNEXPECTED without a picture.
    virtual HRESULT GetBarcodeText(BSTR* text) = 0;

protected:
    ~IImageBarcode() override = default;
};

// What a picture file holds, read without decoding its pixels.
class IImageFileReader : public IUnknown {
public:
    // Opens the file: S_OK for a file an image can load, E_CANNOT_FIND_IMAGE_FILE for a file
    // that does not exist, E_CANNOT_OPEN_IMAGE_FILE for one that is no picture. The calls
    // below answer E_UNEXPECTED until a file is open.
    virtual HRESULT Open(const char16_t* path) = 0;
    // The number of pictures the file holds (1 for most formats).
    virtual HRESULT GetPictureCount(std::int32_t* count) = 0;
    // The size of the picture an image loads by default (the first one).
    virtual HRESULT GetMainPictureSize(std::int32_t* width, std::int32_t* height) = 0;
    // The size of the picture at the 0-based index; E_INVALIDARG past the last.
    virtual HRESULT GetPictureSize(std::int32_t index, std::int32_t* width, std::int32_t* height) = 0;
    // The amount of data the file holds, for sizing progress: its length in bytes.
    virtual HRESULT GetDataSize(std::int64_t* size) = 0;
    // The bits per pixel of the main picture as its header gives them: kBitsGrey for grey or
    // palette pictures, kBitsAlpha for those with alpha, kBitsColour for the others.
    virtual HRESULT GetMainPictureBits(std::int32_t* bits) = 0;
    // The format code (imaging/interfaces.h) that writes a file of the open file's kind, for a
    // picture changed and saved in its place; E_NOTIMPL for a kind the engine does not write.
    virtual HRESULT GetSaveFormat(std::int32_t* format) = 0;

protected:
    ~IImageFileReader() override = default;
};

// Text metadata of the open file, asked of the reader object by QueryInterface.
class IImageMetadata : public IUnknown {
public:
    // The tag's value (EXIF and TIFF tag numbers: 270 ImageDescription, 37510 UserComment, the
    // latter without its 8-byte character-code prefix) as a VT_BSTR; VT_EMPTY when the file
    // has no such text. value is cleared first.
    virtual HRESULT GetTextTag(std::int32_t tag, VARIANT* value) = 0;

protected:
    ~IImageMetadata() override = default;
};

constexpr std::int32_t kTagImageDescription = 270;
constexpr std::int32_t kTagUserComment = 37510;

constexpr CLSID CLSID_ImageFileReader = {0xA572BAC2, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IImageFileReader = {0xA572BAC3, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IImageMetadata = {0x4AD1E454, 0x15EC, 0x492A, {0xB4, 0xC5, 0xCB, 0x32, 0xC8, 0x8F, 0x6B, 0xDE}};
constexpr IID IID_IImageBarcode = {0x92234192, 0xF5D1, 0x4E52, {0xB4, 0x8C, 0x8F, 0x61, 0x05, 0x61, 0xA8, 0x0C}};
constexpr IID IID_IBitmapEvents = {0xA572BACF, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IImageProgress = {0x6F3C2A10, 0x4B7E, 0x4D21, {0x9A, 0x55, 0x3E, 0x81, 0x27, 0xC4, 0x0B, 0x9D}};
constexpr IID IID_IImageFileLoad = {0x0C9E41B7, 0x8D62, 0x4F0A, {0xB1, 0x3F, 0x72, 0x5A, 0xE0, 0x46, 0x93, 0x18}};

} // namespace qyvImage
