#pragma once

#include "oleauto/variantvalue.h"

#include <QString>

#include <cstdint>

// Answers what a named field is worth, for the texts that are built from field references
// (display names, file-name patterns, printed texts). Keys compare without regard to case.
class CInfoSource {
public:
    // Bits of the flags a field reference is looked up with.
    enum FieldFlags : std::int32_t {
        kFieldQuoted = 1,       // the name was written in quotes or angle brackets
        kFieldOptional = 2,     // the reference was marked optional with "?"
        kFieldWithBitmaps = 16, // pictures are wanted with their bitmaps loaded
    };

    virtual ~CInfoSource();

    // The lookup for callers that carry a context of their own, which the source does not
    // look at: the answer of GetField to the other arguments.
    virtual bool GetFieldText(const void* context, const QString* scope, const QString& key,
                              std::int32_t flags, oleauto::Variant& result, std::int32_t mode);

    // The value of the field key within scope (none: the source's own object) in result:
    // mode 0 asks for text, mode 1 for the value, which may be a picture. True when the
    // source answered (result may then still be empty); false leaves result as it was.
    virtual bool GetField(const QString* scope, const QString& key, std::int32_t flags,
                          oleauto::Variant& result, std::int32_t mode) = 0;

protected:
    CInfoSource() = default;
    CInfoSource(const CInfoSource&) = default;
    CInfoSource& operator=(const CInfoSource&) = default;
};
