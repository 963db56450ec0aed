#pragma once

#include "document/images/imagerecord.h"
#include "foundation/archive/objectid.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// In-memory records of a single image set in a job file, kept sorted by number within each
// kind (job files only ever use kind 0) and indexed by number, id, file name, file title,
// key and global id. Copy-on-write: copies share the data until one is changed, which then
// detaches. Uniqueness is the caller's job (check Contains and HasNumber before adding).
// While a record is listed, its indexed members (number, path, key, global id, id) must not
// be edited in place; renumber through ReplaceAt. Not thread-safe apart from the shared
// block's reference count.
class CImagesList {
public:
    CImagesList();
    // Shares the other's data; the copy starts unmodified.
    CImagesList(const CImagesList& other);
    CImagesList& operator=(const CImagesList& other);
    ~CImagesList();

    std::int32_t GetCount(std::int32_t kind = 0) const;
    // The stored record at the 0-based position; std::out_of_range at or past the count.
    // The mutable form detaches first, so that changing the record in place touches this
    // list only; the caller then marks the list modified.
    ImageRecord& GetAt(std::int32_t position, std::int32_t kind = 0);
    const ImageRecord& GetAt(std::int32_t position, std::int32_t kind = 0) const;
    bool HasNumber(std::int32_t number, std::int32_t kind = 0) const;
    // CMyException E_INVALIDARG when no record has the number.
    CObjectID GetIdOfNumber(std::int32_t number, std::int32_t kind = 0) const;
    bool Contains(const CObjectID& id) const;
    // The stored record of any kind, or null for an unknown id: one look-up where Contains and
    // Get would take two.
    const ImageRecord* Find(const CObjectID& id) const;
    // The stored record of any kind; CMyException E_INVALIDARG for an unknown id.
    ImageRecord& Get(const CObjectID& id);
    const ImageRecord& Get(const CObjectID& id) const;
    bool HasKey(const QString& key) const;
    CObjectID GetIdOfKey(const QString& key) const;
    bool HasGid(const std::string& gid) const;
    CObjectID GetIdOfGid(const std::string& gid) const;
    // The ids whose file name (a record with HasImageFile) or whole stored path equals the
    // text without regard to case; when none does, those whose file title does.
    QList<CObjectID> FindByFileName(const QString& name, std::int32_t kind = 0) const;

    // Inserts a copy ahead of the first record numbered the same or higher. On a duplicate
    // number, key or global id the index keeps pointing at the earlier record. The copy has
    // its global id derived on the way in.
    CImagesList& Add(const ImageRecord& record, std::int32_t kind = 0);
    // The same, taking the record over: a list read from a file adds each record once.
    CImagesList& Add(ImageRecord&& record, std::int32_t kind = 0);
    // std::out_of_range at or past the count.
    void RemoveAt(std::int32_t position, std::int32_t kind = 0);
    // The record found by its number.
    void RemoveRecord(const ImageRecord& record, std::int32_t kind = 0);
    // CMyException E_INVALIDARG for an unknown id.
    void Remove(const CObjectID& id);
    CImagesList& ReplaceAt(std::int32_t position, const ImageRecord& record, std::int32_t kind = 0);
    // Empty again, and modified.
    void Reset();

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }

private:
    struct Data;
    Data& Detach();
    const Data* Peek() const { return m_data.get(); }

    bool m_modified = false;
    std::shared_ptr<Data> m_data;
};

// The global id an image is known by, derived and kept in the record when it has none yet
// (ImageGidFromId); empty for a record without an id.
const std::string& GetObjectGid(ImageRecord& record);
