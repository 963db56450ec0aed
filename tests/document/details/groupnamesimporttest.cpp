// The import of group rows and positions over the document, one table of cases run on a job
// file and on an SQL job of the test server.

#include "../filecommands/filecommandtest.h"
#include "fieldlist.h"

#include "document/groupnames/groupnames.h"
#include "document/groupnames/groupnamesimportsettings.h"
#include "document/groups/groupcopies.h"
#include "document/groups/pagedefaults.h"
#include "document/subjects/groupevents.h"
#include "document/sqljobchooser.h"
#include "foundation/events/eventbus.h"
#include "imaging/engine.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace filecommandtest;

namespace {

// The batch events and the stores of rows of names, in the order fired, and whether the main
// window took input when the batch ended.
class NamesEvents : public EventSink {
public:
    explicit NamesEvents(QWidget& window)
        : m_window(window)
    {
    }
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<GroupNameMultipleBeginEvent*>(&event)) {
            names.push_back("{");
        } else if (dynamic_cast<GroupNameMultipleEndEvent*>(&event)) {
            names.push_back("}");
            // Taken at the moment of the end event, because the window is enabled again by the
            // time the import returns. A case expects false here and true afterwards.
            windowEnabledAtEnd = m_window.isEnabled();
        } else if (dynamic_cast<GroupNamesChangedEvent*>(&event)) {
            names.push_back("names");
        }
        return true;
    }
    std::vector<std::string> names;
    // Empty until a batch has ended, so comparing it with false also fails when no end event came.
    std::optional<bool> windowEnabledAtEnd;

private:
    QWidget& m_window;
};

// The open job of a case: subjects K1 to K3 in "Class A" (Grade 7, 7 and empty), K4 without a
// home folder; the group page of "Class A" holds one row.
class NamesJob {
public:
    // The import settings are shared by the whole process, so they are reset here and again in the
    // destructor, together with the default copies; otherwise one case would change the next. The
    // document must have an open job. The callback must close that job and open it again with its
    // changes kept. The listener is connected last, so the stores made here are not recorded.
    NamesJob(CTheDocument& document, std::function<void()> reopen, QWidget& window, QStringList& messages,
             QStringList& errors)
        : document(document), reopen(std::move(reopen)), window(window), messages(messages), errors(errors),
          events(window)
    {
        document.SetSubjectDetailFields(FieldList({NamedField("Grade")}));
        classA = document.CreateFolder(CObjectID(), QStringLiteral("Class A"), DetailValues());
        const char* const grades[] = {"7", "7", ""};
        for (int n = 1; n <= 4; ++n) {
            const CObjectID subject = document.CreateSubject(n <= 3 ? classA : CObjectID(), QString(), DetailValues());
            document.SetSubjectKey(subject, QStringLiteral("K%1").arg(n));
            // K3 gets no value at all instead of an empty one. The test of n comes first because
            // the array ends at index 2, and K4 would read index 3.
            if (n <= 3 && *grades[n - 1])
                document.SetSubjectDetailValue(subject, GradeField(), oleauto::Variant(QString::fromLatin1(grades[n - 1])));
            subjects.push_back(subject);
        }
        const CObjectID group = document.AddGroup(classA, GroupInfo(), CGroupVersions(), CGroupCopies(), CGroupImages());
        CGroupNames names;
        names.AddRow(QStringLiteral("Front"), 0);
        names.AddName(0, CGroupNames::NAME(subjects[2], QString(), QString()));
        // The rows are built apart from the document and stored whole. The subject at index 2 is
        // K3, so the page reads "Front: K3".
        document.SetGroupNames(group, names);
        GroupNamesImportSettings& s = Settings();
        s = GroupNamesImportSettings();
        // The plain form of a line: field 1 identifies the subject and field 2 holds row and
        // position in one text, as in "K1,3/12". A case that needs another form changes the
        // settings before it imports.
        s.FormGroup = 1;
        s.FieldItem.No = 1;
        s.FieldRowAndPosition.No = 2;
        document.Connect(&events);
    }
    ~NamesJob()
    {
        // The listener is a member of this object and the document lives on, so it has to be taken
        // off first.
        document.Disconnect(&events);
        TheGroupNamesImportSettings() = GroupNamesImportSettings();
        PageDefaults() = CGroupCopies();
    }

