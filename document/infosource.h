#pragma once

#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <map>

class IDesignElement;

// Answers what a named field is worth, for the texts that are built from field references
// (display names, file-name patterns, printed texts). Keys compare without regard to case.
class CInfoSource {
public:
    // The named properties of a design element, handed along with a lookup as its context;
    // names compare case-sensitively.
    using PropertyMap = std::map<QString, oleauto::Variant>;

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

    // Looks key up within scope (no scope: this source's own object). Mode 0 wants printable
    // text; mode 1 wants the value itself, which can be a picture. The answer tells "this
    // source knows the field" (even when its value is empty) from "ask someone else", in which
    // case result is not touched.
    virtual bool GetField(const QString* scope, const QString& key, std::int32_t flags,
                          oleauto::Variant& result, std::int32_t mode) = 0;

    // The page of that kind and name a design's page area shows, given the area's
    // properties. No source of this program offers pages, so the base answers none.
    virtual ComPtr<IDesignElement> GetPage(std::int32_t kind, const QString& name, const PropertyMap& properties);

protected:
    CInfoSource() = default;
    CInfoSource(const CInfoSource&) = default;
    CInfoSource& operator=(const CInfoSource&) = default;
};
