#pragma once

#include "com/unknown.h"
#include "document/images/bmpdumpplugin.h"
#include "storage/comptr.h"

#include <QString>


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

// A running plug-in of the class, its settings not loaded; the failure that made none.
HRESULT CreatePrinterPlugIn(const CLSID& clsid, ComPtr<IBmpDumpPlugIn>& plugIn);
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
