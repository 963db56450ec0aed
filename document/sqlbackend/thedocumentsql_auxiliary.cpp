// The SQL back end's side of the auxiliary bitmap store: making, finding and attaching the
// job's store, the sizes of its image sets, and the job tokens of its folders.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sql/mysqllibrary.h"
#include "document/sqlbackend/jobtokens.h"
#include "document/sqlbackend/sqlscope.h"
#include "document/thedocument.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"
#include "oleauto/bstr.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Both values serve as the key into m_auxiliaryImageSizes and as the Type column of ImageSizes and
// SubSamples, so changing one would orphan the rows already stored under it.
constexpr std::int16_t kIndividualImages = -2;
constexpr std::int16_t kGroupImages = -1;

} // namespace

// The store uses the job's own server connection, in a database whose name is derived from the
// connected one. Its ImageSizes table is shared between jobs, so statements on it must also filter
// by JobID.
std::unique_ptr<CTheDocumentSQL::Auxiliary> CTheDocumentSQL::OpenMysqlAuxiliary() const
{
    return std::make_unique<MysqlAuxiliary>(m_connection.Server(), GetAuxiliaryDbName(GetConnectedDatabaseName()));
}

// Null means either that the job has no store or that its file did not open, so callers must test
// the result. An empty m_auxiliaryName selects the server's store, and writable and create then
// have no effect.
std::unique_ptr<CTheDocumentSQL::Auxiliary> CTheDocumentSQL::OpenAuxiliary(bool writable, bool create)
{
    if (!m_usesAuxiliary)
        return nullptr;
    if (m_auxiliaryName.isEmpty())
        return OpenMysqlAuxiliary();
    return OpenAuxiliaryFile(m_auxiliaryPath, writable, create);
}

// The name, path and in-use flag are set only once the store is open and its sizes are written.
// OpenAuxiliary relies on all three, so it cannot be used here to reach the new store.
bool CTheDocumentSQL::CreateAuxiliaryStore(
    const QString& auxiliaryName, const QString& filePath, std::int32_t subSampleId)
{
    std::unique_ptr<Auxiliary> store;
    if (auxiliaryName.isEmpty()) {
        store = OpenMysqlAuxiliary();
    } else {
        CreateFolderPath(GetFolderFromPath(filePath));
        QFile::remove(filePath);
        // A journal left beside the old file would be rolled back into the new one.
        QFile::remove(filePath + QStringLiteral("-journal"));
        store = OpenAuxiliaryFile(filePath, true, true);
        if (!store)
            return false;
    }
    // The caller's sub-sample applies to the group images only; the individual images pass 0 and
    // get their default.
    SetAuxiliaryImageSizes(*store, kGroupImages, static_cast<std::uint32_t>(subSampleId));
    SetAuxiliaryImageSizes(*store, kIndividualImages, 0);
    m_auxiliaryName = auxiliaryName;
    m_auxiliaryPath = filePath;
    m_usesAuxiliary = true;
    return true;
}

// Copies the sizes of a sub-sample from the job database into the store and into
// m_auxiliaryImageSizes together, replacing what both held for the set.
void CTheDocumentSQL::SetAuxiliaryImageSizes(Auxiliary& store, std::int16_t imageSet, std::uint32_t subSampleId)
{
    ImageSizeList& sizes = m_auxiliaryImageSizes[imageSet];
    sizes.clear();
    const bool file = store.IsFile();
    // A file's ImageSizes table has no JobID column. On the server the extra condition keeps the
    // other jobs' sizes from being deleted.
    const auto remove = store.Prepare(
        file ? "DELETE FROM ImageSizes WHERE Type=?" : "DELETE FROM ImageSizes WHERE Type=? AND JobID=?");
    remove->BindValue(0, sql::Value::FromInt16(imageSet));
    if (!file)
        remove->BindValue(1, sql::Value::FromInt32(m_jobId));
    remove->Execute();

    // Without a sub-sample, the set's default: the one marked so, else the lowest id.
    sql::Server& server = *m_connection.Server();
    std::unique_ptr<sql::PreparedStmt> source;
    if (subSampleId != 0) {
        source = server.Prepare("SELECT Size,Quality FROM SubSampleSizes WHERE SubSampleID=? ORDER BY Size", 1);
        source->BindValue(0, sql::Value::FromUInt32(subSampleId));
    } else {
        // If no sub-sample has this Type, the inner query yields NULL, no size matches, and the
        // set ends up empty.
        source = server.Prepare("SELECT Size,Quality FROM SubSampleSizes WHERE SubSampleID=(SELECT SubSampleID FROM "
                                "SubSamples WHERE Type=? ORDER BY IsDefault DESC,SubSampleID LIMIT 1) ORDER BY Size",
            1);
        source->BindValue(0, sql::Value::FromInt16(imageSet));
    }
    const auto rows = source->Execute();
    const auto insert = store.Prepare(file ? "INSERT INTO ImageSizes (      Type,Size,Quality) VALUES (  ?,?,?)"
                                           : "INSERT INTO ImageSizes (JobID,Type,Size,Quality) VALUES (?,?,?,?)");
    while (rows->Next()) {
        sql::Value size;
        sql::Value quality;
        rows->GetColumn(0, &size);
        rows->GetColumn(1, &quality);
        // The running index absorbs the optional JobID: Type, Size and Quality bind at 0, 1 and 2
        // for a file, but at 1, 2 and 3 on the server.
        int index = 0;
        if (!file)
            insert->BindValue(index++, sql::Value::FromInt32(m_jobId));
        insert->BindValue(index++, sql::Value::FromInt16(imageSet));
        insert->BindValue(index++, size);
        insert->BindValue(index++, quality);
        insert->Execute();
        sizes.emplace_back(size.ToInt(), quality.ToInt());
    }
}

