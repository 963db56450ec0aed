// The details import over the document, one table of cases run on a job file and on an SQL
// job of the test server.

#include "../filecommands/filecommandtest.h"
#include "fieldlist.h"

#include "document/details/detailsimportsettings.h"
#include "document/details/importimage.h"
#include "document/entityevents.h"
#include "document/groupnames/groupnames.h"
#include "document/groups/groupimages.h"
#include "document/sqljobchooser.h"
#include "document/subjects/subjectevents.h"
#include "foundation/events/eventbus.h"
#include "imaging/engine.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace filecommandtest;

namespace {

// The columns of the delimited files of the cases.
enum Column { kId = 1, kFirst, kLast, kFolder, kGrade, kFamily, kPlace, kImage, kLabel };

// The kinds of the batch events, in the order fired.
class BatchEvents : public EventSink {
public:
    // Tells the events apart by their dynamic type. Additions in a row are recorded as one
    // "subject", so the expected list is the same for one subject or for many, and an event of
    // another kind leaves no trace.
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<FolderMultipleBeginEvent*>(&event))
            names.push_back("folders{");
        else if (dynamic_cast<FolderMultipleEndEvent*>(&event))
            names.push_back("}folders");
        else if (dynamic_cast<ItemMultipleBeginEvent*>(&event))
            names.push_back("subjects{");
        else if (dynamic_cast<ItemMultipleEndEvent*>(&event))
            names.push_back("}subjects");
        else if (dynamic_cast<AddItemEvent*>(&event) && (names.empty() || names.back() != "subject"))
            names.push_back("subject");
        return true;
    }
    std::vector<std::string> names;
};

// The open job of a case, reached through the document only.
class ImportJob {
public:
    // Gives the document four fields, points the global settings at the columns of the test files
    // and matches subjects by "ID". The references belong to the fixture and must outlive this
    // object.
    ImportJob(CTheDocument& document, std::function<void()> reopen, QStringList& messages,
              std::deque<QMessageBox::StandardButton>& answers, QStringList& errors)
        : document(document), reopen(std::move(reopen)), messages(messages), answers(answers), errors(errors)
    {
        document.SetSubjectDetailFields(FieldList({NamedField("ID"), NamedField("First", DetailSpecialFirstName),
                                                   NamedField("Last", DetailSpecialLastName),
                                                   NamedField("Grade", DetailSpecialNone, DetailFieldInteger)}));
        DetailsImportSettings& s = TheDetailsImportSettings();
        // The settings are global, so whatever an earlier case left is dropped before the columns
        // are set.
        s = DetailsImportSettings();
        s.FieldItem.No = kId;
        s.FieldFolder.No = kFolder;
        s.FieldFamily.No = kFamily;
        s.FieldImage.No = kImage;
        s.FieldGroupRowAndPosition.No = kPlace;
        s.SetFieldMapItem(QStringLiteral("ID"), {0, 0, kId});
        s.SetFieldMapItem(QStringLiteral("First"), {0, 0, kFirst});
        s.SetFieldMapItem(QStringLiteral("Last"), {0, 0, kLast});
        s.SetFieldMapItem(QStringLiteral("Grade"), {0, 0, kGrade});
        s.ItemUniqueField = QStringLiteral("ID");
        // Connected last, so nothing fired while the fields were being set up gets into the
        // recorded names.
        document.Connect(&events);
    }
    ~ImportJob() { TheDetailsImportSettings() = DetailsImportSettings(); }

