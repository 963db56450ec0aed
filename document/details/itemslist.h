#pragma once

#include "document/details/itemrecord.h"
#include "foundation/archive/objectidmap.h"
#include "foundation/text/nocaseorder.h"

#include <QString>

#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

class Archive;

namespace oleauto {
class Variant;
}

// The job file's subjects in the order they were added, with lookups by id, by label and by
// key (case-insensitive, empty values not indexed) and by global id (exact, empty not
// indexed), plus the ids still waiting for a retouch. Imported data can repeat any of these
// keys, so a lookup returns the earliest record and falls through to the next once that one
// drops the key; no record ever becomes unreachable. Misuse is reported as CMyException
// (E_INVALIDARG for an unknown id, E_HANDLE for reading through a dead iterator,
// E_UNEXPECTED for an iterator of a foreign kind), and a call that throws leaves the list
// untouched.
class CItemsList {
    using List = std::list<CItemRecord>;
    using Position = List::iterator;

    // The earliest record of an id and how many records share it: repeats are rare, so a
    // removal finds the next one by walking the list.
    struct IdEntry {
        Position First;
        std::size_t Count = 0;
    };
    // Flat: reading a job checks every subject link against it, thousands of look-ups that
    // a node per entry would each turn into cache misses.
    using IdIndex = ObjectIdMap<IdEntry>;
    using TextIndex = std::multimap<QString, Position, NoCaseTextLess>;
    using GidIndex = std::multimap<std::string, Position>;

public:
    class Iterator {
    public:
        enum Kind : int { ListOrder = 0, LabelOrder = 1 };

        bool IsValid() const { return m_valid; }
        CItemRecord& GetRecord() const;
        CItemRecord& GetRecordAt() const { return GetRecord(); }

    private:
        friend class CItemsList;

        bool m_valid = false;
        int m_kind = ListOrder;
        Position m_entry{};
        TextIndex::iterator m_label{};
    };

    // Appends a copy and indexes it. An id already listed is not looked for: the copy is
    // listed, and found by its id only once the earlier record is gone.
    void Add(CItemRecord record);
    void Remove(const CObjectID& id);
    bool Contains(const CObjectID& id) const;
    // The record, to read or to change in place (changes of its key, label or id through
    // the reference are not indexed; use the setters).
    CItemRecord& Get(const CObjectID& id);
    const CItemRecord& Get(const CObjectID& id) const;

    void SetKey(const CObjectID& id, const QString& key);
    void SetLabelText(const CObjectID& id, const QString& label);
    void SetRetouchPending(const CObjectID& id, bool pending);
    // An empty value removes the field from the record's details.
    void SetDetailValue(const CObjectID& id, const CObjectID& field, const oleauto::Variant& value);
    void SetDetails(const CObjectID& id, const DetailValues& values);
    // The flag is the low byte of the value.
    void SetNumber(const CObjectID& id, std::int32_t value);

    // The ids of the records whose label is the text ignoring case, in label order; none
    // for the empty text.
    std::vector<CObjectID> FindByLabel(const QString& label) const;
    // The id of the record with the key ignoring case; the empty id when none has it.
    CObjectID FindByKey(const QString& key) const;
    CObjectID FindByGid(const std::string& gid) const;
    // The ids whose retouch is pending, in id order.
    std::vector<CObjectID> GetRetouchPending() const;
    int GetCount() const { return static_cast<int>(m_records.size()); }

    // List order (kind 0) or label order (kind 1, only records with a label); E_INVALIDARG
    // for any other kind.
    Iterator Begin(int kind);
    Iterator Next(const Iterator& at);

    // Empties the list and clears the modified flag.
    void Clear();
    // Set by every change, the records added while reading included.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Stored form: u16 schema word 0x0100 (readers take version 1), u32 count (read as
    // signed, 0 or less is none), then the records in list order. Reading replaces the whole
    // content; a record that fails part-way is not added, those before it stay.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

private:
    Position Locate(const CObjectID& id) const;
    // The next record after this one with an id the ordering takes as the same.
    Position NextOfId(Position record, const CObjectID& id);
    // Takes the first record of the entry's id out of the indexes.
    void Unindex(IdIndex::iterator entry);
    // The label, key and global id indexes are made on the first call that needs them, in
    // list order, which is the order in which adding would have made them; from then on each
    // change keeps them up to date. Reading a job file thus makes none of them, nor derives
    // any record's global id (GetObjectGid derives it from the same id whenever it is asked).
    // Even a const look-up may thus change the list: one thread at a time.
    void EnsureTextsIndexed() const;
    void IndexTexts(Position record) const;
    void ClearTexts() const;
    bool OtherRetouchPending(const CObjectID& id);

    // Mutable: look-ups hand out positions, and the text indexes are made by the first one.
    mutable List m_records;
    IdIndex m_byId;
    mutable TextIndex m_byLabel;
    mutable TextIndex m_byKey;
    mutable GidIndex m_byGid;
    mutable bool m_textsIndexed = false;
    std::set<CObjectID> m_retouch;
    bool m_modified = false;
};
