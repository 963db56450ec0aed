#pragma once

#include "document/details/folderdata.h"
#include "document/details/indexedrecordlist.h"

#include <QString>

#include <string>

class Archive;

// The job file's folder records in file order, found by id, name, global id and key. Every
// record stays in the list; where ids, global ids or keys repeat (keys compared without
// case), the indexes answer the first record added. Misuse raises CMyException: E_INVALIDARG
// for an unknown id or iterator mode, E_HANDLE for reading through an iterator at its end.
class CFoldersList {
    struct Fields {
        static constexpr bool kLabelled = false;
        static CObjectID& Id(CFolderData& record) { return record.FolderID; }
        static QString& Name(CFolderData& record) { return record.Name; }
        static QString& Key(CFolderData& record) { return record.FolderKey; }
        static const std::string& Gid(CFolderData& record) { return GetObjectGid(record); }
    };
    using Records = IndexedRecordList<CFolderData, Fields>;

public:
    // Walks the records in list order (mode 0) or in name order (mode 1).
    class Iterator {
    public:
        enum Mode : int { ListOrder = Records::ListOrder, NameOrder = Records::NameOrder };

        bool IsValid() const { return m_at.valid; }
        CFolderData& GetRecord() const;

    private:
        friend class CFoldersList;

        Records::Cursor m_at;
    };

    // Appends a copy and indexes it; an index entry that is taken stays with its record. The
    // copy's global id is computed and kept when it has an id.
    void Add(const CFolderData& record) { m_records.Append(record); }
    void Remove(const CObjectID& id);
    bool Contains(const CObjectID& id) const { return m_records.Contains(id); }
    CFolderData& Get(const CObjectID& id);
    const CFolderData& Get(const CObjectID& id) const;
    // The empty id when no record is indexed under the global id or the key.
    CObjectID FindByGid(const std::string& gid) const { return m_records.FindByGid(gid); }
    CObjectID FindByKey(const QString& key) const { return m_records.FindByKey(key); }
    void SetKey(const CObjectID& id, const QString& key);
    void Rename(const CObjectID& id, const QString& name);
    void Clear() { m_records.Clear(); }
    int GetCount() const { return m_records.GetCount(); }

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

    Records m_records;
};

void ReadFolderRecord(Archive& archive, CFolderData& record);
void WriteFolderRecord(Archive& archive, const CFolderData& record);
