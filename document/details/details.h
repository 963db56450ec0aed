#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

#include <QString>

class Archive;

namespace oleauto {
class Variant;
}

// The details of one object: the field definitions of its level and its values by field
// id, both shared handles (copies share them until one side changes). Construction and
// assignment share the other's list and map; nothing is copied.
struct CDetails {
    DetailFields Fields;
    DetailValues Values;

    CDetails() = default;
    CDetails(const DetailFields& fields, const DetailValues& values);

    // Replaces both with empty ones.
    void Clear();

    // The raw value of the field the token names (see FindSpecialFieldByToken): false when
    // it names no field; otherwise true, and the stored value, unconverted, copied to value
    // unless it is empty.
    bool GetTokenValue(const QString& token, bool quoted, oleauto::Variant& value) const;
    // The token's text (ExpandNameToken without name and key): false when it names nothing;
    // otherwise true, and a non-empty result copied to value.
    bool GetTokenText(const QString& token, bool quoted, oleauto::Variant& value) const;
};

// The record inside the job file's detail, folder, family, subject and image records: u16
// schema word 0x0100 (readers take version 1, else Archive::BadSchema and nothing more is
// read), the field list record, then the values record. Both return the archive.
Archive& ReadDetails(Archive& archive, CDetails& details);
Archive& WriteDetails(Archive& archive, const CDetails& details);
