/*
 * Moves jobs between job files and an SQL job database and checks what arrives: a new job made
 * from a backup, a file imported into the job it belongs to, jobs merged into the open one, and
 * what is left after a cancel or a failure. The transfers run on real files and database rows,
 * while prepared answers take the place of the dialogs. A snapshot of the job's content, taken at
 * the end of the SQL fixture's set-up, is compared with the content after the transfer. Merge
 * settings and import choices are process-wide, so a test starts from reset merge settings where
 * its fixture provides that and then sets the mode it needs.
 */
#include "../filecommands/filecommandtest.h"
#include "../subjects/colorprofilepieces.h"

#include "document/detailfieldset.h"
#include "document/images/aspectratios.h"
#include "document/details/detailsvalues.h"
#include "document/documentsettings.h"
#include "document/filecommands/filecommandtexts.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/merge/importchoices.h"
#include "document/merge/importqzhdlgs.h"
#include "document/merge/jobfileexportregistration.h"
#include "document/merge/mergeevents.h"
#include "document/merge/mergesetup.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/sqljobchooser.h"
#include "document/sql/mysqllibrary.h"
#include "document/sql/mysqlserver.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"
#include "document/orders/offer.h"
#include "document/orders/orderrecord.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "oleauto/bstr.h"
#include "shell/busyapp.h"
#include "shell/filemergesetupdlg.h"
#include "shell/modalrunner.h"
#include "storage/storage.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QProgressDialog>
#include <QFile>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace filecommandtest {
namespace {

// Passed to OnTransferCommand. Its true result says that the command was handled and not that
// something was merged: it is true as well for a job that is skipped because it is the open one.
constexpr unsigned int kMergeQzh = 32842;
constexpr unsigned int kMergeSql = 32843;
constexpr unsigned int kImportQzh = 32844;
constexpr unsigned int kNewFromQzh = 32834;

// Name and key match the Jobs row that SetUp inserts.
const QString kJobPath = QStringLiteral("SQL:Autumn:K7QX2M4B");
const QString kJobKey = QStringLiteral("K7QX2M4B");

oleauto::Variant Text(const char* text)
{
    return oleauto::Variant(QString::fromLatin1(text));
}

QString TextOf(const oleauto::Variant& value)
{
    // A field without a value has the type VT_EMPTY and gives an empty string here; bstrVal is
    // read only when the type says that it is set.
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

// Leaves the id unset. MakeSourceFile gives its fields fixed ids, while fields for the SQL job are
// handed over without one.
DetailFieldDef Field(const char* name, std::uint32_t special = DetailSpecialNone)
{
    DetailFieldDef field;
    field.Name = QString::fromLatin1(name);
    field.Special = special;
    field.Type = DetailFieldText;
    return field;
}

// What a test puts into a source job file beside its job level, through the back end.
using SourceFill = std::function<void(CTheDocumentQZH&)>;

// A job file at the path holding one job field "Photographer" (id "b1") with the value and
// the one job tag, and when a logo is given a graphic field "Logo" (id "b2") naming it, and
// what the fill adds, saved.
void MakeSourceFile(CTheDocumentQZH*& jobFile, const QString& path, const char* photographer,
                    const char* tag = "outdoor", const char* logo = nullptr, const SourceFill& fill = {})
{
    // A document made on the job file back end moves jobFile to its own back end. The caller's
    // pointer is therefore kept and put back at the end; otherwise it would still point at the
    // maker's back end after the maker is gone.
    CTheDocumentQZH* const kept = jobFile;
    {
        CTheDocument maker(kJobFileBackEnd);
        ASSERT_TRUE(maker.NewJob(path, 0, NewJobParameters{{QStringLiteral("Empty"), oleauto::Variant(true)}}, true));
        JobFileEntities& entities = jobFile->GetEntities();
        DetailFieldDef field = Field("Photographer");
        // Differs on purpose from the id "a1" that the JobFileMerge fixture gives its field of the
        // same name, so a merge has to bring the two together by name.
        field.Id = QStringLiteral("b1");
        entities.FieldSet.JobFields.Add(field);
        entities.JobDetails.SetValue(QStringLiteral("b1"), Text(photographer));
        entities.JobTags = QString::fromLatin1(tag);
        if (logo) {
            DetailFieldDef graphic = Field("Logo");
            graphic.Id = QStringLiteral("b2");
            graphic.Type = DetailFieldGraphic;
            entities.FieldSet.JobFields.Add(graphic);
            // Stores just the name of a graphic and adds no picture, which lets a test refer to
            // one that the file does not hold.
            entities.JobDetails.SetValue(QStringLiteral("b2"), Text(logo));
        }
        // The default fill is an empty function, and calling that would throw. It runs before Save
        // so that what it adds reaches the file.
        if (fill)
            fill(*jobFile);
        ASSERT_TRUE(jobFile->Save());
        ASSERT_TRUE(maker.CloseJob());
    }
    jobFile = kept;
}

// What a job holds that the transfers carry, read through its document.
struct JobContent {
    std::set<std::pair<QString, std::uint32_t>> subjectFields; // name and role
    DetailTagCodes subjectTagCodes;
    QString photographer;
    std::set<QString> tags;
    QString key;
    std::pair<std::int32_t, std::int32_t> colorSpaces; // individual, group images
    // The group images' trim and their guides as "description x:y", in order.
    std::pair<bool, QSize> trim;
    QStringList guides;

    static JobContent Of(CTheDocument& document)
    {
        JobContent content;
        // Fields are compared by name and role and not by id, since the original job and the one
        // made from its backup may number them differently.
        const DetailFieldSet& set = document.GetDetailFieldSet();
        for (int i = 0; i < set.ItemFields.GetCount(); ++i)
            content.subjectFields.emplace(set.ItemFields.GetAt(i).Name, set.ItemFields.GetAt(i).Special);
        content.subjectTagCodes = set.ItemTagCodes;
        // A job without this field leaves photographer empty instead of asking for a name that is
        // not there.
        if (set.JobFields.ContainsName(QStringLiteral("Photographer")))
            content.photographer = TextOf(
                document.GetJobDetails().GetValue(set.JobFields.GetByName(QStringLiteral("Photographer")).Id));
        content.tags = document.GetJobTags();
        content.key = document.GetJobKey();
        content.colorSpaces = {document.GetImageColorSpace(-2), document.GetImageColorSpace(-1)};
        const AspectRatioSet& ratios = document.GetAspectRatios(-1);
        content.trim = {ratios.TrimOn, QSize(ratios.TrimX, ratios.TrimY)};
        // A guide "Class" with X 5 and Y 7 becomes "Class 5:7", the text that the tests search
        // for.
        for (const AspectRatio& guide : ratios.Presets)
            content.guides.append(QStringLiteral("%1 %2:%3").arg(guide.Description).arg(guide.X).arg(guide.Y));
        return content;
    }
};

// Answers the import's question with the button, recording which question was asked.
class QuestionAnswer {
public:
    explicit QuestionAnswer(int answer)
        : m_runner([this, answer](QDialog& dialog) {
            // Records 815 for a file whose job exists, 816 for one whose job does not, and 0 for
            // another dialog, so an unexpected dialog fails the comparison with the expected list.
            asked.push_back(dynamic_cast<CImportQZHExistsDlg*>(&dialog)      ? 815
                            : dynamic_cast<CImportQZHNotExistsDlg*>(&dialog) ? 816
                                                                             : 0);
            // Takes the place of the button the user would press and becomes the outcome of the
            // modal run.
            return answer;
        })
    {
    }
    std::vector<int> asked;

private:
    // Declared after asked, so the list exists before the runner can be called and is still there
    // until the runner is gone.
    ScopedModalRunner m_runner;
};

// The SQL job "Autumn" of a fresh job database, filled through the document: a job field
// "Photographer" = "Ann", a subject field "Teacher" and the last-name role under "Surname",
// the subjects' tag codes and the job tags "spring" and "studio".
class SqlJobTransfer : public SqlFileCommandTest {
protected:
    void SetUp() override
    {
        SqlFileCommandTest::SetUp();
        // The base SetUp can end early without ending this one, and nothing below works without
        // the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        TheMergeSettings() = MergeSettings{};
        TheJobFileImportChoices() = JobFileImportChoices{};
        // Reads chosenPath at the time of the call, so a test can change the path after SetUp and
        // the next command gets the new one.
        SetSqlJobChooser([this](QWidget*, const QString&, bool, QString& sqlPath, NewJobParameters*) {
            sqlPath = chosenPath;
            return true;
        });
        RegisterJobFileExport();
        Execute("INSERT INTO Jobs (Name,JobKey) VALUES ('Autumn','K7QX2M4B')");
        const std::string id = std::to_string(Count("SELECT JobID FROM Jobs WHERE JobKey='K7QX2M4B'"));
        Execute("INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) VALUES (1,1,'Photographer',0," + id + ")");
        Execute("INSERT INTO JobExtras (JobID,FieldID,TextValue) SELECT " + id
                + ",FieldID,'Ann' FROM Fields WHERE Name='Photographer'");
        Execute("INSERT INTO JobTags (JobID,Tag) VALUES (" + id + ",'spring'),(" + id + ",'studio')");

        // Opened after the rows above are in place; the rest of the content is set through the
        // document, which stores it itself.
        Run(kOpenSql);
        ASSERT_TRUE(document->IsOpen());
        DetailFields subjectFields = document->GetDetailFieldSet().ItemFields;
        subjectFields.Add(Field("Teacher"));
        // Adds a field with the last-name role just when none has it yet, so the role is not given
        // twice.
        if (!subjectFields.ContainsSpecial(DetailSpecialLastName))
            subjectFields.Add(Field("Surname", DetailSpecialLastName));
        document->SetSubjectDetailFields(subjectFields);
        // A copy of the present codes with one entry changed, as the whole set is stored again.
        DetailTagCodes codes = document->GetDetailFieldSet().ItemTagCodes;
        codes.Entries[kTagCodeName] = TagCode{false, QStringLiteral("@<Surname>")};
        document->SetSubjectTagCodes(codes);
        // A built-in space for the individual images, colour management off for the groups.
        ASSERT_TRUE(document->SetImageColorSpace(3, -2));
        ASSERT_TRUE(document->SetImageColorSpace(-1, -1));
        // The guide is appended to the ratios the job has already, so those are part of the later
        // comparison too.
        AspectRatioSet ratios = document->GetAspectRatios(-1);
        AspectRatio guide;
        guide.Description = QStringLiteral("Class");
        guide.X = 5;
        guide.Y = 7;
        ratios.Presets.push_back(guide);
        ratios.TrimOn = true;
        ratios.TrimX = 4;
        ratios.TrimY = 5;
        document->SetAspectRatios(-1, ratios);
        // Taken after the last change. The asserts that follow make sure the set-up took effect,
        // since two equally empty snapshots would also compare as equal.
        before = JobContent::Of(*document);
        ASSERT_TRUE(before.guides.contains(QStringLiteral("Class 5:7")));
        ASSERT_EQ(before.photographer, QStringLiteral("Ann"));
    }
    void TearDown() override
    {
        // The chooser outlives the test, so one that a test has set must not answer in the next.
        SetMergeJobChooser(nullptr);
        TheMergeSettings() = MergeSettings{};
        TheJobFileImportChoices() = JobFileImportChoices{};
        SqlFileCommandTest::TearDown();
    }

    // SetUp has left the job open, so it can be deleted without opening it first. The backup is
    // then the one remaining copy of its content.
    void DeleteWithBackup()
    {
        messageAnswers = {QMessageBox::Yes};
        dialogAnswers = {backup};
        Run(kDelete);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        ASSERT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 0);
    }

    // New from QZH file on a document whose default kind is the SQL back end; the sink, when
    // given, hears the document's events meanwhile.
    std::unique_ptr<CTheDocument> NewFromBackup(bool independent, EventSink* sink = nullptr)
    {
        // Decides where the new job is made: the document below is constructed on the job file
        // back end, yet its new job ends up in the database.
        GetDocumentSettings().JobTypes = 0;
        auto made = std::make_unique<CTheDocument>(kJobFileBackEnd);
        made->SetFileCommandHost(&host);
        // Connected before the command so that the sink hears the transfer's events, and
        // disconnected before the document is handed out, since the sink belongs to the caller.
        if (sink)
            made->Connect(sink);
        // True gives the new job a key of its own, false lets it keep the key stored in the file.
        GetJobFileSettings().JobIndependentFromFrom = independent;
        dialogAnswers = {backup};
        EXPECT_TRUE(made->OnTransferCommand(kNewFromQzh));
        if (sink)
            made->Disconnect(sink);
        return made;
    }

    QString chosenPath = kJobPath;
    const QString backup = JobPath(QStringLiteral("Autumn backup.qzh"));
    JobContent before;
};

TEST_F(SqlJobTransfer, ABackupMadeAgainIsTheSameJob)
{
    DeleteWithBackup();
    // Has no key part, as the job was deleted and its key is to come from the file.
    chosenPath = QStringLiteral("SQL:Autumn");
    // Guides and trim come along only with this choice; AspectRatiosComeWithANewJobOnlyWhenAsked
    // covers the case without it.
    TheJobFileImportChoices().ImportAspectRatios = true;

    const auto made = NewFromBackup(false);

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    ASSERT_TRUE(made->IsOpen());
    const JobContent after = JobContent::Of(*made);
    EXPECT_EQ(after.subjectFields, before.subjectFields);
    EXPECT_EQ(after.subjectTagCodes, before.subjectTagCodes);
    EXPECT_EQ(after.photographer, QStringLiteral("Ann"));
    EXPECT_EQ(after.tags, before.tags);
    // The values from SetUp: the built-in space 3 for the individual images and colour management
    // off, -1, for the group images.
    EXPECT_EQ(after.colorSpaces, std::make_pair(3, -1));
    EXPECT_EQ(after.trim, std::make_pair(true, QSize(4, 5)));
    EXPECT_EQ(after.guides, before.guides);
    EXPECT_EQ(after.key, kJobKey);
    // One active row under the old key shows that the job was made again in the database and not
    // only in the open document.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs WHERE JobKey='K7QX2M4B' AND IsActive=1"), 1);
}

TEST_F(SqlJobTransfer, AColourProfileTravelsWithTheBackup)
{
    BytesProfileSource profile(ProfileBytes(300000));
    ASSERT_TRUE(document->SetImageColorProfile(profile, -1));
    DeleteWithBackup();
    chosenPath = QStringLiteral("SQL:Autumn");

    const auto made = NewFromBackup(false);

    ASSERT_TRUE(made->IsOpen());
    // Here -2 is a colour space, the one reported for images with a profile of their own; as a
    // second argument the same number would pick the individual images.
    EXPECT_EQ(made->GetImageColorSpace(-1), -2);
    RecordingProfileSink sink;
    ASSERT_TRUE(made->ReadImageColorProfile(sink, -1));
    // Relies on ProfileBytes giving the same bytes for the same length, so the profile is compared
    // byte by byte with the one set above.
    EXPECT_EQ(sink.bytes, ProfileBytes(300000));
}

TEST_F(SqlJobTransfer, AspectRatiosComeWithANewJobOnlyWhenAsked)
{
    DeleteWithBackup();
    chosenPath = QStringLiteral("SQL:Autumn");

    const auto made = NewFromBackup(false);

    ASSERT_TRUE(made->IsOpen());
    // The backup does hold this guide, but ImportAspectRatios still has its reset value, so the
    // guide stays behind.
    EXPECT_FALSE(JobContent::Of(*made).guides.contains(QStringLiteral("Class 5:7")));
}

TEST_F(SqlJobTransfer, AnIndependentJobGetsANewKey)
{
    DeleteWithBackup();
    chosenPath = QStringLiteral("SQL:Autumn");

    const auto made = NewFromBackup(true);

    ASSERT_TRUE(made->IsOpen());
    // Checked on its own because an empty key would pass the comparison below.
    EXPECT_FALSE(made->GetJobKey().isEmpty());
    EXPECT_NE(made->GetJobKey(), kJobKey);
    EXPECT_EQ(JobContent::Of(*made).photographer, QStringLiteral("Ann"));
}

// Cancels the busy indicator when a transfer ends.
class CancelAtMergeEnd : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // By the time this event comes the content has been carried over, so the cancel has a
        // whole transfer to undo. There may be no busy indicator, hence the check before it is
        // cancelled.
        if (dynamic_cast<MergeEndEvent*>(&event) && BusyDialog())
            BusyDialog()->cancel();
        return true;
    }
};

