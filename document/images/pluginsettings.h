#pragma once

#include "com/classidtext.h"
#include "com/unknown.h"

#include <QString>

// The settings of the program's COM add-ins (the printer plug-ins): each object keeps them
// itself through IPersistPropertyBag, in a registry property bag under the current user's
// key "Software\<registry key>\<profile name>\<section>\<class id>".

// The key below HKEY_CURRENT_USER that keeps the settings of objects of the class in the section.
QString ObjectSettingsKey(const QString& section, const CLSID& classId);

// Loads (save false) or saves (save true) the object's settings under the key of its class;
// whether the object's load or save succeeded. False, with nothing read or written, for an
// object without IPersistPropertyBag, one that cannot tell its class, or a key that cannot be
// opened; any other failure to query the object is raised as ComError.
bool PersistObjectSettings(const QString& section, IUnknown* object, bool save);
bool LoadObjectSettings(const QString& section, IUnknown* object);
bool SaveObjectSettings(const QString& section, IUnknown* object);

// The section of the printer plug-ins' settings, "Print\BmpDump".
QString GetBmpDumpSection();
