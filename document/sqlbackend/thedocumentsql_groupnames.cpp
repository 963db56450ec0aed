// The SQL back end's rows of names of a group page: the rows, the names in them and the faces
// found for the names, stored in one transaction and read back with the page.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sql/sqltransaction.h"
#include "document/subjects/groupevents.h"

#include <algorithm>

namespace {

constexpr std::int32_t kTextName = 1;
constexpr std::int32_t kSubjectName = 2;
// Rows and positions beyond these are not the program's and are left out when reading.
constexpr std::int32_t kHighestRowNumber = 99;
constexpr std::int32_t kPositionLimit = 10000;

sql::Value Column(sql::Result& result, int index)
{
    sql::Value value;
    result.GetColumn(index, &value);
    return value;
}

bool HasFace(const CGroupNames::NAME& name)
{
    return !name.FaceData.FaceID.isEmpty();
}

// What the database keeps of a name: faces count only as there or not, since their boxes
// and templates move with every recognition run and are not worth a rewrite.
bool SameStoredName(const CGroupNames::NAME& left, const CGroupNames::NAME& right)
{
    if (left.Type != right.Type || left.Prefix != right.Prefix || left.Suffix != right.Suffix
        || HasFace(left) != HasFace(right))
        return false;
    if (left.Type == kTextName)
        return left.Text == right.Text;
    if (left.Type == kSubjectName)
        return left.SubjectID == right.SubjectID;
    return true;
}

bool SameStoredRow(const CGroupNames::ROW& left, const CGroupNames::ROW& right)
{
    return left.Description == right.Description && left.Type == right.Type
        && std::equal(left.Names.begin(), left.Names.end(), right.Names.begin(), right.Names.end(), SameStoredName);
}

bool SameStoredNames(const CGroupNames& left, const CGroupNames& right)
{
    if (left.GetRowCount() != right.GetRowCount())
        return false;
    for (std::int32_t row = -1; row < left.GetRowCount(); ++row) {
        if (!SameStoredRow(left.GetRow(row), right.GetRow(row)))
            return false;
    }
    return true;
}

void BindPageAndRange(sql::PreparedStmt& statement, const CObjectID& group, std::initializer_list<std::int32_t> numbers)
{
    statement.BindValue(0, sql::Value::FromStringOrNull(group));
    int index = 1;
    for (const std::int32_t number : numbers)
        statement.BindValue(index++, sql::Value::FromInt32(number));
}

// Deletes the page's names that the condition picks, their faces first: a face whose name is
// gone would otherwise stay behind in a database that does not remove it by itself.
void DeleteNames(SqlConnection& connection, const std::string& condition, const CObjectID& group,
                 std::initializer_list<std::int32_t> numbers)
{
    const auto count = static_cast<std::int32_t>(numbers.size()) + 1;
    const auto faces = connection.Prepare(
        "DELETE GroupPageRowNameFaces FROM GroupPageRowNameFaces JOIN GroupPageRowNames USING (GroupPageRowNameID) "
        "WHERE GroupPageID=? AND " + condition,
        count);
    BindPageAndRange(*faces, group, numbers);
    faces->Execute();
    const auto names = connection.Prepare("DELETE FROM GroupPageRowNames WHERE GroupPageID=? AND " + condition, count);
    BindPageAndRange(*names, group, numbers);
    names->Execute();
}

void StoreFace(SqlConnection& connection, const CGroupNames::FACE& face)
{
    const auto upsert = connection.Prepare(
        "INSERT INTO GroupPageRowNameFaces (GroupPageRowNameID,FaceID,CaptureX,CaptureY,CaptureCX,CaptureCY,"
        "TemplateType,TemplateValue,SubjectID) VALUES (LAST_INSERT_ID(),?:8) ON DUPLICATE KEY UPDATE "
        "FaceID=VALUES(FaceID),CaptureX=VALUES(CaptureX),CaptureY=VALUES(CaptureY),CaptureCX=VALUES(CaptureCX),"
        "CaptureCY=VALUES(CaptureCY),TemplateType=VALUES(TemplateType),TemplateValue=VALUES(TemplateValue),"
        "SubjectID=VALUES(SubjectID)",
        8);
    const Face& record = face.FaceRecord;
    const bool hasTemplate = record.templateType != 0 && !record.templateValue.isEmpty();
    upsert->BindValue(0, sql::Value::FromString(face.FaceID));
    upsert->BindValue(1, sql::Value::FromDouble(record.captureX));
    upsert->BindValue(2, sql::Value::FromDouble(record.captureY));
    upsert->BindValue(3, sql::Value::FromDouble(record.captureCX));
    upsert->BindValue(4, sql::Value::FromDouble(record.captureCY));
    upsert->BindValue(5, hasTemplate ? sql::Value::FromUInt32(static_cast<std::uint32_t>(record.templateType))
                                     : sql::Value());
    upsert->BindValue(6, hasTemplate ? sql::Value::FromBlob(record.templateValue) : sql::Value());
    upsert->BindValue(7, sql::Value::FromStringOrNull(face.SubjectID));
    upsert->Execute();
}

void StoreName(SqlConnection& connection, const CObjectID& group, std::int32_t rowNumber, std::int32_t position,
               const CGroupNames::NAME& name)
{
    // Routing the id through LAST_INSERT_ID() on the update path as well lets the face
    // statement below pick up this row whether it was just inserted or already existed.
    const auto upsert = connection.Prepare(
        "INSERT INTO GroupPageRowNames (GroupPageID,RowNumber,RowPosition,Type,Text,SubjectID,Prefix,Suffix) "
        "VALUES (?:8) ON DUPLICATE KEY UPDATE GroupPageRowNameID=LAST_INSERT_ID(GroupPageRowNameID),"
        "Type=VALUES(Type),Text=VALUES(Text),SubjectID=VALUES(SubjectID),Prefix=VALUES(Prefix),Suffix=VALUES(Suffix)",
        8);
    upsert->BindValue(0, sql::Value::FromStringOrNull(group));
    upsert->BindValue(1, sql::Value::FromInt32(rowNumber));
    upsert->BindValue(2, sql::Value::FromInt32(position));
    upsert->BindValue(3, sql::Value::FromInt32(name.Type));
    upsert->BindValue(4, name.Type == kTextName ? sql::Value::FromString(name.Text) : sql::Value());
    upsert->BindValue(5, name.Type == kSubjectName ? sql::Value::FromStringOrNull(name.SubjectID) : sql::Value());
    upsert->BindValue(6, sql::Value::FromStringOrNull(name.Prefix));
    upsert->BindValue(7, sql::Value::FromStringOrNull(name.Suffix));
    upsert->Execute();
    if (HasFace(name)) {
        StoreFace(connection, name.FaceData);
    } else {
        connection.Prepare("DELETE FROM GroupPageRowNameFaces WHERE GroupPageRowNameID=LAST_INSERT_ID()", 0)->Execute();
    }
}

void StoreRow(SqlConnection& connection, const CObjectID& group, std::int32_t rowNumber, const CGroupNames::ROW& row)
{
    const auto upsert = connection.Prepare(
        "INSERT INTO GroupPageRows (GroupPageID,RowNumber,Type,Description) VALUES (?:4) ON DUPLICATE KEY UPDATE "
        "Type=VALUES(Type),Description=VALUES(Description)",
        4);
    upsert->BindValue(0, sql::Value::FromStringOrNull(group));
    upsert->BindValue(1, sql::Value::FromInt32(rowNumber));
    upsert->BindValue(2, sql::Value::FromInt32(row.Type));
    upsert->BindValue(3, sql::Value::FromStringOrNull(row.Description));
    upsert->Execute();
    for (std::size_t position = 0; position < row.Names.size(); ++position)
        StoreName(connection, group, rowNumber, static_cast<std::int32_t>(position) + 1, row.Names[position]);
}

CGroupNames::NAME ReadName(sql::Result& rows)
{
    CGroupNames::NAME name;
    const std::int32_t kind = Column(rows, 2).ToInt();
    if (kind == kTextName || kind == kSubjectName) {
        name.Type = kind;
        if (kind == kTextName)
            name.Text = Column(rows, 3).ToQString();
        else
            name.SubjectID = Column(rows, 4).ToQString();
    }
    // An empty place keeps its prefix and suffix too, as the job file keeps them.
    name.Prefix = Column(rows, 5).ToQString();
    name.Suffix = Column(rows, 6).ToQString();
    const sql::Value faceId = Column(rows, 7);
    if (!faceId.IsNull()) {
        CGroupNames::FACE& face = name.FaceData;
        face.FaceID = faceId.ToQString();
        face.FaceRecord.captureX = Column(rows, 8).ToDouble();
        face.FaceRecord.captureY = Column(rows, 9).ToDouble();
        face.FaceRecord.captureCX = Column(rows, 10).ToDouble();
        face.FaceRecord.captureCY = Column(rows, 11).ToDouble();
        face.FaceRecord.templateType = Column(rows, 12).ToInt();
        const std::string bytes = Column(rows, 13).ToStdString();
        face.FaceRecord.templateValue = QByteArray(bytes.data(), static_cast<int>(bytes.size()));
        face.SubjectID = Column(rows, 14).ToQString();
    }
    return name;
}

// Sets the name at the index of the row, padding with empty places up to it.
void PlaceName(CGroupNames& names, std::int32_t row, std::int32_t index, const CGroupNames::NAME& name)
{
    if (index < names.GetNameCount(row)) {
        names.SetName(row, index, name);
        return;
    }
    names.ResizeRow(row, index);
    names.AddName(row, name);
}

} // namespace

