#pragma once

#include "document/images/imagerecord.h"
#include "foundation/archive/objectid.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// The images of one image set of a job file, in memory: the records in number order per kind
// (the job-file back end uses kind 0 only), with lookups by number, id, file name, file
// title, image key and global id. Copies share one data block until one of them changes, and
// a change first gives the changing list a private copy. The list checks no uniqueness:
// callers look with Contains and HasNumber before they add. A record's number, path, key,
// global id and id must not change in place while it is listed; renumbering goes through
// ReplaceAt. No lock; only the use count of the shared block is safe across threads.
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

    // Adds a copy, before the first record whose number is not lower. An index entry that
    // exists already (a number, key or global id listed twice) keeps its first record. The
    // copy gets its derived global id.
    CImagesList& Add(const ImageRecord& record, std::int32_t kind = 0);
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