    GroupNamesImportSettings& Settings() { return TheGroupNamesImportSettings(); }
    CObjectID GradeField() { return document.GetSubjectDetailFields().GetByName(QStringLiteral("Grade")).Id; }

    QString Write(const QByteArray& bytes)
    {
        const QString path = files.filePath(QStringLiteral("rows.csv"));
        // Opening for writing alone empties an older file, so each call replaces the rows of the
        // one before. The file is closed when this object goes out of scope, before the import
        // opens it by its path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void Import(const char* text)
    {
        // Drops the events of an earlier import, so a case that imports twice sees those of the
        // later one.
        events.names.clear();
        document.ImportGroupNamesFile(Write(text));
    }
    // Runs the command with the file dialog answered: the file chosen, or cancelled without one.
    void RunCommand(const std::optional<QString>& chosen)
    {
        events.names.clear();
        const ScopedModalRunner answer([&chosen](QDialog& dialog) {
            if (!chosen)
                return int(QDialog::Rejected);
            // The cast relies on the command opening a file dialog and no other kind while this
            // answer is in place.
            static_cast<QFileDialog&>(dialog).selectFile(*chosen);
            return int(QDialog::Accepted);
        });
        document.OnGroupNamesImport();
    }
    std::vector<CObjectID> Folders(const QString& name)
    {
        std::vector<CObjectID> found;
        // Names are compared with case, so "class a" is not found where only "Class A" exists. The
        // case on reusing a folder depends on that.
        for (const CObjectID& folder : document.GetFolders())
            if (document.GetFolderName(folder) == name)
                found.push_back(folder);
        return found;
    }
    CGroupNames Names(const CObjectID& folder)
    {
        // An expectation and not an assertion, because a fatal assertion cannot return from a
        // function that gives back a value.
        EXPECT_TRUE(document.HasFolderGroup(folder));
        return document.GetGroupNames(document.GetFolderGroup(folder));
    }
    // Each row as its title and its places: the subject's key, "-" for an empty place.
    std::vector<std::string> Rows(const CObjectID& folder)
    {
        const CGroupNames names = Names(folder);
        std::vector<std::string> rows;
        for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
            std::string text = names.GetRow(row).Description.toStdString() + ":";
            for (std::int32_t n = 0; n < names.GetNameCount(row); ++n) {
                const CGroupNames::NAME& name = names.GetName(row, n);
                // A place without a subject still prints, so a row that was grown shows its gaps:
                // K1 put on place 3 of the first page gives "Front: K3 - K1".
                text += name.Type == 2 ? " " + document.GetSubjectKey(name.SubjectID).toStdString() : std::string(" -");
            }
            rows.push_back(text);
        }
        return rows;
    }
    std::vector<std::string> ClassA() { return Rows(classA); }
    // The rows after the job was stored and opened again equal those before.
    void ExpectReadBackEqual()
    {
        const std::vector<std::string> before = ClassA();
        reopen();
        // Finds the folder by name again, so the comparison does not rest on an id from before the
        // job was closed. The list of subject ids is not renewed, which is why the cases make this
        // check last.
        classA = Folders(QStringLiteral("Class A")).front();
        EXPECT_EQ(ClassA(), before);
    }

    CTheDocument& document;
    std::function<void()> reopen;
    QWidget& window;
    QStringList& messages;
    QStringList& errors;
    QTemporaryDir files;
    NamesEvents events;
    CObjectID classA;
    std::vector<CObjectID> subjects;
};

// The page as the constructor leaves it, for cases that must place nobody.
const std::vector<std::string> kUntouched{"Front: K3"};

struct NamesCase {
    const char* name;
    std::function<void(NamesJob&)> check;
};

void PrintTo(const NamesCase& c, std::ostream* os)
{
    *os << c.name;
}

// A third row that had to be added, with the key on place 12. The loop runs from 1 to 11 and
// writes the eleven empty places before it. "Row 3" is the title a row gets when the import has no
// name for it.
std::string Row12(const char* key)
{
    std::string row = "Row 3:";
    for (int n = 1; n < 12; ++n)
        row += " -";
    return row + " " + key;
}

