#pragma once

#include <QString>

class DetailFields;
struct DetailTagCodes;

// One field list or tag-code record kept as a binary settings value: the bytes of its stored
// record as a memory archive holds them.

// True when the value was there, not empty and readable. A missing value leaves the member
// as it was; an unreadable one leaves what was read of it (and is logged).
bool ReadDetailFieldsFromRegistry(const QString& section, const QString& valueName, DetailFields& fields);
bool ReadDetailTagCodesFromRegistry(const QString& section, const QString& valueName, DetailTagCodes& codes);
// Store the member's record; false when writing the record failed (logged), and then the
// bytes written so far are stored.
bool WriteDetailFieldsToRegistry(const QString& section, const QString& valueName, const DetailFields& fields);
bool WriteDetailTagCodesToRegistry(const QString& section, const QString& valueName, const DetailTagCodes& codes);
