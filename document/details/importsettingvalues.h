#pragma once

#include "document/details/importfieldpos.h"

#include "registry/profile.h"

#include <QChar>
#include <QString>

#include <cstddef>
#include <cstdint>

// The text imports keep their settings records as tables of values by profile name: flags,
// integers with a range and columns. These read and write a record's tables in its section.

template <class Record>
struct ImportFlagValue {
    const char* name;
    bool Record::*member;
};

template <class Record>
struct ImportRangedValue {
    const char* name;
    std::int32_t Record::*member;
    std::int32_t highest;
};

template <class Record>
struct ImportColumnValue {
    const char* name;
    ImportFieldPos Record::*member;
};

// A missing value reads as the fresh record's; an integer outside 0 to its highest reads as 0.
template <class Record, std::size_t Flags, std::size_t Ranged, std::size_t Columns>
void ReadImportValues(const QString& section, Record& record, const ImportFlagValue<Record> (&flags)[Flags],
                      const ImportRangedValue<Record> (&ranged)[Ranged],
                      const ImportColumnValue<Record> (&columns)[Columns])
{
    const Record defaults;
    for (const auto& flag : flags)
        record.*flag.member = GetProfileFlag(section, QLatin1String(flag.name), defaults.*flag.member);
    for (const auto& value : ranged) {
        const std::int32_t stored = GetProfileInt(section, QLatin1String(value.name), defaults.*value.member);
        record.*value.member = stored >= 0 && stored <= value.highest ? stored : 0;
    }
    for (const auto& column : columns)
        record.*column.member = ReadImportFieldPos(section, QLatin1String(column.name));
}

template <class Record, std::size_t Flags, std::size_t Ranged, std::size_t Columns>
void WriteImportValues(const QString& section, const Record& record, const ImportFlagValue<Record> (&flags)[Flags],
                       const ImportRangedValue<Record> (&ranged)[Ranged],
                       const ImportColumnValue<Record> (&columns)[Columns], ZeroParts zeros)
{
    for (const auto& flag : flags)
        WriteProfileFlag(section, QLatin1String(flag.name), record.*flag.member);
    for (const auto& value : ranged)
        WriteProfileInt(section, QLatin1String(value.name), record.*value.member);
    for (const auto& column : columns)
        WriteImportFieldPos(section, QLatin1String(column.name), record.*column.member, zeros);
}

// A character kept as its UTF-16 code unit.
QChar ReadImportCharacter(const QString& section, const QString& name, QChar defaultValue);
