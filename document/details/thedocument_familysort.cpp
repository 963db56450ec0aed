// Family display names, sort keys, comparison and sorting, built alike for both back ends.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/detailorder.h"
#include "document/details/detailvalue.h"
#include "document/details/familyinfosource.h"
#include "document/details/fieldtemplate.h"
#include "document/details/objectsorting.h"
#include "document/details/sortkey.h"

#include <optional>

namespace {

// A family with the texts one sort asks for again and again, as collation keys made on first
// use and kept for the length of one comparison or one sort.
struct SortedFamily {
    CObjectID Id;
    std::optional<QCollatorSortKey> SortKey;
    std::optional<QCollatorSortKey> SortKeyWithKey;
    std::optional<QCollatorSortKey> Name;
    std::optional<bool> Exists;
};

class FamilyComparer {
public:
    FamilyComparer(CTheDocument& document, const CFamiliesSort& order, ObjectsComparison* comparison,
                   const FamilySortKeys& keys)
        : m_document(document)
        , m_order(order)
        , m_comparison(comparison)
        , m_keys(keys)
    {
    }

    std::int32_t Compare(SortedFamily& a, SortedFamily& b)
    {
        bool namesCompared = false;
        if (const int v = CompareByKeys(m_order, m_keys,
                                        [&](const CObjectsSort::Key& key, const ResolvedSortKey& resolved) {
                                            return CompareByKey(a, b, key, resolved, namesCompared);
                                        });
            v != 0)
            return v;
        if (a.Id == b.Id)
            return 0;
        const bool aExists = Exists(a);
        const bool bExists = Exists(b);
        if (!aExists && !bExists)
            return CompareMissingIds(a.Id, b.Id);
        if (aExists != bExists)
            return aExists ? 1 : -1;
        if (const int v = Key(a.SortKey, a.Id, false).compare(Key(b.SortKey, b.Id, false)); v != 0)
            return v;
        if (!namesCompared) {
            if (const int v = Name(a).compare(Name(b)); v != 0)
                return v;
        }
        return Key(a.SortKeyWithKey, a.Id, true).compare(Key(b.SortKeyWithKey, b.Id, true));
    }

private:
    int CompareByKey(SortedFamily& a, SortedFamily& b, const CObjectsSort::Key& key, const ResolvedSortKey& resolved,
                     bool& namesCompared)
    {
        if (key.Kind >= kSortKeyCaller)
            return m_comparison ? m_comparison->Compare(a.Id, b.Id, key.Kind - kSortKeyCaller, key.Name) : 0;
        if (key.Kind == kSortKeyFolderField)
            return CompareHomeFolders(m_document, m_document.GetFamilyHomeFolder(a.Id),
                                      m_document.GetFamilyHomeFolder(b.Id), resolved, FolderOrder::ByName);
        if (key.Kind != kSortKeyOwnField)
            return 0;
        if (!resolved.FieldId.isEmpty())
            return CompareDetailValues(m_document.GetFamilyDetailValue(a.Id, resolved.FieldId),
                                       m_document.GetFamilyDetailValue(b.Id, resolved.FieldId), resolved.FieldType);
        if (resolved.Token.isEmpty()) {
            namesCompared = true;
            return Name(a).compare(Name(b));
        }
        if (resolved.Token == QLatin1String("{label}"))
            return CollateNoCase(m_document.GetFamilyLabel(a.Id), m_document.GetFamilyLabel(b.Id));
        // The image tokens wait for the families' images; the other tokens are the subjects'
        // and leave the order to the next key.
        return 0;
    }

    bool Exists(SortedFamily& family)
    {
        if (!family.Exists)
            family.Exists = m_document.FamilyExists(family.Id);
        return *family.Exists;
    }

    const QCollatorSortKey& Key(std::optional<QCollatorSortKey>& key, const CObjectID& family, bool withKey)
    {
        if (!key)
            key.emplace(CollationKey(m_document.GetFamilySortKey(family, withKey)));
        return *key;
    }

    const QCollatorSortKey& Name(SortedFamily& family)
    {
        if (!family.Name)
            family.Name.emplace(CollationKey(m_document.GetFamilyName(family.Id)));
        return *family.Name;
    }

    CTheDocument& m_document;
    const CFamiliesSort& m_order;
    ObjectsComparison* m_comparison;
    const FamilySortKeys& m_keys;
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
    SortedFamily familyA{a, {}, {}, {}, {}};
    SortedFamily familyB{b, {}, {}, {}, {}};
    return FamilyComparer(*this, order, comparison, keys).Compare(familyA, familyB);
}

std::vector<CObjectID> CTheDocument::SortFamilies(const CObjectIDSet& families, const CFamiliesSort& order,
                                                  ObjectsComparison* comparison)
{
    const FamilySortKeys keys = ResolveSortKeys(order, GetFamilyDetailFields(), GetFolderDetailFields());
    FamilyComparer comparer(*this, order, comparison, keys);
    return SortIdsByEntries<SortedFamily>(
        families, [](const CObjectID& id) { return SortedFamily{id, {}, {}, {}, {}}; },
        [&](SortedFamily& a, SortedFamily& b) { return comparer.Compare(a, b) > 0; });
}
