// The SQL job's properties: its name and placement in the Jobs row, and where its bitmaps are
// kept, as the user changes them in the job dialog.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/backendhost.h"
#include "document/documentevents.h"
#include "document/sql/auxiliarystore.h"
#include "document/sql/sqltransaction.h"
#include "foundation/files/filemove.h"
#include "document/sqlbackend/auxiliarystorecopy.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqljobcreate.h"
#include "document/sqlbackend/sqlpropertiesdialog.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <utility>

namespace {

// Lets the user edit a job's name, scope ids and bitmap store, and carries out what was changed.
// EditProperties fills a SqlJobProperties from the members, shows the dialog and passes the result
// to one Apply method per kind of property; these write the Jobs row before they update the
// member, and one PropertiesChangeEvent follows if any of them reports a change. The store is the
// involved part: it is either moved as a file, or replaced by a new one that the old bitmaps are
// copied into. Both ways undo their file work when a later step throws.
constexpr HRESULT kCannotCreateAuxiliary = static_cast<HRESULT>(0x8004020E);
constexpr std::int16_t kIndividualImages = -2;
constexpr std::int16_t kGroupImages = -1;

[[noreturn]] void ThrowStoreFailure(const QString& text)
{
    throw CMyException(kCannotCreateAuxiliary, text);
}

// The journal goes with the database, because SQLite could otherwise take a leftover one as
// belonging to a later file of the same name. Removing a file that is not there just returns
// false.
void RemoveAuxiliaryFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The statement must have its parameters bound already, and its first column must be the id.
std::vector<std::int32_t> JobIds(sql::PreparedStmt& statement)
{
    std::vector<std::int32_t> ids;
    const auto rows = statement.Execute();
    while (rows->Next()) {
        sql::Value id;
        rows->GetColumn(0, &id);
        ids.push_back(id.ToInt());
    }
    return ids;
}

} // namespace

void CTheDocumentSQL::EditProperties(QWidget* parent)
{
    SqlJobProperties properties;
    properties.name = m_jobName;
    properties.seasonId = m_seasonId;
    properties.workspaceId = m_workspaceId;
    properties.accountId = m_accountId;
    properties.offerId = m_offerId;
    properties.auxiliaryName = m_auxiliaryName;
    properties.auxiliaryFolder = m_auxiliaryPath.isEmpty() ? QString() : GetFolderFromPath(m_auxiliaryPath);
    // A cancelled dialog returns before anything has been written.
    if (!RunSqlPropertiesDialog(parent, m_connection.Server(), m_jobId, properties))
        return;

    bool changed = ApplyNameProperty(properties.name);
    // The results are joined with |= and not ||, which would skip the remaining properties once
    // one had changed.
    changed |= ApplyScopeProperty("UPDATE Jobs SET SeasonID=? WHERE JobID=?", properties.seasonId, m_seasonId);
    changed |= ApplyScopeProperty("UPDATE Jobs SET WorkspaceID=? WHERE JobID=?", properties.workspaceId, m_workspaceId);
    changed |= ApplyScopeProperty("UPDATE Jobs SET AccountID=? WHERE JobID=?", properties.accountId, m_accountId);
    if (ApplyScopeProperty("UPDATE Jobs SET OfferID=? WHERE JobID=?", properties.offerId, m_offerId)) {
        m_offerStale = true;
        changed = true;
    }
    // The store is settled before the sub-sample step, which then works on whichever store the job
    // uses from here on.
    changed |= ApplyAuxiliaryProperty(properties);
    changed |= ApplySubSampleProperty(properties.subSampleId);
    if (changed) {
        PropertiesChangeEvent event;
        FireOnDocument(event);
    }
}

bool CTheDocumentSQL::ApplyNameProperty(const QString& name)
{
    if (name == m_jobName)
        return false;
    const auto update = m_connection.Prepare("UPDATE Jobs SET Name=? WHERE JobID=?", 2);
    update->BindValue(0, sql::Value::FromString(name));
    update->BindValue(1, sql::Value::FromInt32(m_jobId));
    update->Execute();
    m_jobName = name;
    // The caption needs a document, a host and a main window; without them the new name is still
    // saved.
    if (CTheDocument* document = Document()) {
        if (BackEndHost* host = document->GetBackEndHost(); host && host->GetMainWindow())
            host->SetCaptionSuffix(GetJobFileName());
    }
    return true;
}