// Each case gets a new job and runs on both back ends, so what it expects has to hold for either.
// Where they differ, the case asks the document for its kind.
std::vector<NamesCase> NamesCases()
{
    return {
        {"OneFieldInsertsTheMissingRowsAtTheFrontAndGrowsTheRow",
         [](NamesJob& job) {
             // Row numbers count from the end of the stored list: the existing row is row 1 and
             // stands last. Row 3 therefore needs two new rows before it, and K1 lands in the
             // first entry of the list.
             job.Import("K1,R3 P12\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{Row12("K1"), "Row 2:", "Front: K3"}));
             EXPECT_EQ(job.events.names, (std::vector<std::string>{"{", "names", "}"}));
             EXPECT_EQ(job.events.windowEnabledAtEnd, false);
             EXPECT_TRUE(job.window.isEnabled());
             EXPECT_TRUE(job.messages.isEmpty());
             job.ExpectReadBackEqual();
         }},
        {"DashAndSlashReadAlike",
         [](NamesJob& job) {
             job.Import("K1,3-12\n");
             const std::vector<std::string> dash = job.ClassA();
             job.Import("K1,3/12\n");
             EXPECT_EQ(job.ClassA(), dash);
             // The two results would also be equal if neither line had been read; this shows that
             // the first one was.
             EXPECT_EQ(dash.front(), Row12("K1"));
         }},
        {"TwoFieldsReadRowAndPositionApart",
         [](NamesJob& job) {
             job.Settings().FormGroup = 2;
             job.Settings().FieldRow.No = 2;
             job.Settings().FieldRowPosition.No = 3;
             // The space before the 1 does no harm. Row 1 already holds K3 on place 1, so K2 on
             // place 2 follows without a gap.
             job.Import("K2, 1,2\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 K2"}));
             job.ExpectReadBackEqual();
         }},
        {"AFixedLineTakesItsColumnsTrimmed",
         [](NamesJob& job) {
             job.Settings().FileType = 0;
             job.Settings().FieldItem = {1, 4, 9};
             job.Settings().FieldRowAndPosition = {5, 9, 9};
             // Counted from 1, columns 1 to 4 hold " K1 " and columns 5 to 9 hold " 1/3 ", so both
             // need trimming before they can be used. The word after them lies outside both
             // fields.
             job.Import(" K1  1/3 tail\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 - K1"}));
         }},
        {"RowsAndPositionsOutOfRangePlaceNobodyAndSaySo",
         [](NamesJob& job) {
             // One line for each limit: row 0, row 100, position 0 and position 10000. The four
             // lines together give one message and not four.
             job.Import("K1,0/1\nK1,100/1\nK1,1/0\nK1,1/10000\n");
             EXPECT_EQ(job.ClassA(), kUntouched);
             ASSERT_EQ(job.messages.size(), 1);
             EXPECT_TRUE(job.messages.front().contains(QStringLiteral("rows.csv")));
             EXPECT_TRUE(job.window.isEnabled());
         }},
        {"AStoredFormGroupOfNeitherFormSkipsEveryLine",
         [](NamesJob& job) {
             job.Settings().FormGroup = 0;
             // The same line would place K1 under form 1, so it is the form alone that makes it
             // skipped.
             job.Import("K1,1/1\n");
             EXPECT_EQ(job.ClassA(), kUntouched);
             EXPECT_EQ(job.messages.size(), 1);
         }},
        {"ABlankFirstLineIsTheOneSkipped",
         [](NamesJob& job) {
             job.Settings().SkipFirstLine = true;
             // The empty line counts as the first one. If blank lines were dropped before the
             // skip, the line of K1 would be lost instead.
             job.Import("\nK1,1/2\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 K1"}));
         }},
        {"AFolderNameInOtherCaseReusesTheFolder",
         [](NamesJob& job) {
             job.Settings().HaveNamed = true;
             job.Settings().FieldNamed.No = 3;
             // K4 has no home folder, so it can only have reached this page through the folder
             // named in the line.
             job.Import("K4,1/2,class a\n");
             EXPECT_EQ(job.Folders(QStringLiteral("class a")).size(), 0u);
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 K4"}));
         }},
        {"ANewFolderNameMakesARootFolderAndItsPageWithTheDefaultCopies",
         [](NamesJob& job) {
             // Has to be set before the import, because the new page takes its copies from here.
             // The destructor of the job resets it.
             PageDefaults() = CGroupCopies{3, 4, 1, 0};
             job.Settings().HaveNamed = true;
             job.Settings().FieldNamed.No = 3;
             job.Import("K1,1/1,Choir\n");
             const std::vector<CObjectID> choir = job.Folders(QStringLiteral("Choir"));
             // A fatal check, because the lines below take the first element, which an empty list
             // does not have.
             ASSERT_EQ(choir.size(), 1u);
             EXPECT_TRUE(job.document.GetFolderParent(choir.front()).isEmpty());
             EXPECT_EQ(job.Rows(choir.front()), (std::vector<std::string>{"Row 1: K1"}));
             EXPECT_EQ(job.document.GetGroupCopies(job.document.GetFolderGroup(choir.front())),
                       (CGroupCopies{3, 4, 1, 0}));
         }},
        {"WithoutNamedFoldersTheHomeFolderIsTakenAndNoneSkips",
         [](NamesJob& job) {
             // The field number is set but the switch for named folders is not, so Choir is
             // ignored. K1 goes to the page of its home folder, and K4, which has none, is
             // skipped.
             job.Settings().FieldNamed.No = 3;
             job.Import("K1,1/2,Choir\nK4,1/3,Choir\n");
             EXPECT_TRUE(job.Folders(QStringLiteral("Choir")).empty());
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 K1"}));
         }},
        {"ASharedTextPlacesTheFirstSubjectInJobOrder",
         [](NamesJob& job) {
             // The field is called Grade, so its name is matched without case. K1 and K2 both hold
             // 7, and K1 was created first.
             job.Settings().UniqueField = QStringLiteral("GRADE");
             job.Import("7,1/2\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 K1"}));
         }},
        {"AnEmptyIdentifyingValueNeverMatches",
         [](NamesJob& job) {
             job.Settings().UniqueField = QStringLiteral("Grade");
             // The empty text in the first line would equal the missing grade of K3 but must not
             // select it. The second line fails because subjects are now told apart by Grade, and
             // no grade reads K3.
             job.Import(",1/2\nK3,1/2\n");
             EXPECT_EQ(job.ClassA(), kUntouched);
         }},
        {"TwoLinesOnOneSlotLeaveTheLater",
         [](NamesJob& job) {
             // Both lines aim at the place that K3 holds. K1 replaces K3 and K2 then replaces K1;
             // nobody moves on to the next place.
             job.Import("K1,1/1\nK2,1/1\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K2"}));
             job.ExpectReadBackEqual();
         }},
        {"ALineOfAnUnknownSubjectStillStoresTheTouchedPages",
         [](NamesJob& job) {
             // K9 is the key of no subject and K4 has no home folder, so K1 alone is placed, and
             // the lines after it do not undo that.
             job.Import("K1,1/2\nK9,1/3\nK4,1/4\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 K1"}));
             // The SQL job tells only of stores that change something; the job file of each.
             if (job.document.GetKind() == kJobFileBackEnd) {
                 EXPECT_EQ(job.events.names, (std::vector<std::string>{"{", "names", "names", "}"}));
             }
         }},
        {"RowNamesTitleTheirRows",
         [](NamesJob& job) {
             job.Settings().HaveRowNames = true;
             job.Settings().FieldRowName.No = 3;
             // The first line adds row 2 and titles it. The title field of the second line is
             // empty, and row 1 keeps "Front" instead of losing its title.
             job.Import("K1,2/1,Back row\nK2,1/2,\n");
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Back row: K1", "Front: K3 K2"}));
             job.ExpectReadBackEqual();
         }},
        {"AnUnreadableFileIsReportedWithItsNameAndReason",
         [](NamesJob& job) {
             const QString path = job.files.filePath(QStringLiteral("missing.csv"));
             job.document.ImportGroupNamesFile(path);
             ASSERT_EQ(job.errors.size(), 1);
             EXPECT_TRUE(job.errors.front().contains(path)) << job.errors.front().toStdString();
             EXPECT_TRUE(job.errors.front().contains(QStringLiteral("No such file"))) << job.errors.front().toStdString();
             // The failure comes before the batch begins, so there is no bracket to close.
             EXPECT_TRUE(job.events.names.empty());
         }},
        {"CancelChangesNothingNotEvenThePath",
         [](NamesJob& job) {
             job.Settings().Path = QStringLiteral("/before/");
             job.RunCommand(std::nullopt);
             EXPECT_EQ(job.Settings().Path, "/before/");
             EXPECT_EQ(job.ClassA(), kUntouched);
         }},
        {"TheCommandKeepsTheFilesFolderAndImports",
         [](NamesJob& job) {
             job.RunCommand(job.Write("K1,1/2\n"));
             // What is kept is the folder with a closing slash, without the file name.
             EXPECT_EQ(job.Settings().Path, job.files.path() + u'/');
             EXPECT_EQ(job.ClassA(), (std::vector<std::string>{"Front: K3 K1"}));
         }},
    };
}

