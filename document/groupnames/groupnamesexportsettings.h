#pragma once

#include <QString>

// What the names export remembers from one run to the next, in the profile section
// "Group Names Export": the folder of the last file, with its trailing separator, where the
// next file dialog starts; and the extra folder items added to every section, separated by
// tabs.
struct GroupNamesExportSettings {
    QString Path;
    QString Extra;
};

// The program's one record.
GroupNamesExportSettings& TheGroupNamesExportSettings();

// A value that was never stored reads as empty.
void LoadGroupNamesExportSettings();
void SaveGroupNamesExportSettings();
