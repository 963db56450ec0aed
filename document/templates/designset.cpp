/*
 * Keeps templates in one list, in the order they came, with sorted indexes by title, folder and
 * name that point into it. List iterators stay valid while other entries come and go, which is
 * what lets the indexes store them. Each change to an entry's name or membership therefore has to
 * be made in the list and the matching indexes together. Reading goes through a title look-up or
 * through Begin or BeginFolder followed by Next.
 */
#include "document/templates/designset.h"

#include "foundation/errors/myexception.h"

#include <utility>

namespace {

constexpr const char* kSourceName = kDesignsSourceName;

// The place of one entry among the equal keys of an index.
template <class Index, class EntryIterator>
typename Index::iterator FindIndexed(Index& index, const QString& key, EntryIterator entry)
{
    // Several entries can share a name or folder, and erasing by key would drop them all from the
    // index. The entry must be indexed under this key: otherwise the result is the end of the
    // range.
    auto [at, end] = index.equal_range(key);
    while (at != end && at->second != entry)
        ++at;
    return at;
}

} // namespace

QString CDesignSet::Iterator::GetTitle() const
{
    if (!m_valid)
        throw CMyException(E_HANDLE, "iterator", kSourceName, __LINE__);
    return m_entry->title;
}

void CDesignSet::AddOrUpdate(const QString& title, const DesignSource& source, const QString& folder,
                             const QString& name, const DesignTexts& texts)
{
    const Entries::iterator known = Find(title);
    if (known == m_entries.end()) {
        const Entries::iterator entry = m_entries.insert(m_entries.end(), Entry{{}, title, name, source, folder, texts});
        m_titles.emplace(title, entry);
        m_folders.emplace(folder, entry);
        m_names.emplace(name, entry);
        m_folderSet.insert(folder);
        return;
    }
    if ((known->source.type == DesignSource::kNone) != (source.type == DesignSource::kNone))
        return;
    if (known->name != name) {
        // The old index place is found through the old name, so this has to happen before the name
        // is overwritten. The comparison above heeds case while the index does not: a change from
        // "oval" to "Oval" also moves the entry behind its equals.
        m_names.erase(FindIndexed(m_names, known->name, known));
        m_names.emplace(name, known);
        known->name = name;
    }
    known->texts = texts;
    // Only the set's own reference goes; a caller still holding the template from GetDesign keeps
    // the old one alive.
    known->design.reset();
}

void CDesignSet::Clear()
{
    m_titles.clear();
    m_folders.clear();
    m_names.clear();
    // This is the one place that forgets folders; removing single entries leaves them listed.
    m_folderSet.clear();
    m_entries.clear();
}

bool CDesignSet::Contains(const QString& title) const
{
    return m_titles.count(title) != 0;
}

QString CDesignSet::GetName(const QString& title) const
{
    return FindOrThrow(title)->name;
}

CDesignSet::Iterator CDesignSet::Begin(int order) const
{
    Iterator iterator;
    if (order == kInsertionOrder) {
        iterator.m_order = kInsertionOrder;
        iterator.m_entry = m_entries.begin();
        iterator.m_valid = iterator.m_entry != m_entries.end();
        return iterator;
    }
    if (order != kNameOrder)
        throw CMyException(E_INVALIDARG, "order", kSourceName, __LINE__);
    iterator.m_order = kNameOrder;
    iterator.m_indexed = m_names.begin();
    return Indexed(iterator, m_names.end());
}

CDesignSet::Iterator CDesignSet::BeginFolder(const QString& folder) const
{
    Iterator iterator;
    iterator.m_order = kFolderOrder;
    // The folder travels with the iterator so that Next can find the end of its range again.
    iterator.m_folder = folder;
    const auto [begin, end] = m_folders.equal_range(folder);
    iterator.m_indexed = begin;
    return Indexed(iterator, end);
}

CDesignSet::Iterator CDesignSet::Next(Iterator iterator) const
{
    // Stepping an iterator past the end is harmless and leaves it invalid.
    if (!iterator.m_valid)
        return iterator;
    switch (iterator.m_order) {
    case kInsertionOrder:
        ++iterator.m_entry;
        iterator.m_valid = iterator.m_entry != m_entries.end();
        return iterator;
    case kNameOrder:
        ++iterator.m_indexed;
        return Indexed(iterator, m_names.end());
    case kFolderOrder:
        ++iterator.m_indexed;
        return Indexed(iterator, m_folders.upper_bound(iterator.m_folder));
    }
    throw CMyException(E_INVALIDARG, "order", kSourceName, __LINE__);
}

QString CDesignSet::NextFolder(const QString& folder) const
{
    // An empty folder sorts first of all, and the root's own folder is empty: it is no
    // folder to walk to.
    const auto next = m_folderSet.upper_bound(folder);
    return next == m_folderSet.end() ? QString() : *next;
}

CDesignSet::Entries::iterator CDesignSet::Find(const QString& title)
{
    const auto found = m_titles.find(title);
    return found == m_titles.end() ? m_entries.end() : found->second;
}

// Though const, it hands out an iterator that allows changes, as the title index stores such
// iterators.
CDesignSet::Entries::iterator CDesignSet::FindOrThrow(const QString& title) const
{
    const auto found = m_titles.find(title);
    if (found == m_titles.end())
        throw CMyException(E_INVALIDARG, "title", kSourceName, __LINE__);
    return found->second;
}

CDesignSet::Entries::iterator CDesignSet::Remove(Entries::iterator entry)
{
    // The indexes come first because their keys are read from the entry, which the last line
    // destroys. The returned successor lets RemoveUnless go on with its loop.
    m_titles.erase(entry->title);
    m_folders.erase(FindIndexed(m_folders, entry->folder, entry));
    m_names.erase(FindIndexed(m_names, entry->name, entry));
    return m_entries.erase(entry);
}

CDesignSet::Iterator CDesignSet::Indexed(Iterator iterator, Index::const_iterator end) const
{
    iterator.m_valid = iterator.m_indexed != end;
    // The end place must not be dereferenced, so m_entry is set for a valid place only.
    if (iterator.m_valid)
        iterator.m_entry = iterator.m_indexed->second;
    return iterator;
}