TEST_F(SqlJobTransfer, ACancelledNewJobLeavesNothingBehind)
{
    DeleteWithBackup();
    chosenPath = QStringLiteral("SQL:Autumn");
    // Unlike the default, so a setting changed for the new job and not put back would show below.
    GetJobFileSettings().DefaultDraftSize = 123456;
    CancelAtMergeEnd cancel;

    const auto made = NewFromBackup(false, &cancel);

    // A cancel is the user's own choice and is not reported as an error.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(made->IsOpen());
    EXPECT_EQ(GetJobFileSettings().DefaultDraftSize, 123456);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 0);
}

TEST_F(SqlJobTransfer, AFileThatCannotBeOpenedSaysSoAndMakesNothing)
{
    document->CloseJob();
    chosenPath = QStringLiteral("SQL:Winter");

    // No backup was made in this test, so the path that the file dialog returns names no file.
    const auto made = NewFromBackup(false);

    EXPECT_FALSE(made->IsOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs WHERE Name='Winter'"), 0);
    EXPECT_EQ(GetJobFileSettings().DefaultDraftSize, JobFileSettings{}.DefaultDraftSize);
    // The text may arrive as an error or as a plain message, so both lists are counted together;
    // there must be one entry in all.
    ASSERT_EQ(errors.size() + messages.size(), 1);
    EXPECT_TRUE((errors + messages).front().contains(LoadStringResource(IDS_CANNOT_OPEN_FILE)))
        << (errors + messages).front().toStdString();
}

TEST_F(SqlJobTransfer, AnExportFileThatCannotBeMadeSaysSo)
{
    // The folder in this path does not exist, which makes creating the file fail.
    const QString path = JobPath(QStringLiteral("no such folder/Autumn.qzh"));
    // A try block and not EXPECT_THROW, because the text of the exception is checked too;
    // ADD_FAILURE reports the case where nothing is thrown.
    try {
        document->ExportToJobFile(path, false, false, false);
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(LoadStringResource(IDS_CANNOT_CREATE_FILE))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SqlJobTransfer, ACancelledConnectImportsNothing)
{
    const QString file = JobPath(QStringLiteral("Autumn.qzh"));
    // Exported while the connection is still open, as the job is read from the database.
    ASSERT_TRUE(document->ExportToJobFile(file, false, false, false));
    ASSERT_TRUE(document->CloseJob());
    // With the connection closed the import has to connect again, and the function below answers
    // as a user who cancels that.
    GetSqlServer()->Close();
    int connects = 0;
    CTheDocumentSQL::SetConnectFunction([&connects](QWidget*) {
        ++connects;
        return false;
    });
    // Must not be used: the connection comes before the question, so asked has to stay empty.
    QuestionAnswer answer(900);

    EXPECT_FALSE(document->ImportJobFile(file));

    // The function refers to the local counter, so it has to be taken out before the test returns.
    CTheDocumentSQL::SetConnectFunction(nullptr);
    // One attempt only; a refused connection is not tried again.
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(answer.asked.empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Counts the transfers begun on the document.
class MergeCounter : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // Counts transfers at their beginning, so one that is turned down before it starts leaves
        // the count at 0.
        if (dynamic_cast<MergeBeginEvent*>(&event))
            ++merges;
        return true;
    }
    int merges = 0;
};

TEST_F(SqlJobTransfer, AJobIsNotMergedIntoItself)
{
    SetMergeJobChooser([](QWidget*, const QString&, QString& sqlPath) {
        // The open job's path in other letter case, so the comparison has to ignore case to see
        // that both are the same job.
        sqlPath = QStringLiteral("sql:AUTUMN:k7qx2m4b");
        return true;
    });
    MergeCounter counter;
    document->Connect(&counter);

    ASSERT_TRUE(document->OnTransferCommand(kMergeSql));

    document->Disconnect(&counter);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(counter.merges, 0);
}

TEST_F(SqlJobTransfer, AnotherSqlJobIsMergedIntoTheOpenOne)
{
    // Winter gets a tag that Autumn does not have, which tells a merge apart from a job left as it
    // was.
    Execute("INSERT INTO Jobs (Name,JobKey) VALUES ('Winter','W1NT3R00')");
    Execute("INSERT INTO JobTags (JobID,Tag) SELECT JobID,'winter' FROM Jobs WHERE JobKey='W1NT3R00'");
    SetMergeJobChooser([](QWidget*, const QString&, QString& sqlPath) {
        sqlPath = QStringLiteral("SQL:Winter:W1NT3R00");
        return true;
    });
    // With 3 the tags of both jobs are joined, here spring and studio with winter. The later test
    // that uses 1 ends with the source's tags alone.
    TheMergeSettings().valuesMode = 3;

    ASSERT_TRUE(document->OnTransferCommand(kMergeSql));

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(document->GetJobTags(),
              (std::set<QString>{QStringLiteral("spring"), QStringLiteral("studio"), QStringLiteral("winter")}));
}

TEST_F(SqlJobTransfer, ImportOfAFileOfAJobAsksAndMergesIntoThatJob)
{
    const QString file = JobPath(QStringLiteral("Autumn.qzh"));
    ASSERT_TRUE(document->ExportToJobFile(file, false, false, false));
    // Another job is open; the import opens the file's own job first.
    Execute("INSERT INTO Jobs (Name,JobKey) VALUES ('Winter','W1NT3R00')");
    // Cleared after the export, so finding the tags again at the end proves that they came out of
    // the file.
    document->SetJobTags({});
    ASSERT_TRUE(document->CloseJob());
    ASSERT_TRUE(document->OpenJob(QStringLiteral("SQL:Winter:W1NT3R00"), 8));
    // Empties the table for all jobs, whatever closing the job has stored.
    Execute("DELETE FROM JobTags");
    TheMergeSettings().valuesMode = 3;
    QuestionAnswer answer(900);

    EXPECT_TRUE(document->ImportJobFile(file));

    EXPECT_EQ(answer.asked, std::vector<int>{815});
    // The document was on Winter before, so this key shows that it has changed over to the file's
    // job.
    EXPECT_EQ(document->GetJobKey(), kJobKey);
    EXPECT_EQ(document->GetJobTags(), before.tags);
}

struct NotExistsCase {
    const char* name;
    // The number of the button that ends the question: 903 or 904.
    int answer;
    bool keepsKey;
};

void PrintTo(const NotExistsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives the SQL fixture a parameter, so both answers run through the same test body.
class ImportOfAFileOfNoJob : public SqlJobTransfer, public ::testing::WithParamInterface<NotExistsCase> {};

TEST_P(ImportOfAFileOfNoJob, MakesANewJobKeepingOrRenewingTheKey)
{
    const NotExistsCase& c = GetParam();
    // Once the job is deleted, its backup is a file whose job the database does not know, which
    // leads to question 816.
    DeleteWithBackup();
    chosenPath = QStringLiteral("SQL:Autumn");
    QuestionAnswer answer(c.answer);

    EXPECT_TRUE(document->ImportJobFile(backup));

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(answer.asked, std::vector<int>{816});
    ASSERT_TRUE(document->IsOpen());
    // Compares two truth values, so one line covers both cases: with 903 the key must be the old
    // one, with 904 it must not.
    EXPECT_EQ(document->GetJobKey() == kJobKey, c.keepsKey);
    EXPECT_EQ(JobContent::Of(*document).photographer, QStringLiteral("Ann"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportOfAFileOfNoJob,
                         ::testing::Values(NotExistsCase{"PreserveKeys", 903, true},
                                           NotExistsCase{"ReallocateKeys", 904, false}),
                         [](const ::testing::TestParamInfo<NotExistsCase>& info) {
                             return std::string(info.param.name);
                         });

// A file of no known job holding a subject, a family and a folder whose keys the named jobs
// hold (nullptr: none does); the job key the import then works in.
struct KeyedContentCase {
    const char* name;
    const char* subjectJob;
    const char* familyJob;
    const char* folderJob;
    // Refers to one of the key constants in this file and holds no copy, so it has to name a
    // string that lives as long as the cases.
    const QString& takenJob;
};

void PrintTo(const KeyedContentCase& c, std::ostream* os)
{
    *os << c.name;
}

const QString kWinterKey = QStringLiteral("W1NT3R00");
// This key and the two below are written both into the source file and into the rows of the
// database; the import finds its job by that match.
const QString kSubjectKey = QStringLiteral("SUBJ3CT1");
const QString kFamilyKey = QStringLiteral("FAM1LY01");
const QString kFolderKey = QStringLiteral("F0LD3R01");

class ImportByContentKey : public SqlJobTransfer, public ::testing::WithParamInterface<KeyedContentCase> {
protected:
    // Puts the row into the job with the given key. An unknown job key would insert nothing and
    // raise no error. The name 'x' differs from the names used in the file, so a match can come
    // from the key alone.
    void HoldKey(const char* table, const char* column, const char* jobKey, const QString& key)
    {
        Execute(std::string("INSERT INTO ") + table + " (JobID," + column + ",Name) SELECT JobID,'"
                + key.toStdString() + "','x' FROM Jobs WHERE JobKey='" + jobKey + "'");
    }
};

TEST_P(ImportByContentKey, TakesTheJobHoldingTheFirstKnownKey)
{
    const KeyedContentCase& c = GetParam();
    // A second job, so that the choice of a job can come out wrong.
    Execute("INSERT INTO Jobs (Name,JobKey) VALUES ('Winter','W1NT3R00')");
    // Subjects get a statement of their own, because it leaves out the Name column that HoldKey
    // fills.
    if (c.subjectJob)
        Execute(std::string("INSERT INTO Subjects (JobID,SubjectKey) SELECT JobID,'") + kSubjectKey.toStdString()
                + "' FROM Jobs WHERE JobKey='" + c.subjectJob + "'");
    if (c.familyJob)
        HoldKey("Families", "FamilyKey", c.familyJob, kFamilyKey);
    if (c.folderJob)
        HoldKey("Folders", "FolderKey", c.folderJob, kFolderKey);
    const QString file = JobPath(QStringLiteral("keyed.qzh"));
    MakeSourceFile(jobFile, file, "Bea", "outdoor", nullptr, [](CTheDocumentQZH& backEnd) {
        // Created first, since the subject below is put into this folder.
        const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("Class 3A"), DetailValues());
        backEnd.SetFolderKey(folder, kFolderKey);
        const CObjectID family =
            backEnd.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Meyer"), DetailValues());
        backEnd.SetFamilyKey(family, kFamilyKey);
        backEnd.SetSubjectKey(backEnd.CreateSubject(folder, QStringLiteral("Ann"), DetailValues()), kSubjectKey);
    });
    // The open job is Winter; a job found elsewhere is opened first.
    ASSERT_TRUE(document->CloseJob());
    // Winter is open in all the cases, so those that expect Autumn also check that the import
    // changes jobs.
    ASSERT_TRUE(document->OpenJob(QStringLiteral("SQL:Winter:W1NT3R00"), 8));
    QuestionAnswer answer(900);
    dialogAnswers = {file};

    ASSERT_TRUE(document->OnTransferCommand(kImportQzh));

    // The question for an existing job is asked although the file's own job key is unknown: the
    // key of its content was enough to find one.
    EXPECT_EQ(answer.asked, std::vector<int>{815});
    EXPECT_EQ(document->GetJobKey(), c.takenJob);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // In the cases where no job held the subject's key before, this shows that the file's content
    // was really merged.
    EXPECT_FALSE(document->FindSubjectByKey(kSubjectKey).isEmpty());
}

// The keys are tried in the order subject, family, folder. In SubjectBeforeFamily the subject
// points to Autumn and the family to the open Winter, and Autumn is taken; FamilyBeforeFolder does
// the same one step down. In FolderOfTheOpenJob the job found is the one already open.
INSTANTIATE_TEST_SUITE_P(
    Keys, ImportByContentKey,
    ::testing::Values(KeyedContentCase{"SubjectKey", "K7QX2M4B", nullptr, nullptr, kJobKey},
                      KeyedContentCase{"SubjectBeforeFamily", "K7QX2M4B", "W1NT3R00", nullptr, kJobKey},
                      KeyedContentCase{"FamilyKey", nullptr, "K7QX2M4B", nullptr, kJobKey},
                      KeyedContentCase{"FolderKey", nullptr, nullptr, "K7QX2M4B", kJobKey},
                      KeyedContentCase{"FamilyBeforeFolder", nullptr, "K7QX2M4B", "W1NT3R00", kJobKey},
                      KeyedContentCase{"FolderOfTheOpenJob", nullptr, nullptr, "W1NT3R00", kWinterKey}),
    [](const ::testing::TestParamInfo<KeyedContentCase>& info) { return std::string(info.param.name); });

TEST_F(SqlJobTransfer, ACancelledQuestionImportsNothing)
{
    DeleteWithBackup();
    // Ends the question without an answer, so the import must return false and make no job.
    QuestionAnswer answer(QDialog::Rejected);

    EXPECT_FALSE(document->ImportJobFile(backup));

    EXPECT_EQ(answer.asked, std::vector<int>{816});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 0);
}

TEST_F(SqlJobTransfer, AJobFileMergedIntoTheSqlJobKeepsItsValueUnderTheJobsField)
{
    const QString file = JobPath(QStringLiteral("other.qzh"));
    MakeSourceFile(jobFile, file, "Bea");
    // With 1 the source wins: "Bea" replaces "Ann", and the job's tags give way to "outdoor".
    TheMergeSettings().valuesMode = 1;

    EXPECT_TRUE(document->MergeFromPath(file, 0, 0, false, false));

    const JobContent after = JobContent::Of(*document);
    EXPECT_EQ(after.photographer, QStringLiteral("Bea"));
    EXPECT_EQ(after.tags, std::set<QString>{QStringLiteral("outdoor")});
    // The merge leaves the subject fields, "Teacher" among them, as they were.
    EXPECT_EQ(after.subjectFields, before.subjectFields);
}

TEST_F(SqlJobTransfer, AGraphicTheSourceLacksIsLeftOut)
{
    Execute("INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) SELECT 1,2,'Logo',6,JobID FROM Jobs");
    // The field was added by SQL behind the open document, so the job is closed and opened again
    // to make the document read it.
    ASSERT_TRUE(document->CloseJob());
    Run(kOpenSql);
    const QString file = JobPath(QStringLiteral("other.qzh"));
    // The last argument names a graphic that the file does not contain.
    MakeSourceFile(jobFile, file, "Bea", "outdoor", "no such logo");

    EXPECT_TRUE(document->MergeFromPath(file, 0, 0, false, false));

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const DetailFields& fields = document->GetDetailFieldSet().JobFields;
    ASSERT_TRUE(fields.ContainsName(QStringLiteral("Logo")));
    // The field stays but receives neither the unusable name nor a row in Graphics, and the lack
    // is not reported as an error.
    EXPECT_EQ(document->GetJobDetails().GetValue(fields.GetByName(QStringLiteral("Logo")).Id).vt(), VT_EMPTY);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Graphics"), 0);
}

// A job file open in the document, with a field "Photographer" of its own id "a1".
class JobFileMerge : public FileCommandTest {
protected:
    void SetUp() override
    {
        TheMergeSettings() = MergeSettings{};
        ASSERT_TRUE(document->NewJob(own, 0, NewJobParameters{{QStringLiteral("Empty"), oleauto::Variant(true)}},
                                     true));
        // Kept apart because jobFile moves on when another document is made, while this pointer
        // stays with the open job's back end.
        target = jobFile;
        DetailFieldDef field = Field("Photographer");
        field.Id = QStringLiteral("a1");
        target->GetEntities().FieldSet.JobFields.Add(field);
    }

    const QString own = JobPath(QStringLiteral("own.qzh"));
    CTheDocumentQZH* target = nullptr;
};

TEST_F(JobFileMerge, MergesTheChosenFileUnderTheOpenJobsIds)
{
    const QString file = JobPath(QStringLiteral("other.qzh"));
    MakeSourceFile(jobFile, file, "Bea");
    dialogAnswers = {file};

    ASSERT_TRUE(document->OnTransferCommand(kMergeQzh));

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const JobFileEntities& merged = target->GetEntities();
    // The two fields have the same name, so they become one, and the value that the source held
    // under "b1" is found under "a1".
    EXPECT_EQ(merged.FieldSet.JobFields.GetCount(), 1);
    EXPECT_EQ(TextOf(merged.JobDetails.GetValue(QStringLiteral("a1"))), QStringLiteral("Bea"));
    EXPECT_EQ(document->GetJobTags(), std::set<QString>{QStringLiteral("outdoor")});
    // The merge changes the open job in memory and leaves saving to the user.
    EXPECT_TRUE(target->IsModified());
}

TEST_F(JobFileMerge, TheFilesSubjectsAreMergedOnceHoweverOftenTheFileIs)
{
    const QString file = JobPath(QStringLiteral("other.qzh"));
    MakeSourceFile(jobFile, file, "Bea", "outdoor", nullptr, [](CTheDocumentQZH& backEnd) {
        backEnd.CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    });

    // The second run has to recognise the subject that the first one brought in, or there would be
    // two of them.
    for (int run = 0; run < 2; ++run) {
        dialogAnswers = {file};
        ASSERT_TRUE(document->OnTransferCommand(kMergeQzh));
    }

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const auto subjects = document->GetSubjects();
    ASSERT_EQ(subjects.size(), 1u);
    EXPECT_EQ(document->GetSubjectLabel(subjects.front()), QStringLiteral("Ann"));
}

TEST_F(JobFileMerge, TheOpenJobsOwnFileIsSkippedUnderAnyName)
{
    // Puts the job on disk, so that there is a file to link to, and clears the modified mark, so
    // that the check at the end can reveal a merge.
    ASSERT_TRUE(target->Save());
    // Another name of the same file.
    ASSERT_TRUE(QFile::link(own, JobPath(QStringLiteral("alias.qzh"))));
    dialogAnswers = {JobPath(QStringLiteral("alias.qzh"))};

    ASSERT_TRUE(document->OnTransferCommand(kMergeQzh));

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(target->IsModified());
}

TEST_F(JobFileMerge, ACancelStopsAfterTheFilesMergedBefore)
{
    const QString first = JobPath(QStringLiteral("a.qzh"));
    const QString second = JobPath(QStringLiteral("b.qzh"));
    MakeSourceFile(jobFile, first, "Bea", "outdoor");
    MakeSourceFile(jobFile, second, "Cy", "indoor");
    // With 3 the tags of both files would be joined, so the missing "indoor" shows that the second
    // file was not merged.
    TheMergeSettings().valuesMode = 3;
    // Answers the file dialog with both files at once. Other messages are noted in errors, so the
    // check below still sees them.
    SetMessagePresenter([&](const UserMessage& message) {
        if (message.fileDialog)
            return AnswerFileChoice(message, QStringList{first, second});
        errors.append(message.text);
        return QMessageBox::Ok;
    });
    // Cancels at the end of the first file's transfer, before the second one begins; what was
    // merged by then stays.
    CancelAtMergeEnd cancel;
    document->Connect(&cancel);

    ASSERT_TRUE(document->OnTransferCommand(kMergeQzh));

    document->Disconnect(&cancel);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(document->GetJobTags(), std::set<QString>{QStringLiteral("outdoor")});
    EXPECT_EQ(TextOf(target->GetEntities().JobDetails.GetValue(QStringLiteral("a1"))), QStringLiteral("Bea"));
}

TEST_F(JobFileMerge, TheOrdersOfTheSourceFileAreMergedWithTheRest)
{
    const QString file = JobPath(QStringLiteral("other.qzh"));
    MakeSourceFile(jobFile, file, "Bea", "outdoor", nullptr, [](CTheDocumentQZH& backEnd) {
        OrderRecord order;
        order.Source = 3;
        order.OrderKey = QStringLiteral("O1");
        // Goes in before MakeSourceFile saves, so the order is part of the file.
        backEnd.InsertOrder(order);
    });
    dialogAnswers = {file};

    ASSERT_TRUE(document->OnTransferCommand(kMergeQzh));

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(target->GetOrderIds(), QStringList{QStringLiteral("O1")});
    EXPECT_EQ(target->GetOrder(QStringLiteral("O1")).Source, 3);
    EXPECT_EQ(TextOf(target->GetEntities().JobDetails.GetValue(QStringLiteral("a1"))), QStringLiteral("Bea"));
}

// Puts a product list into the closed job file, as the back end writes it.
void WriteOrderedProducts(const QString& path, const ProductList& products)
{
    ComPtr<IStorage> root;
    // Opened for exclusive use, so no document may have the job file open at this point.
    ASSERT_EQ(StgOpenStorage(jobfile::Utf16(path), STGM_SHARE_EXCLUSIVE | STGM_READWRITE, root.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<IStream> stream;
    // STGM_CREATE replaces a stream of this name that is already there.
    ASSERT_EQ(root->CreateStream(jobfile::Utf16(QStringLiteral("@Products")),
                                 STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, stream.ReleaseAndGetAddressOf()),
              S_OK);
    {
        // The archive is gone at the end of this block, before the stream it writes to is
        // released.
        ArchiveStream archive(stream.Get());
        WriteProducts(archive, products);
    }
    stream.Reset();
    // Comes after the stream has been released, so the whole list is part of what is committed to
    // the file.
    ASSERT_EQ(root->Commit(0), S_OK);
}

TEST_F(JobFileMerge, OrderedProductsComeWithTheOfferOnly)
{
    const QString file = JobPath(QStringLiteral("other.qzh"));
    MakeSourceFile(jobFile, file, "Bea");
    ProductRecord product;
    product.ProductKey = QStringLiteral("P1");
    product.Code = QStringLiteral("8x10");
    WriteOrderedProducts(file, {product});

    // The two merges differ only in the fourth argument, which takes the offer along: false leaves
    // the products out, although the rest of the file arrives, and true brings P1.
    EXPECT_TRUE(document->MergeFromPath(file, 0, 0, false, false));
    EXPECT_TRUE(target->GetOrderedProducts().empty());
    EXPECT_EQ(TextOf(target->GetEntities().JobDetails.GetValue(QStringLiteral("a1"))), QStringLiteral("Bea"));

    EXPECT_TRUE(document->MergeFromPath(file, 0, 0, true, false));
    EXPECT_EQ(target->GetProduct(QStringLiteral("P1")).Code, QStringLiteral("8x10"));
}

// The real job file whose close is refused while the flag is set, as one whose save failed is.
class FaultyJobFile final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;

    // While the flag is set the base CloseJob is not even called, so the job really stays open and
    // usable.
    bool CloseJob() override { return !refuseClose && CTheDocumentQZH::CloseJob(); }

    // Static because the document makes the back end itself and the tests hold no pointer to it.
    static inline bool refuseClose = false;
};

// A document of job files, of the job file as its default kind, open on a job whose close is
// refused, and a job file to make a new job from.
class RefusedCloseBeforeNewJob : public FileCommandTest {
protected:
    void SetUp() override
    {
        // Made before the registration below, so the source file is written by the ordinary back
        // end.
        MakeSourceFile(jobFile, source, "Bea");
        GetDocumentSettings().JobTypes = 1;
        // From here on a document made on this back end gets a FaultyJobFile, until the
        // registration is dropped in TearDown.
        m_faulty = std::make_unique<BackEndRegistration>(
            kJobFileBackEnd, typeid(FaultyJobFile), [](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
                return std::make_shared<FaultyJobFile>(owner);
            });
        faultyDocument = std::make_unique<CTheDocument>(kJobFileBackEnd);
        faultyDocument->SetFileCommandHost(&host);
        ASSERT_TRUE(faultyDocument->NewJob(own, 0, NewJobParameters(), true));
    }
    void TearDown() override
    {
        // The order matters: the flag is cleared first so that the document can close its job as
        // it is destroyed, and the registration goes last because the document's back end came
        // from it.
        FaultyJobFile::refuseClose = false;
        faultyDocument.reset();
        m_faulty.reset();
    }

    const QString source = JobPath(QStringLiteral("source.qzh"));
    const QString own = JobPath(QStringLiteral("own.qzh"));
    std::unique_ptr<CTheDocument> faultyDocument;

private:
    std::unique_ptr<BackEndRegistration> m_faulty;
};

TEST_F(RefusedCloseBeforeNewJob, NewFromAJobFileStopsAndSaysSo)
{
    dialogAnswers = {source};
    // Set only after SetUp has opened the job, since the refusal is meant for the close that comes
    // before a new job.
    FaultyJobFile::refuseClose = true;

    ASSERT_TRUE(faultyDocument->OnTransferCommand(kNewFromQzh));

    // One message and no second one about the new job, which was never begun.
    EXPECT_EQ(messages, QStringList{JobNotClosedText()});
    EXPECT_TRUE(faultyDocument->IsOpen());
    // The path is still that of the old job, so the refused close has cost the user nothing.
    EXPECT_EQ(faultyDocument->GetPathName(), own);
}

TEST_F(RefusedCloseBeforeNewJob, TheNewJobOfTheEngineStopsAndSaysSo)
{
    FaultyJobFile::refuseClose = true;

    // Goes past the command and its file dialog. The refusal comes back as false here, whereas the
    // command above returns true because it was handled.
    EXPECT_FALSE(faultyDocument->NewJobFromFile(source, false));

    EXPECT_EQ(messages, QStringList{JobNotClosedText()});
    EXPECT_EQ(faultyDocument->GetPathName(), own);
}

} // namespace
} // namespace filecommandtest
