#pragma once

#include "foundation/records/indexonce.h"
#include "document/details/schemaword.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidmap.h"
#include "foundation/errors/myexception.h"
#include "foundation/text/nocaseorder.h"
#include "win/hresult.h"

#include <QString>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

// Records in insertion order with indexes into the list: by id (the first record of an id),
// by name (case-sensitive, every record), by global id (the first, records with one only), by
// key (without case, the first, non-empty keys only) and, for Fields::kLabelled, by label
// (without case, every record with a label). An index entry never moves to a later record.
// Fields names the record's members: Id, Name, Key, Label and Gid (which computes and keeps
// the global id). The owners check ids and raise their own errors.
template <class Record, class Fields>
class IndexedRecordList {
public:
    using List = std::list<Record>;
    using Position = typename List::iterator;

    using NameIndex = std::multimap<QString, Position>;
    using LabelIndex = std::multimap<QString, Position, NoCaseTextLess>;

    // The orders of iteration; the label order only for labelled records.
    enum Order : int { ListOrder = 0, NameOrder = 1, LabelOrder = 2 };

    // A position in one of the orders; valid until the end.
    struct Cursor {
        bool valid = false;
        int order = ListOrder;
        Position entry{};
        typename NameIndex::iterator name{};
        typename LabelIndex::iterator label{};

        Record& operator*() const
        {
            return order == ListOrder ? *entry : order == NameOrder ? *name->second : *label->second;
        }
    };

    Position Append(const Record& record)
    {
        const Position added = m_records.insert(m_records.end(), record);
        if (!Fields::Id(*added).isEmpty())
            m_byId.try_emplace(HashedObjectID(Fields::Id(*added)), added);
        Fields::Gid(*added);
        if (m_textsIndexed)
            IndexTexts(added);
        return added;
    }

    void Erase(Position record)
    {
        // A later record never takes over an entry the erased one held, which only indexes
        // made before the erasure can tell.
        EnsureTextsIndexed();
        EraseEntryOf(m_byId, Fields::Id(*record), record);
        EraseFrom(m_byName, Fields::Name(*record), record);
        if (!Fields::Gid(*record).empty())
            EraseEntryOf(m_byGid, Fields::Gid(*record), record);
        UnindexKey(record);
        UnindexLabel(record);
        m_records.erase(record);
    }

    // The end of the list when no record has the id.
    Position Find(const CObjectID& id) const
    {
        const auto entry = m_byId.find(id);
        return entry == m_byId.end() ? m_records.end() : entry->second;
    }
    // The record of the id; an unknown id raises CMyException E_INVALIDARG from the owner's
    // source and line.
    Position Locate(const CObjectID& id, const char* source, int line) const
    {
        const Position record = Find(id);
        if (record == m_records.end())
            throw CMyException(E_INVALIDARG, "E_INVALIDARG", source, line);
        return record;
    }
    bool Contains(const CObjectID& id) const { return m_byId.contains(id); }

    CObjectID FindByGid(const std::string& gid) const
    {
        EnsureTextsIndexed();
        const auto entry = m_byGid.find(gid);
        return entry == m_byGid.end() ? CObjectID() : Fields::Id(*entry->second);
    }
    CObjectID FindByKey(const QString& key) const
    {
        EnsureTextsIndexed();
        const auto entry = m_byKey.find(key);
        return entry == m_byKey.end() ? CObjectID() : Fields::Id(*entry->second);
    }
    std::vector<CObjectID> FindByLabel(const QString& label) const
    {
        std::vector<CObjectID> ids;
        if (label.isEmpty())
            return ids;
        EnsureTextsIndexed();
        const auto [first, last] = m_byLabel.equal_range(label);
        for (auto entry = first; entry != last; ++entry)
            ids.push_back(Fields::Id(*entry->second));
        return ids;
    }

    void SetKey(Position record, const QString& key)
    {
        EnsureTextsIndexed();
        UnindexKey(record);
        Fields::Key(*record) = key;
        IndexKey(record);
    }
    void SetLabel(Position record, const QString& label)
    {
        EnsureTextsIndexed();
        UnindexLabel(record);
        Fields::Label(*record) = label;
        IndexLabel(record);
    }
    void Rename(Position record, const QString& name)
    {
        EnsureTextsIndexed();
        EraseFrom(m_byName, Fields::Name(*record), record);
        Fields::Name(*record) = name;
        m_byName.emplace(name, record);
    }

    void Clear()
    {
        m_byId.clear();
        ClearTexts();
        m_textsIndexed = false;
        m_records.clear();
    }
    int GetCount() const { return static_cast<int>(m_records.size()); }

