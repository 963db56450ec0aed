#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidset.h"
#include "foundation/records/objectssort.h"

#include <QCollator>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CTheDocument;
class DetailFields;

// What the sort orders of subjects and families share: the key kinds, the keys resolved
// against the job's fields before a sort, the caller's own comparison, the text collation and
// the sort itself.

// The kinds of a sort key (CObjectsSort::Key::Kind).
enum SortKeyKind : std::int32_t {
    kSortKeyNone = 0,
    kSortKeyOwnField = 1,    // a field of the object, or one of the sort tokens
    kSortKeyFolderField = 2, // a field of the object's home folder
    kSortKeyCaller = 256,    // and above: the caller's column kind - 256
};

// One key resolved against the job: the field it names (id and type), else the sort token it
// names, else neither.
struct ResolvedSortKey {
    CObjectID FieldId;
    QString Token;
    std::uint32_t FieldType = 0;
};
using ResolvedSortKeys = std::array<ResolvedSortKey, 4>;

// Kind 1 looks in the object's own field list, or matches one of the sort tokens exactly
// ({sort}, {label}, {height}, {relative-height}, {image:no}, {image:tag}); kind 2 looks in
// the folder field list. Any other key resolves to nothing.
ResolvedSortKeys ResolveSortKeys(const CObjectsSort& order, const DetailFields& ownFields,
                                 const DetailFields& folderFields);

// A comparison that the caller of a sort makes for its own columns.
class ObjectsComparison {
public:
    virtual ~ObjectsComparison();
    // Negative when a comes first, positive when b does. column is the key's kind - 256.
    virtual int Compare(const CObjectID& a, const CObjectID& b, std::int32_t column, const QString& name) = 0;
};

// Two texts by the user's collation, without regard to case.
int CollateNoCase(const QString& a, const QString& b);
// The key that orders a text as CollateNoCase does, for a text compared many times: keys
// compare much faster than texts collate.
QCollatorSortKey CollationKey(const QString& text);

// -1, 0 or 1 for two objects of which only those that count can be compared: one that does
// not count sorts after one that does. Both counting: 0, for the caller to compare them.
int CompareCounting(bool aCounts, bool bCounts);

// The first key whose comparison (compareKey(key, resolved)) is not 0 decides, negated when
// the key is descending; 0 when none does.
template <class CompareKey>
int CompareByKeys(const CObjectsSort& order, const ResolvedSortKeys& keys, CompareKey compareKey)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int v = compareKey(order.Keys[i], keys[i]);
        if (v != 0)
            return order.Keys[i].Ascending ? v : -v;
    }
    return 0;
}

// Two ids of objects that the job does not hold: -1 when a comes first in CObjectID order, else
// 1 when its text is greater, else 0.
int CompareMissingIds(const CObjectID& a, const CObjectID& b);

// Two objects by a key on their home folders: an object without a folder the job holds sorts
// after one with; two folders by the key's field when it names one, else by their sort keys
// without key (subjects) or their names (families).
enum class FolderOrder { BySortKey, ByName };
int CompareHomeFolders(CTheDocument& document, const CObjectID& folderA, const CObjectID& folderB,
                       const ResolvedSortKey& key, FolderOrder order);

// Two objects by an image token ("{image:tag}", "{image:no}" or "{relative-height}") on their
// primary images: an object without an image the job holds sorts after one with; two images
// by their tags (collated without case), their numbers, or their head marks, smaller first.
// Any other token: 0.
int ComparePrimaryImages(CTheDocument& document, const CObjectID& imageA, const CObjectID& imageB,
                         const QString& token);

// In-place Shell sort: insertion passes with the gap halved each time, from half the size
// down to 1. An item is swapped back over the one a gap earlier only while
// greater(earlier, item) holds.
template <class Item, class Greater>
void ShellSort(std::vector<Item>& items, Greater greater)
{
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(items.size());
    for (std::ptrdiff_t gap = n / 2; gap > 0; gap /= 2) {
        for (std::ptrdiff_t i = 0; i + gap < n; ++i) {
            for (std::ptrdiff_t j = i; j >= 0 && greater(items[j], items[j + gap]); j -= gap)
                std::swap(items[j], items[j + gap]);
        }
    }
}

// The ids in the order of ShellSort over entries made of them by make(id), which stay where
// they are while pointers to them move, so that what an entry keeps of its object is made
// once for the whole sort.
template <class Entry, class Make, class Greater>
std::vector<CObjectID> SortIdsByEntries(const CObjectIDSet& ids, Make make, Greater greater)
{
    std::vector<Entry> entries;
    entries.reserve(ids.GetCount());
    for (const CObjectID& id : ids)
        entries.push_back(make(id));
    std::vector<Entry*> sorted;
    sorted.reserve(entries.size());
    for (Entry& entry : entries)
        sorted.push_back(&entry);
    ShellSort(sorted, [&](Entry* a, Entry* b) { return greater(*a, *b); });
    std::vector<CObjectID> result;
    result.reserve(sorted.size());
    for (const Entry* entry : sorted)
        result.push_back(entry->Id);
    return result;
}
