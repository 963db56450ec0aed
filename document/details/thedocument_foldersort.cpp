// The folders' sort keys and their order, built alike for both back ends.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/detailvalue.h"
#include "document/details/fieldtemplate.h"
#include "document/details/folderinfosource.h"
#include "document/details/objectsorting.h"
#include "document/details/sortkey.h"

#include <vector>

QString CTheDocument::GetFolderSortKey(const CObjectID& folder, bool withKey)
{
    if (!FolderExists(folder))
        return QString();
    QString text;
    const QString code = TagCodeText(GetFolderTagCodes(), kTagCodeSorting);
    if (!code.isEmpty()) {
        CFolderInfoSource source(this, folder);
        text = ExpandFieldTemplate(source, code);
    } else if (const CObjectID field = GetSortField(GetFolderDetailFields()); !field.isEmpty()) {
        text = DetailValueToText(GetFolderDetailValue(folder, field));
    }
    const QString display = GetFolderDisplayName(folder);
    if (withKey)
        return MakeSortKey(text, display, GetFolderKey(folder));
    return MakeSortKey(text.isEmpty() ? display : text, QString(), QString());
}

std::vector<CObjectID> CTheDocument::SortFolders(const CObjectIDSet& folders)
{
    // Each folder's texts are made once for the sort.
    struct SortedFolder {
        CObjectID Id;
        QString SortKey;
        QString Name;
        QString SortKeyWithKey;
    };
    return SortIdsByEntries<SortedFolder>(
        folders,
        [this](const CObjectID& folder) {
            return SortedFolder{folder, GetFolderSortKey(folder, false), GetFolderName(folder),
                                GetFolderSortKey(folder, true)};
        },
        [](const SortedFolder& a, const SortedFolder& b) {
            if (const int v = CollateNoCase(a.SortKey, b.SortKey); v != 0)
                return v > 0;
            if (const int v = QString::compare(a.Name, b.Name, Qt::CaseInsensitive); v != 0)
                return v > 0;
            return CollateNoCase(a.SortKeyWithKey, b.SortKeyWithKey) > 0;
        });
}
