/*
 * Holds the fixtures behind the file command tests. The base fixture resets the global settings,
 * answers all message boxes and dialogs from queues while recording them, and registers a job file
 * back end that the tests can reach. The SQL fixture adds a test database and registers the SQL
 * back end. As settings, presenter, registrations and server connection are shared by the whole
 * program, each is put back at the end, with the document destroyed before the back end kinds it
 * uses.
 */
#include "filecommandtest.h"

#include "document/documentsettings.h"
#include "document/filecommands/jobfileexport.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/sql/mysqllibrary.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/sqlbackendregistration.h"
#include "document/sqljobchooser.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "support/filechoiceanswers.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace filecommandtest {

// A file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RecordingHost::AddToRecentFileList(const QString& path)
{
    // Removing the path first keeps it in the list once, at the front, when it is added again.
    recent.removeAll(path);
    recent.prepend(path);
}

void RecordingHost::RemoveFromRecentFileList(const QString& path)
{
    recent.removeAll(path);
}

FileCommandTest::FileCommandTest()
{
    GetDocumentSettings() = DocumentSettings{};
    GetJobFileSettings() = JobFileSettings{};
    GetJobFileSettings().FilesPath = m_jobs.path();
    RegisterJobFileBackEnd();
    // Three kinds are told apart in this order: file dialogs, boxes shown on top, which count as
    // errors, and all others. Only the others use up messageAnswers, and No is given once that
    // queue is empty.
    SetMessagePresenter([this](const UserMessage& message) {
        if (message.fileDialog) {
            dialogTitles.append(message.fileDialog->windowTitle());
            return testsupport::AnswerFromQueue(message, dialogAnswers);
        }
        if (message.onTop) {
            errors.append(message.text);
            return QMessageBox::Ok;
        }
        messages.append(message.text);
        if (messageAnswers.empty())
            return QMessageBox::No;
        const QMessageBox::StandardButton answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    });
    // The real back end under a class of the test's own, so that the test reaches it.
    class TestJobFile final : public CTheDocumentQZH {
    public:
        using CTheDocumentQZH::CTheDocumentQZH;
    };
    // Comes after the standard registration of the same kind, so documents made from here on get
    // the test's class. The jobFile pointer follows the back end made last.
    m_jobFileKind = std::make_unique<BackEndRegistration>(
        kJobFileBackEnd, typeid(TestJobFile), [this](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
            auto made = std::make_shared<TestJobFile>(owner);
            jobFile = made.get();
            return made;
        });
    document = std::make_unique<CTheDocument>(kJobFileBackEnd);
    document->SetFileCommandHost(&host);
}

FileCommandTest::~FileCommandTest()
{
    document.reset();
    m_jobFileKind.reset();
    // The presenter holds a pointer to this fixture and must not outlive it.
    SetMessagePresenter(nullptr);
    GetJobFileSettings() = JobFileSettings{};
    QDir::setCurrent(QDir::tempPath());
}

QString FileCommandTest::MakeJobFile(const QString& name)
{
    const QString path = JobPath(name);
    // Making the second document points jobFile at that document's back end, which the Save below
    // relies on. The old pointer is put back afterwards, or it would refer to an object that went
    // with the block.
    CTheDocumentQZH* const kept = jobFile;
    {
        CTheDocument maker(kJobFileBackEnd);
        EXPECT_TRUE(maker.NewJob(path, 0, NewJobParameters(), true));
        EXPECT_TRUE(jobFile->Save());
        EXPECT_TRUE(maker.CloseJob());
    }
    jobFile = kept;
    return path;
}

std::vector<QString> FileCommandTest::TakeCaptions()
{
    // Hands over the captions and empties the list, so the next call gives only what came since.
    return std::exchange(host.captions, {});
}

// The real SQL back end as kind 1 for the test.
struct SqlFileCommandTest::SqlKind {
    // Registered for as long as this object lives.
    BackEndRegistration registration = RegisterSqlBackEnd();
};

SqlFileCommandTest::SqlFileCommandTest() = default;
// Defined here, where SqlKind is complete, as the unique pointer to it must be able to delete it.
SqlFileCommandTest::~SqlFileCommandTest() = default;

void SqlFileCommandTest::SetUp()
{
    BREVANTO_REQUIRE_MYSQL_SERVER(server);
    m_database = std::make_unique<sqltest::TestDatabase>(server, sqltest::Content::JobSchema);
    ASSERT_TRUE(m_database->IsReady());
    // The test's own connection, used by Execute and Count, is separate from the program's shared
    // one, which is connected two lines further down.
    m_connection = std::make_unique<sql::MySql>();
    ASSERT_TRUE(m_database->Connect(*m_connection));
    ASSERT_TRUE(m_database->Connect(*GetSqlServer()));
    SetConnectedDatabaseName(m_database->Name());
    m_sqlKind = std::make_unique<SqlKind>();
}

// GoogleTest calls this even when SetUp stopped early, so each step must cope with what was never
// made. The document goes first, then the back end kind and the connections, and the database
// last, when nothing uses it any more.
void SqlFileCommandTest::TearDown()
{
    SetSqlJobChooser(nullptr);
    SetJobFileExporter(nullptr);
    document.reset();
    m_sqlKind.reset();
    if (GetSqlServer())
        GetSqlServer()->Close();
    SetConnectedDatabaseName(QString());
    m_connection.reset();
    m_database.reset();
}

void SqlFileCommandTest::Execute(const std::string& statement)
{
    m_connection->Query(statement);
}

std::int64_t SqlFileCommandTest::Count(const std::string& statement)
{
    return m_connection->Query(statement)->ScalarValue(false).ToInt();
}

} // namespace filecommandtest