// Here -1 means that the property is left alone, and 0 that it has no value. With a member of 7,
// the ids -1 and 7 write nothing, 9 is stored as 9, and 0 is bound with its flag false and becomes
// the member's value. The statement must take the id first and the job second.
bool CTheDocumentSQL::ApplyScopeProperty(const char* statement, std::int32_t id, std::int32_t& member)
{
    if (id == -1 || id == member)
        return false;
    const auto update = m_connection.Prepare(statement, 2);
    update->BindValue(0, sql::Value::FromInt32(id), id != 0);
    update->BindValue(1, sql::Value::FromInt32(m_jobId));
    update->Execute();
    member = id;
    return true;
}

bool CTheDocumentSQL::ApplyAuxiliaryProperty(const SqlJobProperties& properties)
{
    const QString& name = properties.auxiliaryName;
    const QString& folder = properties.auxiliaryFolder;
    // A new store needs a definite number: -1 would become 4294967295 in the unsigned cast further
    // on.
    const std::int32_t subSampleId = properties.subSampleId == -1 ? 0 : properties.subSampleId;
    const auto substitute = [this](const QString& path) { return SubstituteJobTokens(path).second; };
    bool changed = false;
    RunUnderStandardHandler([&] {
        if (m_auxiliaryName.isEmpty()) {
            if (name.isEmpty() || folder.isEmpty())
                return;
            SwitchAuxiliaryStore(name, MakeAuxiliaryFilePath(folder, name, substitute), subSampleId);
            // Set after the switch has returned, so that a switch that throws does not count as a
            // change.
            changed = true;
            return;
        }
        if (name.isEmpty()) {
            // Clearing the name of a job that had a file moves its bitmaps into the MySQL store.
            SwitchAuxiliaryStore(QString(), QString(), subSampleId);
            changed = true;
            return;
        }
        if (name == m_auxiliaryName && folder.isEmpty())
            return;
        // Without a chosen folder the file stays where it is under a new name: from D:\Aux\old,
        // the name new gives D:\Aux\new, plus the extension.
        const QString target = folder.isEmpty()
            ? AddTrailingBackslash(GetFolderFromPath(m_auxiliaryPath)) + name + AuxiliaryFileExtension()
            : MakeAuxiliaryFilePath(folder, name, substitute);
        // The job names a store but has no path to it, so there is no file to move and a new one
        // is created.
        if (m_auxiliaryPath.isEmpty()) {
            SwitchAuxiliaryStore(name, target, subSampleId);
            changed = true;
        } else if (target.compare(m_auxiliaryPath, Qt::CaseInsensitive) != 0) {
            // Paths that differ only in case do not get here, so such a change moves nothing and
            // reports no change.
            changed = MoveAuxiliaryFile(target, name);
        }
    });
    return changed;
}

bool CTheDocumentSQL::ApplySubSampleProperty(std::int32_t subSampleId)
{
    if (!UsesAuxiliary() || subSampleId == -1)
        return false;
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(true, false);
    if (!store)
        return false;
    SetAuxiliaryImageSizes(*store, kGroupImages, static_cast<std::uint32_t>(subSampleId));
    return true;
}

