/*
 * Keeps rows of names, and unplaced names under row index -1, behind a handle that can share its
 * data with other handles, and writes and reads that record in an archive. Reading methods look at
 * the data through Data; changing methods first call Detach, which gives the handle a record of
 * its own, and RowAt turns an index into a row or throws. Writing picks the lowest schema that can
 * hold the content, and reading rebuilds the record through AddRow and AddName. Each write
 * function and its read counterpart must handle the same fields in the same order.
 */
#include "document/groupnames/groupnames.h"

#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"

#include <algorithm>
#include <utility>

namespace {

// Errors of the record name this source and a line per check, so that a report shows which
// operation was handed a bad index.
constexpr char kSourceName[] = "groupnames";
constexpr int kInsertRowLine = 51;
constexpr int kAddNameLine = 59;
constexpr int kSetRowLine = 78;
constexpr int kSetRowTitleLine = 86;
constexpr int kSetNameRowLine = 94;
constexpr int kSetNamePositionLine = 96;
constexpr int kGetRowLine = 125;
constexpr int kGetNameLine = 133;
constexpr int kRowSchemaLine = 148;
constexpr int kNameSchemaLine = 187;
constexpr int kFaceSchemaLine = 230;
constexpr int kRecordSchemaLine = 287;

// The high byte is the version and the only part the readers test: 0x0300 >> 8 is 3. A different
// low byte is accepted.
constexpr std::uint16_t kRecordSchema = 0x0100;
constexpr std::uint16_t kRecordWithUnplacedSchema = 0x0200;
constexpr std::uint16_t kRowSchema = 0x0100;
constexpr std::uint16_t kPlainNameSchema = 0x0100;
constexpr std::uint16_t kAffixedNameSchema = 0x0200;
constexpr std::uint16_t kNameWithFaceSchema = 0x0300;
constexpr std::uint16_t kFaceSchema = 0x0100;

// The type decides what follows it in the archive: a text, a subject id or, for other values,
// nothing.
constexpr std::int32_t kTextName = 1;
constexpr std::int32_t kSubjectName = 2;

[[noreturn]] void ThrowInvalidArgument(int line)
{
    throw CMyException(E_INVALIDARG, "E_INVALIDARG", kSourceName, line);
}

// Counts are signed so that they compare directly with row indexes, where -1 has a meaning.
std::int32_t Count(std::size_t size)
{
    return static_cast<std::int32_t>(size);
}

// A row of three names accepts 0 to 2; an empty row accepts no position.
void CheckPosition(const CGroupNames::ROW& row, std::int32_t position, int line)
{
    if (position < 0 || position >= Count(row.Names.size()))
        ThrowInvalidArgument(line);
}

// A face counts by its FaceID alone: while that is empty, the rest of FaceData is not written. A
// name with a face takes the highest schema even without prefix and suffix.
std::uint16_t NameSchema(const CGroupNames::NAME& name)
{
    if (!name.FaceData.FaceID.isEmpty())
        return kNameWithFaceSchema;
    return name.Prefix.isEmpty() && name.Suffix.isEmpty() ? kPlainNameSchema : kAffixedNameSchema;
}

void WriteFace(Archive& archive, const CGroupNames::FACE& face)
{
    archive.WriteWord(kFaceSchema);
    archive.WriteString(face.FaceID);
    archive.Write64(face.FaceRecord.captureX);
    archive.Write64(face.FaceRecord.captureY);
    archive.Write64(face.FaceRecord.captureCX);
    archive.Write64(face.FaceRecord.captureCY);
    archive.Write32(static_cast<std::uint32_t>(face.FaceRecord.templateType));
    archive.WriteByteArray(face.FaceRecord.templateValue);
    CObjectID::Write(archive, face.SubjectID);
}

// Only the box and the template are stored; the rest of the face stays at its defaults.
CGroupNames::FACE ReadFace(Archive& archive)
{
    if ((archive.ReadWord() >> 8) != (kFaceSchema >> 8))
        throw Archive::BadSchema(kSourceName, kFaceSchemaLine);
    CGroupNames::FACE face;
    archive.ReadString(face.FaceID);
    archive.Read64(face.FaceRecord.captureX);
    archive.Read64(face.FaceRecord.captureY);
    archive.Read64(face.FaceRecord.captureCX);
    archive.Read64(face.FaceRecord.captureCY);
    archive.Read32(face.FaceRecord.templateType);
    archive.ReadByteArray(face.FaceRecord.templateValue);
    CObjectID::Read(archive, face.SubjectID);
    return face;
}

void WriteName(Archive& archive, const CGroupNames::NAME& name)
{
    const std::uint16_t schema = NameSchema(name);
    // Written first because ReadName needs the version to know which parts follow.
    archive.WriteWord(schema);
    archive.Write32(static_cast<std::uint32_t>(name.Type));
    if (name.Type == kTextName)
        archive.WriteString(name.Text);
    else if (name.Type == kSubjectName)
        CObjectID::Write(archive, name.SubjectID);
    // The schemas build on each other: a name with a face also stores its prefix and suffix, even
    // when empty, since ReadName expects both from version 2 on.
    if (schema >= kAffixedNameSchema) {
        archive.WriteString(name.Prefix);
        archive.WriteString(name.Suffix);
    }
    if (schema == kNameWithFaceSchema)
        WriteFace(archive, name.FaceData);
}

CGroupNames::NAME ReadName(Archive& archive)
{
    const std::uint16_t version = archive.ReadWord() >> 8;
    // Versions outside 1 to 3 are refused before anything else is read, as the layout behind them
    // is unknown.
    if (version < 1 || version > 3)
        throw Archive::BadSchema(kSourceName, kNameSchemaLine);
    CGroupNames::NAME name;
    archive.Read32(name.Type);
    if (name.Type == kTextName)
        archive.ReadString(name.Text);
    else if (name.Type == kSubjectName)
        CObjectID::Read(archive, name.SubjectID);
    if (version >= 2) {
        archive.ReadString(name.Prefix);
        archive.ReadString(name.Suffix);
    }
    if (version == 3)
        name.FaceData = ReadFace(archive);
    return name;
}

void WriteNames(Archive& archive, const std::vector<CGroupNames::NAME>& names)
{
    archive.Write32(static_cast<std::uint32_t>(names.size()));
    for (const CGroupNames::NAME& name : names)
        WriteName(archive, name);
}

// Appends to the given row, with -1 for the unplaced names. AddName detaches on every call, but
// copies nothing while this handle is the data's sole owner.
void ReadNames(Archive& archive, CGroupNames& names, std::int32_t row)
{
    std::uint32_t count = 0;
    archive.Read32(count);
    for (std::uint32_t i = 0; i < count; ++i)
        names.AddName(row, ReadName(archive));
}

} // namespace