CGroupNames CTheDocumentSQL::LoadGroupNames(const CObjectID& group)
{
    CGroupNames names;
    const auto rows = m_connection.Prepare(
        "SELECT RowNumber,Type,Description FROM GroupPageRows WHERE GroupPageID=? AND RowNumber > 0 ORDER BY RowNumber",
        1);
    rows->BindValue(0, sql::Value::FromStringOrNull(group));
    for (const auto result = rows->Execute(); result && result->Next();) {
        const std::int32_t rowNumber = Column(*result, 0).ToInt();
        if (rowNumber > kHighestRowNumber)
            continue;
        while (names.GetRowCount() < rowNumber)
            names.AddRow(QString(), 0);
        // The row's type is carried whole, whatever its value, as the job file carries it.
        names.SetRow(rowNumber - 1, Column(*result, 2).ToQString(), Column(*result, 1).ToInt());
    }

    const auto placed = m_connection.Prepare(
        "SELECT n.RowNumber,n.RowPosition,n.Type,n.Text,n.SubjectID,n.Prefix,n.Suffix,f.FaceID,f.CaptureX,f.CaptureY,"
        "f.CaptureCX,f.CaptureCY,f.TemplateType,f.TemplateValue,f.SubjectID FROM GroupPageRowNames n LEFT JOIN "
        "GroupPageRowNameFaces f USING (GroupPageRowNameID) WHERE n.GroupPageID=? ORDER BY n.RowNumber,n.RowPosition",
        1);
    placed->BindValue(0, sql::Value::FromStringOrNull(group));
    for (const auto result = placed->Execute(); result && result->Next();) {
        const std::int32_t rowNumber = Column(*result, 0).ToInt();
        const std::int32_t position = Column(*result, 1).ToInt();
        if (rowNumber < 0 || rowNumber > kHighestRowNumber || position < 1 || position >= kPositionLimit)
            continue;
        const CGroupNames::NAME name = ReadName(*result);
        // A name placed in no row is kept only for its face.
        if (rowNumber == 0 && !HasFace(name))
            continue;
        PlaceName(names, rowNumber - 1, position - 1, name);
    }
    return names;
}

