#pragma once

#include "com/errorinfo.h"
#include "com/unknown.h"
#include "storage/comptr.h"
#include "oleauto/bstr.h"
#include "oleauto/variant.h"

#include <cstdint>

// What the program and a bitmap-dump printing plug-in (a COM object from outside the program)
// tell each other. The records are laid out byte for byte as plug-ins read and write them.
// Sizes are inches throughout.

// The file the plug-in wants each image in: the bitmap writer's file type, the resolution the
// image is rendered at, and the quality handed to the writer.
struct BmpDumpOutputFormat {
    std::uint16_t format = 0;
    std::uint16_t dpi = 0;
    std::uint16_t quality = 0;
};
static_assert(sizeof(BmpDumpOutputFormat) == 6);

// The paper the plug-in prints on and how images are fitted to it. sizeMode 0 leaves the
// image as it is; 1 fixes the paper's width (acrossSize), 2 its height. fixedFlags bit 0 makes
// the image exactly acrossSize across, bit 1 exactly fixedLength along the feed.
struct BmpDumpPageInfo {
    float acrossSize = 0.0f;
    std::int32_t sizeMode = 0;
    std::uint16_t halfTurn = 0;
    std::uint16_t reverseTurn = 0;
    std::uint32_t fixedFlags = 0;
    float fixedLength = 0.0f;
};
static_assert(sizeof(BmpDumpPageInfo) == 20);
// The part of the record a plug-in's job information fills.
constexpr std::size_t kBmpDumpJobInfoBytes = 12;

// The sharpening a plug-in asks for, as it writes it: on (non-zero sharpens), kernel and strength.
struct BmpDumpSharpen {
    std::int16_t on = 0;
    std::int16_t kernel = 0;
    std::int16_t strength = 0;
};
static_assert(sizeof(BmpDumpSharpen) == 6);

// The plug-in's main interface: one job of pages, each page of images, each image a file
// whose path the plug-in gives and which it is told about once written.
class IBmpDumpPlugIn : public IUnknown {
public:
    virtual HRESULT GetOutputFormat(BmpDumpOutputFormat* format) = 0;
    virtual HRESULT BeginJob(BSTR applicationName, BSTR jobTitle) = 0;
    virtual HRESULT BeginPage(BSTR pageTitle, std::int32_t imageCount) = 0;
    // path receives a new BSTR the caller frees.
    virtual HRESULT GetImagePath(BSTR imageName, BSTR fileTitle, BSTR backprintText, float width, float height,
                                 std::int32_t copies, BSTR* path) = 0;
    virtual HRESULT ImageDone(BSTR path, bool written) = 0;
    virtual HRESULT EndPage(bool succeeded) = 0;
    // commit false throws the job away.
    virtual HRESULT EndJob(bool commit) = 0;

protected:
    ~IBmpDumpPlugIn() override = default;
};

// A newer plug-in's page start, which also gets the page's backprint text and copies.
class IBmpDumpPlugIn2 : public IUnknown {
public:
    virtual HRESULT BeginPageWithBackprint(BSTR pageTitle, std::int32_t imageCount, BSTR backprintText,
                                           std::int32_t copies) = 0;

protected:
    ~IBmpDumpPlugIn2() override = default;
};

class IBmpDumpSettings : public IUnknown {
public:
    // Shows the plug-in's settings dialog over the window; S_OK when the user changed them.
    virtual HRESULT ShowProperties(std::uintptr_t parentWindow) = 0;
    // The colour profile the plug-in prints with, and setting it.
    virtual HRESULT GetProfile(BSTR* profile) = 0;
    virtual HRESULT SetProfile(BSTR profile) = 0;
    // The look-up table the plug-in wants its pages passed through, and its sharpening; both
    // are asked when a print job begins.
    virtual HRESULT GetLut(VARIANT* lut) = 0;
    virtual HRESULT GetSharpen(BmpDumpSharpen* sharpen) = 0;

protected:
    ~IBmpDumpSettings() override = default;
};

// The paper of the whole job; fills the first kBmpDumpJobInfoBytes of the record.
class IBmpDumpJobInfo : public IUnknown {
public:
    virtual HRESULT GetJobInfo(BmpDumpPageInfo* info) = 0;

protected:
    ~IBmpDumpJobInfo() override = default;
};

// The paper and fitting for one image of the given size; IBmpDumpPageSize2 is preferred.
class IBmpDumpPageSize : public IUnknown {
public:
    virtual HRESULT GetPageInfo(float width, float height, BmpDumpPageInfo* info) = 0;

protected:
    ~IBmpDumpPageSize() override = default;
};

class IBmpDumpPageSize2 : public IUnknown {
public:
    virtual HRESULT GetPageInfo(float width, float height, BmpDumpPageInfo* info) = 0;

protected:
    ~IBmpDumpPageSize2() override = default;
};

// Texts of the job for the plug-in: numbered values the program fills, and field templates
// the plug-in registers and the program expands for every image. Every BSTR handed out is
// the caller's; S_FALSE with an empty text means no value.
class IBmpDumpInfoSource : public IUnknown {
public:
    virtual HRESULT GetValue(std::int32_t number, BSTR* value) = 0;
    virtual HRESULT AddField(BSTR fieldTemplate) = 0;
    virtual HRESULT GetFieldValue(BSTR fieldTemplate, BSTR* value) = 0;

protected:
    ~IBmpDumpInfoSource() override = default;
};

// The same source under its newer identifier: one object answers both.
class IBmpDumpInfoSource2 : public IBmpDumpInfoSource {
protected:
    ~IBmpDumpInfoSource2() override = default;
};

// Offered by a plug-in that wants the info source; it takes a reference of its own if it
// keeps the pointer.
class IBmpDumpInfoSink : public IUnknown {
public:
    virtual HRESULT SetInfoSource(IBmpDumpInfoSource* source) = 0;

protected:
    ~IBmpDumpInfoSink() override = default;
};

constexpr IID IID_IBmpDumpPlugIn = {0x2A701EE0, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};
constexpr IID IID_IBmpDumpPlugIn2 = {0x2A701EE0, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9C}};
constexpr IID IID_IBmpDumpSettings = {0x2A701EE2, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};
constexpr IID IID_IBmpDumpJobInfo = {0x2A701EE4, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};
constexpr IID IID_IBmpDumpPageSize = {0x2A701EE6, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};
constexpr IID IID_IBmpDumpPageSize2 = {0x2A701EE8, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};
constexpr IID IID_IBmpDumpInfoSink = {0x2A701EEA, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};
constexpr IID IID_IBmpDumpInfoSource = {0xC75766BD, 0xDA0F, 0x46E1, {0x92, 0xAD, 0xB3, 0x69, 0x81, 0x53, 0x58, 0x67}};
constexpr IID IID_IBmpDumpInfoSource2 = {0x67AEB862, 0xDBF9, 0x493F, {0x91, 0x3D, 0x3F, 0x71, 0xAC, 0x46, 0x89, 0x28}};

// A plug-in's optional interface, or none when the plug-in declines it; any other failure to
// ask is not a refusal and is raised as ComError.
template <class Interface>
ComPtr<Interface> QueryPlugInInterface(IUnknown* plugIn, REFIID iid)
{
    ComPtr<Interface> result;
    const HRESULT hr = plugIn->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return nullptr;
    ThrowIfComFailed(hr);
    return result;
}
