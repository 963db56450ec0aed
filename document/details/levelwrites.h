#pragma once

#include "document/details/changevaluescase.h"
#include "document/details/detailsfields.h"
#include "document/details/detailspagekind.h"
#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "oleauto/variantvalue.h"

#include <QString>

#include <optional>
#include <vector>

class CTheDocument;

// How the bulk field operations reach the objects of one level through the document.
struct DetailLevel {
    DetailsPageKind page;
    const DetailFields& (CTheDocument::*fields)();
    oleauto::Variant (CTheDocument::*value)(const CObjectID& object, const CObjectID& field);
    void (CTheDocument::*setValue)(const CObjectID& object, const CObjectID& field, const oleauto::Variant& value);
    // The level's events around a batch of changes.
    void (EventSource::*begin)();
    void (EventSource::*end)();
};

// The subject, family and folder levels.
const DetailLevel& SubjectLevel();
const DetailLevel& FamilyLevel();
const DetailLevel& FolderLevel();

// The level's field of the name, found ignoring case; for the special name (none when
// special is null) a text definition without id. Nothing for a name the level does not hold.
std::optional<DetailFieldDef> FindLevelField(CTheDocument& document, const DetailLevel& level, const QString& name,
                                             const char* special);
bool IsSpecialName(const QString& name, const char* special);

// How a special name's value is stored, as a text.
using SpecialStore = void (*)(CTheDocument& document, const CObjectID& object, const QString& text);

// Stores, in list order, each object's new value that differs from its current one (in
// variant type or content), between the level's begin and end events: through storeSpecial
// when one is given, else as the field's value. The end event is sent also when a store
// throws, and the exception then passes on.
void StoreChangedValues(CTheDocument& document, const DetailLevel& level, const DetailFieldDef& field,
                        SpecialStore storeSpecial, const std::vector<CObjectID>& objects,
                        const FieldValueMap& current, const FieldValueMap& values);
