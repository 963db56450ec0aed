#include "document/jobfile/jobfilegraphicrefs.h"

#include "document/details/detailvalue.h"
#include "document/details/itemrecord.h"
#include "document/jobfile/jobfileentities.h"

namespace jobfile {

void AddGraphicFieldKeys(const DetailFields& fields, const DetailValues& values, std::set<QString>& keys)
{
    for (int i = 0; i < fields.GetCount(); ++i) {
        const DetailFieldDef& field = fields.GetAt(i);
        if (field.Type != DetailFieldGraphic)
            continue;
        if (const QString key = DetailValueToText(values.GetValue(field.Id)); !key.isEmpty())
            keys.insert(key);
    }
}

std::set<QString> CollectObjectGraphicKeys(JobFileEntities& entities)
{
    std::set<QString> keys;
    const DetailFieldSet& fieldSet = entities.FieldSet;
    AddGraphicFieldKeys(fieldSet.JobFields, entities.JobDetails, keys);
    CFoldersList& folders = entities.Folders;
    for (auto at = folders.Begin(CFoldersList::Iterator::ListOrder); at.IsValid(); at = folders.Next(at))
        AddGraphicFieldKeys(fieldSet.FolderFields, at.GetRecord().Details, keys);
    CFamiliesList& families = entities.Families;
    for (auto at = families.Begin(CFamiliesList::Iterator::ListOrder); at.IsValid(); at = families.Next(at))
        AddGraphicFieldKeys(fieldSet.FamilyFields, families.Current(at).Details, keys);
    CItemsList& subjects = entities.Subjects;
    for (auto at = subjects.Begin(CItemsList::Iterator::ListOrder); at.IsValid(); at = subjects.Next(at))
        AddGraphicFieldKeys(fieldSet.ItemFields, at.GetRecord().Details, keys);
    return keys;
}

std::vector<QString> UnreferencedGraphicKeys(const std::set<QString>& remembered, const std::set<QString>& imageKeys,
                                             const std::set<QString>& objectKeys)
{
    std::vector<QString> unreferenced;
    for (const QString& key : remembered) {
        if (imageKeys.count(key) == 0 && objectKeys.count(key) == 0)
            unreferenced.push_back(key);
    }
    return unreferenced;
}

} // namespace jobfile
