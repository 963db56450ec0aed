#pragma once

#include "registry/profile.h"

#include <QString>

// The choices every file dialog of a settings section keeps: the folder it starts in
// ("Path"), whether files are taken as a reference ("Reference") and whether their actual
// path is kept ("KeepPath"). Absent values give an empty path and both flags on; the flags
// are stored as 1 or 0, any non-zero number reading as on.
namespace filechoice {

template <class Settings>
void Load(const QString& section, Settings& settings)
{
    settings.Path = GetProfileString(section, QStringLiteral("Path"));
    settings.Reference = GetProfileInt(section, QStringLiteral("Reference"), 1) != 0;
    settings.KeepPath = GetProfileInt(section, QStringLiteral("KeepPath"), 1) != 0;
}

template <class Settings>
void Save(const QString& section, const Settings& settings)
{
    WriteProfileString(section, QStringLiteral("Path"), settings.Path);
    WriteProfileInt(section, QStringLiteral("Reference"), settings.Reference ? 1 : 0);
    WriteProfileInt(section, QStringLiteral("KeepPath"), settings.KeepPath ? 1 : 0);
}

} // namespace filechoice
