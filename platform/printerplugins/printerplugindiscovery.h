#pragma once

#include "com/unknown.h"

#include <QStringList>

#include <optional>
#include <vector>

// The component category of printer plug-ins: the classes that implement it are offered as
// printers.
constexpr GUID PrinterPlugInCategory = {0x914F440B, 0xAE0A, 0x4D4A, {0xA3, 0x11, 0x13, 0x91, 0x14, 0x7D, 0x09, 0xFA}};

// Where printer plug-in libraries are looked for: "plugins/printer" in the program's folder,
// then in the user's data folder; a base that is not an absolute path is left out.
QStringList PrinterPlugInFolders();

// Loads every plug-in library in the folders (a folder that does not exist holds none; one
// that cannot be listed, as a file in its place, makes the category unknown). Each
// library whose metadata puts its class in the printer category has its factory registered and
// its name and ProgID written under HKEY_CLASSES_ROOT "CLSID\{class id}", as an installed COM
// class is described. Libraries that cannot be loaded or described are logged and left out, and
// so are those made for another interface, with a name or ProgID unfit to be written, or naming
// a class that already has a factory. Replaces what an earlier discovery found, whose factories
// are revoked first.
void DiscoverPrinterPlugIns(const QStringList& folders);

// The classes of the printer category that the last discovery found, in the order found; none
// when a folder could not be listed, as the plug-ins of the category cannot then be known.
std::optional<std::vector<CLSID>> EnumPrinterPlugInClasses();
