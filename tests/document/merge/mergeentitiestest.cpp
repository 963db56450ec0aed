// The folders and families of one job merged into another, for each pair of back ends: a job
// file or an SQL job of the test database as the source, the same as the target.
#include "backendpairs.h"
#include "transferevents.h"
#include "../../foundation/testpictures.h"
#include "../filecommands/filecommandtest.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/familydata.h"
#include "document/details/folderdata.h"
#include "document/merge/mergedata.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/sql/mysqllibrary.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/graphic.h"
#include "document/orders/objectref.h"
#include "shell/filemergesetupdlg.h"
#include "win/hresult.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace filecommandtest {
namespace {

// Defaults to a plain text field with no special role. Each side adds fields of its own, so the
// tests look them up by name through Side::FieldId and do not carry ids from one side to the
// other.
DetailFieldDef Field(const char* name, std::uint32_t type = DetailFieldText, std::uint32_t special = DetailSpecialNone)
{
    DetailFieldDef field;
    field.Name = QString::fromLatin1(name);
    field.Type = type;
    field.Special = special;
    // Rows of the job's own, so that both SQL jobs of the database can hold the field.
    field.Scope = DetailScopeJob;
    return field;
}

// One side of a merge: a document with its back end.
struct Side {
    std::unique_ptr<CTheDocument> document;
    // Does not own: the registered factory hands the shared pointer to the document, so this must
    // not be used once the document is reset.
    CTheDocumentImpl* backEnd = nullptr;

    CTheDocument& operator*() const { return *document; }
    CTheDocument* operator->() const { return document.get(); }

    // The pointer to member picks the level, for example &DetailFieldSet::FolderFields, so one
    // lookup serves both folder and family fields.
    CObjectID FieldId(DetailFields DetailFieldSet::*level, const char* name) const
    {
        return (document->GetDetailFieldSet().*level).GetByName(QString::fromLatin1(name)).Id;
    }
    // Compares with case and returns the first match in the job's own folder order, or an empty id
    // when there is none. With two folders of one name it cannot tell them apart.
    CObjectID FolderNamed(const char* name) const
    {
        for (const CObjectID& folder : document->GetFolders())
            if (document->GetFolderName(folder) == QString::fromLatin1(name))
                return folder;
        return CObjectID();
    }
    // Works as FolderNamed does, but asks the back end. An empty id means no such family, which
    // the tests also use as a check.
    CObjectID FamilyNamed(const char* name) const
    {
        for (const CObjectID& family : backEnd->GetFamilies())
            if (backEnd->GetFamilyName(family) == QString::fromLatin1(name))
                return family;
        return CObjectID();
    }
};

// A back end of the kind that can be broken: its family sets then cannot be read, so that a
// merge from it fails part-way, after its folders and subjects.
class Breakable {
public:
    virtual ~Breakable() = default;
    // Belongs to one back end object, so breaking the source leaves a target of the same kind
    // working.
    bool broken = false;
};

// One template covers both kinds of back end. The second base lets a test reach the switch from a
// CTheDocumentImpl without knowing which kind it holds.
template <class Real>
class BreakableBackEnd final : public Real, public Breakable {
public:
    using Real::Real;
    // Throws before the real call. The message text matters, because the test of a failing source
    // looks for it in the error box.
    CTheDocumentImpl::ObjectIds GetFamilySets() override
    {
        if (broken)
            throw CMyException(E_FAIL, "The family sets of the source cannot be read.");
        return Real::GetFamilySets();
    }
};

// Two jobs of the pair's kinds, both with the folder fields "Class" and "Crest" (a graphic)
// and the family fields "Ref" (the unique one) and "Badge" (a graphic).
class EntityMerge : public SqlFileCommandTest, public ::testing::WithParamInterface<BackEndPair> {
protected:
    // The order matters: both kinds must be registered before Open constructs a document, since
    // the factories also note the back end that Open stores in the Side.
    void SetUp() override
    {
        SqlFileCommandTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before anything uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        testpictures::RegisterEngines();
        // The merge settings are shared by the whole process, so each test starts from the
        // defaults whatever mode an earlier one chose.
        TheMergeSettings() = MergeSettings{};
        using TestSql = BreakableBackEnd<CTheDocumentSQL>;
        // The factory overwrites sqlBackEnd each time an SQL document is made. With SQL on both
        // sides it ends up naming the target's back end, which is why Open copies it into the Side
        // at once.
        m_sqlKind = std::make_unique<BackEndRegistration>(
            kSqlBackEnd, typeid(TestSql), [this](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
                auto made = std::make_shared<TestSql>(GetSqlServer(), &owner);
                sqlBackEnd = made.get();
                return made;
            });
        using TestJobFile = BreakableBackEnd<CTheDocumentQZH>;
        // Does the same for job files, through jobFile.
        m_breakableJobFileKind = std::make_unique<BackEndRegistration>(
            kJobFileBackEnd, typeid(TestJobFile), [this](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
                auto made = std::make_shared<TestJobFile>(owner);
                jobFile = made.get();
                return made;
            });
        source = Open(GetParam().from, "Source", "S0URCE01");
        target = Open(GetParam().into, "Target", "TARG3T01");
    }
    // The documents go first, while the factories and the fixture beneath them still exist. The
    // registrations follow, because their lambdas hold this fixture, and the base fixture is torn
    // down last.
    void TearDown() override
    {
        source = Side{};
        target = Side{};
        m_breakableJobFileKind.reset();
        m_sqlKind.reset();
        TheMergeSettings() = MergeSettings{};
        SqlFileCommandTest::TearDown();
    }

