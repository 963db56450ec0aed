/*
 * Builds what the SQL back end tests run on: a database connection shared by all back ends of a
 * test, and on top of it a document that gets its back end through a registered factory. Set-up
 * goes from the base class outwards and stops at the first skip or fatal failure; tear-down
 * releases things in the reverse order and copes with a set-up that stopped early. The back ends
 * take their open job from plain assignments, so a test can work on job data without going through
 * a real open.
 */
#include "document/sqlbackend/sqlbackendtest.h"

#include "document/documentevents.h"
#include "document/jobcaption.h"
#include "document/sql/mysqllibrary.h"

#include <QCoreApplication>

namespace sqlbackendtest {

// Later calls do nothing, because the statics are initialised once. QCoreApplication keeps
// references to argc and argv, so these must live as long as the application does and cannot be
// plain locals.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "document_sqlbackend_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

QWidget* MainWindowHost::GetMainWindow()
{
    return &window;
}

void MainWindowHost::SetCaptionSuffix(const QString& jobFileName)
{
    window.setWindowTitle(JobCaption(jobFileName));
}

void MainWindowHost::AddToRecentFileList(const QString& path)
{
    // Removing first keeps a path in the list once: with a, b in the list, adding b gives b, a.
    recentFiles.removeAll(path);
    recentFiles.prepend(path);
}

void MainWindowHost::RemoveFromRecentFileList(const QString& path)
{
    recentFiles.removeAll(path);
}

void OpenedSqlBackEnd::OpenAs(std::int32_t jobId, const QString& name, std::int32_t seasonId, std::int32_t workspaceId,
    std::int32_t accountId, std::int32_t offerId)
{
    m_open = true;
    m_jobId = jobId;
    m_jobName = name;
    m_seasonId = seasonId;
    m_workspaceId = workspaceId;
    m_accountId = accountId;
    m_offerId = offerId;
}

bool EventLog::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<FileFreezeEvent*>(&event))
        entries.push_back("freeze");
    else if (dynamic_cast<FileUnfreezeEvent*>(&event))
        entries.push_back("unfreeze");
    else if (dynamic_cast<FileClosingEvent*>(&event))
        entries.push_back("closing");
    else if (dynamic_cast<FileCloseEvent*>(&event))
        entries.push_back("closed");
    else if (auto* folder = dynamic_cast<TemplateFolderEvent*>(&event))
        entries.push_back("template folder " + folder->Folder.toStdString());
    else
        entries.push_back(typeid(event).name());
    return false;
}

void SqlBackEndTest::SetUp()
{
    JobDatabaseTest::SetUp();
    // A fatal assertion returns only from the function it stands in, so a base set-up that failed
    // or skipped still comes back here and has to be asked about.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_server = std::make_shared<sql::MySql>();
    ASSERT_TRUE(Database().Connect(*m_server));
    SetConnectedDatabaseName(Database().Name());
}

void SqlBackEndTest::TearDown()
{
    SetConnectedDatabaseName(QString());
    m_server.reset();
    JobDatabaseTest::TearDown();
}

std::unique_ptr<OpenedSqlBackEnd> SqlBackEndTest::MakeBackEnd(SqlConnection::TickSource ticks)
{
    return std::make_unique<OpenedSqlBackEnd>(m_server, nullptr, std::move(ticks));
}

std::int32_t SqlBackEndTest::AddJob(const std::string& name, const std::string& key, std::int32_t seasonId)
{
    auto insert = Connection().Prepare("INSERT INTO Jobs (Name,JobKey,SeasonID) VALUES (?,?,?)", 3);
    insert->BindValue(0, sql::Value::FromStdString(name));
    insert->BindValue(1, sql::Value::FromStdString(key));
    insert->BindValue(2, sql::Value::FromInt32(seasonId), seasonId != 0);
    insert->Execute();
    return static_cast<std::int32_t>(Connection().LastInsertId());
}

std::int64_t SqlBackEndTest::SessionStatus(const std::string& name)
{
    // The LIKE pattern takes % and _ in the name as wildcards, and only the first matching row is
    // read. Each row is the variable's name and then its value, hence column 1.
    const auto result = m_server->Query("SHOW SESSION STATUS LIKE '" + name + "'");
    EXPECT_TRUE(result->Next());
    sql::Value value;
    result->GetColumn(1, &value);
    return value.ToInt64();
}

void SqlDocumentTest::SetUp()
{
    SqlBackEndTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The registration has to come before the document, whose construction runs the factory and so
    // fills m_backEnd. That pointer owns nothing; the shared pointer handed to the document keeps
    // the back end alive.
    m_registration
        = std::make_unique<BackEndRegistration>(kSqlBackEnd, DocumentBackEndType(), [this](CTheDocument& document) {
              auto backEnd = MakeDocumentBackEnd(document);
              m_backEnd = backEnd.get();
              return backEnd;
          });
    m_document = std::make_unique<CTheDocument>(kSqlBackEnd);
    ASSERT_TRUE(m_backEnd);
    m_document->Connect(&log);
}

std::shared_ptr<OpenedSqlBackEnd> SqlDocumentTest::MakeDocumentBackEnd(CTheDocument& document)
{
    return std::make_shared<OpenedSqlBackEnd>(Server(), &document);
}

std::type_index SqlDocumentTest::DocumentBackEndType() const
{
    return typeid(OpenedSqlBackEnd);
}

void SqlDocumentTest::TearDown()
{
    // The document is missing when set-up stopped early. The log is disconnected first, so what
    // the document fires while it is destroyed is not recorded.
    if (m_document)
        m_document->Disconnect(&log);
    m_document.reset();
    m_registration.reset();
    SqlBackEndTest::TearDown();
}

} // namespace sqlbackendtest
