#pragma once

#include "document/details/folderdata.h"

#include <QString>

#include <list>
#include <map>
#include <string>

class Archive;

// The job file's folder records in file order, found by id, name, global id and key. Every
// record stays in the list; where ids, global ids or keys repeat (keys compared without
// case), the indexes answer the first record added. Misuse raises CMyException: E_INVALIDARG
// for an unknown id or iterator mode, E_HANDLE for reading through an iterator at its end.
class CFoldersList {
    using List = std::list<CFolderData>;
    using Position = List::iterator;

    struct NoCaseLess {
        bool operator()(const QString& left, const QString& right) const
        {
            return left.compare(right, Qt::CaseInsensitive) < 0;
        }
    };
    using NameIndex = std::multimap<QString, Position>;

public:
    // Walks the records in list order (mode 0) or in name order (mode 1).
    class Iterator {
    public:
        enum Mode : int { ListOrder = 0, NameOrder = 1 };

        bool IsValid() const { return m_valid; }
        CFolderData& GetRecord() const;

    private:
        friend class CFoldersList;

        bool m_valid = false;
        int m_mode = ListOrder;
        Position m_entry{};
        NameIndex::iterator m_name{};
    };

    // Appends a copy and indexes it; an index entry that is taken stays with its record. The
    // copy's global id is computed and kept when it has an id.
    void Add(const CFolderData& record);
    void Remove(const CObjectID& id);
    bool Contains(const CObjectID& id) const { return m_byId.count(id) != 0; }
    CFolderData& Get(const CObjectID& id);
    const CFolderData& Get(const CObjectID& id) const;
    // The empty id when no record is indexed under the global id or the key.
    CObjectID FindByGid(const std::string& gid) const;
    CObjectID FindByKey(const QString& key) const;
    void SetKey(const CObjectID& id, const QString& key);
    void Rename(const CObjectID& id, const QString& name);
    void Clear();
    int GetCount() const { return static_cast<int>(m_records.size()); }

    Iterator Begin(int mode);
    Iterator Next(const Iterator& at);

    // Stored form: u16 schema word 0x0100 (readers take version 1), u32 count, the records.
    // A record's schema word is 0x0300 for a stamped record, else 0x0200 with a key or tags,
    // else 0x0100: id, name, details, further details, from version 2 key and tags text, in
    // version 3 a stamp flag (written 1) and, when it is not 0, the creation time (ISO 8601,
    // empty for none) and the creator. A record read is stamped; the online masks are not
    // stored. Reading clears the list after the schema word; records read before a failure
    // stay.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

private:
    Position Locate(const CObjectID& id, int line) const;
    void UnindexName(Position record);
    void UnindexKey(Position record);

    List m_records;
    std::map<CObjectID, Position> m_byId;
    NameIndex m_byName;
    std::map<std::string, Position> m_byGid;
    std::map<QString, Position, NoCaseLess> m_byKey;
};

void ReadFolderRecord(Archive& archive, CFolderData& record);
void WriteFolderRecord(Archive& archive, const CFolderData& record);