    // Makes an empty job of the given kind and adds the four fields. The name and key are used for
    // an SQL job only. Failures are reported with EXPECT, so a Side is returned in any case.
    Side Open(DocumentKind kind, const char* name, const char* key)
    {
        Side side;
        side.document = std::make_unique<CTheDocument>(kind);
        if (kind == kJobFileBackEnd) {
            const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
            EXPECT_TRUE(side->NewJob(QString(), 0, empty, true));
            side.backEnd = jobFile;
        } else {
            // The row has to exist before OpenJob looks for it. For the source the string opened
            // is "SQL:Source:S0URCE01".
            Execute(std::string("INSERT INTO Jobs (Name,JobKey) VALUES ('") + name + "','" + key + "')");
            EXPECT_TRUE(side->OpenJob(QStringLiteral("SQL:%1:%2").arg(name, key), 8));
            side.backEnd = sqlBackEnd;
        }
        // This is a copy of the field list, so the added fields count only once
        // SetFolderDetailFields has handed it back.
        DetailFields folders = side->GetDetailFieldSet().FolderFields;
        folders.Add(Field("Class"));
        folders.Add(Field("Crest", DetailFieldGraphic));
        side->SetFolderDetailFields(folders);
        DetailFields families = side->GetDetailFieldSet().FamilyFields;
        // The unique mark lets a merge recognise a family by this value even when the names
        // differ.
        families.Add(Field("Ref", DetailFieldText, DetailSpecialUnique));
        families.Add(Field("Badge", DetailFieldGraphic));
        side->SetFamilyDetailFields(families);
        return side;
    }

    bool IntoJobFile() const { return GetParam().into == kJobFileBackEnd; }
    bool SameKind() const { return GetParam().from == GetParam().into; }

    // Merges with matching: what the target already has is found again, so a second run should add
    // nothing. Key option 1 is the one that asks for new keys.
    void Merge(std::uint8_t keyOption = 0) { target->MergeJobFrom(*source, keyOption, 0, false, false); }
    // The source's content taken as new, without looking for what the target has.
    void CopyAsNew(std::uint8_t keyOption = 0) { target->CopyJobFrom(*source, keyOption, 0, false, false, 0); }

