// The SQL back end's job identity and navigation: the look-ups between keys, ids and SQL
// paths, the switch to another job of the database, the jumps to an object of any job, the
// find dialogs that lead to them, and the scanned keys that do.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/backendhost.h"
#include "document/documentevents.h"
#include "document/sql/mysqlserver.h"
#include "document/sqlbackend/sqlfinddialogs.h"
#include "document/sqlbackend/sqljobpath.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "foundation/errors/errorbox.h"
#include "shell/barcodeevents.h"

#include <typeinfo>
#include <utility>

namespace {

// Template folders loaded, the job database as the template source.
constexpr std::int32_t kSwitchOpenFlags = 9;

// One function shared by all back ends of the process, empty until SetConnectFunction stores one.
// As a local static it is built on first use, so it can be set at any point of the start-up.
CTheDocumentSQL::ConnectFunction& ConnectHook()
{
    static CTheDocumentSQL::ConnectFunction connect;
    return connect;
}

// Turns a database null into the empty id, which callers can test with isEmpty.
CObjectID IdOf(const sql::Value& value)
{
    return value.IsNull() ? CObjectID() : CObjectID(value.ToString());
}

} // namespace

// Looks through all jobs of the database. An unknown key gives an empty path and the id 0, which
// SwitchToJob refuses as no job.
std::pair<QString, std::int32_t> CTheDocumentSQL::FindJobByKey(const QString& key)
{
    const auto statement = m_connection.Server()->Prepare("SELECT JobID,Name FROM Jobs WHERE JobKey=?", 1);
    statement->BindValue(0, sql::Value::FromString(key));
    const auto result = statement->Execute();
    if (!result->Next())
        return {QString(), 0};
    sql::Value id;
    sql::Value name;
    result->GetColumn(0, &id);
    result->GetColumn(1, &name);
    return {MakeSqlJobPath(name.ToString(), key), id.ToInt()};
}

std::int32_t CTheDocumentSQL::FindJobIdByName(const QString& name)
{
    // Names need not be unique: the lowest id makes the same path open the same job each time.
    const auto statement =
        m_connection.Server()->Prepare("SELECT JobID FROM Jobs WHERE Name=? ORDER BY JobID LIMIT 1", 1);
    statement->BindValue(0, sql::Value::FromString(name));
    const auto result = statement->Execute();
    if (!result->Next())
        return 0;
    sql::Value id;
    result->GetColumn(0, &id);
    return id.ToInt();
}

// An empty path means that there is no such job; SwitchToJob uses this as its test that the job
// exists.
QString CTheDocumentSQL::GetJobPathById(std::int32_t jobId)
{
    const auto statement = m_connection.Server()->Prepare("SELECT Name,JobKey FROM Jobs WHERE JobID=?", 1);
    statement->BindValue(0, sql::Value::FromUInt32(static_cast<std::uint32_t>(jobId)));
    const auto result = statement->Execute();
    if (!result->Next())
        return QString();
    sql::Value name;
    sql::Value key;
    result->GetColumn(0, &name);
    result->GetColumn(1, &key);
    return MakeSqlJobPath(name.ToString(), key.ToString());
}

// Makes the given job the open one and says whether it is. The id 0 is turned down before anything
// is closed, and the job already open is kept without being loaded again. Any other id closes the
// open job first, so a false given after that point does not bring the former job back.
bool CTheDocumentSQL::SwitchToJob(std::int32_t jobId)
{
    if (jobId == 0)
        return false;
    if (m_open) {
        if (jobId == m_jobId)
            return true;
        CloseJob();
    }
    ResetJobState();
    if (GetJobPathById(jobId).isEmpty() || !OpenSqlJob(jobId, kSwitchOpenFlags))
        return false;
    // Done after the opening, so that the file name is the new job's. A back end without a
    // document or host has no caption to set, and the switch still counts as done.
    if (CTheDocument* document = Document()) {
        if (BackEndHost* host = document->GetBackEndHost())
            host->SetCaptionSuffix(GetJobFileName());
    }
    return true;
}

bool CTheDocumentSQL::JumpToImage(const CObjectID& imageId)
{
    if (!SwitchToJob(GetImageJob(imageId)))
        return false;
    CTheDocument* document = Document();
    // The switch has succeeded even when there is no document to select in.
    if (!document)
        return true;
    ImageSelectEvent select(0, imageId, {}, 1);
    document->Fire(select);
    // For an individual image matched with a subject, that subject is selected too, after the
    // image. The match is looked up only now, when the image's own job is the open one.
    if (IsIndividualImage(imageId)) {
        const CObjectID match = GetImageMatchEntry(imageId);
        if (IsMatchedWithSubject(match)) {
            ItemSelectEvent subject(GetMatchedSubject(match), {}, 3);
            document->Fire(subject);
        }
    }
    return true;
}

// Opens the subject's job if need be, then selects the subject. The selection must wait for the
// switch, since the subject may belong to a job that was not open before.
bool CTheDocumentSQL::JumpToSubject(const CObjectID& subjectId)
{
    if (!SwitchToJob(GetSubjectJob(subjectId)))
        return false;
    if (CTheDocument* document = Document()) {
        ItemSelectEvent select(subjectId, {}, 2);
        document->Fire(select);
    }
    return true;
}

