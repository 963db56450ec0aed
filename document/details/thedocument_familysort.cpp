// Family sort keys, comparison and sorting, built alike for both back ends.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/detailvalue.h"
#include "document/details/familyinfosource.h"
#include "document/details/fieldtemplate.h"
#include "document/details/objectcomparer.h"
#include "document/details/sortkey.h"

namespace {

// What the comparison of objects takes of families.
struct FamilyKind {
    static constexpr FolderOrder kFolderOrder = FolderOrder::ByName;

    static QString SortKey(CTheDocument& document, const CObjectID& family, bool withKey)
    {
        return document.GetFamilySortKey(family, withKey);
    }
    static QString NameKey(CTheDocument& document, const CObjectID& family) { return document.GetFamilyName(family); }
    static oleauto::Variant Value(CTheDocument& document, const CObjectID& family, const CObjectID& field)
    {
        return document.GetFamilyDetailValue(family, field);
    }
    static CObjectID HomeFolder(CTheDocument& document, const CObjectID& family)
    {
        return document.GetFamilyHomeFolder(family);
    }
    static QString Label(CTheDocument& document, const CObjectID& family) { return document.GetFamilyLabel(family); }
    static CObjectID PrimaryImage(CTheDocument& document, const CObjectID& family)
    {
        return document.GetFamilyPrimaryImage(family);
    }

    // The image tokens compare the primary images; the other tokens are the subjects' and
    // leave the order to the next key.
    static int CompareToken(ObjectComparer<FamilyKind>& comparer, SortedObject& a, SortedObject& b,
                            const QString& token)
    {
        if (token != QLatin1String("{image:tag}") && token != QLatin1String("{image:no}"))
            return 0;
        return comparer.ComparePrimaryImagesOf(a, b, token);
    }
};

} // namespace

QString CTheDocument::GetFamilySortKey(const CObjectID& family, bool withKey)
{
    if (!FamilyExists(family))
        return QString();
    QString text;
    const QString code = TagCodeText(GetFamilyTagCodes(), kTagCodeSorting);
    if (!code.isEmpty()) {
        CFamilyInfoSource source(this, family);
        text = ExpandFieldTemplate(source, code);
    } else if (const CObjectID field = GetSortField(GetFamilyDetailFields()); !field.isEmpty()) {
        text = DetailValueToText(GetFamilyDetailValue(family, field));
    }
    const QString display = GetFamilyDisplayName(family);
    if (withKey)
        return MakeSortKey(text, display, GetFamilyKey(family));
    return MakeSortKey(text.isEmpty() ? display : text, QString(), QString());
}

std::int32_t CTheDocument::CompareFamilies(const CObjectID& a, const CObjectID& b, const CFamiliesSort& order,
                                           ObjectsComparison* comparison, const FamilySortKeys& keys)
{
    return CompareObjects<FamilyKind>(*this, a, b, order, comparison, false, keys);
}

std::vector<CObjectID> CTheDocument::SortFamilies(const CObjectIDSet& families, const CFamiliesSort& order,
                                                  ObjectsComparison* comparison)
{
    return SortObjects<FamilyKind>(*this, families, order, comparison,
                                   ResolveSortKeys(order, GetFamilyDetailFields(), GetFolderDetailFields()));
}