    DetailsImportSettings& Settings() { return TheDetailsImportSettings(); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The file name is the same every time and opening for writing truncates it, so a second
    // import in a case reads just its own text.
    void Import(const char* text) { document.ImportDetailsFile(Write(QStringLiteral("class.csv"), text)); }
    // Saved in the same folder as the text file, where the import finds an image that is named
    // without a path.
    void Picture(const QString& name)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(files.filePath(name), "PNG"));
    }

    CObjectID FieldId(const char* name) { return document.GetSubjectDetailFields().GetByName(QLatin1String(name)).Id; }
    // Gives text values as they are and integers in decimal. A value of another type, such as an
    // unset one, becomes an empty string, which is how the cases test for a blank field.
    QString Value(const CObjectID& subject, const char* field)
    {
        const oleauto::Variant value = document.GetSubjectDetailValue(subject, FieldId(field));
        return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal)
                                     : value.vt() == VT_I4 ? QString::number(value.get().lVal) : QString();
    }
    std::vector<CObjectID> Folders(const QString& name)
    {
        std::vector<CObjectID> found;
        for (const CObjectID& folder : document.GetFolders())
            if (document.GetFolderName(folder) == name)
                found.push_back(folder);
        return found;
    }
    // Expects exactly one folder of that name, so the call is a check in itself. Some cases use it
    // for that alone and ignore the result. On a miss the failure is recorded and an empty id
    // returned.
    CObjectID Folder(const QString& name)
    {
        const std::vector<CObjectID> found = Folders(name);
        EXPECT_EQ(found.size(), 1u) << name.toStdString();
        return found.empty() ? CObjectID() : found.front();
    }
    // Sorted, so the cases do not depend on the order in which the document lists its subjects.
    std::vector<QString> FirstNames()
    {
        std::vector<QString> names;
        for (const CObjectID& subject : document.GetSubjects())
            names.push_back(Value(subject, "First"));
        std::sort(names.begin(), names.end());
        return names;
    }
    // First names serve as handles in the cases. Finding a subject by its old first name also
    // proves that a later import did not change it.
    CObjectID SubjectWithFirst(const QString& first)
    {
        for (const CObjectID& subject : document.GetSubjects())
            if (Value(subject, "First") == first)
                return subject;
        ADD_FAILURE() << "no subject " << first.toStdString();
        return CObjectID();
    }
    // Fails the case if the folder has no group page, then reads the names of that page.
    CGroupNames Names(const QString& folder)
    {
        const CObjectID id = Folder(folder);
        EXPECT_TRUE(document.HasFolderGroup(id));
        return document.GetGroupNames(document.GetFolderGroup(id));
    }
    std::vector<QString> RowTitles(const CGroupNames& names)
    {
        std::vector<QString> titles;
        for (std::int32_t row = 0; row < names.GetRowCount(); ++row)
            titles.push_back(names.GetRow(row).Description);
        return titles;
    }

    CTheDocument& document;
    // Closes and opens the job again in the way its kind needs. Ids are looked up afresh
    // afterwards.
    std::function<void()> reopen;
    QStringList& messages;
    // Answers for the message boxes, to be filled before the import that asks.
    std::deque<QMessageBox::StandardButton>& answers;
    QStringList& errors;
    QTemporaryDir files;
    BatchEvents events;
};

// One named check that knows nothing of the kind of job behind it, which lets the same table run
// on both.
struct ImportCase {
    const char* name;
    std::function<void(ImportJob&)> check;
};

// Found by GoogleTest when it prints a parameter. Without it a failure would show the raw bytes of
// the structure.
void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kClass = "ID,First,Last,Class\n"
                           "1,Ann,Lee,Class 1\n"
                           "2,Bo,Park,Class 1\n"
                           "3,Cy,Ng,Class 1\n";

