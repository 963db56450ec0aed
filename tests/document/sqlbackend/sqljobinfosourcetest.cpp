/*
 * Checks the texts a document on the SQL back end gives for its job's name, path and date fields.
 * SetUp registers a factory for the back end, so the registration must exist before a document is
 * constructed. The factory leaves a weak pointer, through which the test marks the job as open;
 * the question itself then goes through the document's GetField. A fixed clock keeps the date
 * cases independent of the day of the run.
 */
#include "document/sqlbackend/thedocumentsql.h"

#include "document/backendkinds.h"
#include "document/documentsettings.h"
#include "document/sql/testdatabase.h"
#include "document/thedocument.h"
#include "foundation/text/datetext.h"
#include "oleauto/date.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>

namespace {

// 2024 is a leap year, so one day later is 29 February and not 1 March.
const QDateTime kNow(QDate(2024, 2, 28), QTime(22, 30, 15));

QString DateText(const QDateTime& when)
{
    DATE date = 0.0;
    EXPECT_TRUE(oleauto::DateFromQDateTime(when, &date));
    return FormatDateLong(COleDateTime(date));
}

// The SQL back end with a job of the database taken as open, as opening it would leave it.
class OpenedSqlBackEnd final : public CTheDocumentSQL {
public:
    using CTheDocumentSQL::CTheDocumentSQL;

    void Open(std::int32_t jobId, const QString& name)
    {
        // Only sets the members; nothing is read from the database here.
        m_open = true;
        m_jobId = jobId;
        m_jobName = name;
    }

protected:
    QDateTime CurrentDateTime() const override { return kNow; }
};

struct SqlJobFieldCase {
    const char* name;
    // Without a value GetField receives a null scope pointer, which is different from an empty
    // scope text.
    std::optional<const char*> scope;
    const char* key;
    QString expected;
};

void PrintTo(const SqlJobFieldCase& c, std::ostream* os) { *os << c.name; }

// A document whose back end is the SQL back end on the test database, holding the job
// "Spring: Day 1" with the key ABCD2345.
class SqlJobInfoSource : public sqltest::JobDatabaseTest, public ::testing::WithParamInterface<SqlJobFieldCase> {
protected:
    void SetUp() override
    {
        JobDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Run("INSERT INTO Jobs (JobID,JobKey,Name) VALUES (1,'ABCD2345','Spring: Day 1')");
        GetDocumentSettings() = DocumentSettings{};
        // The connection belongs to the fixture; the back end only borrows it.
        const std::shared_ptr<sql::Server> server(&Connection(), [](sql::Server*) {});
        m_registration = std::make_unique<BackEndRegistration>(
            kSqlBackEnd, typeid(OpenedSqlBackEnd), [this, server](CTheDocument& document) {
                auto backEnd = std::make_shared<OpenedSqlBackEnd>(server, &document);
                // Kept weakly, so the fixture does not prolong the life of a back end beyond its
                // document.
                m_backEnd = backEnd;
                return backEnd;
            });
    }

    void TearDown() override
    {
        // The factory holds the borrowed connection, so it goes before the base class tears down.
        m_registration.reset();
        JobDatabaseTest::TearDown();
    }

    std::unique_ptr<BackEndRegistration> m_registration;
    std::weak_ptr<OpenedSqlBackEnd> m_backEnd;
};

TEST_P(SqlJobInfoSource, AnswersTheJobsFields)
{
    CTheDocument document(kSqlBackEnd);
    ASSERT_EQ(document.GetKind(), kSqlBackEnd);
    m_backEnd.lock()->Open(1, QStringLiteral("Spring: Day 1"));
    // Owns the text whose address is passed to GetField, so it has to outlive that call.
    const std::optional<QString> scope =
        GetParam().scope ? std::optional<QString>(QString::fromUtf8(*GetParam().scope)) : std::nullopt;
    oleauto::Variant result;
    ASSERT_TRUE(document.GetField(scope ? &*scope : nullptr, QString::fromUtf8(GetParam().key), 0, result, 0));
    ASSERT_EQ(result.vt(), VT_BSTR);
    EXPECT_EQ(QString::fromUtf16(result.get().bstrVal), GetParam().expected);
}

// Keys match in any case. The file name of "SQL:Spring: Day 1:ABCD2345" is what follows its last
// colon, "ABCD2345".
INSTANTIATE_TEST_SUITE_P(
    Keys, SqlJobInfoSource,
    ::testing::Values(SqlJobFieldCase{"FileNameIsTheTextAfterTheLastColon", {}, "filename", QStringLiteral("ABCD2345")},
                      SqlJobFieldCase{"JobFileName", "file", "JobFileName", QStringLiteral("ABCD2345")},
                      SqlJobFieldCase{"JobName", {}, "jobname", QStringLiteral("Spring: Day 1")},
                      SqlJobFieldCase{"PathFileName", {}, "PATHFILENAME", QStringLiteral("SQL:Spring: Day 1:ABCD2345")},
                      SqlJobFieldCase{"JobPathFileName", "file", "jobpathfilename",
                                      QStringLiteral("SQL:Spring: Day 1:ABCD2345")},
                      SqlJobFieldCase{"Tomorrow", {}, "date(1)", DateText(kNow.addDays(1))},
                      SqlJobFieldCase{"StarScopeDate", "*", "Date", DateText(kNow)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
