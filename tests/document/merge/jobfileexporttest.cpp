/*
 * Exports an SQL job into a job file and reads that file back through a second document to see
 * what arrived. The base fixture builds the job with plain SQL statements, its helper runs the
 * delete command with prepared answers, and the tests then compare the backup with what was put in
 * and check that the job's row is gone. Derived fixtures add rows that the export refuses, or an
 * offer and an order. Once a reader has opened the backup, the inherited jobFile pointer stands
 * for the reader's back end, which is why the tests go through it for details the document does
 * not give.
 */
#include "../filecommands/filecommandtest.h"
#include "../../foundation/testpictures.h"

#include "document/detailfieldset.h"
#include "document/details/details.h"
#include "document/details/detailvalue.h"
#include "document/filecommands/jobfileexport.h"
#include "document/merge/jobfileexportregistration.h"
#include "document/sqljobchooser.h"
#include "foundation/archive/archivestream.h"
#include "document/groups/group.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/graphic.h"
#include "oleauto/bstr.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace filecommandtest {
namespace {

// The name and the key are those of the Jobs row inserted in SetUp, so a change to one needs a
// change to the other.
const QString kJobPath = QStringLiteral("SQL:Autumn:K7QX2M4B");

// The real export behind Delete, on an SQL job "Autumn" of a fresh job database that has
// one job field of its own, "Photographer", set to "Ann".
class SqlJobExport : public SqlFileCommandTest {
protected:
    void SetUp() override
    {
        SqlFileCommandTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves that function alone, so this one has
        // to stop by itself before it runs SQL on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Stands in for the dialog that picks a job and answers with the fixed path whatever it is
        // asked.
        SetSqlJobChooser([](QWidget*, const QString&, bool, QString& sqlPath, NewJobParameters*) {
            sqlPath = kJobPath;
            return true;
        });
        // Comes before the first command, as Delete makes its backup through the registered
        // export.
        RegisterJobFileExport();

        Execute("INSERT INTO Jobs (Name,JobKey,IsPrimaryImageFirst) VALUES ('Autumn','K7QX2M4B',1)");
        // The database assigns the id, so it is read back by key before the statements below can
        // name the job.
        jobId = Count("SELECT JobID FROM Jobs WHERE JobKey='K7QX2M4B'");
        Execute("INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) VALUES (1,1,'Photographer',0," + Id() + ")");
        // The FieldID is assigned by the database too, so the value's row selects it by the
        // field's name.
        Execute("INSERT INTO JobExtras (JobID,FieldID,TextValue) SELECT " + Id()
                + ",FieldID,'Ann' FROM Fields WHERE Name='Photographer'");
    }

    std::string Id() const { return std::to_string(jobId); }
    // 1 while the job exists, 0 once it is deleted.
    std::int64_t JobCount() { return Count("SELECT COUNT(*) FROM Jobs WHERE JobKey='K7QX2M4B'"); }

    // Opens the job and deletes it, choosing the backup file.
    void DeleteWithBackup()
    {
        Run(kOpenSql);
        ASSERT_TRUE(document->IsOpen());
        // Both answers have to be ready before the command starts, since it asks while Run is
        // working: Yes to the question, then the path for the file dialog.
        messageAnswers = {QMessageBox::Yes};
        dialogAnswers = {backup};
        Run(kDelete);
    }

    // Deletes the job, whose backup is made without a word, and opens the backup in reader.
    void DeleteAndOpenBackup(CTheDocument& reader)
    {
        DeleteWithBackup();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        EXPECT_EQ(JobCount(), 0);
        // A failed assert ends just this helper, so callers check HasFatalFailure before they use
        // the reader.
        ASSERT_TRUE(reader.OpenJob(backup, CTheDocumentQZH::kOpenReadOnly));
    }

