#pragma once

#include "com/unknown.h"
#include "oleauto/bstr.h"
#include "oleauto/variant.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>

// What the program calls on a bitmap-dump printing plug-in, a COM object from outside the
// program.
class IBmpDumpPlugIn : public IUnknown {
protected:
    ~IBmpDumpPlugIn() override = default;
};

// The sharpening a plug-in asks for, as it writes it: on (non-zero sharpens), kernel and strength.
struct BmpDumpSharpen {
    std::int16_t on = 0;
    std::int16_t kernel = 0;
    std::int16_t strength = 0;
};
static_assert(sizeof(BmpDumpSharpen) == 6);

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

constexpr IID IID_IBmpDumpPlugIn = {0x2A701EE0, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};
constexpr IID IID_IBmpDumpSettings = {0x2A701EE2, 0xCF95, 0x412B, {0x9B, 0x4D, 0xE0, 0xE6, 0x96, 0x4E, 0x5D, 0x9A}};

// A COM class as the print set-up describes it: whether the record names one, its class id,
// and its display name and ProgID as registered (empty when unknown).
struct ComClassInfo {
    ComClassInfo() = default;
    // The class, with its name and ProgID as HKEY_CLASSES_ROOT registers them; a class that
    // is not registered keeps both empty.
    explicit ComClassInfo(const CLSID& classId);

    // The name, or the ProgID for a class without one.
    QString GetDisplayName() const { return name.isEmpty() ? progId : name; }

    bool set = false;
    CLSID clsid{};
    QString name;
    QString progId;
};

// A running plug-in of the class with its settings loaded; none (logged) when the class makes
// none.
ComPtr<IBmpDumpPlugIn> MakePrinterPlugIn(const CLSID& clsid);

// The plug-in's settings interface; none when it has none. Any other failure to ask is
// raised as ComError.
ComPtr<IBmpDumpSettings> QueryBmpDumpSettings(IUnknown* plugIn);

// The colour profile a plug-in of the class prints with, after loading its settings; empty
// when the class makes no plug-in or the plug-in has no settings interface.
QString GetPlugInProfileName(const ComClassInfo& plugIn);
// Gives a plug-in of the class the profile and saves its settings; a class that makes no
// plug-in is left alone.
void SetPlugInProfileName(const ComClassInfo& plugIn, const QString& profile);