// Tries the folders in query order and returns the first existing match, or a null string. NULL
// sorts last in a descending order, so account rows come before those without an account, and
// season rows likewise within them.
QString CTheDocumentSQL::FindAuxiliaryFile(const QString& fileName)
{
    const std::string filter = SqlScopeFilter(m_seasonId, m_workspaceId, m_accountId, 0);
    const auto statement = m_connection.Server()->Prepare(
        "SELECT Path FROM Paths WHERE Type=0 AND (" + filter + ") ORDER BY AccountID DESC,SeasonID DESC,Sequence", -1);
    const auto rows = statement->Execute();
    while (rows->Next()) {
        sql::Value path;
        rows->GetColumn(0, &path);
        // Tokens are replaced before the backslash is added, so a path that ends in a token is
        // handled too. A folder D:\Aux and the name a.db give D:\Aux\a.db.
        const QString candidate = AddTrailingBackslash(SubstituteJobTokens(path.ToQString()).second) + fileName;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

// Opens an existing store without creating one and takes the sizes from it, not from the
// sub-samples. If it does not open, the previous name, path and sizes stay in force.
bool CTheDocumentSQL::AttachAuxiliaryStore(const QString& auxiliaryName, const QString& filePath)
{
    const std::unique_ptr<Auxiliary> store
        = auxiliaryName.isEmpty() ? OpenMysqlAuxiliary() : OpenAuxiliaryFile(filePath, false, false);
    if (!store)
        return false;
    ReadAuxiliaryImageSizes(*store);
    m_auxiliaryName = auxiliaryName;
    m_auxiliaryPath = filePath;
    m_usesAuxiliary = true;
    return true;
}

void CTheDocumentSQL::ReadAuxiliaryImageSizes(Auxiliary& store)
{
    const bool file = store.IsFile();
    const auto statement
        = store.Prepare(file ? "SELECT Size,Quality FROM ImageSizes WHERE Type=?             ORDER By Size"
                             : "SELECT Size,Quality FROM ImageSizes WHERE Type=? AND JobID=? ORDER By Size");
    // One prepared statement serves both sets; only Type changes between runs. Clearing the list
    // first leaves a set without rows empty instead of keeping the sizes of an earlier store.
    for (const std::int16_t imageSet : {kIndividualImages, kGroupImages}) {
        statement->BindValue(0, sql::Value::FromInt16(imageSet));
        if (!file)
            statement->BindValue(1, sql::Value::FromInt32(m_jobId));
        const auto rows = statement->Execute();
        ImageSizeList& sizes = m_auxiliaryImageSizes[imageSet];
        sizes.clear();
        while (rows->Next()) {
            sql::Value size;
            sql::Value quality;
            rows->GetColumn(0, &size);
            rows->GetColumn(1, &quality);
            sizes.emplace_back(size.ToInt(), quality.ToInt());
        }
    }
}

// Uses find because indexing the map would insert an entry, which a const method cannot do. An
// unknown set gives an empty list.
CTheDocumentSQL::ImageSizeList CTheDocumentSQL::GetAuxiliaryImageSizes(std::int32_t imageSet) const
{
    const auto found = m_auxiliaryImageSizes.find(imageSet);
    return found == m_auxiliaryImageSizes.end() ? ImageSizeList() : found->second;
}

std::pair<bool, QString> CTheDocumentSQL::SubstituteJobTokens(const QString& path)
{
    // The leading colons are needed: the plain name would find this member instead of the free
    // function. The callback supplies the text of fields by name.
    return ::SubstituteJobTokens(path, GetSafeJobName(), [this](const QString& name) { return JobFieldText(name); });
}

QString CTheDocumentSQL::JobFieldText(const QString& name)
{
    oleauto::Variant value;
    CTheDocument* document = Document();
    // With a document, it alone answers. Without one, date and time fields are tried first, and
    // the job's fields only if that fails.
    const bool answered = document ? document->GetField(nullptr, name, 0, value, 0)
                                   : GetDateTimeField(name, value, 0) || GetJobFieldValue(name, value, 0);
    // The conversion turns other types into text, so a number 12 becomes "12". It must succeed
    // before bstrVal is read, since the variant holds a string only then.
    if (!answered || FAILED(value.ChangeType(VT_BSTR)))
        return QString();
    return oleauto::ToQString(value.get().bstrVal);
}