    const QString backup = JobPath(QStringLiteral("Autumn backup.qzh"));
    std::int64_t jobId = 0;
};

// The stream of the storage, read through the back end that has the file open.
template <typename Body>
void ReadStream(CTheDocumentQZH& backEnd, const ComPtr<IStorage>& storage, const char* name, Body body)
{
    // The archive lives only while body runs, so body has to copy out what it wants to keep.
    ArchiveStream archive(backEnd.OpenStream(storage.Get(), QString::fromLatin1(name), false).Get());
    body(archive);
}

TEST_F(SqlJobExport, DeleteBacksTheJobUpInAJobFileThenDeletesIt)
{
    DeleteWithBackup();

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(JobCount(), 0);
    EXPECT_FALSE(document->IsOpen());

    // The backup opens as a job file: the job's key, and its field with its value.
    CTheDocument reader(kJobFileBackEnd);
    ASSERT_TRUE(reader.OpenJob(backup, CTheDocumentQZH::kOpenReadOnly));
    EXPECT_EQ(reader.GetJobKey(), QStringLiteral("K7QX2M4B"));
    // From here the test reads the stored streams instead of asking the document, so the layout is
    // checked as well: a leading word 0x0100, then the field definitions or the values.
    const ComPtr<IStorage> details = jobFile->OpenStorage(jobFile->GetRootStorage(), QStringLiteral("@Details"), false);
    DetailFields jobFields;
    ReadStream(*jobFile, details, "@Attributes", [&](Archive& archive) {
        // This read is needed even apart from the check, since it moves the archive on to where
        // the fields begin.
        EXPECT_EQ(archive.ReadWord(), 0x0100);
        ReadDetailFields(archive, jobFields);
    });
    ASSERT_TRUE(jobFields.ContainsName(QStringLiteral("Photographer")));
    DetailValues values;
    ReadStream(*jobFile, details, "@File", [&](Archive& archive) {
        EXPECT_EQ(archive.ReadWord(), 0x0100);
        ReadDetailValues(archive, values);
    });
    // Values are filed under field ids, and the id is taken from the definitions just read from
    // the same file and not from the database.
    const oleauto::Variant& value = values.GetValue(jobFields.GetByName(QStringLiteral("Photographer")).Id);
    // bstrVal is the member in use only when the type is VT_BSTR, so the type is asserted before
    // it is read.
    ASSERT_EQ(value.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(value.get().bstrVal), QStringLiteral("Ann"));
}

TEST_F(SqlJobExport, TheBackupOfAJobWithFoldersSubjectsFamiliesAndGroupPagesHoldsThem)
{
    Run(kOpenSql);
    ASSERT_TRUE(document->IsOpen());
    const CObjectID school = document->CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    const CObjectID classOne = document->CreateFolder(school, QStringLiteral("Class 1"), DetailValues());
    const CObjectID ann = document->CreateSubject(classOne, QStringLiteral("Ann"), DetailValues());
    document->SetSubjectKey(ann, QStringLiteral("SUBJ3CT1"));
    // The first of the two texts is the one that GetGroupInfo gives back as first at the end of
    // the test.
    document->AddGroup(classOne, {QStringLiteral("Class photo"), QString()}, CGroupVersions(), CGroupCopies(),
                       CGroupImages());
    // Closed so that the rows added next by SQL, behind the document's back, are read when
    // DeleteWithBackup opens the job again.
    ASSERT_TRUE(document->CloseJob());
    Execute("INSERT INTO FamilySets (JobID,Name) VALUES (" + Id() + ",'Siblings')");
    Execute("INSERT INTO Families (JobID,Name) VALUES (" + Id() + ",'Smith')");

    DeleteWithBackup();

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(JobCount(), 0);
    CTheDocument reader(kJobFileBackEnd);
    ASSERT_TRUE(reader.OpenJob(backup, CTheDocumentQZH::kOpenReadOnly));
    // Collected in a set because the order in which the folders come back does not matter here.
    std::set<QString> folders;
    for (const CObjectID& folder : reader.GetFolders())
        folders.insert(reader.GetFolderName(folder));
    EXPECT_EQ(folders, (std::set<QString>{QStringLiteral("School"), QStringLiteral("Class 1")}));
    ASSERT_EQ(jobFile->GetFamilies().size(), 1u);
    EXPECT_EQ(jobFile->GetFamilyName(jobFile->GetFamilies().front()), QStringLiteral("Smith"));
    ASSERT_EQ(jobFile->GetFamilySets().size(), 1u);
    EXPECT_EQ(jobFile->GetFamilySetName(jobFile->GetFamilySets().front()), QStringLiteral("Siblings"));
    const auto subjects = reader.GetSubjects();
    ASSERT_EQ(subjects.size(), 1u);
    EXPECT_EQ(reader.GetSubjectLabel(subjects.front()), QStringLiteral("Ann"));
    EXPECT_EQ(reader.GetSubjectKey(subjects.front()), QStringLiteral("SUBJ3CT1"));
    // Follows the links from the subject to its home folder and on to that folder's group, so a
    // lost relation shows even when the objects themselves were copied.
    const CObjectID home = reader.GetSubjectHomeFolder(subjects.front());
    EXPECT_EQ(reader.GetFolderName(home), QStringLiteral("Class 1"));
    EXPECT_EQ(reader.GetGroupInfo(reader.GetFolderGroup(home)).first, QStringLiteral("Class photo"));
}

// One level of objects whose graphic field "Photo" the export carries: where the definitions
// live, how they are stored, and how a value is set and read.
struct GraphicLevel {
    const char* name;
    // Pointers to members let one loop do the same steps for folders, subjects and families; a
    // document or its field set is bound to them with the .* operator.
    DetailFields DetailFieldSet::*fields;
    void (CTheDocument::*storeFields)(const DetailFields&);
    void (CTheDocument::*setValue)(const CObjectID&, const CObjectID&, const oleauto::Variant&);
    oleauto::Variant (CTheDocument::*value)(const CObjectID&, const CObjectID&);
    std::vector<CObjectID> (CTheDocument::*objects)();
};

// The pointers in a row must all belong to the same level. The member types are equal across the
// levels, so the compiler would accept a mixed row.
const GraphicLevel kGraphicLevels[] = {
    {"folder", &DetailFieldSet::FolderFields, &CTheDocument::SetFolderDetailFields,
     &CTheDocument::SetFolderDetailValue, &CTheDocument::GetFolderDetailValue, &CTheDocument::GetFolders},
    {"subject", &DetailFieldSet::ItemFields, &CTheDocument::SetSubjectDetailFields,
     &CTheDocument::SetSubjectDetailValue, &CTheDocument::GetSubjectDetailValue, &CTheDocument::GetSubjects},
    {"family", &DetailFieldSet::FamilyFields, &CTheDocument::SetFamilyDetailFields,
     &CTheDocument::SetFamilyDetailValue, &CTheDocument::GetFamilyDetailValue, &CTheDocument::GetFamilies},
};

CObjectID PhotoField(CTheDocument& document, const GraphicLevel& level)
{
    // Looked up by name in the document that is asked, since the SQL job and its backup may give
    // the field different ids.
    return (document.GetDetailFieldSet().*level.fields).GetByName(QStringLiteral("Photo")).Id;
}

TEST_F(SqlJobExport, TheBackupOfAJobWhoseObjectsHoldGraphicsOpensWithTheGraphics)
{
    testpictures::RegisterEngines();
    Run(kOpenSql);
    ASSERT_TRUE(document->IsOpen());
    // One folder, one subject and one family, so that each level finds exactly one object to carry
    // the graphic.
    const CObjectID school = document->CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    document->CreateSubject(school, QStringLiteral("Ann"), DetailValues());
    document->CreateFamily(CObjectID(), school, QStringLiteral("Smith"), DetailValues());
    // The key that comes back is what the fields hold as their value; the three levels share this
    // one picture.
    const QString key =
        document->AddGraphic(CGraphic(testpictures::Solid(qRgb(0, 0, 255), 40, 30).Get(), GraphicId{}), QString());
    ASSERT_FALSE(key.isEmpty());
    for (const GraphicLevel& level : kGraphicLevels) {
        // A copy of the level's present fields: the whole set is stored again below, so the fields
        // already there have to be in it.
        DetailFields fields = document->GetDetailFieldSet().*level.fields;
        DetailFieldDef photo;
        photo.Name = QStringLiteral("Photo");
        photo.Type = DetailFieldGraphic;
        photo.Scope = DetailScopeJob;
        // Added without an id; PhotoField asks the document for it after the set has been stored.
        fields.Add(photo);
        ((*document).*level.storeFields)(fields);
        const std::vector<CObjectID> objects = ((*document).*level.objects)();
        ASSERT_EQ(objects.size(), 1u) << level.name;
        ((*document).*level.setValue)(objects.front(), PhotoField(*document, level), oleauto::Variant(key));
    }
    ASSERT_TRUE(document->CloseJob());

    CTheDocument reader(kJobFileBackEnd);
    DeleteAndOpenBackup(reader);
    if (HasFatalFailure())
        return;
    for (const GraphicLevel& level : kGraphicLevels) {
        const std::vector<CObjectID> objects = (reader.*level.objects)();
        ASSERT_EQ(objects.size(), 1u) << level.name;
        // The key is read from the backup and not compared with the one in the SQL job, because
        // the copy may have a key of its own.
        const QString copied = DetailValueToText((reader.*level.value)(objects.front(), PhotoField(reader, level)));
        ASSERT_FALSE(copied.isEmpty()) << level.name;
        const CGraphicEntry graphic = reader.GetGraphic(copied, true);
        // The kind and the size of 40 by 30 are those of the bitmap made above, which shows that
        // the picture came along and not just its key.
        EXPECT_EQ(graphic.Graphic.GetKind(), CGraphic::Bitmap) << level.name;
        EXPECT_EQ(testpictures::SizeOf(graphic.Graphic.GetBitmap()), QSize(40, 30)) << level.name;
    }
}

TEST_F(SqlJobExport, TheBackupHoldsTheJobsImagesWithTheirMatches)
{
    testpictures::RegisterEngines();
    Run(kOpenSql);
    ASSERT_TRUE(document->IsOpen());
    const CObjectID ann = document->CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    document->SetSubjectKey(ann, QStringLiteral("SUBJ3CT1"));
    NewImageData data;
    data.Bitmap = testpictures::Solid(qRgb(200, 30, 30), 6, 4);
    data.FilePath = QStringLiteral("/shots/ann.jpg");
    // The first argument picks the list: -2 is the individual images and -1 the group images, the
    // same numbers that the counts below use.
    const CObjectID portrait = document->InsertImage(-2, -1, data, 0, ImageColorSettings());
    // The match goes by image number, so the image has to be in the job first.
    document->MatchNumberWithSubject(document->GetImageNumber(portrait), ann);
    // The same picture under another path goes to the group images, which makes one image in each
    // list.
    data.FilePath = QStringLiteral("/shots/class.jpg");
    document->InsertImage(-1, -1, data, 0, ImageColorSettings());
    ASSERT_TRUE(document->CloseJob());

    CTheDocument reader(kJobFileBackEnd);
    DeleteAndOpenBackup(reader);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(reader.GetImageCount(-2), 1);
    ASSERT_EQ(reader.GetImageCount(-1), 1);
    const CObjectID kept = reader.GetImages(-2).front();
    EXPECT_EQ(reader.GetImagePathFilename(kept), QStringLiteral("/shots/ann.jpg"));
    // Goes from the image to its match entry and on to the subject, which is then recognised by
    // its key, as object ids belong to the document that gave them out.
    const CObjectID subject = reader.GetMatchedSubject(reader.GetImageMatchEntry(kept));
    EXPECT_EQ(reader.GetSubjectKey(subject), QStringLiteral("SUBJ3CT1"));
}

struct NotCarriedCase {
    const char* name;
    // Statements run before the export; "#" stands for the job's id.
    std::vector<std::string> rows;
    // A piece of the error text that says what could not be carried.
    const char* named;
};

void PrintTo(const NotCarriedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds a parameter to a fixture that has none, so the set-up and the helpers of SqlJobExport serve
// TEST_P unchanged.
class SqlJobExportRefused : public SqlJobExport, public ::testing::WithParamInterface<NotCarriedCase> {};

TEST_P(SqlJobExportRefused, LeavesNoFileAndTheJobStays)
{
    const NotCarriedCase& c = GetParam();
    // Taken by value because the replacement changes the text, while the parameter is shared and
    // must stay as it is.
    for (std::string statement : c.rows) {
        // Starts from the front after each replacement and still ends, because an id is digits and
        // brings in no new "#". With id 12, "VALUES (#,'Spring')" becomes "VALUES (12,'Spring')".
        for (std::size_t at = statement.find('#'); at != std::string::npos; at = statement.find('#'))
            statement.replace(at, 1, Id());
        Execute(statement);
    }

    DeleteWithBackup();

    // Asserted first, because front needs an entry, and one failed export should be reported once.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QString::fromLatin1(c.named))) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("no backup of it was made"))) << errors.front().toStdString();
    // A refused backup stops the delete too: no file is left at the path, and the job is still in
    // the database and open.
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(JobCount(), 1);
    EXPECT_TRUE(document->IsOpen());
}

// Each case adds one kind of content that stops the export. A graphic in a job field is among
// them, although graphics of folders, subjects and families are carried. The pre-order needs a
// subject first, because its row refers to a SubjectID.
INSTANTIATE_TEST_SUITE_P(
    Rows, SqlJobExportRefused,
    ::testing::Values(
        NotCarriedCase{"GraphicField",
                       {"INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) VALUES (1,2,'Logo',6,#)",
                        "INSERT INTO JobExtras (JobID,FieldID,TextValue) SELECT #,FieldID,'logo.png' FROM Fields "
                        "WHERE Name='Logo'"},
                       "a job field with a graphic"},
        NotCarriedCase{"PreOrder",
                       {"INSERT INTO Subjects (JobID) VALUES (#)",
                        "INSERT INTO PreOrders (SubjectID) SELECT SubjectID FROM Subjects WHERE JobID=#"},
                       "pre-orders"},
        NotCarriedCase{"OrderSet", {"INSERT INTO PreOrderSets (JobID,Name) VALUES (#,'Spring')"}, "order sets"}),
    [](const ::testing::TestParamInfo<NotCarriedCase>& info) { return std::string(info.param.name); });

// The job's offer OFFER-1 and its order O1 of Smith, with one item I1 of two copies.
class SqlJobWithOrdersExport : public SqlJobExport {
protected:
    void SetUp() override
    {
        // Runs first, as the statements below need the job's row and the id read there.
        SqlJobExport::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Execute("INSERT INTO Offers (Code,Description,OfferKey) VALUES ('AUT','Autumn prices','OFFER-1')");
        // The offer has to be inserted before this, or the inner select would find nothing and set
        // OfferID to NULL.
        Execute("UPDATE Jobs SET OfferID=(SELECT OfferID FROM Offers WHERE OfferKey='OFFER-1') WHERE JobID=" + Id());
        Execute("INSERT INTO Orders (JobID,OrderKey,Source,Lastname) VALUES (" + Id() + ",'O1',1,'Smith')");
        // Needs no filter, since the order just inserted is the one row in the table.
        Execute("INSERT INTO OrderItems (OrderID,OrderItemKey,Copies) SELECT OrderID,'I1',2 FROM Orders");
    }

    // The job file at the path holds the order, and the offer when it was asked for.
    void ExpectOrders(const QString& path, bool withOffer)
    {
        CTheDocument reader(kJobFileBackEnd);
        ASSERT_TRUE(reader.OpenJob(path, CTheDocumentQZH::kOpenReadOnly));
        EXPECT_EQ(jobFile->GetOrderIds(), QStringList{QStringLiteral("O1")});
        const OrderRecord order = jobFile->GetOrder(QStringLiteral("O1"));
        EXPECT_EQ(order.Source, 1);
        EXPECT_EQ(order.Lastname, QStringLiteral("Smith"));
        // Asserted so that the accesses to Items[0] below cannot run on an empty list.
        ASSERT_EQ(order.Items.size(), 1);
        EXPECT_EQ(order.Items[0].OrderItemKey, QStringLiteral("I1"));
        EXPECT_EQ(order.Items[0].Copies, 2);
        const OfferRecord offer = reader.GetOffer();
        // Without the offer the record is marked as not present, and its other members are not
        // compared.
        EXPECT_EQ(offer.Present, withOffer);
        if (!withOffer)
            return;
        EXPECT_EQ(offer.OfferKey, QStringLiteral("OFFER-1"));
        EXPECT_EQ(offer.Code, QStringLiteral("AUT"));
        EXPECT_EQ(offer.Description, QStringLiteral("Autumn prices"));
    }
};

TEST_F(SqlJobWithOrdersExport, TheJobFileHoldsTheOrdersAndTheOffer)
{
    Run(kOpenSql);
    ASSERT_TRUE(document->IsOpen());

    // Calls the export directly and deletes nothing, so a failure here is not mixed up with the
    // delete command.
    EXPECT_TRUE(document->ExportToJobFile(backup, false, true, true));

    ExpectOrders(backup, true);
}

// The backup of the delete command takes the orders and the offer, which go with the job.
TEST_F(SqlJobWithOrdersExport, DeleteBacksTheOrdersAndTheOfferUpThenDeletesTheJob)
{
    DeleteWithBackup();

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(JobCount(), 0);
    // The orders go together with the job; counting the whole table is enough, as no other job has
    // any.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Orders"), 0);
    ExpectOrders(backup, true);
}

TEST_F(SqlJobExport, AJobFileIsNotExportedIntoAnother)
{
    const QString path = MakeJobFile(QStringLiteral("source.qzh"));
    ASSERT_TRUE(document->OpenJob(path, 0));

    // The source is a job file already, and the refusal comes as an exception. Afterwards nothing
    // may exist at the target path, and the source must still be there.
    EXPECT_THROW(document->ExportToJobFile(backup, true, true, false), CMyException);

    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace filecommandtest