    // An empty parent puts the folder at the top level.
    CObjectID Folder(Side& side, const char* name, const CObjectID& parent = CObjectID())
    {
        return side->CreateFolder(parent, QString::fromLatin1(name), DetailValues());
    }
    // The set comes before the home folder, so a family with a home but no set needs an empty id
    // as its third argument.
    CObjectID Family(Side& side, const char* name, const CObjectID& set = CObjectID(),
                     const CObjectID& home = CObjectID())
    {
        return side.backEnd->CreateFamily(set, home, QString::fromLatin1(name), DetailValues());
    }
    // A graphic of the side read from a picture file, which an SQL job reads its full
    // picture from.
    QString Logo(Side& side)
    {
        // The file and the picture in memory are both solid blue and 40 by 30, so it makes no
        // difference which of them a back end reads. The returned key is what a graphic field
        // stores as its value.
        const QString file = JobPath(QStringLiteral("logo.png"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        EXPECT_TRUE(picture.save(file, "PNG"));
        const ComPtr<qyvImage::IImage> blue = testpictures::Solid(qRgb(0, 0, 255), 40, 30);
        return side->AddGraphic(CGraphic(blue.Get(), GraphicId{}), file);
    }
    // Whether the target holds the graphic the value names.
    bool OpensInTarget(const oleauto::Variant& value)
    {
        // A key alone proves little, since a merge could copy the value and leave the picture
        // behind. So the key must be listed by the target and the graphic must also open. The last
        // test runs only for a key that is listed.
        const QString key = DetailValueToText(value);
        return !key.isEmpty() && target.backEnd->GetGraphicKeys().contains(key)
               && target->GetGraphic(key, true).Graphic.GetKind() != CGraphic::Empty;
    }

    // The SQL back end made last, which is not necessarily the source's or the target's. Tests
    // should go through Side::backEnd.
    CTheDocumentSQL* sqlBackEnd = nullptr;
    Side source;
    Side target;

private:
    // Held by pointer so that TearDown can end the registrations at a chosen moment, after the
    // documents.
    std::unique_ptr<BackEndRegistration> m_sqlKind;
    std::unique_ptr<BackEndRegistration> m_breakableJobFileKind;
};

// --- Folders ----------------------------------------------------------------------------

TEST_P(EntityMerge, FoldersMergedTwiceWithMatchingAreOneCopy)
{
    const CObjectID school = Folder(source, "School");
    Folder(source, "Class 1", school);

    Merge();
    Merge();

    ASSERT_EQ(target->GetFolders().size(), 2u);
    // The count alone would also be right if the child had lost its parent, so the link between
    // the target's own two folders is checked too.
    EXPECT_EQ(target->GetFolderParent(target.FolderNamed("Class 1")), target.FolderNamed("School"));
}

TEST_P(EntityMerge, FoldersCopiedAsNewAreNewAlsoWhenEqualOnesExist)
{
    Folder(source, "School");
    Merge();

    // The first merge left an equal "School" in the target. Copying must not look for it, which
    // makes two.
    CopyAsNew();

    EXPECT_EQ(target->GetFolders().size(), 2u);
}

TEST_P(EntityMerge, AParentIsMergedBeforeItsChildEvenWhenTheChildComesFirst)
{
    // A job file lists its folders by id: these ids put the child first there too.
    CFolderData record;
    record.FolderID = QStringLiteral("c1");
    record.Name = QStringLiteral("Class 1");
    // The child is added at the top level and moved later, because its parent does not exist yet.
    const CObjectID child = source.backEnd->AddFolder(record, CObjectID());
    record.FolderID = QStringLiteral("p1");
    record.Name = QStringLiteral("School");
    const CObjectID parent = source.backEnd->AddFolder(record, CObjectID());
    source->MoveFolder(child, parent);
    // Guards the premise: if the parent were listed first, the test would pass without showing
    // anything about the order.
    ASSERT_EQ(source->GetFolders().front(), child);

    Merge();

    ASSERT_EQ(target->GetFolders().size(), 2u);
    EXPECT_EQ(target->GetFolderParent(target.FolderNamed("Class 1")), target.FolderNamed("School"));
}

TEST_P(EntityMerge, ANewFolderWithNewKeysGetsTheTargetsKind)
{
    const CObjectID folder = Folder(source, "School");
    source->SetFolderKey(folder, QStringLiteral("SRCKEY01"));

    Merge(1);

    const QString key = target->GetFolderKey(target.FolderNamed("School"));
    // With key option 1 a folder made in a job file has no key at all, while an SQL job gives it a
    // fresh one of eight characters. In neither case may the source's key come along.
    if (IntoJobFile()) {
        EXPECT_TRUE(key.isEmpty()) << key.toStdString();
    } else {
        EXPECT_EQ(key.size(), 8);
        EXPECT_NE(key, QStringLiteral("SRCKEY01"));
    }
}

TEST_P(EntityMerge, OfTwoTargetFoldersOfOneNameTheLaterMatches)
{
    Folder(target, "Blue");
    Folder(target, "Blue");
    // Later in the target's own order of folders.
    const CObjectID later = target->GetFolders().back();
    // Differs from the target's "Blue" in case only, so this also shows that folder names match
    // without case. The tag then reveals which of the two was matched.
    const CObjectID folder = Folder(source, "BLUE");
    source->SetFolderTags(folder, {QStringLiteral("merged")});

    Merge();

    ASSERT_EQ(target->GetFolders().size(), 2u);
    // Exactly one folder may carry the tag: 1 is expected for the later one and 0 for the other.
    for (const CObjectID& each : target->GetFolders())
        EXPECT_EQ(target->GetFolderTags(each).count(QStringLiteral("merged")), each == later ? 1u : 0u);
}

TEST_P(EntityMerge, AMatchedFoldersValuesMergeAndItsGraphicIsCopied)
{
    const CObjectID folder = Folder(source, "School");
    source->SetFolderDetailValue(folder, source.FieldId(&DetailFieldSet::FolderFields, "Class"), Text("5b"));
    source->SetFolderDetailValue(folder, source.FieldId(&DetailFieldSet::FolderFields, "Crest"), Text(Logo(source)));
    // The target's folder exists before the merge and has no values, so both fields must be filled
    // on a matched folder, not on a new one.
    const CObjectID own = Folder(target, "School");

    Merge();

    ASSERT_EQ(target->GetFolders().size(), 1u);
    const DetailValues values = target->GetFolderDetails(own);
    EXPECT_EQ(DetailValueToText(values.GetValue(target.FieldId(&DetailFieldSet::FolderFields, "Class"))),
              QStringLiteral("5b"));
    // The value must name a graphic that the target itself can open, so copying the source's key
    // without its picture would fail here.
    EXPECT_TRUE(OpensInTarget(values.GetValue(target.FieldId(&DetailFieldSet::FolderFields, "Crest"))));
}

// --- Families ---------------------------------------------------------------------------

TEST_P(EntityMerge, FamiliesAndSetsMergedTwiceWithMatchingAreOneCopy)
{
    const CObjectID set = source.backEnd->CreateFamilySet(QStringLiteral("Siblings"));
    Family(source, "Smith", set);
    // A family without a set goes beside one with a set, so both ways of matching are run twice.
    Family(source, "Jones");

    Merge();
    Merge();

    EXPECT_EQ(target.backEnd->GetFamilySets().size(), 1u);
    EXPECT_EQ(target.backEnd->GetFamilies().size(), 2u);
    EXPECT_EQ(target.backEnd->GetFamilySetOf(target.FamilyNamed("Smith")), target.backEnd->GetFamilySets().front());
}

TEST_P(EntityMerge, FamiliesCopiedAsNewAreNewAlsoWhenEqualOnesExist)
{
    Family(source, "Smith", source.backEnd->CreateFamilySet(QStringLiteral("Siblings")));
    Merge();

    CopyAsNew();

    // A set is found by its key or name whether or not families are matched.
    ASSERT_EQ(target.backEnd->GetFamilySets().size(), 1u);
    const CObjectID set = target.backEnd->GetFamilySets().front();
    // Two families in the one set: the "Smith" of the merge and the one copied as new, which
    // joined the set already there.
    EXPECT_EQ(target.backEnd->GetFamiliesInSet(set).size(), 2u);
}

TEST_P(EntityMerge, NewFamiliesAndSetsWithNewKeysGetNoKeyInAJobFile)
{
    const CObjectID set = source.backEnd->CreateFamilySet(QStringLiteral("Siblings"));
    // Renewing gives the set a key and returns it, so the source surely has one that could be
    // carried over by mistake.
    const QString setKey = source.backEnd->RenewFamilySetKey(set);
    const CObjectID family = Family(source, "Smith", set);
    const QString familyKey = source.backEnd->RenewFamilyKey(family);

    CopyAsNew(1);

    const CObjectID madeSet = target.backEnd->GetFamilySets().front();
    const CObjectID made = target.FamilyNamed("Smith");
    // As with folders, a job file leaves new objects without a key, and an SQL job must give them
    // keys other than the source's.
    if (IntoJobFile()) {
        EXPECT_TRUE(target.backEnd->GetFamilySetKey(madeSet).isEmpty());
        EXPECT_TRUE(target.backEnd->GetFamilyKey(made).isEmpty());
    } else {
        EXPECT_NE(target.backEnd->GetFamilySetKey(madeSet), setKey);
        EXPECT_NE(target.backEnd->GetFamilyKey(made), familyKey);
    }
}

TEST_P(EntityMerge, AFoundFamilyTakesTheIncomingHomeFolderOnlyInModeOne)
{
    const CObjectID home = Folder(source, "Home");
    // Merged along with "Home" so that the target has a second folder to move the family to.
    Folder(source, "Other");
    Family(source, "Smith", CObjectID(), home);
    Merge();
    const CObjectID family = target.FamilyNamed("Smith");
    const CObjectID other = target.FolderNamed("Other");
    ASSERT_EQ(target.backEnd->GetFamilyHomeFolder(family), target.FolderNamed("Home"));

    // Each pair is a values mode and the home expected after it. Modes 0 and 2 keep "Other", which
    // the target has set, and mode 1 goes back to the source's "Home".
    const std::vector<std::pair<std::int32_t, CObjectID>> modes = {{0, other}, {2, other}, {1, target.FolderNamed("Home")}};
    for (const auto& [mode, expected] : modes) {
        // Set again before each merge, so that no mode sees the result of the one before.
        target.backEnd->SetFamilyHomeFolder(family, other);
        TheMergeSettings().valuesMode = mode;
        Merge();
        EXPECT_EQ(target.backEnd->GetFamilyHomeFolder(family), expected) << "mode " << mode;
    }
}

TEST_P(EntityMerge, AFoundFamilysTagsAreTheUnionInEveryMode)
{
    source.backEnd->SetFamilyTags(Family(source, "Smith"), {QStringLiteral("b")});
    Merge();
    const CObjectID family = target.FamilyNamed("Smith");

    for (const std::int32_t mode : {0, 1, 2, 3}) {
        // Puts the tags back to "a" alone. The "b" expected below can then only come from this
        // round's merge, not from an earlier one.
        target.backEnd->SetFamilyTags(family, {QStringLiteral("a")});
        TheMergeSettings().valuesMode = mode;
        Merge();
        EXPECT_EQ(target.backEnd->GetFamilyTags(family), (std::set<QString>{QStringLiteral("a"), QStringLiteral("b")}))
            << "mode " << mode;
    }
}

TEST_P(EntityMerge, AFamilyIsFoundByItsUniqueValueOrNameWithoutCase)
{
    const CObjectID ownRef = target.FieldId(&DetailFieldSet::FamilyFields, "Ref");
    const CObjectID jones = Family(target, "Jones");
    // "Jones" and the source's "Brown" share no name, only the value "F-1" against "f-1". "SMITH"
    // and "Smith" have no value and meet by name alone. Each pair differs in case.
    target.backEnd->SetFamilyDetailValue(jones, ownRef, Text(QStringLiteral("F-1")));
    const CObjectID smith = Family(target, "SMITH");
    const CObjectID brown = Family(source, "Brown");
    source.backEnd->SetFamilyDetailValue(brown, source.FieldId(&DetailFieldSet::FamilyFields, "Ref"),
                                         Text(QStringLiteral("f-1")));
    source.backEnd->SetFamilyTags(brown, {QStringLiteral("by value")});
    source.backEnd->SetFamilyTags(Family(source, "Smith"), {QStringLiteral("by name")});

    Merge();

    // Still two, so neither source family was added as new. The tags then tell which way each one
    // was found.
    EXPECT_EQ(target.backEnd->GetFamilies().size(), 2u);
    EXPECT_EQ(target.backEnd->GetFamilyTags(jones), std::set<QString>{QStringLiteral("by value")});
    EXPECT_EQ(target.backEnd->GetFamilyTags(smith), std::set<QString>{QStringLiteral("by name")});
}

TEST_P(EntityMerge, AFamilyTheSourceNoLongerHasStillGetsATargetFamily)
{
    CMergeData data(1, 0, 0, 0);
    // The source never had a family with this id. MergeFamily is called directly, because a full
    // merge goes through families the source lists and would not ask for it.
    const CObjectID made = target->MergeFamily(*source, CObjectID(QStringLiteral("987654")), data);

    EXPECT_TRUE(target.backEnd->FamilyExists(made));
    // The map leads from the source's id to the target's, so later references to the absent family
    // still lead somewhere. The created set tells a family made by the merge from one that was
    // matched.
    EXPECT_EQ(data.FamilyMap, (CMergeData::IdMap{{CObjectID(QStringLiteral("987654")), made}}));
    EXPECT_EQ(data.CreatedFamilies, CMergeData::IdSet{made});
}

TEST_P(EntityMerge, SetsWhoseNamesDifferOnlyInCaseMerge)
{
    const CObjectID own = target.backEnd->CreateFamilySet(QStringLiteral("Siblings"));
    Family(source, "Smith", source.backEnd->CreateFamilySet(QStringLiteral("SIBLINGS")));

    Merge();

    // Compares the whole list, so a second set beside the target's own would fail as well.
    EXPECT_EQ(target.backEnd->GetFamilySets(), CTheDocumentImpl::ObjectIds{own});
    EXPECT_EQ(target.backEnd->GetFamilySetOf(target.FamilyNamed("Smith")), own);
}

// --- Mends ------------------------------------------------------------------------------

TEST_P(EntityMerge, ACollidingIdGetsANewOneInAJobFileTarget)
{
    if (!IntoJobFile())
        GTEST_SKIP() << "an SQL job gives every new row an id of its own";
    const CObjectID folder = Folder(source, "School");
    const CObjectID family = Family(source, "Smith");
    CFolderData ownFolder;
    // Takes the source folder's id under another name. The merge cannot match by name and finds
    // the id already in use. The family below is set up the same way.
    ownFolder.FolderID = folder;
    ownFolder.Name = QStringLiteral("Other");
    target.backEnd->AddFolder(ownFolder, CObjectID());
    CFamilyData ownFamily;
    ownFamily.FamilyID = family;
    ownFamily.Name = QStringLiteral("Other");
    target.backEnd->AddFamily(ownFamily, CObjectID(), CObjectID());

    CMergeData data(0, 0, 0, 0);
    // The phases are called one by one to keep the data with its maps. Folders and sets go before
    // families, which refer to both through those maps.
    target->MergeFolders(*source, data);
    target->MergeFamilySets(*source, data);
    target->MergeFamilies(*source, data);

    const CObjectID newFolder = CMergeData::Mapped(data.FolderMap, folder);
    const CObjectID newFamily = CMergeData::Mapped(data.FamilyMap, family);
    EXPECT_NE(newFolder, folder);
    EXPECT_NE(newFamily, family);
    // The target's own objects must keep their ids and names. Overwriting them would lose content
    // that the source knows nothing about.
    EXPECT_EQ(target->GetFolderName(folder), QStringLiteral("Other"));
    EXPECT_EQ(target->GetFolderName(newFolder), QStringLiteral("School"));
    EXPECT_EQ(target.backEnd->GetFamilyName(family), QStringLiteral("Other"));
    EXPECT_EQ(target.backEnd->GetFamilyName(newFamily), QStringLiteral("Smith"));
}

TEST_P(EntityMerge, ANewObjectsGraphicOpensInTheTarget)
{
    // One graphic serves a folder and a family, so both kinds of new object must end with a value
    // that opens in the target.
    const QString logo = Logo(source);
    source->SetFolderDetailValue(Folder(source, "School"), source.FieldId(&DetailFieldSet::FolderFields, "Crest"),
                                 Text(logo));
    source.backEnd->SetFamilyDetailValue(Family(source, "Smith"),
                                         source.FieldId(&DetailFieldSet::FamilyFields, "Badge"), Text(logo));

    Merge();

    EXPECT_TRUE(OpensInTarget(target->GetFolderDetailValue(target.FolderNamed("School"),
                                                           target.FieldId(&DetailFieldSet::FolderFields, "Crest"))));
    EXPECT_TRUE(OpensInTarget(target.backEnd->GetFamilyDetailValue(
        target.FamilyNamed("Smith"), target.FieldId(&DetailFieldSet::FamilyFields, "Badge"))));
}

// --- A source that fails ----------------------------------------------------------------

TEST_P(EntityMerge, ASourceFailingPartWayEndsTheMergeInTheBoxAndTheTargetKeepsWhatCameBefore)
{
    Folder(target, "Own");
    Family(target, "Jones");
    const CObjectID school = Folder(source, "School");
    source->CreateSubject(school, QStringLiteral("Ann"), DetailValues());
    Family(source, "Smith");
    // A cast across to the other base of BreakableBackEnd. As a cast to a reference it throws if
    // the back end is of another class, so the test cannot go on with a working source.
    dynamic_cast<Breakable&>(*source.backEnd).broken = true;
    EventRecorder recorder;
    // Connected after the setup, so that only events of the merge are recorded.
    target->Connect(&recorder);

    const bool ended = RunUnderStandardHandler([&] { Merge(); });

    // The recorder is local to the test and the target outlives it, so it must be disconnected
    // before the test ends.
    target->Disconnect(&recorder);
    // False means that the handler caught the exception and the merge did not run to its end.
    EXPECT_FALSE(ended);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("family sets of the source cannot be read")))
        << errors.front().toStdString();
    // Every phase that began is ended, so that no view goes on waiting for the end.
    const std::vector<std::string> last(recorder.events.end() - std::min<std::size_t>(3, recorder.events.size()),
                                        recorder.events.end());
    EXPECT_EQ(last, (std::vector<std::string>{"families{", "}families", "end"}));
    std::set<QString> folders;
    for (const CObjectID& folder : target->GetFolders())
        folders.insert(target->GetFolderName(folder));
    // Nothing is rolled back: "School" came over before the failure and stays beside the target's
    // "Own".
    EXPECT_EQ(folders, (std::set<QString>{QStringLiteral("Own"), QStringLiteral("School")}));
    const auto subjects = target->GetSubjects();
    ASSERT_EQ(subjects.size(), 1u);
    EXPECT_EQ(target->GetSubjectLabel(subjects.front()), QStringLiteral("Ann"));
    EXPECT_EQ(target->GetSubjectHomeFolder(subjects.front()), target.FolderNamed("School"));
    // Only the target's "Jones" is there. Families come after their sets, so "Smith" was never
    // reached.
    ASSERT_EQ(target.backEnd->GetFamilies().size(), 1u);
    EXPECT_FALSE(target.FamilyNamed("Jones").isEmpty());
}

TEST_P(EntityMerge, AMatchedFamilyAndSubjectTakeThePendingRetouchAndNewOnesDoNot)
{
    const CObjectID smith = Family(source, "Smith");
    const CObjectID ann = source->CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    Merge();
    // Made after the first merge, so the second one finds "Smith" and "Ann" in the target but has
    // to create "Jones".
    const CObjectID jones = Family(source, "Jones");
    source->SetRetouchPending(CObjectRef(CObjectRef::kSubject, ann), true, 0);
    // Only an SQL job keeps a family's mark; into a job file it stays behind without failing.
    const bool familiesKeepIt = GetParam().from == kSqlBackEnd;
    if (familiesKeepIt) {
        source->SetRetouchPending(CObjectRef(CObjectRef::kFamily, smith), true, 0);
        source->SetRetouchPending(CObjectRef(CObjectRef::kFamily, jones), true, 0);
    }

    Merge();

    const CObjectID targetAnn = target->FindSubjectsByLabel(QStringLiteral("Ann")).front();
    // True only from SQL to SQL. From SQL into a job file the mark has nowhere to go, and from a
    // job file none was set.
    EXPECT_EQ(target->GetRetouchPending(CObjectRef(CObjectRef::kFamily, target.FamilyNamed("Smith"))),
              familiesKeepIt && GetParam().into == kSqlBackEnd);
    // Subjects keep the mark in both kinds of job, so this holds for every pair.
    EXPECT_TRUE(target->GetRetouchPending(CObjectRef(CObjectRef::kSubject, targetAnn)));
    EXPECT_FALSE(target->GetRetouchPending(CObjectRef(CObjectRef::kFamily, target.FamilyNamed("Jones"))))
        << "made by the merge, not matched";
}

// Runs each test above once for every pair in kBackEndPairs, with the pair's name as part of the
// test name.
INSTANTIATE_TEST_SUITE_P(Pairs, EntityMerge,
                         ::testing::ValuesIn(kBackEndPairs), BackEndPairName);

} // namespace
} // namespace filecommandtest
