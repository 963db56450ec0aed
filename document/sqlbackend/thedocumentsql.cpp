#include "document/sqlbackend/thedocumentsql.h"

#include "document/templates/designcatalogues.h"
#include "document/templates/designs.h"
#include "document/documentevents.h"
#include "document/sqlbackend/jobtokens.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqljobpath.h"
#include "document/thedocument.h"
#include "foundation/archive/base64.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/archive/md5.h"

#include <array>
#include <utility>

namespace {

bool IsKey(const QString& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Runs one statement of the job's row with the job id bound.
std::unique_ptr<sql::Result> RunForJob(SqlConnection& connection, const char* statement, std::int32_t jobId)
{
    const auto prepared = connection.Prepare(statement, 1);
    prepared->BindValue(0, sql::Value::FromInt32(jobId));
    return prepared->Execute();
}

} // namespace

std::uint32_t ImageSetStatusFlag(std::int32_t imageSet)
{
    return imageSet == -1 ? 0x80000u : 0x10000u;
}

CTheDocumentSQL::CTheDocumentSQL(
    std::shared_ptr<sql::Server> server, CTheDocument* document, SqlConnection::TickSource ticks)
    : CTheDocumentImpl(document)
    , m_connection(std::move(server), std::move(ticks))
{
}

CTheDocumentSQL::~CTheDocumentSQL()
{
    // What the user changed last must not be lost with the back end, and the timer must
    // never reach it once it is gone. An image whose write fails loses its changes; the
    // others are still written.
    for (bool pending = true; pending;) {
        try {
            pending = FlushDeferredImageChanges();
        } catch (...) {
            qCWarning(lcSqlBackend).noquote() << "An image's changes were lost:" << DescribeCurrentException();
        }
    }
    LeaveIdleWork();
}

bool CTheDocumentSQL::Save()
{
    return true;
}

bool CTheDocumentSQL::SaveJobAs()
{
    return !IsBusy();
}

bool CTheDocumentSQL::Compact()
{
    return true;
}

bool CTheDocumentSQL::CloseJob()
{
    if (!m_open)
        return true;
    Freeze(0);
    struct Unfreezing {
        CTheDocumentSQL* backEnd;
        ~Unfreezing() { backEnd->Unfreeze(0); }
    } unfreezing{this};
    if (CTheDocument* document = Document()) {
        FileClosingEvent closing;
        document->Fire(closing);
    }
    emit fileClosing();
    ResetJobState();
    GetDesigns()->ClearSource();
    ClearFolderLists();
    if (CTheDocument* document = Document()) {
        FileCloseEvent closed;
        document->Fire(closed);
    }
    emit fileClosed();
    m_open = false;
    return true;
}

bool CTheDocumentSQL::SaveModified()
{
    return true;
}

bool CTheDocumentSQL::IsOpen()
{
    return m_open;
}

bool CTheDocumentSQL::IsUntitled()
{
    return false;
}

bool CTheDocumentSQL::IsReadOnly()
{
    return false;
}

bool CTheDocumentSQL::NeedsNewerSource()
{
    return false;
}

bool CTheDocumentSQL::IsBusy()
{
    return false;
}

bool CTheDocumentSQL::IsModified()
{
    return false;
}

QString CTheDocumentSQL::EnsureJobKey()
{
    return GetJobKey();
}

QString CTheDocumentSQL::NewJobKey()
{
    RunForJob(m_connection, "UPDATE Jobs SET JobKey=RandomUserKey() WHERE JobID=?", m_jobId);
    return GetJobKey();
}

QString CTheDocumentSQL::GetJobKey()
{
    return RunForJob(m_connection, "SELECT JobKey FROM Jobs WHERE JobID=?", m_jobId)->ScalarValue(false).ToQString();
}

std::string CTheDocumentSQL::GetJobGlobalId()
{
    const sql::Value stored
        = RunForJob(m_connection, "SELECT JobGID FROM Jobs WHERE JobID=?", m_jobId)->ScalarValue(false);
    const QString text = stored.ToQString();
    if (text.size() == 22)
        return text.toStdString();
    const std::string bytes = stored.ToStringA();
    std::array<std::uint8_t, 16> digest{};
    MD5Digest(digest, bytes.data(), bytes.size());
    return EncodeDigest(digest);
}

QString CTheDocumentSQL::GetPathName()
{
    return m_open ? MakeSqlJobPath(m_jobName, GetJobKey()) : QString();
}

QString CTheDocumentSQL::GetJobTitle()
{
    return m_open ? m_jobName : QString();
}

QString CTheDocumentSQL::GetJobFileName()
{
    return GetJobTitle();
}

bool CTheDocumentSQL::IsDatabaseJob()
{
    return true;
}

bool CTheDocumentSQL::GetJobFieldValue(const QString& key, oleauto::Variant& result, std::int32_t mode)
{
    if (mode == 0) {
        struct ScopeField {
            const char* codeKey;
            const char* descriptionKey;
            QString (CTheDocumentSQL::*text)(bool);
        };
        static constexpr ScopeField kFields[] = {
            {"seasoncode", "season", &CTheDocumentSQL::GetSeasonText},
            {"workspacecode", "workspace", &CTheDocumentSQL::GetWorkspaceText},
            {"accountcode", "account", &CTheDocumentSQL::GetAccountText},
            {"offercode", "offer", &CTheDocumentSQL::GetOfferText},
        };
        for (const ScopeField& field : kFields) {
            const bool code = IsKey(key, field.codeKey);
            if (code || IsKey(key, field.descriptionKey)) {
                result = oleauto::Variant((this->*field.text)(!code));
                return true;
            }
        }
    }
    return CTheDocumentImpl::GetJobFieldValue(key, result, mode);
}

QString CTheDocumentSQL::GetAccountText(bool wantDescription)
{
    return GetScopeText("Account", m_accountId, m_accountText, wantDescription);
}

QString CTheDocumentSQL::GetWorkspaceText(bool wantDescription)
{
    return GetScopeText("Workspace", m_workspaceId, m_workspaceText, wantDescription);
}

QString CTheDocumentSQL::GetSeasonText(bool wantDescription)
{
    return GetScopeText("Season", m_seasonId, m_seasonText, wantDescription);
}

QString CTheDocumentSQL::GetOfferText(bool wantDescription)
{
    return GetScopeText("Offer", m_offerId, m_offerText, wantDescription);
}

QString CTheDocumentSQL::GetScopeText(const char* table, std::int32_t id, ScopeText& record, bool wantDescription)
{
    if (record.stale) {
        const std::string word(table);
        const auto statement
            = m_connection.Prepare("SELECT Code,Description FROM " + word + "s WHERE " + word + "ID=?", 1);
        statement->BindValue(0, sql::Value::FromUInt32(static_cast<std::uint32_t>(id)));
        const auto result = statement->Execute();
        sql::Value code;
        sql::Value description;
        if (result->Next()) {
            result->GetColumn(0, &code);
            result->GetColumn(1, &description);
        }
        record.code = code.ToQString();
        record.description = description.ToQString();
        record.stale = false;
    }
    return wantDescription ? record.description : record.code;
}

QString CTheDocumentSQL::GetSafeJobName() const
{
    return MakeSafePathElement(m_jobName);
}

bool CTheDocumentSQL::HasIndexedImages(std::int32_t /*imageSet*/)
{
    return false;
}

void CTheDocumentSQL::SetTemplateFolder(const QString& path)
{
    if (path == m_templateFolder)
        return;
    m_templateFolder = path;
    if (CTheDocument* document = Document()) {
        TemplateFolderEvent event(m_templateFolder);
        document->Fire(event);
    }
}

QString CTheDocumentSQL::GetTemplateFolder()
{
    return m_templateFolder;
}

CDesigns* CTheDocumentSQL::GetDesigns()
{
    if (!m_designs)
        m_designs = CreateDesigns();
    return m_designs.get();
}

void CTheDocumentSQL::Freeze(std::int32_t mode)
{
    CTheDocumentImpl::Freeze(mode);
    if (mode == 1) {
        m_orderKeysStale = true;
        m_orderCache.stale = true;
    }
    try {
        FlushAndLeaveIdleWork();
    } catch (...) {
        // A freeze that fails is no freeze: the caller's guard never unfreezes it.
        CTheDocumentImpl::Unfreeze(mode);
        throw;
    }
}

void CTheDocumentSQL::ResetJobState()
{
    LeaveIdleWork();
    m_usesAuxiliary = false;
    m_auxiliaryName.clear();
    m_auxiliaryPath.clear();
    m_auxiliaryImageSizes.clear();
    for (ScopeText* text : {&m_accountText, &m_workspaceText, &m_seasonText, &m_offerText})
        *text = ScopeText();
    m_selectedQueue.clear();
    m_colorSettings.clear();
    m_offer = OfferRecord();
    m_offerStale = true;
    m_offerDescriptions.clear();
    m_packageTexts.clear();
    ResetOrderCaches();
    ResetPreOrderCaches();
    ResetOrderedProductCaches();
    ClearEntityCaches();
    ResetBackgrounds();
    ResetMasks();
    m_aspectRatios.clear();
    m_imageViewSets.clear();
    m_imageViewSetsStale = true;
}

void CTheDocumentSQL::FireEvent(Event& event) const
{
    FireOnDocument(event);
}