std::string CaseName(const ::testing::TestParamInfo<NamesCase>& info)
{
    return info.param.name;
}

class JobFileNames : public FileCommandTest, public ::testing::WithParamInterface<NamesCase> {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        ASSERT_TRUE(document->NewJob(path, 0, NewJobParameters{{QStringLiteral("Empty"), oleauto::Variant(true)}},
                                     true));
        // Made only once the job is open, since the constructor writes into it. The callback saves
        // before it closes, which the SQL fixture's callback does not do. An assertion that fails
        // in the callback leaves just the callback, and the case goes on.
        job.emplace(*document, [this] {
            Run(kSave);
            ASSERT_TRUE(document->CloseJob());
            ASSERT_TRUE(document->OpenJob(path, 0));
        }, host.window, messages, errors);
    }
    void TearDown() override { job.reset(); }

    const QString path = JobPath(QStringLiteral("names.qzh"));
    std::optional<NamesJob> job;
};

TEST_P(JobFileNames, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFileNames, ::testing::ValuesIn(NamesCases()), CaseName);

class SqlNamesJob : public SqlFileCommandTest {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        SqlFileCommandTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not end this method, and without this
        // return the lines below would use a server that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Answers for the user with a fixed path, and has to be in place before the open command
        // runs.
        SetSqlJobChooser([](QWidget*, const QString&, bool, QString& sqlPath, NewJobParameters*) {
            sqlPath = QString::fromLatin1(kSqlPath);
            return true;
        });
        // Name and key are the two parts of kSqlPath after its prefix, so the path given by the
        // chooser leads to this row.
        Execute("INSERT INTO Jobs (Name,JobKey) VALUES ('Names','NAMES001')");
        Run(kOpenSql);
        ASSERT_TRUE(document->IsOpen());
        job.emplace(*document, [this] {
            ASSERT_TRUE(document->CloseJob());
            ASSERT_TRUE(document->OpenJob(QString::fromLatin1(kSqlPath), 0));
        }, host.window, messages, errors);
    }
    void TearDown() override
    {
        // The destructor of the job still uses the document, so it has to run before the base
        // takes that down.
        job.reset();
        SqlFileCommandTest::TearDown();
    }

    static constexpr const char* kSqlPath = "SQL:Names:NAMES001";
    std::optional<NamesJob> job;
};

