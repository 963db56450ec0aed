#pragma once

#include <QString>

#include <cstdint>

struct GroupNamesImportSettings;

// One line of a file that places subjects on group pages, taken apart by the settings. Row
// and position are 0 when the line gives none.
struct GroupNamesImportLine {
    QString Subject;
    std::int32_t Row = 0;
    std::int32_t Position = 0;
    QString FolderName;
    QString RowName;
};

// Fields by their "_No" numbers; a number of 0 or past the last field reads as empty. The
// fields are not trimmed.
GroupNamesImportLine ParseGroupNamesDelimited(const QString& line, const GroupNamesImportSettings& settings);
// Columns "_From" to "_To" (1-based, inclusive, cut at the line's end), trimmed.
GroupNamesImportLine ParseGroupNamesFixed(const QString& line, const GroupNamesImportSettings& settings);
