#pragma once

#include "foundation/errors/myexception.h"
#include "foundation/archive/objectid.h"

#include <iterator>
#include <map>

class Archive;
template <class Record>
class CKeyedList;
template <class Record>
void ReadBackgrounds(Archive& archive, CKeyedList<Record>& table);
template <class Record>
void WriteBackgrounds(Archive& archive, const CKeyedList<Record>& table);

// The job file's tables of records by id (backgrounds, masks, graphics), in id order; their
// stored form is the list format of foundation/records/backgroundtable.h. Unknown ids raise
// CMyException E_INVALIDARG and invalid iterators E_HANDLE; a failed call changes nothing.
// Every change sets the changed flag, which the owner clears once it has saved.
template <class Record>
class CKeyedList {
protected:
    using Map = std::map<CObjectID, Record>;

public:
    class Iterator {
    public:
        bool IsValid() const { return m_valid; }
        // Copies the id and the record at the iterator.
        void GetRecord(CObjectID& id, Record& record) const
        {
            if (!m_valid)
                throw CMyException(E_HANDLE, "E_HANDLE", __FILE__, __LINE__);
            id = m_entry->first;
            record = m_entry->second;
        }

    private:
        friend class CKeyedList;

        bool m_valid = false;
        typename Map::const_iterator m_entry{};
    };

    const Record& Get(const CObjectID& id) const { return Find(id)->second; }
    // Stores the record under the id, replacing an earlier one.
    void Set(const CObjectID& id, const Record& record)
    {
        m_entries.insert_or_assign(id, record);
        m_changed = true;
    }
    void Remove(const CObjectID& id)
    {
        m_entries.erase(Find(id));
        m_changed = true;
    }
    void Clear()
    {
        m_entries.clear();
        m_changed = true;
    }
    bool Contains(const CObjectID& id) const { return m_entries.count(id) != 0; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // In id order: the first entry (invalid when there is none) and the one after.
    Iterator Begin() const { return At(m_entries.begin()); }
    Iterator Next(const Iterator& at) const { return at.m_valid ? At(std::next(at.m_entry)) : at; }

protected:
    template <class R>
    friend void ReadBackgrounds(Archive& archive, CKeyedList<R>& table);
    template <class R>
    friend void WriteBackgrounds(Archive& archive, const CKeyedList<R>& table);

    Map m_entries;
    bool m_changed = false;

private:
    typename Map::const_iterator Find(const CObjectID& id) const
    {
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
        return it;
    }

    Iterator At(typename Map::const_iterator entry) const
    {
        Iterator it;
        it.m_valid = entry != m_entries.end();
        it.m_entry = entry;
        return it;
    }
};
