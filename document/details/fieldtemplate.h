#pragma once

#include "oleauto/variantvalue.h"

#include <QString>

#include <cstdint>

class CInfoSource;

// One field name of a reference in a field template: the name, whether "?" marked it
// optional, and whether it was written between double quotes or angle brackets (and so is a
// literal field name that may hold blanks and stop characters).
struct FieldToken {
    QString Name;
    bool Optional = false;
    bool Bracketed = false;

    // The flags a source is asked with for this name (CInfoSource::FieldFlags).
    std::int32_t Flags() const;
};

// The characters that end a bare field name; letters, digits, "-", "_", "'", "*" and "=" do not.
bool IsFieldNameStop(QChar c);

// Reads one name at position and moves position past what it read. A bare name ends before
// the first stop character, which is left for the caller, so it may be empty.
FieldToken ParseFieldToken(const QString& text, qsizetype& position);

// The template with each "@" reference replaced by the source's text of the field: "@@" is
// one "@", a final "@" is dropped, and a reference the source does not answer adds nothing.
// "@scope:name" asks the scope. Never fails on the template's content.
QString ExpandFieldTemplate(CInfoSource& source, const QString& pattern);

// Resolves one reference to a picture, for elements whose picture comes from a field or
// graphic. The full text, less a leading "@", is tried as a key first, and from that answer
// only a picture (or nothing) is accepted; failing that, the text is parsed as a reference.
// Empty when nothing answers; a null reference looks up the empty key. context is handed
// unchanged to the source's GetFieldText.
oleauto::Variant ResolvePictureReference(CInfoSource& source, const QString* reference, bool withBitmaps,
                                         const void* context = nullptr);
