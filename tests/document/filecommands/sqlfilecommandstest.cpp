/*
 * Runs the file commands on jobs that are rows of the Jobs table. The rows are looked at through
 * the test's own connection, while the document, caption, recent files and errors are checked as
 * for job files. A job gets into the table through AddJob or the new command, and the open command
 * reaches it by a path of the form SQL:name:key that the chooser hands over. The deletion cases
 * follow the chain of question, backup dialog, exporter and delete, and break it at different
 * links.
 */
#include "filecommandtest.h"

#include "document/filecommands/jobfileexport.h"
#include "document/jobpaths.h"
#include "document/sqljobchooser.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <QFile>

#include <deque>
#include <memory>
#include <string>

namespace filecommandtest {
namespace {

// The file commands on SQL jobs, in a fresh job database on the test server that the
// application's shared connection is connected to. The SQL job chooser answers with the
// queued paths (none queued: cancelled) and records the captions it was shown with.
class SqlFileCommands : public SqlFileCommandTest {
protected:
    void SetUp() override
    {
        SqlFileCommandTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so this one
        // has to look for itself before it goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetSqlJobChooser([this](QWidget*, const QString& caption, bool isNew, QString& sqlPath,
                                NewJobParameters* parameters) {
            // Recorded before the queue is looked at, so a cancelled chooser leaves its caption
            // too. The flags are added as text, as in "New job (new) with parameters".
            chooserCalls.append(caption + (isNew ? QStringLiteral(" (new)") : QString())
                                + (parameters ? QStringLiteral(" with parameters") : QString()));
            if (chooserAnswers.empty())
                return false;
            sqlPath = chooserAnswers.front();
            chooserAnswers.pop_front();
            return true;
        });
    }

    void AddJob(const std::string& name, const std::string& key)
    {
        // Name and key go into the statement as they are, so neither may contain a quote.
        Execute("INSERT INTO Jobs (Name,JobKey) VALUES ('" + name + "','" + key + "')");
    }

    std::deque<QString> chooserAnswers;
    QStringList chooserCalls;
};

TEST_F(SqlFileCommands, NewMakesTheJobInTheDatabaseAndPutsItFirst)
{
    // The chooser gives a name without a key. The finished job's path has a further part, so the
    // test compares it only up to the second colon.
    chooserAnswers = {QStringLiteral("SQL:Spring")};

    Run(kNewSql);

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(chooserCalls, QStringList{QStringLiteral("New job (new) with parameters")});
    ASSERT_EQ(document->GetKind(), kSqlBackEnd);
    ASSERT_TRUE(document->IsOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs WHERE Name='Spring'"), 1);
    EXPECT_TRUE(document->GetPathName().startsWith(QStringLiteral("SQL:Spring:")));
    EXPECT_EQ(host.recent, QStringList{document->GetPathName()});
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{document->GetJobFileName()});
}

TEST_F(SqlFileCommands, OpenReplacesAnOpenJobFileAndPutsTheJobFirst)
{
    // Leaves an untitled job file open, so the open command has to replace a back end of the other
    // kind. Its caption is taken away here, and as it never enters the recent files, the SQL job
    // is later alone in that list.
    Run(32837); // a new job file first
    TakeCaptions();
    AddJob("Autumn", "K7QX2M4B");
    const QString path = QStringLiteral("SQL:Autumn:K7QX2M4B");
    chooserAnswers = {path};

    Run(kOpenSql);

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(chooserCalls, QStringList{QStringLiteral("Open job")});
    ASSERT_EQ(document->GetKind(), kSqlBackEnd);
    EXPECT_TRUE(document->IsOpen());
    EXPECT_EQ(host.recent, QStringList{path});
    const std::vector<QString> captions = TakeCaptions();
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions.front(), document->GetJobFileName());
    EXPECT_TRUE(captions.front().contains(QStringLiteral("Autumn")));

    // The same job again, in other letter case, stays open as it is.
    chooserAnswers = {QStringLiteral("sql:autumn:k7qx2m4b")};
    Run(kOpenSql);
    EXPECT_TRUE(document->IsOpen());
    EXPECT_TRUE(TakeCaptions().empty());
}

