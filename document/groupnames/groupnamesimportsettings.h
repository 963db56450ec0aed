#pragma once

#include "document/details/importfieldpos.h"

#include <QChar>
#include <QString>

#include <cstdint>

// How the lines of a file that places subjects on group pages are laid out, kept in the
// profile section "GroupNames Import" from one run to the next: edited by the import's setup,
// read by the import for every line.
struct GroupNamesImportSettings {
    // Where the next file dialog starts: seating files of one job tend to lie together. Kept
    // with its trailing separator, as the stored value has it.
    QString Path;
    // Stored as 0 for columns of fixed width and 1 for separated fields.
    std::int32_t FileType = 1;
    bool FieldDelimitedTab = false;
    // Null when the user typed none.
    QChar FieldDelimiter = u',';
    bool SkipFirstLine = false;
    // 1 row and position share a field, 2 each has its own, 0 neither is given.
    std::int32_t FormGroup = 2;
    bool HaveNamed = false;
    bool HaveRowNames = false;
    ImportFieldPos FieldItem;
    ImportFieldPos FieldRowAndPosition;
    ImportFieldPos FieldRow;
    ImportFieldPos FieldRowPosition;
    ImportFieldPos FieldNamed;
    ImportFieldPos FieldRowName;
    // The subject detail field the subject text is matched with; empty for the subject key.
    QString UniqueField;
};

// The program's one record.
GroupNamesImportSettings& TheGroupNamesImportSettings();

// Missing values give the defaults; a FileType other than 0 or 1 and a FormGroup outside 0 to
// 2 read as 0.
void LoadGroupNamesImportSettings();
// Writes every value, the columns' zero parts included.
void SaveGroupNamesImportSettings();