// Makes a name that refers to a subject by id; Text stays empty, and WriteName stores the id in
// its place.
CGroupNames::NAME::NAME(const CObjectID& subject, const QString& prefix, const QString& suffix)
    : Type(kSubjectName)
    , SubjectID(subject)
    , Prefix(prefix)
    , Suffix(suffix)
{
}

CGroupNames::CGroupNames() = default;

const CGroupNames::DATA& CGroupNames::Data() const
{
    // A handle without data reads as one shared empty record; nothing can change it, as
    // every change detaches first.
    static const DATA empty;
    return m_data ? *m_data : empty;
}

// Gives the record to change: a new one for a handle without data, the present one when no other
// handle shares it, otherwise a copy. After a copy, references taken earlier from this handle
// still point into the old record. The use count is dependable only while no other thread copies
// or drops a handle to the same data.
CGroupNames::DATA& CGroupNames::Detach()
{
    if (!m_data)
        m_data = std::make_shared<DATA>();
    else if (m_data.use_count() != 1)
        m_data = std::make_shared<DATA>(*m_data);
    return *m_data;
}

const CGroupNames::ROW& CGroupNames::RowAt(const DATA& data, std::int32_t row, bool allowUnplaced, int line)
{
    // DATA is itself a ROW, and the names in that part of it are the unplaced ones.
    if (row == -1 && allowUnplaced)
        return data;
    // With two rows, 0 and 1 pass. An index of -1 also ends here when the caller does not allow
    // the unplaced row.
    if (row < 0 || row >= Count(data.Rows.size()))
        ThrowInvalidArgument(line);
    return data.Rows[static_cast<std::size_t>(row)];
}

CGroupNames::ROW& CGroupNames::RowAt(DATA& data, std::int32_t row, bool allowUnplaced, int line)
{
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because the data came in as non-const.
    return const_cast<ROW&>(RowAt(std::as_const(data), row, allowUnplaced, line));
}

std::int32_t CGroupNames::GetRowCount() const
{
    return Count(Data().Rows.size());
}

// Looks at the rows alone, so a record with nothing but unplaced names counts as empty.
bool CGroupNames::IsEmpty() const
{
    return Data().Rows.empty();
}

// The reference points into the shared data, so it must not be kept across a change to this
// handle.
const CGroupNames::ROW& CGroupNames::GetRow(std::int32_t row) const
{
    return RowAt(Data(), row, true, kGetRowLine);
}

std::int32_t CGroupNames::GetNameCount(std::int32_t row) const
{
    return Count(GetRow(row).Names.size());
}