// Each suite calls this to build its own table. Every case receives a newly set up job, so none
// relies on what another imported.
std::vector<ImportCase> ImportCases()
{
    return {
        {"AHeaderAndThreeLinesMakeThreeSubjectsInANewFolder",
         [](ImportJob& job) {
             job.Settings().SkipFirstLine = true;
             job.Import(kClass);
             EXPECT_EQ(job.FirstNames(), (std::vector<QString>{"Ann", "Bo", "Cy"}));
             const CObjectID folder = job.Folder(QStringLiteral("Class 1"));
             EXPECT_TRUE(job.document.GetFolderParent(folder).isEmpty());
             for (const CObjectID& subject : job.document.GetSubjects())
                 EXPECT_EQ(job.document.GetSubjectHomeFolder(subject), folder);
             // The batches overlap instead of nesting: the folder batch opens first and also
             // closes first. The three added subjects appear as one entry.
             EXPECT_EQ(job.events.names,
                       (std::vector<std::string>{"folders{", "subjects{", "subject", "}folders", "}subjects"}));
         }},
        {"WithoutSkipTheHeaderIsASubject",
         [](ImportJob& job) {
             // The header is read like any line, giving four subjects instead of three.
             job.Import(kClass);
             EXPECT_EQ(job.document.GetSubjects().size(), 4u);
         }},
        {"ASlateLineMakesOnlyItsFolder",
         [](ImportJob& job) {
             // The last name column holds the word, in mixed case to show that case is ignored.
             // The folder is still created, but no subject.
             job.Import("9,,sLaTe,Class 2\n");
             EXPECT_TRUE(job.document.GetSubjects().empty());
             job.Folder(QStringLiteral("Class 2"));
         }},
        {"TwoLinesWithOneNewMatchValueMakeOneSubject",
         [](ImportJob& job) {
             // The second line has to find the subject that the first line has just made, not
             // merely those present before the import.
             job.Import("7,Ann,Lee,Class 1\n7,Ann,Lee,Class 1\n");
             EXPECT_EQ(job.document.GetSubjects().size(), 1u);
         }},
        {"KeyMatchingMakesASubjectOfEachLine",
         [](ImportJob& job) {
             // Matching by key ignores the equal "ID" values, so both lines become subjects.
             job.Settings().ItemUniqueField = QStringLiteral("{key}");
             job.Import("7,Ann,Lee,Class 1\n7,Ann,Lee,Class 1\n");
             EXPECT_EQ(job.document.GetSubjects().size(), 2u);
         }},
        {"AValueDifferingInCaseMakesANewSubject",
         [](ImportJob& job) {
             job.Import("a7,Ann,Lee,Class 1\nA7,Ann,Lee,Class 1\n");
             EXPECT_EQ(job.document.GetSubjects().size(), 2u);
         }},
        {"LeaveKeepsASubjectThatHasValues",
         [](ImportJob& job) {
             job.Import("7,Ann,,Class 1\n");
             // With 0 an existing subject that has values is left alone, so neither the blank last
             // name nor the blank grade is filled.
             job.Settings().Different = 0;
             job.Import("7,Anna,Lee,Class 1,4\n");
             const CObjectID ann = job.SubjectWithFirst(QStringLiteral("Ann"));
             EXPECT_EQ(job.Value(ann, "Last"), "");
             EXPECT_EQ(job.Value(ann, "Grade"), "");
         }},
        {"FillBlankFillsOnlyTheEmptyFields",
         [](ImportJob& job) {
             job.Import("7,Ann,,Class 1\n");
             // Different keeps the value the reset settings give it. "Lee" and 4 go into blank
             // fields, while "Anna" does not replace "Ann".
             job.Import("7,Anna,Lee,Class 1,4\n");
             const CObjectID ann = job.SubjectWithFirst(QStringLiteral("Ann"));
             EXPECT_EQ(job.Value(ann, "Last"), "Lee");
             EXPECT_EQ(job.Value(ann, "Grade"), "4");
         }},
        {"ATrailingDelimiterAddsNoField",
         [](ImportJob& job) {
             // The text after the last comma is an empty fifth column, the one for the grade, and
             // must leave that field without a value.
             job.Import("7,Ann,Lee,Class 1,\n");
             const CObjectID ann = job.SubjectWithFirst(QStringLiteral("Ann"));
             EXPECT_EQ(job.Value(ann, "Grade"), "");
             job.Folder(QStringLiteral("Class 1"));
         }},
        {"AFixedColumnOfOneCharacterIsRead",
         [](ImportJob& job) {
             DetailsImportSettings& s = job.Settings();
             s.FileType = 0;
             // Positions count from 1 and include both ends. In "07  4 Class 1Ann" characters 1 to
             // 2 are "07", character 5 is "4", 7 to 13 are "Class 1" and "Ann" starts at 14.
             s.FieldItem = {1, 2, 0};
             s.FieldFolder = {7, 13, 0};
             s.FieldFamily = {};
             s.FieldImage = {};
             s.FieldGroupRowAndPosition = {};
             s.SetFieldMapItem(QStringLiteral("ID"), {1, 2, 0});
             // The column runs to 20 but the line ends at 16, so the value is what is there.
             s.SetFieldMapItem(QStringLiteral("First"), {14, 20, 0});
             s.SetFieldMapItem(QStringLiteral("Last"), {}); 
             // From and To are equal, a column one character wide, which must not be taken for an
             // unset one.
             s.SetFieldMapItem(QStringLiteral("Grade"), {5, 5, 0});
             job.Import("07  4 Class 1Ann\n");
             const CObjectID ann = job.SubjectWithFirst(QStringLiteral("Ann"));
             EXPECT_EQ(job.Value(ann, "Grade"), "4");
             EXPECT_EQ(job.Value(ann, "ID"), "07");
             job.Folder(QStringLiteral("Class 1"));
         }},
        {"FamiliesAreMadeOnceAndTakeTheirMembers",
         [](ImportJob& job) {
             // The empty fifth column keeps the family in the sixth. The second line joins the
             // family made by the first.
             job.Import("1,Ann,Lee,Class 1,,Lee family\n2,Bo,Lee,Class 1,,Lee family\n");
             const auto families = job.document.GetFamiliesInSet(CObjectID());
             ASSERT_EQ(families.size(), 1u);
             EXPECT_EQ(job.document.GetFamilyName(families.front()), "Lee family");
             EXPECT_EQ(job.document.GetFamilyMembers(families.front()).size(), 2u);
         }},
        {"SavedAndReopenedTheJobHoldsWhatWasImported",
         [](ImportJob& job) {
             job.Settings().FormGroup = 1;
             job.Import("1,Ann,Lee,Class 1,4,Lee family,1/1\n2,Bo,Park,Class 1,5,,1/2\n");
             // Everything below reads the job as it was stored, not what the import left in
             // memory.
             job.reopen();
             EXPECT_EQ(job.FirstNames(), (std::vector<QString>{"Ann", "Bo"}));
             const CObjectID folder = job.Folder(QStringLiteral("Class 1"));
             const CObjectID bo = job.SubjectWithFirst(QStringLiteral("Bo"));
             EXPECT_EQ(job.Value(bo, "Grade"), "5");
             EXPECT_EQ(job.document.GetSubjectHomeFolder(bo), folder);
             const auto families = job.document.GetFamiliesInSet(CObjectID());
             ASSERT_EQ(families.size(), 1u);
             EXPECT_EQ(job.document.GetFamilyMembers(families.front()).size(), 1u);
             const CGroupNames names = job.Names(QStringLiteral("Class 1"));
             ASSERT_EQ(names.GetRowCount(), 1);
             ASSERT_EQ(names.GetNameCount(0), 2);
             // Rows and names count from 0, so place 1/2 is row 0, name 1.
             EXPECT_EQ(names.GetName(0, 1).SubjectID, bo);
         }},
        {"GroupPlacesReadAsRowAndPosition",
         [](ImportJob& job) {
             job.Settings().FormGroup = 1;
             // Both spellings mean row 12, one at position 3 and one at position 4.
             job.Import("1,Ann,Lee,Class 1,,,12/3\n2,Bo,Park,Class 1,,,R12 P4\n");
             const CGroupNames names = job.Names(QStringLiteral("Class 1"));
             // Rows below the highest one are made too, with the highest first: index 0 is "Row
             // 12". Its four names include positions 1 and 2, which no line filled.
             ASSERT_EQ(names.GetRowCount(), 12);
             ASSERT_EQ(names.GetNameCount(0), 4);
             EXPECT_EQ(names.GetName(0, 2).SubjectID, job.SubjectWithFirst(QStringLiteral("Ann")));
             EXPECT_EQ(names.GetName(0, 3).SubjectID, job.SubjectWithFirst(QStringLiteral("Bo")));
             EXPECT_EQ(names.GetRow(0).Description, "Row 12");
         }},
        {"AFirstPlacementInRowThreeMakesThreeRowsAndNoRowTakesTheRest",
         [](ImportJob& job) {
             job.Settings().FormGroup = 1;
             // The first line makes rows 3, 2 and 1. "12" has no position, so Bo goes to the extra
             // "No Row". Row 100 and position 10000 are not taken as places, and the checks show
             // that neither subject ends up in "No Row" or in rows 1 and 2.
             job.Import("1,Ann,Lee,Class 1,,,3/1\n2,Bo,Park,Class 1,,,12\n3,Cy,Ng,Class 1,,,100/1\n"
                        "4,Di,Ma,Class 1,,,1/10000\n");
             const CGroupNames names = job.Names(QStringLiteral("Class 1"));
             EXPECT_EQ(job.RowTitles(names), (std::vector<QString>{"Row 3", "Row 2", "Row 1", "No Row"}));
             ASSERT_EQ(names.GetNameCount(3), 1);
             EXPECT_EQ(names.GetName(3, 0).SubjectID, job.SubjectWithFirst(QStringLiteral("Bo")));
             EXPECT_EQ(names.GetNameCount(1) + names.GetNameCount(2), 0);
         }},
        {"AMissingImageAsksAndAbortStopsButBuildsTheGroupPages",
         [](ImportJob& job) {
             job.Settings().FormGroup = 1;
             // The answer waits in the queue before the import runs, because the question comes up
             // in the middle of it.
             job.answers = {QMessageBox::Abort};
             // The second line names a missing image. Abort ends the reading there, so Bo is not
             // imported, yet Ann's place still becomes a group page and the batches are closed.
             job.Import("1,Ann,Lee,Class 1,,,1/1\n,,Group,Class 1,,,,missing.jpg\n2,Bo,Park,Class 1,,,1/2\n");
             ASSERT_EQ(job.messages.size(), 1);
             EXPECT_EQ(job.messages.front(), "Cannot find bitmap image file missing.jpg");
             EXPECT_EQ(job.FirstNames(), std::vector<QString>{"Ann"});
             const CGroupNames names = job.Names(QStringLiteral("Class 1"));
             ASSERT_EQ(names.GetRowCount(), 1);
             EXPECT_EQ(job.events.names.back(), "}subjects");
         }},
        {"IgnoringAMissingImageGoesOnWithoutIt",
         [](ImportJob& job) {
             // Ignore skips just the image. The lines after it are still read, and no image is
             // added to the job.
             job.answers = {QMessageBox::Ignore};
             job.Import(",,Group,Class 1,,,,missing.jpg\n2,Bo,Park,Class 1\n");
             EXPECT_EQ(job.messages.size(), 1);
             EXPECT_EQ(job.FirstNames(), std::vector<QString>{"Bo"});
             EXPECT_EQ(job.document.GetImageCount(-1), 0);
         }},
        {"AGroupImageIsInsertedAndAPageWithImagesKeepsThem",
         [](ImportJob& job) {
             job.Picture(QStringLiteral("a.png"));
             job.Picture(QStringLiteral("b.png"));
             job.Import(",,Group,Class 1,,,,a.png\n");
             const CObjectID folder = job.Folder(QStringLiteral("Class 1"));
             ASSERT_TRUE(job.document.HasFolderGroup(folder));
             const CObjectID group = job.document.GetFolderGroup(folder);
             ASSERT_EQ(job.document.GetGroupImages(group).GetCount(), 1);
             const CObjectID first = job.document.GetGroupImages(group).GetAt(0).ImageID;
             // The page already has an image, so b.png is added to the job, which then counts two,
             // but the page keeps a.png.
             job.Import(",,Group,Class 1,,,,b.png\n");
             EXPECT_EQ(job.document.GetImageCount(-1), 2);
             ASSERT_EQ(job.document.GetGroupImages(group).GetCount(), 1);
             EXPECT_EQ(job.document.GetGroupImages(group).GetAt(0).ImageID, first);
             EXPECT_TRUE(job.messages.isEmpty());
         }},
        {"WithIgnoreAllAMissingImageIsLeftOutWithoutAsking",
         [](ImportJob& job) {
             // Calls the loader directly with ignoring already switched on. No answer is queued,
             // since no question may come up.
             std::optional<CBusyApp> busy;
             const ImportImageResult result
                 = LoadImportImage(job.document, job.files.path() + u'/', QStringLiteral("missing.jpg"), true, busy);
             EXPECT_EQ(result.Outcome, ImportImageOutcome::IgnoreAll);
             EXPECT_FALSE(result.Image);
             EXPECT_TRUE(job.messages.isEmpty());
             EXPECT_EQ(job.document.GetImageCount(-1), 0);
         }},
        {"AFileOfAnotherDelimiterIsRefusedWithTheFieldItLacks",
         [](ImportJob& job) {
             // Split at commas, each line is a single field, so the last name column 3 does not
             // exist. The file is checked before the batches begin, which is why there are no
             // folders and no events.
             job.Import("1;Ann;Lee;Class 1\n2;Bo;Park;Class 1\n");
             ASSERT_EQ(job.errors.size(), 1);
             EXPECT_TRUE(job.errors.front().contains(job.files.filePath(QStringLiteral("class.csv"))));
             EXPECT_TRUE(job.errors.front().contains(QStringLiteral("field 3"))) << job.errors.front().toStdString();
             EXPECT_TRUE(job.document.GetSubjects().empty());
             EXPECT_TRUE(job.document.GetFolders().empty());
             EXPECT_TRUE(job.events.names.empty());
         }},
        {"ShortLinesAreReadWhenAnyLineHasTheNameColumns",
         [](ImportJob& job) {
             // One line that reaches the last name column is enough for the file to be accepted.
             // The shorter line is then read with the missing fields blank.
             job.Import("2,Bo\n1,Ann,Lee\n");
             EXPECT_TRUE(job.errors.isEmpty());
             EXPECT_EQ(job.FirstNames(), (std::vector<QString>{"Ann", "Bo"}));
         }},
        {"AFixedWidthFileShorterThanItsNameColumnIsRefused",
         [](ImportJob& job) {
             DetailsImportSettings& s = job.Settings();
             s.FileType = 0;
             s.FieldItem = {1, 2, 0};
             s.SetFieldMapItem(QStringLiteral("First"), {14, 20, 0});
             // The line has 13 characters and the first name starts at 14, so no line reaches it.
             job.Import("07  4 Class 1\n");
             ASSERT_EQ(job.errors.size(), 1);
             EXPECT_TRUE(job.errors.front().contains(QStringLiteral("character 14"))) << job.errors.front().toStdString();
             EXPECT_TRUE(job.document.GetSubjects().empty());
         }},
        {"AFileThatCannotBeOpenedIsReportedWithItsName",
         [](ImportJob& job) {
             const QString path = job.files.filePath(QStringLiteral("none.csv"));
             // Calls the document directly, because Import would create the file first.
             job.document.ImportDetailsFile(path);
             ASSERT_EQ(job.errors.size(), 1);
             EXPECT_TRUE(job.errors.front().contains(path)) << job.errors.front().toStdString();
             EXPECT_TRUE(job.errors.front().contains(QStringLiteral("No such file"))) << job.errors.front().toStdString();
             EXPECT_TRUE(job.events.names.empty());
         }},
    };
}

