#pragma once

#include "document/details/detailorder.h"
#include "document/details/objectsorting.h"
#include "document/thedocument.h"

#include <QCollator>

#include <optional>
#include <vector>

// The comparison that sorts subjects and families alike, over what one kind of object gives
// it (Kind: SortKey, NameKey, Value, HomeFolder and Label of an object, the FolderOrder of its
// home-folder keys, and CompareToken for the sort tokens other than "{label}").

// An object in a sort, with its texts kept as collation keys, which compare fast: made on
// first use and kept for the length of one comparison or one sort, so they never go stale.
struct SortedObject {
    CObjectID Id;
    std::optional<QCollatorSortKey> SortKey;
    std::optional<QCollatorSortKey> SortKeyWithKey;
    std::optional<QCollatorSortKey> NameKey;
    std::optional<QCollatorSortKey> TokenKey;
    std::optional<bool> Exists;
    // The primary image, read for the image tokens.
    std::optional<CObjectID> PrimaryImage;
};

template <class Kind>
class ObjectComparer {
public:
    ObjectComparer(CTheDocument& document, const CObjectsSort& order, ObjectsComparison* comparison,
                   const ResolvedSortKeys& keys)
        : m_document(document)
        , m_order(order)
        , m_comparison(comparison)
        , m_keys(keys)
    {
    }

    // The four keys; then, unless told not to, the ties broken by existence, sort key, name
    // key (when no key compared the names) and sort key with key.
    int Compare(SortedObject& a, SortedObject& b, bool noTieBreak)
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
        if (const int v = SortKey(a, false).compare(SortKey(b, false)); v != 0)
            return v;
        if (!namesCompared) {
            if (const int v = NameKey(a).compare(NameKey(b)); v != 0)
                return v;
        }
        return SortKey(a, true).compare(SortKey(b, true));
    }

    CTheDocument& Document() { return m_document; }

    // The two objects by an image token on their primary images (ComparePrimaryImages), each
    // read once for the sort.
    int ComparePrimaryImagesOf(SortedObject& a, SortedObject& b, const QString& token)
    {
        return ComparePrimaryImages(m_document, PrimaryImage(a), PrimaryImage(b), token);
    }

    // The collation key of the text, made in the slot the first time.
    template <class Make>
    static const QCollatorSortKey& Cached(std::optional<QCollatorSortKey>& slot, Make make)
    {
        if (!slot)
            slot.emplace(CollationKey(make()));
        return *slot;
    }

private:
    int CompareByKey(SortedObject& a, SortedObject& b, const CObjectsSort::Key& key, const ResolvedSortKey& resolved,
                     bool& namesCompared)
    {
        if (key.Kind >= kSortKeyCaller)
            return m_comparison ? m_comparison->Compare(a.Id, b.Id, key.Kind - kSortKeyCaller, key.Name) : 0;
        if (key.Kind == kSortKeyFolderField)
            return CompareHomeFolders(m_document, Kind::HomeFolder(m_document, a.Id),
                                      Kind::HomeFolder(m_document, b.Id), resolved, Kind::kFolderOrder);
        if (key.Kind != kSortKeyOwnField)
            return 0;
        if (!resolved.FieldId.isEmpty())
            return CompareDetailValues(Kind::Value(m_document, a.Id, resolved.FieldId),
                                       Kind::Value(m_document, b.Id, resolved.FieldId), resolved.FieldType);
        if (resolved.Token.isEmpty()) {
            namesCompared = true;
            return NameKey(a).compare(NameKey(b));
        }
        if (resolved.Token == QLatin1String("{label}"))
            return CollateNoCase(Kind::Label(m_document, a.Id), Kind::Label(m_document, b.Id));
        return Kind::CompareToken(*this, a, b, resolved.Token);
    }

    // Only an object the job does not hold has an empty sort key, so making the key answers
    // this too.
    bool Exists(SortedObject& object)
    {
        if (!object.Exists) {
            const QString text = Kind::SortKey(m_document, object.Id, false);
            object.Exists = !text.isEmpty();
            object.SortKey.emplace(CollationKey(text));
        }
        return *object.Exists;
    }

    const QCollatorSortKey& SortKey(SortedObject& object, bool withKey)
    {
        return Cached(withKey ? object.SortKeyWithKey : object.SortKey,
                      [&] { return Kind::SortKey(m_document, object.Id, withKey); });
    }

    const CObjectID& PrimaryImage(SortedObject& object)
    {
        if (!object.PrimaryImage)
            object.PrimaryImage = Kind::PrimaryImage(m_document, object.Id);
        return *object.PrimaryImage;
    }

    const QCollatorSortKey& NameKey(SortedObject& object)
    {
        return Cached(object.NameKey, [&] { return Kind::NameKey(m_document, object.Id); });
    }

    CTheDocument& m_document;
    const CObjectsSort& m_order;
    ObjectsComparison* m_comparison;
    const ResolvedSortKeys& m_keys;
};

// The set's objects sorted by the order, each object's texts made once for the sort.
template <class Kind>
std::vector<CObjectID> SortObjects(CTheDocument& document, const CObjectIDSet& ids, const CObjectsSort& order,
                                   ObjectsComparison* comparison, const ResolvedSortKeys& keys)
{
    ObjectComparer<Kind> comparer(document, order, comparison, keys);
    return SortIdsByEntries<SortedObject>(
        ids, [](const CObjectID& id) { return SortedObject{id, {}, {}, {}, {}, {}, {}}; },
        [&](SortedObject& a, SortedObject& b) { return comparer.Compare(a, b, false) > 0; });
}

// One comparison of two objects.
template <class Kind>
int CompareObjects(CTheDocument& document, const CObjectID& a, const CObjectID& b, const CObjectsSort& order,
                   ObjectsComparison* comparison, bool noTieBreak, const ResolvedSortKeys& keys)
{
    SortedObject objectA{a, {}, {}, {}, {}, {}, {}};
    SortedObject objectB{b, {}, {}, {}, {}, {}, {}};
    return ObjectComparer<Kind>(document, order, comparison, keys).Compare(objectA, objectB, noTieBreak);
}
