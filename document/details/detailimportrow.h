#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsimportsettings.h"
#include "document/details/detailsvalues.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// One line of a details import file, taken apart by the import settings.
struct DetailImportRow {
    QString Image;
    // The text that finds an existing subject.
    QString Match;
    QString Folder;
    QString ExtraFolder;
    QString Family;
    QString Label;
    // Read only when group names are formed.
    std::int32_t GroupRow = 0;
    std::int32_t GroupPosition = 0;
    QString GroupFolder;
    QString GroupRowName;
    // The subject fields' values by field id.
    DetailValues Values;
};

// The fields of a delimited line, taken off the front one by one, so a delimiter at the end
// adds no empty field.
QStringList SplitImportFields(const QString& line, QChar delimiter);

// Reads a delimited line: the fields are taken off the front one by one, so a delimiter at
// the end adds no empty field; a column's field number past the last field reads as empty.
DetailImportRow ParseDelimitedImportLine(const QString& line, const DetailsImportSettings& settings,
                                         const DetailFields& subjectFields);
// Reads a fixed-width line: a column is its characters From to To (both counted from 1).
DetailImportRow ParseFixedImportLine(const QString& line, const DetailsImportSettings& settings,
                                     const DetailFields& subjectFields);

// The farthest of the columns that say whose line it is (the match column and those of the
// first and last name fields): a field number of a delimited file, a first character of a
// fixed-width one; 0 when the settings read none of them.
int FarthestNameColumn(const DetailsImportSettings& settings, const DetailFields& subjectFields);

// Whether the line, as the file holds it, reaches that column; an empty last field counts.
bool ImportLineReaches(const QString& line, int column, const DetailsImportSettings& settings);

// Import files write group placements in many styles ("12/3", "R12 P3"), so only the digits
// count: the first number found is the row, the second the position, and a missing one is 0.
void ParseRowAndPosition(const QString& text, std::int32_t& row, std::int32_t& position);
