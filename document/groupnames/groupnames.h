#pragma once

#include "document/groupnames/face.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Archive;

// Name layout of a group composite page: rows numbered from 0, each holding name places in
// order, plus the group's unplaced names under row index -1. Implicitly shared: copying costs
// little, and a handle copies the whole data before its first change while another handle
// still shares it. An out-of-range row or position throws CMyException E_INVALIDARG.
class CGroupNames {
public:
    // Face data of a name place. An empty FaceID marks a place without a face and leaves the
    // other members meaningless.
    struct FACE {
        QString FaceID;
        Face FaceRecord;
        // The subject recognition proposed for the face.
        CObjectID SubjectID;
    };

    // One name place.
    struct NAME {
        NAME() = default;
        // A subject's name (Type 2) with its prefix and suffix.
        NAME(const CObjectID& subject, const QString& prefix, const QString& suffix);

        // Type of the place: 0 empty (it may still carry a face), 1 free text in Text, 2 a job
        // subject in SubjectID.
        std::int32_t Type = 0;
        // The name of a Type 1 place.
        QString Text;
        // The subject of a Type 2 place.
        CObjectID SubjectID;
        QString Prefix;
        QString Suffix;
        FACE FaceData;
    };

    struct ROW {
        QString Description;
        // Carried unchanged through every copy, load and save.
        std::int32_t Type = 0;
        std::vector<NAME> Names;
    };

    // A handle without data, which reads as empty names.
    CGroupNames();

    std::int32_t GetRowCount() const;
    // True without rows; names placed in no row do not count.
    bool IsEmpty() const;
    // Row -1 is the unplaced names with the record's own title and type.
    const ROW& GetRow(std::int32_t row) const;
    std::int32_t GetNameCount(std::int32_t row) const;
    const NAME& GetName(std::int32_t row, std::int32_t position) const;

    // The index of the new, empty row.
    std::int32_t AddRow(const QString& title, std::int32_t type);
    // Before the index; the row count appends.
    const ROW& InsertRow(std::int32_t index, const QString& title, std::int32_t type);
    // Appends to the row (-1 allowed); the position of the new name.
    std::int32_t AddName(std::int32_t row, const NAME& name);
    // The row (-1 allowed) gets exactly count places: new ones empty, surplus ones dropped.
    void ResizeRow(std::int32_t row, std::int32_t count);
    // These take rows 0 to count - 1 only.
    void SetName(std::int32_t row, std::int32_t position, const NAME& name);
    void SetRow(std::int32_t row, const QString& title, std::int32_t type);
    void SetRowTitle(std::int32_t row, const QString& title);

    // Whether both handles share one body (a copy nobody has changed since).
    bool SharesDataWith(const CGroupNames& other) const;

private:
    // The unplaced names are the data's own row, so that row -1 is served as any other.
    struct DATA : ROW {
        std::vector<ROW> Rows;
    };

    const DATA& Data() const;
    // The data private to this handle, made or copied first when needed.
    DATA& Detach();
    // The row of the index, -1 being the data itself; a bad index raises at the line.
    static const ROW& RowAt(const DATA& data, std::int32_t row, bool allowUnplaced, int line);
    static ROW& RowAt(DATA& data, std::int32_t row, bool allowUnplaced, int line);

    std::shared_ptr<DATA> m_data;
};

// The stored form inside an Archive. Reading replaces the record; after a failure the handle
// keeps what was read so far.
Archive& ReadGroupNames(Archive& archive, CGroupNames& names);
Archive& WriteGroupNames(Archive& archive, const CGroupNames& names);
