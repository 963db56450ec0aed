// Comparing and sorting subjects by a CItemsSort.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailorder.h"
#include "document/details/objectsorting.h"

#include <array>
#include <optional>

namespace {

// A subject with the texts that one sort asks for again and again, made on first use. Kept
// only for the length of one comparison or one sort, so they never go stale.
// The texts are kept as their collation keys, which compare fast.
struct SortedSubject {
    CObjectID Id;
    std::array<std::optional<QCollatorSortKey>, 3> SortKeys; // modes 0, 1 and 256
    std::optional<QCollatorSortKey> NameKey;
    std::optional<bool> Exists;
};

class SubjectComparer {
public:
    SubjectComparer(CTheDocument& document, const CItemsSort& order, ObjectsComparison* comparison,
                    const SubjectSortKeys& keys)
        : m_document(document)
        , m_order(order)
        , m_comparison(comparison)
        , m_keys(keys)
    {
    }

    std::int32_t Compare(SortedSubject& a, SortedSubject& b, bool noTieBreak)
    {
        bool namesCompared = false;
        if (const int v = CompareByKeys(m_order, m_keys,
                                        [&](const CObjectsSort::Key& key, const ResolvedSortKey& resolved) {
                                            return CompareByKey(a, b, key, resolved, namesCompared);
                                        });
            v != 0)
            return v;
        if (a.Id == b.Id || noTieBreak)
            return 0;
        const bool aExists = Exists(a);
        const bool bExists = Exists(b);
        if (!aExists && !bExists)
            return CompareMissingIds(a.Id, b.Id);
        if (aExists != bExists)
            return aExists ? 1 : -1;
        if (const int v = SortKey(a, 0).compare(SortKey(b, 0)); v != 0)
            return v;
        if (!namesCompared) {
            if (const int v = NameKey(a).compare(NameKey(b)); v != 0)
                return v;
        }
        return SortKey(a, 256).compare(SortKey(b, 256));
    }

private:
    int CompareByKey(SortedSubject& a, SortedSubject& b, const CObjectsSort::Key& key,
                     const ResolvedSortKey& resolved, bool& namesCompared)
    {
        if (key.Kind >= kSortKeyCaller)
            return m_comparison ? m_comparison->Compare(a.Id, b.Id, key.Kind - kSortKeyCaller, key.Name) : 0;
        if (key.Kind == kSortKeyFolderField)
            return CompareHomeFolders(m_document, m_document.GetSubjectHomeFolder(a.Id),
                                      m_document.GetSubjectHomeFolder(b.Id), resolved, FolderOrder::BySortKey);
        if (key.Kind != kSortKeyOwnField)
            return 0;
        if (!resolved.FieldId.isEmpty())
            return CompareDetailValues(m_document.GetSubjectDetailValue(a.Id, resolved.FieldId),
                                       m_document.GetSubjectDetailValue(b.Id, resolved.FieldId), resolved.FieldType);
        if (resolved.Token.isEmpty()) {
            namesCompared = true;
            return NameKey(a).compare(NameKey(b));
        }
        if (resolved.Token == QLatin1String("{label}"))
            return CollateNoCase(m_document.GetSubjectLabel(a.Id), m_document.GetSubjectLabel(b.Id));
        if (resolved.Token == QLatin1String("{height}")) {
            const std::int32_t ha = m_document.HeightFromText(m_document.GetSubjectHeight(a.Id));
            const std::int32_t hb = m_document.HeightFromText(m_document.GetSubjectHeight(b.Id));
            return ha < hb ? -1 : (hb < ha ? 1 : 0);
        }
        if (resolved.Token == QLatin1String("{sort}"))
            return SortKey(a, 1).compare(SortKey(b, 1));
        // The image tokens wait for the subjects' images.
        return 0;
    }

    // Only a subject the job does not hold has an empty sort key, so making the key answers
    // this too.
    bool Exists(SortedSubject& subject)
    {
        SortKey(subject, 0);
        return *subject.Exists;
    }

    const QCollatorSortKey& SortKey(SortedSubject& subject, std::uint16_t mode)
    {
        std::optional<QCollatorSortKey>& key = subject.SortKeys[mode == 0 ? 0 : (mode == 1 ? 1 : 2)];
        if (!key) {
            const QString text = m_document.GetSubjectSortKey(subject.Id, mode);
            if (mode == 0)
                subject.Exists = !text.isEmpty();
            key.emplace(CollationKey(text));
        }
        return *key;
    }

    const QCollatorSortKey& NameKey(SortedSubject& subject)
    {
        if (!subject.NameKey)
            subject.NameKey.emplace(CollationKey(m_document.GetSubjectNameKey(subject.Id)));
        return *subject.NameKey;
    }

    CTheDocument& m_document;
    const CItemsSort& m_order;
    ObjectsComparison* m_comparison;
    const SubjectSortKeys& m_keys;
};

} // namespace

std::int32_t CTheDocument::CompareSubjects(const CObjectID& a, const CObjectID& b, const CItemsSort& order,
                                           ObjectsComparison* comparison, bool noTieBreak,
                                           const SubjectSortKeys& keys)
{
    SortedSubject subjectA{a, {}, {}, {}};
    SortedSubject subjectB{b, {}, {}, {}};
    return SubjectComparer(*this, order, comparison, keys).Compare(subjectA, subjectB, noTieBreak);
}

std::vector<CObjectID> CTheDocument::SortSubjects(const CObjectIDSet& subjects, const CItemsSort& order,
                                                  ObjectsComparison* comparison)
{
    const SubjectSortKeys keys = ResolveSortKeys(order, GetSubjectDetailFields(), GetFolderDetailFields());
    SubjectComparer comparer(*this, order, comparison, keys);
    return SortIdsByEntries<SortedSubject>(
        subjects, [](const CObjectID& id) { return SortedSubject{id, {}, {}, {}}; },
        [&](SortedSubject& a, SortedSubject& b) { return comparer.Compare(a, b, false) > 0; });
}