const CGroupNames::NAME& CGroupNames::GetName(std::int32_t row, std::int32_t position) const
{
    const ROW& names = GetRow(row);
    CheckPosition(names, position, kGetNameLine);
    return names.Names[static_cast<std::size_t>(position)];
}

// The new row starts without names; its index is returned for the AddName calls that fill it.
std::int32_t CGroupNames::AddRow(const QString& title, std::int32_t type)
{
    DATA& data = Detach();
    data.Rows.push_back(ROW{title, type, {}});
    return Count(data.Rows.size()) - 1;
}

const CGroupNames::ROW& CGroupNames::InsertRow(std::int32_t index, const QString& title, std::int32_t type)
{
    DATA& data = Detach();
    // The row count itself is a valid index and appends: with two rows, 0 to 2 are accepted.
    if (index < 0 || index > Count(data.Rows.size()))
        ThrowInvalidArgument(kInsertRowLine);
    return *data.Rows.insert(data.Rows.begin() + index, ROW{title, type, {}});
}

std::int32_t CGroupNames::AddName(std::int32_t row, const NAME& name)
{
    ROW& names = RowAt(Detach(), row, true, kAddNameLine);
    names.Names.push_back(name);
    return Count(names.Names.size()) - 1;
}

void CGroupNames::ResizeRow(std::int32_t row, std::int32_t count)
{
    // A negative count empties the row, where a plain conversion to size_t would ask for a huge
    // size. Growing adds default names at the end and shrinking drops the last ones.
    RowAt(Detach(), row, true, kAddNameLine).Names.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CGroupNames::SetName(std::int32_t row, std::int32_t position, const NAME& name)
{
    // The unplaced row is refused here, as in SetRow and SetRowTitle; its names can be added or
    // resized but not replaced one by one. Row and position have separate line numbers, so the
    // error tells which was bad.
    ROW& names = RowAt(Detach(), row, false, kSetNameRowLine);
    CheckPosition(names, position, kSetNamePositionLine);
    names.Names[static_cast<std::size_t>(position)] = name;
}

// Replaces title and type and leaves the row's names as they are.
void CGroupNames::SetRow(std::int32_t row, const QString& title, std::int32_t type)
{
    ROW& target = RowAt(Detach(), row, false, kSetRowLine);
    target.Description = title;
    target.Type = type;
}

void CGroupNames::SetRowTitle(std::int32_t row, const QString& title)
{
    RowAt(Detach(), row, false, kSetRowTitleLine).Description = title;
}

bool CGroupNames::SharesDataWith(const CGroupNames& other) const
{
    // Two handles without data do not count as sharing, although both read as the same empty
    // record.
    return m_data && m_data == other.m_data;
}

Archive& WriteGroupNames(Archive& archive, const CGroupNames& names)
{
    // The unplaced names decide the schema: without any, the record is written as 0x0100 and ends
    // after its rows.
    const std::int32_t unplaced = names.GetNameCount(-1);
    archive.WriteWord(unplaced > 0 ? kRecordWithUnplacedSchema : kRecordSchema);
    archive.Write32(static_cast<std::uint32_t>(names.GetRowCount()));
    for (std::int32_t r = 0; r < names.GetRowCount(); ++r) {
        const CGroupNames::ROW& row = names.GetRow(r);
        archive.WriteWord(kRowSchema);
        archive.WriteString(row.Description);
        archive.Write32(static_cast<std::uint32_t>(row.Type));
        WriteNames(archive, row.Names);
    }
    // Must follow the same condition as the schema above, because ReadGroupNames expects this list
    // exactly when the version is 2.
    if (unplaced > 0)
        WriteNames(archive, names.GetRow(-1).Names);
    return archive;
}

Archive& ReadGroupNames(Archive& archive, CGroupNames& names)
{
    const std::uint16_t version = archive.ReadWord() >> 8;
    if (version != 1 && version != 2)
        throw Archive::BadSchema(kSourceName, kRecordSchemaLine);
    // Comes after the version check, so an unknown schema leaves the caller's record untouched; a
    // failure further on leaves the rows read so far. Assigning a new handle does not alter data
    // that other handles share.
    names = CGroupNames();
    std::uint32_t rows = 0;
    archive.Read32(rows);
    for (std::uint32_t r = 0; r < rows; ++r) {
        if ((archive.ReadWord() >> 8) != (kRowSchema >> 8))
            throw Archive::BadSchema(kSourceName, kRowSchemaLine);
        QString title;
        std::int32_t type = 0;
        archive.ReadString(title);
        archive.Read32(type);
        // AddRow runs first, as an argument, and its index tells ReadNames where the names belong.
        ReadNames(archive, names, names.AddRow(title, type));
    }
    if (version >= 2)
        ReadNames(archive, names, -1);
    return archive;
}