    // The first position of the order; the caller has checked the order.
    Cursor Begin(int order)
    {
        Cursor at;
        at.order = order;
        if (order != ListOrder)
            EnsureTextsIndexed();
        if (order == ListOrder) {
            at.entry = m_records.begin();
            at.valid = at.entry != m_records.end();
        } else if (order == NameOrder) {
            at.name = m_byName.begin();
            at.valid = at.name != m_byName.end();
        } else {
            at.label = m_byLabel.begin();
            at.valid = at.label != m_byLabel.end();
        }
        return at;
    }
    Cursor Next(const Cursor& at)
    {
        Cursor next = at;
        if (!at.valid)
            return next;
        if (at.order == ListOrder)
            next.valid = ++next.entry != m_records.end();
        else if (at.order == NameOrder)
            next.valid = ++next.name != m_byName.end();
        else
            next.valid = ++next.label != m_byLabel.end();
        return next;
    }

    // Stored form of the owners: u16 schema word 0x0100 (readers take version 1, else
    // Archive::BadSchema from the owner's source and line), u32 count, the records. Reading
    // empties the owner through clear after the schema word and adds each record through add.
    template <class Clear, class Add>
    void Read(Archive& archive, void (*readRecord)(Archive&, Record&), Clear clear, Add add, const char* source,
              int line)
    {
        ReadVersion1Word(archive, source, line);
        clear();
        std::uint32_t count = 0;
        archive.Read32(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            Record record;
            readRecord(archive, record);
            add(record);
        }
    }
    void Write(Archive& archive, void (*writeRecord)(Archive&, const Record&)) const
    {
        archive.WriteWord(kListSchema);
        archive.Write32(static_cast<std::uint32_t>(m_records.size()));
        for (const Record& record : m_records)
            writeRecord(archive, record);
    }

private:
    static constexpr std::uint16_t kListSchema = 0x0100;

    template <class Index, class Key>
    static void EraseEntryOf(Index& index, const Key& key, Position record)
    {
        const auto entry = index.find(key);
        if (entry != index.end() && entry->second == record)
            index.erase(entry);
    }
    template <class Index>
    static void EraseFrom(Index& index, const QString& key, Position record)
    {
        const auto [first, last] = index.equal_range(key);
        for (auto entry = first; entry != last; ++entry) {
            if (entry->second == record) {
                index.erase(entry);
                return;
            }
        }
    }
    // The name, global id, key and label indexes are made on the first call that needs them,
    // in list order, the order in which appending would have made them; from then on every
    // change keeps them up to date. Reading a job file thus makes none of them. Even a const
    // look-up may thus change the list: one thread at a time.
    void EnsureTextsIndexed() const
    {
        IndexOnce(m_textsIndexed, m_records, [this](Position record) { IndexTexts(record); }, [this] { ClearTexts(); });
    }
    void ClearTexts() const
    {
        m_byName.clear();
        m_byGid.clear();
        m_byKey.clear();
        m_byLabel.clear();
    }
    void IndexTexts(Position record) const
    {
        m_byName.emplace(Fields::Name(*record), record);
        const std::string& gid = Fields::Gid(*record);
        if (!gid.empty())
            m_byGid.emplace(gid, record);
        IndexKey(record);
        IndexLabel(record);
    }
    void IndexKey(Position record) const
    {
        if (!Fields::Key(*record).isEmpty())
            m_byKey.emplace(Fields::Key(*record), record);
    }
    void UnindexKey(Position record)
    {
        if (!Fields::Key(*record).isEmpty())
            EraseEntryOf(m_byKey, Fields::Key(*record), record);
    }
    void IndexLabel(Position record) const
    {
        if constexpr (Fields::kLabelled) {
            if (!Fields::Label(*record).isEmpty())
                m_byLabel.emplace(Fields::Label(*record), record);
        }
    }
    void UnindexLabel(Position record)
    {
        if constexpr (Fields::kLabelled) {
            if (!Fields::Label(*record).isEmpty())
                EraseFrom(m_byLabel, Fields::Label(*record), record);
        }
    }

    // Mutable: look-ups hand out positions through which the owners change records, and the
    // text indexes are made by the first look-up that needs them.
    mutable List m_records;
    // Flat: reading a job looks up every family and folder a link names.
    ObjectIdMap<Position> m_byId;
    mutable NameIndex m_byName;
    mutable std::map<std::string, Position> m_byGid;
    mutable std::map<QString, Position, NoCaseTextLess> m_byKey;
    mutable LabelIndex m_byLabel;
    mutable bool m_textsIndexed = false;
};
