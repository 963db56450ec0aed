#pragma once

#include "document/details/importfieldpos.h"
#include "document/details/mergedetailvalues.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <map>

// The user's choices for importing subject details from a text file, kept in the profile
// section "Details Import": loaded at start-up, saved at exit, edited by the import's setup
// and read by the import.
struct DetailsImportSettings {
    QString Path;
    // 0 fixed width, 1 delimited.
    std::int32_t FileType = 1;
    bool FieldDelimitedTab = false;
    QChar FieldDelimiter = u',';
    // Read only: no dialog sets it and the save leaves it as the profile has it.
    QChar FieldLineBreak;
    bool SkipFirstLine = false;
    ImportFieldPos FieldKey;
    ImportFieldPos FieldImage;
    // The column of each subject field, by the field's name in upper case.
    std::map<QString, ImportFieldPos> FieldMapItem;
    std::int32_t MatchBy = 0;
    std::int32_t MatchImage = 0;
    // The ExistingDetailsMode for subjects that exist.
    std::int32_t Different = kDefaultExistingDetailsMode;
    ImportFieldPos FieldItem;
    ImportFieldPos FieldFolder;
    ImportFieldPos FieldFolder2;
    ImportFieldPos FieldFamily;
    ImportFieldPos FieldLabel;
    bool ImportPose = false;
    ImportFieldPos FieldPose;
    bool ImportPrimary = false;
    ImportFieldPos FieldPrimary;
    bool ImportCropping = false;
    ImportFieldPos FieldCropping;
    bool ImportCorrections = false;
    ImportFieldPos FieldCorrections;
    bool ImportMask = false;
    ImportFieldPos FieldMask;
    bool ImportBackground = false;
    ImportFieldPos FieldBackground;
    bool ImportChromakey = false;
    ImportFieldPos FieldChromakey;
    bool ImportChromaProtect = false;
    ImportFieldPos FieldChromaProtect;
    bool ImportRetouch = false;
    ImportFieldPos FieldRetouch;
    bool ItemMatchImage = false;
    // "{key}", the name of a subject field, or empty for no search.
    QString ItemUniqueField;
    // Whether the file places subjects on group pages, and whether row and position share a
    // column or have one each (the dialog's three choices, in its order).
    std::int32_t FormGroup = 0;
    bool FormGroupNamed = false;
    bool FormGroupRowNames = false;
    ImportFieldPos FieldGroupRowAndPosition;
    ImportFieldPos FieldGroupRow;
    ImportFieldPos FieldGroupRowPosition;
    ImportFieldPos FieldGroupNamed;
    ImportFieldPos FieldGroupRowName;

    // The column of the field, found by its name in any case; zeros when it has none.
    ImportFieldPos GetFieldMapItem(const QString& name) const;
    // Sets the field's column, or forgets it when the column is all zeros.
    void SetFieldMapItem(const QString& name, const ImportFieldPos& pos);
};

// The program's one record.
DetailsImportSettings& TheDetailsImportSettings();

// Missing values give the defaults; a FileType, MatchBy, MatchImage, Different or FormGroup
// out of its range reads as 0, any non-zero flag as set.
void LoadDetailsImportSettings();
// Writes everything but FieldLineBreak; a column's zero parts and the map entries it no
// longer has are deleted from the profile.
void SaveDetailsImportSettings();