void CTheDocumentSQL::SetGroupNames(const CObjectID& group, const CGroupNames& names)
{
    CGroup& record = LoadGroup(group);
    if (SameStoredNames(record.GroupNames, names))
        return;
    StoreGroupNames(group, names);
    record.GroupNames = names;
    GroupNamesChangedEvent namesChanged(group);
    FireOnDocument(namesChanged);
    GroupChangedEvent changed(group);
    FireOnDocument(changed);
}

void CTheDocumentSQL::StoreGroupNames(const CObjectID& group, const CGroupNames& names)
{
    const std::int32_t firstRow = names.GetNameCount(-1) > 0 ? -1 : 0;
    const std::int32_t rowCount = names.GetRowCount();
    sql::Transaction transaction(*m_connection.Server());
    for (std::int32_t row = firstRow; row < rowCount; ++row)
        StoreRow(m_connection, group, row + 1, names.GetRow(row));

    const auto rows = m_connection.Prepare(
        "DELETE FROM GroupPageRows WHERE GroupPageID=? AND (RowNumber<? OR RowNumber>=?)", 3);
    BindPageAndRange(*rows, group, {firstRow + 1, rowCount + 1});
    rows->Execute();
    // The names of the rows just removed go too: a name without its row fails the next load.
    DeleteNames(m_connection, "(RowNumber<? OR RowNumber>=?)", group, {firstRow + 1, rowCount + 1});
    for (std::int32_t row = firstRow; row < rowCount; ++row) {
        DeleteNames(m_connection, "(RowNumber<? OR RowNumber=? AND RowPosition>=?)", group,
                    {firstRow + 1, row + 1, names.GetNameCount(row) + 1});
    }
    transaction.Commit();
}