TEST_F(SqlFileCommands, CloseClosesTheJob)
{
    AddJob("Autumn", "K7QX2M4B");
    chooserAnswers = {QStringLiteral("SQL:Autumn:K7QX2M4B")};
    Run(kOpenSql);
    // Drops the caption set by the open, so that the empty suffix found below is the close's own.
    TakeCaptions();

    Run(kClose);

    EXPECT_FALSE(document->IsOpen());
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QString()});
}

// None leaves no exporter set, Refuses makes it return false and Throws makes it raise an
// exception. A refusal stops the deletion quietly; the other two failures are reported as errors.
enum class Exporter { None, Writes, Refuses, Throws };

struct DeleteCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool chooseBackup;
    Exporter exporter;
    bool deleted;
    bool reported;
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class SqlDelete : public SqlFileCommands, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SqlDelete, DeletesTheJobOnlyOnceItsBackupIsWhole)
{
    const DeleteCase& c = GetParam();
    AddJob("Autumn", "K7QX2M4B");
    chooserAnswers = {QStringLiteral("SQL:Autumn:K7QX2M4B")};
    Run(kOpenSql);
    TakeCaptions();
    const QString path = QStringLiteral("SQL:Autumn:K7QX2M4B");
    // A second entry behind the job shows that a deletion takes out only the job's own path:
    // {Autumn, Winter} becomes {Winter}.
    host.recent.append(QStringLiteral("SQL:Winter"));
    ASSERT_EQ(host.recent.first(), path);
    const QString backup = JobPath(QStringLiteral("Autumn backup.qzh"));
    messageAnswers = {c.answer};
    if (c.chooseBackup)
        dialogAnswers = {backup};
    QString exportedTo;
    if (c.exporter != Exporter::None)
        SetJobFileExporter([&](CTheDocument&, const QString& path, bool images, bool orders, bool offer) {
            EXPECT_TRUE(images && orders && offer) << "the backup carries what goes with the job";
            exportedTo = path;
            if (c.exporter == Exporter::Throws)
                throw CMyException(E_FAIL, "the backup failed");
            return c.exporter == Exporter::Writes;
        });

    Run(kDelete);

    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Are you sure you wish to delete this job?")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs WHERE JobKey='K7QX2M4B'"), c.deleted ? 0 : 1);
    EXPECT_EQ(document->IsOpen(), !c.deleted);
    EXPECT_EQ(host.recent, c.deleted ? QStringList{QStringLiteral("SQL:Winter")} : QStringList({path, "SQL:Winter"}))
        << "a deleted job leaves the recent files with it";
    EXPECT_EQ(errors.size(), c.reported ? 1 : 0);
    if (c.chooseBackup && c.answer == QMessageBox::Yes) {
        // This title is expected without an exporter too: the backup file is asked for before the
        // missing exporter is reported.
        EXPECT_EQ(dialogTitles, QStringList{QStringLiteral("QZH backup file")});
        if (c.exporter != Exporter::None) {
            EXPECT_EQ(exportedTo, backup);
        }
    }
    // A deletion closes the job and a reported error sets the caption again. An answer of No, a
    // cancelled dialog and a refused backup leave it alone.
    const bool captionSet = c.deleted || c.reported;
    EXPECT_EQ(TakeCaptions().size(), captionSet ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SqlDelete,
    ::testing::Values(DeleteCase{"Deleted", QMessageBox::Yes, true, Exporter::Writes, true, false},
                      DeleteCase{"NotConfirmed", QMessageBox::No, true, Exporter::Writes, false, false},
                      DeleteCase{"BackupDialogCancelled", QMessageBox::Yes, false, Exporter::Writes, false, false},
                      DeleteCase{"BackupRefused", QMessageBox::Yes, true, Exporter::Refuses, false, false},
                      DeleteCase{"BackupFailed", QMessageBox::Yes, true, Exporter::Throws, false, true},
                      DeleteCase{"NoExporter", QMessageBox::Yes, true, Exporter::None, false, true}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace filecommandtest
