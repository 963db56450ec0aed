/*
 * Lets the same code look up and write detail fields of subjects, families and folders. Each level
 * is a table of pointers to CTheDocument members, and the functions below reach the document
 * through that table. FindLevelField turns a name into a field definition, and StoreChangedValues
 * then writes values for a set of objects between the level's begin and end events.
 */
#include "document/details/levelwrites.h"

#include "document/details/detailvalue.h"
#include "document/entityevents.h"
#include "document/thedocument.h"
#include "shell/controls/gridcellvalue.h"

const DetailLevel& SubjectLevel()
{
    // The entries are matched by position: page, field list, value getter, value setter, begin
    // event, end event. The table is built on the first call and shared afterwards, so the
    // returned reference stays good.
    static const DetailLevel level{kSubjectPage,
                                   &CTheDocument::GetSubjectDetailFields,
                                   &CTheDocument::GetSubjectDetailValue,
                                   &CTheDocument::SetSubjectDetailValue,
                                   &EventSource::Fire<ItemMultipleBeginEvent>,
                                   &EventSource::Fire<ItemMultipleEndEvent>};
    return level;
}

const DetailLevel& FamilyLevel()
{
    static const DetailLevel level{kFamilyPage,
                                   &CTheDocument::GetFamilyDetailFields,
                                   &CTheDocument::GetFamilyDetailValue,
                                   &CTheDocument::SetFamilyDetailValue,
                                   &EventSource::Fire<FamilyMultipleBeginEvent>,
                                   &EventSource::Fire<FamilyMultipleEndEvent>};
    return level;
}

const DetailLevel& FolderLevel()
{
    static const DetailLevel level{kFolderPage,
                                   &CTheDocument::GetFolderDetailFields,
                                   &CTheDocument::GetFolderDetailValue,
                                   &CTheDocument::SetFolderDetailValue,
                                   &EventSource::Fire<FolderMultipleBeginEvent>,
                                   &EventSource::Fire<FolderMultipleEndEvent>};
    return level;
}

bool IsSpecialName(const QString& name, const char* special)
{
    // A null special name stands for a level without one and matches nothing.
    return special && name.compare(QLatin1String(special), Qt::CaseInsensitive) == 0;
}

std::optional<DetailFieldDef> FindLevelField(CTheDocument& document, const DetailLevel& level, const QString& name,
                                             const char* special)
{
    // The special name is tested first and so wins over a field of the same name. The blank
    // definition returned for it still counts as found, unlike nullopt.
    if (IsSpecialName(name, special))
        return DetailFieldDef();
    const DetailFields& fields = (document.*level.fields)();
    if (!fields.ContainsName(name))
        return std::nullopt;
    return fields.GetByName(name);
}

void StoreChangedValues(CTheDocument& document, const DetailLevel& level, const DetailFieldDef& field,
                        SpecialStore storeSpecial, const std::vector<CObjectID>& objects,
                        const FieldValueMap& current, const FieldValueMap& values)
{
    (document.*level.begin)();
    try {
        for (const CObjectID& object : objects) {
            // With A="x" and B="y" held, and A="x", B="z" and C="w" wanted, A is skipped as
            // unchanged while B and C are written. An object without a wanted value is passed
            // over.
            const auto value = values.find(object);
            if (value == values.end())
                continue;
            const auto held = current.find(object);
            // An object with no held value has nothing to compare with, so its value is written.
            if (held != current.end() && SameValue(held->second, value->second))
                continue;
            // The special store takes the value as text and makes no use of field.Id, so the blank
            // definition from FindLevelField is enough for it.
            if (storeSpecial)
                storeSpecial(document, object, DetailValueToText(value->second));
            else
                (document.*level.setValue)(object, field.Id, value->second);
        }
    } catch (...) {
        // The views hold their updates until the batch ends, so it must end however it stops.
        (document.*level.end)();
        // Values written before the exception are not taken back here; the caller gets the
        // exception after the batch has ended.
        throw;
    }
    (document.*level.end)();
}
