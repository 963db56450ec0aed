#pragma once

#include <QString>
#include <QStringView>

#include <memory>

class QSettings;

// The program's Qt settings: the few values that Qt-side widgets keep for themselves, in the
// INI file named after the application in the same settings folder as the registry's files
// (so a redirected settings folder moves them too).
std::unique_ptr<QSettings> OpenQtSettings();

// The number of pages the print page cache of final images holds.
inline constexpr QStringView kPrintPageCacheSizeKey = u"Print/PageCacheSize";

// The key under which the group-names faces widget keeps one of its values ("Splitter").
QString GroupNamesFacesKey(const QString& name);
// The key of one of the group-names row-naming options ("Naming", "Append", ...).
QString GroupNamesRowNamesKey(const QString& name);
