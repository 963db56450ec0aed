#pragma once

#include <QString>

class DetailFields;
struct DetailTagCodes;

// One field list or tag-code record kept as a binary settings value: the bytes of its stored
// record as a memory archive holds them.

// A damaged or absent setting must not cost the user the defaults the caller filled in, so a
// read only overwrites what it could decode; true when the whole value was usable.
bool ReadDetailFieldsFromRegistry(const QString& section, const QString& valueName, DetailFields& fields);
bool ReadDetailTagCodesFromRegistry(const QString& section, const QString& valueName, DetailTagCodes& codes);
// Writing goes on past a failure so that as much of the user's set as possible survives; the
// answer says whether the stored value is whole.
bool WriteDetailFieldsToRegistry(const QString& section, const QString& valueName, const DetailFields& fields);
bool WriteDetailTagCodesToRegistry(const QString& section, const QString& valueName, const DetailTagCodes& codes);