// GoogleTest builds the test names from this, so case names must be unique and consist of letters,
// digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<ImportCase>& info)
{
    return info.param.name;
}

class JobFileImport : public FileCommandTest, public ::testing::WithParamInterface<ImportCase> {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        ASSERT_TRUE(document->NewJob(path, 0, NewJobParameters{{QStringLiteral("Empty"), oleauto::Variant(true)}},
                                     true));
        // Made once the document is open, because the constructor already sets the detail fields.
        // Reopening a job file needs an explicit save first, or closing would lose the import.
        job.emplace(*document, [this] {
            Run(kSave);
            ASSERT_TRUE(document->CloseJob());
            ASSERT_TRUE(document->OpenJob(path, 0));
        }, messages, messageAnswers, errors);
    }
    void TearDown() override { job.reset(); }

    const QString path = JobPath(QStringLiteral("import.qzh"));
    // Optional because it needs an open job, which exists only after the steps in SetUp.
    std::optional<ImportJob> job;
};

TEST_P(JobFileImport, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFileImport, ::testing::ValuesIn(ImportCases()), CaseName);

class SqlImportJob : public SqlFileCommandTest {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        SqlFileCommandTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be tested again here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Stands in for the dialog that asks for a job, and must be set before the open command
        // runs.
        SetSqlJobChooser([](QWidget*, const QString&, bool, QString& sqlPath, NewJobParameters*) {
            sqlPath = QString::fromLatin1(kSqlPath);
            return true;
        });
        Execute("INSERT INTO Jobs (Name,JobKey) VALUES ('Import','IMPORT01')");
        Run(kOpenSql);
        ASSERT_TRUE(document->IsOpen());
        // There is no save step here as there is for a job file: what was imported must already be
        // in the database when the job is closed.
        job.emplace(*document, [this] {
            ASSERT_TRUE(document->CloseJob());
            ASSERT_TRUE(document->OpenJob(QString::fromLatin1(kSqlPath), 0));
        }, messages, messageAnswers, errors);
    }
    // The import object goes first, while the document and the server connection of the base are
    // still there.
    void TearDown() override
    {
        job.reset();
        SqlFileCommandTest::TearDown();
    }

    // Name and key have to match the row inserted in SetUp, or the job could not be opened.
    static constexpr const char* kSqlPath = "SQL:Import:IMPORT01";
    std::optional<ImportJob> job;
};