void CTheDocumentSQL::SwitchAuxiliaryStore(const QString& name, const QString& path, std::int32_t subSampleId)
{
    // The source is opened first, so that a failure here happens before any new file exists.
    std::unique_ptr<Auxiliary> source;
    if (m_usesAuxiliary) {
        source = OpenAuxiliary(false, false);
        if (!source)
            ThrowStoreFailure(QStringLiteral("Cannot open auxiliary file: ") + m_auxiliaryPath);
    }
    std::unique_ptr<Auxiliary> target;
    if (name.isEmpty()) {
        target = OpenMysqlAuxiliary();
    } else {
        // An existing file is refused outside the try block. The handler below deletes the file at
        // this path, so it must be one created here.
        if (QFileInfo::exists(path))
            ThrowStoreFailure(QStringLiteral("Cannot create auxiliary file: ") + path
                              + QStringLiteral("\n\nA file of that name exists already."));
        CreateFolderPath(GetFolderFromPath(path));
        target = OpenAuxiliaryFile(path, true, true);
        if (!target)
            ThrowStoreFailure(QStringLiteral("Cannot create auxiliary file: ") + path);
    }

    // Setting the sizes on the target also alters this member, which the handler has to put back.
    const auto sizesBefore = m_auxiliaryImageSizes;
    try {
        // The transaction must run on the connection the target writes through: the file's own, or
        // the job's server for the MySQL store.
        sql::Server& targetConnection
            = target->IsFile() ? static_cast<sql::Server&>(static_cast<SqliteAuxiliary&>(*target).Connection())
                               : *m_connection.Server();
        sql::Transaction transaction(targetConnection);
        SetAuxiliaryImageSizes(*target, kGroupImages, static_cast<std::uint32_t>(subSampleId));
        SetAuxiliaryImageSizes(*target, kIndividualImages, 0);
        if (source) {
            AuxiliaryJobObjects objects;
            // The MySQL store is shared between jobs, so the copy is given the ids of this job's
            // objects. For a file the lists stay empty.
            if (!source->IsFile()) {
                const auto ofJob = [this](const char* statement) {
                    const auto select = m_connection.Prepare(statement, 1);
                    select->BindValue(0, sql::Value::FromInt32(m_jobId));
                    return JobIds(*select);
                };
                objects.images = ofJob("SELECT ImageID FROM Images WHERE JobID=?");
                objects.backgrounds = ofJob("SELECT BackgroundID FROM Backgrounds WHERE JobID=?");
                objects.masks = ofJob("SELECT MaskID FROM Masks WHERE JobID=?");
                objects.graphics = ofJob("SELECT GraphicID FROM Graphics WHERE JobID=?");
            }
            CopyAuxiliaryBitmaps(*source, *target, objects);
        }
        transaction.Commit();
        target.reset();
        // The row names the new store once its contents are committed. A failure here still
        // reaches the handler, which deletes a new file while the row and the members keep the old
        // store.
        StoreAuxiliaryName(name);
    } catch (...) {
        m_auxiliaryImageSizes = sizesBefore;
        // The file is closed before it is deleted, as Windows refuses to delete a file that is
        // open without delete sharing.
        target.reset();
        if (!name.isEmpty())
            RemoveAuxiliaryFile(path);
        throw;
    }
    m_auxiliaryName = name;
    m_auxiliaryPath = path;
    m_usesAuxiliary = true;
}

bool CTheDocumentSQL::MoveAuxiliaryFile(const QString& path, const QString& name)
{
    CreateFolderPath(GetFolderFromPath(path));
    // The move never overwrites: a file already at the target gives EEXIST, and both files stay as
    // they were.
    if (const int error = MoveFileNoReplace(m_auxiliaryPath, path); error != 0) {
        const QString reason = error == EEXIST ? QStringLiteral("A file of that name exists already.")
                                               : QString::fromLocal8Bit(std::strerror(error));
        ThrowStoreFailure(QStringLiteral("Cannot move auxiliary file %1 to %2\n\n%3").arg(m_auxiliaryPath, path, reason));
    }
    // The row holds the name and not the folder, so a move to another folder under the same name
    // needs no update.
    if (name != m_auxiliaryName) {
        try {
            StoreAuxiliaryName(name);
        } catch (...) {
            // The row still names the old file: the file goes back under that name.
            if (MoveFileNoReplace(path, m_auxiliaryPath) != 0)
                qCWarning(lcSqlBackend) << "cannot move" << path << "back to" << m_auxiliaryPath;
            throw;
        }
    }
    m_auxiliaryPath = path;
    m_usesAuxiliary = true;
    // The exchange yields the old name, so the result tells whether the name changed: a to b gives
    // true, while a moved to another folder as a gives false.
    return std::exchange(m_auxiliaryName, name) != name;
}

void CTheDocumentSQL::StoreAuxiliaryName(const QString& name)
{
    const auto update = m_connection.Prepare("UPDATE Jobs SET Auxiliary=? WHERE JobID=?", 2);
    update->BindValue(0, sql::Value::FromString(name), !name.isEmpty());
    update->BindValue(1, sql::Value::FromUInt32(static_cast<std::uint32_t>(m_jobId)));
    update->Execute();
}
