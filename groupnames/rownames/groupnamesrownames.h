#pragma once

#include "groupnames/rownames/rownames.h"

class QSettings;

// The row names of group composites: the options are the program's, kept in its Qt settings
// and read from there once per run; every object of this kind shares that one record.
// User-interface thread only.
class GroupNamesRowNames : public RowNames {
public:
    RowNamesOptions options() const override;
    // Writes the settings and, once the record was read, replaces it.
    void setOptions(const RowNamesOptions& options) override;
};

// The thirteen stored fields, "Naming" to "Append", under their keys; missing keys read as
// the defaults. Naming is always on and the delimiter empty: neither is stored.
RowNamesOptions ReadGroupNamesRowNamesOptions(const QSettings& settings);
void WriteGroupNamesRowNamesOptions(QSettings& settings, const RowNamesOptions& options);