// A separate class, so the parameters apply to the shared cases and not to the single test that
// uses SqlImportJob directly.
class SqlImport : public SqlImportJob, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(SqlImport, Holds)
{
    GetParam().check(*job);
}

TEST_F(SqlImportJob, AFailingOperationEndsTheBatchesAndPassesOn)
{
    if (IsSkipped())
        return;
    job->Settings().ItemUniqueField.clear();
    // With its table gone, adding the subject fails after both batches have begun.
    Execute("RENAME TABLE Subjects TO SubjectsAway");
    EXPECT_ANY_THROW(job->Import("1,Ann,Lee,Class 1\n"));
    // Renamed back before the events are checked, so that the table is in place again for whatever
    // runs next.
    Execute("RENAME TABLE SubjectsAway TO Subjects");
    // Both batches are ended although the import threw, and no "subject" stands between them
    // because none was added.
    EXPECT_EQ(job->events.names, (std::vector<std::string>{"folders{", "subjects{", "}folders", "}subjects"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlImport, ::testing::ValuesIn(ImportCases()), CaseName);

TEST(ImportImageAnswer, IgnoreWithShiftIgnoresAllAndRetryAsksAgain)
{
    EXPECT_EQ(ImportImageAnswer(QMessageBox::Abort, false), ImportImageOutcome::Abort);
    EXPECT_EQ(ImportImageAnswer(QMessageBox::Ignore, false), ImportImageOutcome::Ignore);
    EXPECT_EQ(ImportImageAnswer(QMessageBox::Ignore, true), ImportImageOutcome::IgnoreAll);
    // No outcome means that the question is put again. Shift makes no difference to Retry, while
    // it turns Ignore into ignoring all.
    EXPECT_EQ(ImportImageAnswer(QMessageBox::Retry, true), std::nullopt);
}

} // namespace