bool CTheDocumentSQL::JumpToOrder(const QString& orderKey)
{
    if (!SwitchToJob(GetOrderJobId(orderKey)))
        return false;
    if (CTheDocument* document = Document()) {
        OrderSelectEvent select(orderKey, {}, 2);
        document->Fire(select);
    }
    return true;
}

// Follows document, host and main window and gives null as soon as one is missing.
QWidget* CTheDocumentSQL::DialogOwner() const
{
    CTheDocument* document = Document();
    BackEndHost* host = document ? document->GetBackEndHost() : nullptr;
    return host ? host->GetMainWindow() : nullptr;
}

bool CTheDocumentSQL::CanFindImage()
{
    return true;
}

bool CTheDocumentSQL::FindImage()
{
    QWidget* parent = DialogOwner();
    // The dialog works on the connection, so that must stand before the dialog is built.
    // Cancelling leaves the open job as it is; accepting may switch to the job of the image
    // chosen.
    if (!ConnectDatabase(parent))
        return false;
    CSqlFindImageDlg dialog(parent, m_connection);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    return JumpToImage(IdOf(dialog.GetResult()));
}

bool CTheDocumentSQL::CanFindSubject()
{
    return true;
}

bool CTheDocumentSQL::FindSubject()
{
    QWidget* parent = DialogOwner();
    if (!ConnectDatabase(parent))
        return false;
    CSqlFindItemDlg dialog(parent, m_connection);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    return JumpToSubject(IdOf(dialog.GetResult()));
}

void CTheDocumentSQL::ClearImagePaths()
{
    const auto statement = m_connection.Prepare("UPDATE Images SET Path=NULL WHERE JobID=?", 1);
    statement->BindValue(0, sql::Value::FromInt32(m_jobId));
    statement->Execute();
}

// Has no condition on the job, unlike FindGroupByKey, so a scanned key can lead to a subject
// outside the open job.
CObjectID CTheDocumentSQL::FindSubjectByKeyInAnyJob(const QString& key)
{
    return IdOf(m_connection.Scalar("SELECT SubjectID FROM Subjects WHERE SubjectKey=?", key));
}

std::int32_t CTheDocumentSQL::GetSubjectJob(const CObjectID& subjectId)
{
    return m_connection.Scalar("SELECT JobID FROM Subjects WHERE SubjectID=?", subjectId).ToInt();
}

CObjectID CTheDocumentSQL::FindImageByKeyInAnyJob(const QString& key)
{
    return IdOf(m_connection.Scalar("SELECT ImageID FROM Images WHERE ImageKey=?", key));
}

std::int32_t CTheDocumentSQL::GetImageJob(const CObjectID& imageId)
{
    return m_connection.Scalar("SELECT JobID FROM Images WHERE ImageID=?", imageId).ToInt();
}

// Replaces the function for every back end, not just one. Passing an empty function brings back
// the test that ConnectDatabase makes by itself.
void CTheDocumentSQL::SetConnectFunction(ConnectFunction connect)
{
    ConnectHook() = std::move(connect);
}

// A function that has been set decides alone. Otherwise this only reports the present state and
// makes no attempt to connect: a MySQL server must say it is connected, while a server of another
// kind counts as connected by being there. A missing server makes the cast give null, which is why
// the server is tested separately.
bool CTheDocumentSQL::ConnectDatabase(QWidget* parent)
{
    if (ConnectHook())
        return ConnectHook()(parent);
    const auto* mysql = dynamic_cast<const sql::MySql*>(m_connection.Server().get());
    return m_connection.Server() && (!mysql || mysql->IsConnected());
}

CTheDocumentSQL::MyEventSink::MyEventSink(CTheDocumentSQL& backEnd)
    : m_backEnd(backEnd)
{
    // Without an application event source at this moment the sink is not connected, and scans do
    // not reach it.
    if (EventSource* source = GetApplicationEventSource())
        source->Connect(this);
}

bool CTheDocumentSQL::MyEventSink::OnEvent(EventSource* /*source*/, Event& event)
{
    // Compares the exact type, so a class derived from BCKeyEvent is passed over, and the cast
    // below is valid for what gets through.
    if (typeid(event) != typeid(BCKeyEvent))
        return false;
    const QString key = static_cast<BCKeyEvent&>(event).GetText();
    // The event source drops what a sink throws, so a scan that fails must say so here.
    RunUnderStandardHandler([&] {
        if (!m_backEnd.ConnectDatabase(nullptr))
            return;
        // The order settles a key that fits more than one kind: a subject wins over an image and
        // an image over an order. A key that fits none changes nothing and shows no message here.
        if (const CObjectID subject = m_backEnd.FindSubjectByKeyInAnyJob(key); !subject.isEmpty())
            m_backEnd.JumpToSubject(subject);
        else if (const CObjectID image = m_backEnd.FindImageByKeyInAnyJob(key); !image.isEmpty())
            m_backEnd.JumpToImage(image);
        else if (m_backEnd.OrderExists(key))
            m_backEnd.JumpToOrder(key);
    });
    // The result is false even after a successful jump, so it tells the source nothing about
    // whether the key was found.
    return false;
}
