#pragma once

#include "com/classregistry.h"

#include <QtPlugin>

// What a printer plug-in library gives the program: the factory of its COM class. The class
// itself is described by the library's metadata, so that the program can list it without
// making an object:
//   {"ClassId": "{…}", "Name": "…", "ProgID": "…", "Categories": ["{…}"]}
// The factory stays valid for as long as the library is loaded, which is until the program ends.
class IPrinterPlugInLibrary {
public:
    virtual ~IPrinterPlugInLibrary() = default;
    virtual ClassFactory GetClassFactory() const = 0;
};

#define IPrinterPlugInLibrary_iid "com.vellacord.Brevanto.PrinterPlugInLibrary/1.0"
Q_DECLARE_INTERFACE(IPrinterPlugInLibrary, IPrinterPlugInLibrary_iid)