// The parameter is added here and not in the base, so the failing-store test below can use the
// same fixture without a case.
class SqlNames : public SqlNamesJob, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(SqlNames, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlNames, ::testing::ValuesIn(NamesCases()), CaseName);

// A store that fails midway still ends the batch and gives the window back, and the command
// shows the error.
TEST_F(SqlNamesJob, AFailingStoreEndsTheBatchEnablesTheWindowAndIsShown)
{
    if (IsSkipped())
        return;
    // With the table away the import can still begin its batch, but storing the row names fails.
    // The table has to be there during SetUp, which stores a page, so it is renamed only now.
    Execute("RENAME TABLE GroupPageRowNames TO GroupPageRowNamesAway");
    const QString path = job->Write("K1,1/2\n");
    // Called directly, the import passes the error on to its caller; run as a command further
    // down, the same failure ends as one shown error.
    EXPECT_ANY_THROW(job->document.ImportGroupNamesFile(path));
    // Both brackets with nothing between them: the batch was closed although the store failed, and
    // the failed store told of no change.
    EXPECT_EQ(job->events.names, (std::vector<std::string>{"{", "}"}));
    EXPECT_TRUE(host.window.isEnabled());
    job->RunCommand(path);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(job->events.names, (std::vector<std::string>{"{", "}"}));
    EXPECT_TRUE(host.window.isEnabled());
    // The checks above are expectations, not assertions, so a failed one still reaches this line
    // and the table gets its name back.
    Execute("RENAME TABLE GroupPageRowNamesAway TO GroupPageRowNames");
}

} // namespace
