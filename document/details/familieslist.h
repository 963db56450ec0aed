#pragma once

#include "document/details/familydata.h"
#include "document/details/indexedrecordlist.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

class Archive;

// The job file's family records in file order, found by id, name, label (without case),
// global id and key (without case); the ids of the flagged records. Where ids, global ids or
// keys repeat, the indexes answer the first record added. Misuse raises CMyException:
// E_INVALIDARG for an unknown id or order, E_HANDLE for reading at the end, E_UNEXPECTED for
// an iterator of an unknown order.
class CFamiliesList {
    struct Fields {
        static constexpr bool kLabelled = true;
        static CObjectID& Id(CFamilyData& record) { return record.FamilyID; }
        static QString& Name(CFamilyData& record) { return record.Name; }
        static QString& Key(CFamilyData& record) { return record.FamilyKey; }
        static QString& Label(CFamilyData& record) { return record.Label; }
        static const std::string& Gid(CFamilyData& record) { return GetObjectGid(record); }
    };
    using Records = IndexedRecordList<CFamilyData, Fields>;

public:
    // A position in list order (0), name order (1) or label order (2, labelled records).
    class Iterator {
    public:
        enum Order : int { ListOrder = Records::ListOrder, NameOrder = Records::NameOrder, LabelOrder = Records::LabelOrder };

        bool IsValid() const { return m_at.valid; }

    private:
        friend class CFamiliesList;

        Records::Cursor m_at;
    };

    void Add(const CFamilyData& record);
    void Remove(const CObjectID& id);
    bool Contains(const CObjectID& id) const { return m_records.Contains(id); }
    // The stored record, to read or change in place (not its key, label or name).
    CFamilyData& Get(const CObjectID& id);
    const CFamilyData& Get(const CObjectID& id) const;
    void SetKey(const CObjectID& id, const QString& key);
    void SetLabel(const CObjectID& id, const QString& label);
    void Rename(const CObjectID& id, const QString& name);
    CObjectID FindByGid(const std::string& gid) const { return m_records.FindByGid(gid); }
    CObjectID FindByKey(const QString& key) const { return m_records.FindByKey(key); }
    std::vector<CObjectID> FindByLabel(const QString& label) const { return m_records.FindByLabel(label); }
    const std::set<CObjectID>& GetFlagged() const { return m_flagged; }
    int GetCount() const { return m_records.GetCount(); }
    void Clear();

    Iterator Begin(int order);
    Iterator Next(const Iterator& at);
    CFamilyData& Current(const Iterator& at);

    // Set by every change through the list and by reading; the owner clears it.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // Stored form: u16 schema word 0x0100 (readers take version 1), u32 count, the records
    // (familyrecord.h). Reading clears the list after the schema word and adds each record.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

private:

    Records m_records;
    std::set<CObjectID> m_flagged;
    bool m_changed = false;
};

// A family record: u16 schema word (the version 1 to 4 in the high byte), id, name, details,
// further details; from version 2 key and tags text; from version 3 label and flag byte; in
// version 4 a has-stamp byte and, when it is not 0, the creation time (ISO 8601) and the
// creator. The writer takes 4 for a stamped record, else 3 with a label or a flag, else 2
// with a key or tags, else 1. A record read is stamped (with a null time when it has none).
void ReadFamilyRecord(Archive& archive, CFamilyData& record);
void WriteFamilyRecord(Archive& archive, const CFamilyData& record);
