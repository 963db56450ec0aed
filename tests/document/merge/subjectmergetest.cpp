// The subjects and group pages of one job merged into another, run for the four pairs of back
// ends: every read goes through the source document and every write through the target's.
#include "backendpairs.h"
#include "../../foundation/testpictures.h"
#include "../filecommands/filecommandtest.h"

#include "document/details/itemrecord.h"
#include "document/jobpaths.h"
#include "document/merge/mergedata.h"
#include "document/details/mergedetailvalues.h"
#include "foundation/graphics/graphic.h"
#include "document/groups/group.h"
#include "oleauto/bstr.h"
#include "shell/filemergesetupdlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace filecommandtest {
namespace {

// A value of another type reads as an empty text, so a field without a value and one holding an
// empty text look alike here. A test that has to tell them apart looks at vt() itself.
QString TextOf(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

// Both jobs have the subject fields "Last name" (the last-name role), "Student id" (the
// unique role), "Class" and the graphic field "Photo", and a folder "3A" that the merge data
// maps onto the other's. The target is the job that receives.
class MergeJobs : public MergeJobTest {
protected:
    // Asked for in SetUp, which makes the two jobs from it; the parameterised fixtures below
    // answer from their test parameter.
    virtual BackEndPair Pair() const = 0;

    void SetUp() override
    {
        MergeJobTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the code below would go on to make jobs in an environment that was not set
        // up.
        if (IsSkipped() || HasFatalFailure())
            return;
        source = MakeJob(Pair().from, "Spring", "SPR1NG00");
        target = MakeJob(Pair().into, "Autumn", "AUTUMN00");
        // MakeJob returns null when a job cannot be made, and the folders below need both jobs.
        ASSERT_TRUE(source && target);
        // The two folders share a name but not an identity; Data() ties them together through
        // FolderMap.
        sourceFolder = source->CreateFolder(CObjectID(), QStringLiteral("3A"), DetailValues());
        targetFolder = target->CreateFolder(CObjectID(), QStringLiteral("3A"), DetailValues());
    }
    void TearDown() override
    {
        // Both documents are closed before the base class takes down what MakeEmptyJob built on.
        source.reset();
        target.reset();
        MergeJobTest::TearDown();
    }

    std::unique_ptr<CTheDocument> MakeJob(DocumentKind kind, const char* name, const char* key)
    {
        auto made = MakeEmptyJob(kind, name, key);
        if (!made)
            return nullptr;
        // A copy of the job's field list is extended and then stored as a whole, so fields the job
        // came with are kept.
        DetailFields fields = made->GetSubjectDetailFields();
        AddField(fields, "Last name", DetailSpecialLastName, DetailFieldText);
        AddField(fields, "Student id", DetailSpecialUnique, DetailFieldText);
        AddField(fields, "Class", DetailSpecialNone, DetailFieldText);
        AddField(fields, "Photo", DetailSpecialNone, DetailFieldGraphic);
        made->SetSubjectDetailFields(fields);
        return made;
    }
    static void AddField(DetailFields& fields, const char* name, std::uint32_t special, std::uint32_t type)
    {
        // A field is left out when its name exists or when its role is taken. A job that comes
        // with a last-name field called something else therefore keeps it and gets no "Last name",
        // which is why FieldId looks for the role first.
        if (fields.ContainsName(QLatin1String(name)) || (special != DetailSpecialNone && fields.ContainsSpecial(special)))
            return;
        DetailFieldDef field;
        field.Name = QString::fromLatin1(name);
        field.Special = special;
        field.Type = type;
        // The job's own definition: the job database keeps shared ones apart.
        field.Scope = DetailScopeJob;
        fields.Add(field);
    }

    // The id of the job's field of the role, else of the name.
    static CObjectID FieldId(CTheDocument& document, const char* name, std::uint32_t special = DetailSpecialNone)
    {
        const DetailFields& fields = document.GetSubjectDetailFields();
        return special != DetailSpecialNone ? fields.GetBySpecial(special).Id
                                            : fields.GetByName(QLatin1String(name)).Id;
    }

    // A subject of the job in the folder with the label, last name, student id and class
    // (an empty text sets no value).
    static CObjectID AddSubject(CTheDocument& document, const CObjectID& folder, const QString& label,
                                const QString& lastName, const QString& studentId, const QString& grade = QString())
    {
        DetailValues values;
        // An empty text must leave the field unset rather than store an empty value, because the
        // merge modes treat a missing value in a way of their own.
        const auto set = [&](const CObjectID& field, const QString& text) {
            if (!text.isEmpty())
                values.SetValue(field, Text(text));
        };
        set(FieldId(document, "Last name", DetailSpecialLastName), lastName);
        set(FieldId(document, "Student id", DetailSpecialUnique), studentId);
        set(FieldId(document, "Class"), grade);
        return document.CreateSubject(folder, label, values);
    }

    static QString Value(CTheDocument& document, const CObjectID& subject, const char* name,
                         std::uint32_t special = DetailSpecialNone)
    {
        // The field is looked up in the document given, since the same field may have different
        // ids in the two jobs.
        return TextOf(document.GetSubjectDetailValue(subject, FieldId(document, name, special)));
    }

    // With the match flag (mode 1) or without (mode 0); fields mapped by name, folder 3A onto 3A.
    CMergeData Data(bool match, std::uint8_t keyOption = 0)
    {
        // A fresh object has an empty SubjectMap. Tests that merge twice make a second one, so
        // that the second run cannot lean on what the first had recorded.
        CMergeData data(match ? 1 : 0, keyOption, 0, 0xFF);
        // The target's fields are copied because the call takes the list as a working argument;
        // what is wanted from it is the map from source field ids to the target's. The list is not
        // stored back into the job.
        DetailFields own = target->GetSubjectDetailFields();
        CTheDocument::MergeDetailFieldDefs(source->GetSubjectDetailFields(), own, data.SubjectFieldMap);
        // Only 3A is mapped. Any other source folder counts as unmapped until a test adds its own
        // entry, as the one with "Choir" does.
        data.FolderMap[sourceFolder] = targetFolder;
        return data;
    }

    std::unique_ptr<CTheDocument> source;
    std::unique_ptr<CTheDocument> target;
    CObjectID sourceFolder;
    CObjectID targetFolder;
};

// The fixture for one pair of back ends.
class MergePairs : public MergeJobs, public ::testing::WithParamInterface<BackEndPair> {
protected:
    BackEndPair Pair() const override { return GetParam(); }
};

using SubjectMerge = MergePairs;

TEST_P(SubjectMerge, ANewSubjectTakesItsMappedValuesFoldersAndRelationships)
{
    // Equal names alone do not connect the two "Choir" folders; the entry added to FolderMap below
    // does.
    const CObjectID other = source->CreateFolder(CObjectID(), QStringLiteral("Choir"), DetailValues());
    const CObjectID targetOther = target->CreateFolder(CObjectID(), QStringLiteral("Choir"), DetailValues());
    const CObjectID ann = AddSubject(*source, sourceFolder, QStringLiteral("Ann"), QStringLiteral("Meyer"),
                                     QStringLiteral("S-1"), QStringLiteral("3"));
    // Ann is now in two folders, 3A as her home and "Choir" as a further one with a relationship.
    // All three facts have to be carried over through the folder map.
    source->AddSubjectFolder(ann, other);
    source->SetSubjectRelationship(ann, other, QStringLiteral("Teacher"));
    CMergeData data = Data(true);
    data.FolderMap[other] = targetOther;

    target->MergeJobSubjects(*source, data);

    ASSERT_EQ(target->GetSubjects().size(), 1u);
    const CObjectID merged = target->GetSubjects().front();
    // The merge records each source id with the id it got in the target. The group pages later
    // find their subjects through this map.
    EXPECT_EQ(data.SubjectMap.at(ann), merged);
    EXPECT_EQ(target->GetSubjectLabel(merged), QStringLiteral("Ann"));
    EXPECT_EQ(Value(*target, merged, "Last name", DetailSpecialLastName), QStringLiteral("Meyer"));
    EXPECT_EQ(Value(*target, merged, "Class"), QStringLiteral("3"));
    EXPECT_EQ(target->GetSubjectHomeFolder(merged), targetFolder);
    EXPECT_TRUE(target->IsSubjectInFolder(merged, targetOther));
    EXPECT_EQ(target->GetSubjectRelationship(merged, targetOther), QStringLiteral("Teacher"));
}

TEST_P(SubjectMerge, MergingTheSameJobTwiceWithTheMatchFlagMakesNoSecondSubject)
{
    // Ann has no student id and Bea has no home folder, so finding them again cannot depend on
    // either of these being there.
    AddSubject(*source, sourceFolder, QStringLiteral("Ann"), QStringLiteral("Meyer"), QString());
    AddSubject(*source, CObjectID(), QStringLiteral("Bea"), QStringLiteral("Roth"), QStringLiteral("S-2"));

    CMergeData first = Data(true);
    target->MergeJobSubjects(*source, first);
    CMergeData second = Data(true);
    target->MergeJobSubjects(*source, second);

    EXPECT_EQ(target->GetSubjects().size(), 2u);
    // Equal maps mean more than equal counts: each source subject was matched to the very subject
    // that the first run had made for it.
    EXPECT_EQ(second.SubjectMap, first.SubjectMap);
}

TEST_P(SubjectMerge, WithoutTheMatchFlagEverySourceSubjectIsNew)
{
    AddSubject(*source, sourceFolder, QStringLiteral("Ann"), QStringLiteral("Meyer"), QStringLiteral("S-1"));
    CMergeData first = Data(true);
    target->MergeJobSubjects(*source, first);

    // New merge data is essential here. With the first run's filled map Ann would count as merged
    // already and no second subject would be made, whatever the flag.
    CMergeData again = Data(false);
    target->MergeJobSubjects(*source, again);

    const auto subjects = target->GetSubjects();
    ASSERT_EQ(subjects.size(), 2u);
    // Each map has one entry, so begin() is Ann in both.
    EXPECT_NE(again.SubjectMap.begin()->second, first.SubjectMap.begin()->second);
}

TEST_P(SubjectMerge, AUniqueValueThatTwoTargetSubjectsHoldMakesANewSubject)
{
    const CObjectID ann = AddSubject(*source, CObjectID(), QStringLiteral("Ann"), QString(), QStringLiteral("S-1"));
    // Without a key in the source, only the student id is left to match by, and the labels differ
    // on purpose.
    source->SetSubjectKey(ann, QString());
    // The unique value is compared without regard to case: "s-1" and "S-1" both answer to Ann's
    // "S-1". Two candidates give no clear match, so Ann becomes a new subject.
    AddSubject(*target, CObjectID(), QStringLiteral("One"), QString(), QStringLiteral("s-1"));
    AddSubject(*target, CObjectID(), QStringLiteral("Two"), QString(), QStringLiteral("S-1"));
    const CObjectID single = AddSubject(*target, CObjectID(), QStringLiteral("Three"), QString(), QStringLiteral("S-9"));
    // Bea's "s-9" meets only the "S-9" of Three and is matched to it, again across the case.
    const CObjectID bea = AddSubject(*source, CObjectID(), QStringLiteral("Bea"), QString(), QStringLiteral("s-9"));
    source->SetSubjectKey(bea, QString());

    CMergeData data = Data(true);
    target->MergeJobSubjects(*source, data);

    // Three subjects were there and only Ann is added, which makes 4.
    EXPECT_EQ(target->GetSubjects().size(), 4u);
    EXPECT_EQ(target->GetSubjectLabel(data.SubjectMap.at(ann)), QStringLiteral("Ann"));
    EXPECT_EQ(data.SubjectMap.at(bea), single);
}

struct ModeCase {
    const char* name;
    // The value for valuesMode: 0 leaves a matched subject as it is, 1 replaces, 2 fills blanks
    // and 3 updates.
    std::int32_t mode;
    const char* sourceLabel;
    // The matched subject's label, class, last name and home folder ("3A" or "") afterwards.
    const char* label;
    // The source subject has no class, so "4" survives except in mode 1, where the missing value
    // clears it.
    const char* grade;
    const char* lastName;
    // Used as a yes or no: a text that is not empty stands for the target's folder 3A, an empty
    // one for no home folder.
    const char* home;
};

// Each mode with a source label, and the two that treat an empty one apart.
const ModeCase kModeCases[] = {
    {"LeaveKeepsWhatIsThere", 0, "New", "Old", "4", "", "3A"},
    {"ReplaceClearsUnmappedValuesAndTheHomeFolder", 1, "New", "New", "", "Meyer", ""},
    {"ReplaceClearsTheLabelWithAnEmptyOne", 1, "", "", "", "Meyer", ""},
    {"FillBlankFillsOnlyBlanks", 2, "New", "Old", "4", "Meyer", "3A"},
    {"UpdateTakesTheLabel", 3, "New", "New", "4", "Meyer", "3A"},
    {"UpdateKeepsTheLabelForAnEmptyOne", 3, "", "Old", "4", "Meyer", "3A"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

using ModeParam = std::tuple<BackEndPair, ModeCase>;

// The target subject "Old" of class 4 lives in 3A; the source's, matched by key, has a last
// name, no class and a home folder the merge data does not map.
class MatchedSubjectModes : public MergeJobs, public ::testing::WithParamInterface<ModeParam> {
protected:
    BackEndPair Pair() const override { return std::get<0>(GetParam()); }
};

// Mode 2 as an example: the label "Old" and class "4" are filled and stay, the blank last name
// takes "Meyer", and the home folder stays 3A. Mode 3 differs in taking the label "New" as well,
// unless the source's label is empty.
TEST_P(MatchedSubjectModes, FollowTheValuesMode)
{
    const ModeCase& c = std::get<1>(GetParam());
    const CObjectID unmapped = source->CreateFolder(CObjectID(), QStringLiteral("Gone"), DetailValues());
    const CObjectID from =
        AddSubject(*source, unmapped, QString::fromLatin1(c.sourceLabel), QStringLiteral("Meyer"), QString());
    // The same key on both sides makes the match. Neither subject has a student id, so the key has
    // to do it alone.
    source->SetSubjectKey(from, QStringLiteral("KEY00001"));
    const CObjectID matched =
        AddSubject(*target, targetFolder, QStringLiteral("Old"), QString(), QString(), QStringLiteral("4"));
    target->SetSubjectKey(matched, QStringLiteral("KEY00001"));
    // The mode is read from the merge settings and is no part of the merge data, so it has to be
    // set before the merge runs.
    TheMergeSettings().valuesMode = c.mode;

    CMergeData data = Data(true);
    target->MergeJobSubjects(*source, data);

    // Fatal because without a match the target subject would just be untouched, and the case of
    // mode 0 could then pass for the wrong reason.
    ASSERT_EQ(data.SubjectMap.at(from), matched);
    EXPECT_EQ(target->GetSubjects().size(), 1u);
    EXPECT_EQ(target->GetSubjectLabel(matched), QString::fromLatin1(c.label));
    EXPECT_EQ(Value(*target, matched, "Class"), QString::fromLatin1(c.grade));
    EXPECT_EQ(Value(*target, matched, "Last name", DetailSpecialLastName), QString::fromLatin1(c.lastName));
    EXPECT_EQ(target->GetSubjectHomeFolder(matched), *c.home ? targetFolder : CObjectID());
}

TEST_P(SubjectMerge, AnUnmappedHomeFolderGivesANewSubjectNone)
{
    // "Gone" has no entry in FolderMap. Ann is still merged, only without a home; the folder is
    // not created for her.
    const CObjectID unmapped = source->CreateFolder(CObjectID(), QStringLiteral("Gone"), DetailValues());
    const CObjectID ann = AddSubject(*source, unmapped, QStringLiteral("Ann"), QStringLiteral("Meyer"), QString());

    CMergeData data = Data(true);
    target->MergeJobSubjects(*source, data);

    EXPECT_TRUE(target->GetSubjectHomeFolder(data.SubjectMap.at(ann)).isEmpty());
}

TEST_P(SubjectMerge, ASecondRunWithTheSameMergeDataChangesNothing)
{
    AddSubject(*source, sourceFolder, QStringLiteral("Ann"), QStringLiteral("Meyer"), QString());
    // The match flag is off, so only the SubjectMap filled by the first run can keep the second
    // from adding Ann again.
    CMergeData data = Data(false);
    target->MergeJobSubjects(*source, data);
    // A copy, since the second run works on the same object and could change the map.
    const auto mapped = data.SubjectMap;

    target->MergeJobSubjects(*source, data);

    EXPECT_EQ(target->GetSubjects().size(), 1u);
    EXPECT_EQ(data.SubjectMap, mapped);
}

TEST_P(SubjectMerge, NewKeysLeaveTheSourceKeyBehind)
{
    const CObjectID ann = AddSubject(*source, CObjectID(), QStringLiteral("Ann"), QString(), QString());
    source->SetSubjectKey(ann, QStringLiteral("KEY00001"));

    // The second argument is the key option: 1 asks for new keys instead of the source's.
    CMergeData data = Data(false, 1);
    target->MergeJobSubjects(*source, data);

    const QString key = target->GetSubjectKey(data.SubjectMap.at(ann));
    EXPECT_NE(key, QStringLiteral("KEY00001"));
    // What takes the place of the old key depends on the target's back end: the SQL one gives the
    // new subject a key of 8 characters, the other leaves the key empty.
    EXPECT_EQ(key.size(), GetParam().into == kSqlBackEnd ? 8 : 0);
}

TEST_P(SubjectMerge, ANewSubjectsGraphicOpensInTheTarget)
{
    const CGraphic picture(testpictures::Solid(qRgb(0, 0, 255), 40, 30).Get(), GraphicId{});
    const QString key = source->AddGraphic(picture, QString());
    ASSERT_FALSE(key.isEmpty());
    const CObjectID ann = AddSubject(*source, CObjectID(), QStringLiteral("Ann"), QString(), QString());
    // The field holds the key of a graphic, not the picture itself. Copying the value alone would
    // leave the target with a key it cannot open, so the graphic has to be copied too.
    source->SetSubjectDetailValue(ann, FieldId(*source, "Photo"), Text(key));

    CMergeData data = Data(true);
    target->MergeJobSubjects(*source, data);

    // The copied key may differ from the source's, so the test asks only that there is one and
    // that the target opens it as a bitmap.
    const QString copied = TextOf(target->GetSubjectDetailValue(data.SubjectMap.at(ann), FieldId(*target, "Photo")));
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_EQ(target->GetGraphic(copied, true).Graphic.GetKind(), CGraphic::Bitmap);
}

TEST_P(SubjectMerge, AGraphicTheSourceLacksGivesNoValue)
{
    const CObjectID ann = AddSubject(*source, CObjectID(), QStringLiteral("Ann"), QString(), QString());
    source->SetSubjectDetailValue(ann, FieldId(*source, "Photo"), Text(QStringLiteral("NOSUCHGRAPHIC")));

    CMergeData data = Data(true);
    target->MergeJobSubjects(*source, data);

    // The type is checked directly because TextOf would give an empty text for a stored empty
    // value as well. The field must have no value at all, not a key that leads nowhere.
    EXPECT_EQ(target->GetSubjectDetailValue(data.SubjectMap.at(ann), FieldId(*target, "Photo")).vt(), VT_EMPTY);
}

TEST_P(SubjectMerge, AnIdTheTargetUsesAlreadyIsNotGivenTwice)
{
    const CObjectID ann = AddSubject(*source, CObjectID(), QStringLiteral("Ann"), QString(), QString());
    // The target already holds a subject under the id the source's has.
    CItemRecord taken;
    taken.SubjectID = ann;
    taken.Label = QStringLiteral("Other");
    // The checks below use the id that AddSubject returns for the subject already there.
    const CObjectID other = target->AddSubject(taken, CObjectID());

    // With matching off, the clash of ids cannot end in Ann being merged into "Other"; she has to
    // be added under another id.
    CMergeData data = Data(false);
    target->MergeJobSubjects(*source, data);

    const CObjectID added = data.SubjectMap.at(ann);
    EXPECT_NE(added, other);
    // The subject that had the id first must come through unchanged, not be overwritten by the
    // newcomer.
    EXPECT_EQ(target->GetSubjectLabel(other), QStringLiteral("Other"));
    EXPECT_EQ(target->GetSubjectLabel(added), QStringLiteral("Ann"));
    EXPECT_EQ(target->GetSubjects().size(), 2u);
}

// The source's page of 3A: versions "Main", two images of which the first was merged, a row
// of names for Ann (with a face), a text and a subject that was not merged, copies 3.
class GroupPageMerge : public MergePairs {
protected:
    void SetUp() override
    {
        MergePairs::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ann = AddSubject(*source, sourceFolder, QStringLiteral("Ann"), QStringLiteral("Meyer"), QString());
        CGroupVersions versions;
        versions.Default.Code = QStringLiteral("Main");
        versions.Default.Description = QStringLiteral("Main layout");
        CGroupCopies copies;
        copies.CopiesFrom = 3;
        copies.ExplicitCopies = 3;
        CGroupImages images;
        // Only 101 gets an entry in ImageMap at the end of SetUp, so 102 stands for an image that
        // was not merged.
        images.Append(CGroupImages::IMAGE(CObjectID(QStringLiteral("101")), QStringLiteral("first")));
        images.Append(CGroupImages::IMAGE(CObjectID(QStringLiteral("102")), QStringLiteral("second")));
        page = source->AddGroup(sourceFolder, {QStringLiteral("Class photo"), QStringLiteral("Team")}, versions,
                                copies, images);
        CGroupNames names;
        const std::int32_t row = names.AddRow(QStringLiteral("Front"), 1);
        CGroupNames::NAME named(ann, QStringLiteral("Ms"), QString());
        // The face belongs to an image of the source job. It is set so that a test can see it
        // being dropped in the target.
        named.FaceData.FaceID = QStringLiteral("face-1");
        names.AddName(row, named);
        CGroupNames::NAME text;
        text.Type = 1;
        text.Text = QStringLiteral("Guest");
        names.AddName(row, text);
        // No subject has the id 999, so the merge will find nothing for it in SubjectMap.
        names.AddName(row, CGroupNames::NAME(CObjectID(QStringLiteral("999")), QString(), QString()));
        source->SetGroupNames(page, names);

        // Made here and not as a plain member because Data() needs both jobs and their folders,
        // which exist only after the base SetUp.
        data = std::make_unique<CMergeData>(Data(true));
        // The subjects go first: the names of a page are translated through the SubjectMap that
        // this call fills.
        target->MergeJobSubjects(*source, *data);
        // No image is merged in these tests, so the entry is written by hand. The map leads from a
        // source image id to the text of the target's id, 101 to "201".
        data->ImageMap[CObjectID(QStringLiteral("101"))] = QStringLiteral("201");
    }

    CObjectID ann;
    CObjectID page;
    std::unique_ptr<CMergeData> data;
};

TEST_P(GroupPageMerge, MakesThePageOfTheMappedFolder)
{
    target->MergeJobGroups(*source, *data);

    const CObjectID merged = target->GetFolderGroup(targetFolder);
    ASSERT_FALSE(merged.isEmpty());
    EXPECT_EQ(data->GroupMap.at(page), merged);
    EXPECT_EQ(target->GetGroupInfo(merged), std::make_pair(QStringLiteral("Class photo"), QStringLiteral("Team")));
    EXPECT_EQ(target->GetGroupVersions(merged).Default.Code, QStringLiteral("Main"));
    const CGroupImages images = target->GetGroupImages(merged);
    // Of the page's two images only 101 is mapped. It arrives as 201 with its text "first", and
    // 102 is left out.
    ASSERT_EQ(images.GetCount(), 1);
    EXPECT_EQ(images.GetAt(0), CGroupImages::IMAGE(CObjectID(QStringLiteral("201")), QStringLiteral("first")));
    EXPECT_EQ(target->GetGroupCopies(merged).ExplicitCopies, 3);

    const CGroupNames names = target->GetGroupNames(merged);
    ASSERT_EQ(names.GetRowCount(), 1);
    EXPECT_EQ(names.GetRow(0).Description, QStringLiteral("Front"));
    // All three names stay, so the order within the row is kept. The one whose subject was not
    // merged remains as an entry with an empty subject id, and Ann keeps her prefix but loses the
    // face.
    ASSERT_EQ(names.GetNameCount(0), 3);
    EXPECT_EQ(names.GetName(0, 0).SubjectID, data->SubjectMap.at(ann));
    EXPECT_EQ(names.GetName(0, 0).Prefix, QStringLiteral("Ms"));
    EXPECT_TRUE(names.GetName(0, 0).FaceData.FaceID.isEmpty());
    EXPECT_EQ(names.GetName(0, 1).Text, QStringLiteral("Guest"));
    EXPECT_TRUE(names.GetName(0, 2).SubjectID.isEmpty());
}

TEST_P(GroupPageMerge, ReplacesVersionsAndDescriptionAndKeepsCopiesThePageHas)
{
    CGroupVersions own;
    own.Default.Code = QStringLiteral("Old");
    CGroupCopies copies;
    // The source page has 3 here. The different value shows below whether the page's own copies
    // were kept.
    copies.CopiesFrom = 1;
    CGroupImages images;
    images.Append(CGroupImages::IMAGE(CObjectID(QStringLiteral("200")), QStringLiteral("own")));
    const CObjectID existing =
        target->AddGroup(targetFolder, {QStringLiteral("Old page"), QString()}, own, copies, images);

    target->MergeJobGroups(*source, *data);

    // The folder has a page already, so the merge writes into it and maps the source page to it
    // instead of making a second one.
    EXPECT_EQ(data->GroupMap.at(page), existing);
    EXPECT_EQ(target->GetGroups().size(), 1u);
    EXPECT_EQ(target->GetGroupInfo(existing).first, QStringLiteral("Class photo"));
    EXPECT_EQ(target->GetGroupVersions(existing).Default.Code, QStringLiteral("Main"));
    EXPECT_EQ(target->GetGroupCopies(existing).CopiesFrom, 1u);
    // Images are added to and not replaced: the page's own 200 stays in front and the mapped 201
    // follows.
    EXPECT_EQ(target->GetGroupImages(existing).GetImageIds(),
              (std::vector<CObjectID>{CObjectID(QStringLiteral("200")), CObjectID(QStringLiteral("201"))}));
}

TEST_P(GroupPageMerge, APageWithoutRowsLeavesTheTargetsNames)
{
    // Takes away the row that SetUp gave the source page, so that the page has no names to offer.
    source->SetGroupNames(page, CGroupNames());
    CGroupNames own;
    // AddRow returns the index of the new row, which AddName needs. The name itself is blank, as
    // only the row's survival matters.
    own.AddName(own.AddRow(QStringLiteral("Back"), 0), CGroupNames::NAME());
    const CObjectID existing =
        target->AddGroup(targetFolder, {QString(), QString()}, CGroupVersions(), CGroupCopies(), CGroupImages());
    target->SetGroupNames(existing, own);

    target->MergeJobGroups(*source, *data);

    // Rows in the source would replace the target's; an empty list must not wipe them out, so
    // "Back" is still there.
    ASSERT_EQ(target->GetGroupNames(existing).GetRowCount(), 1);
    EXPECT_EQ(target->GetGroupNames(existing).GetRow(0).Description, QStringLiteral("Back"));
}

TEST_P(GroupPageMerge, APageOfAnUnmappedFolderIsNotMerged)
{
    // Cleared only after SetUp has merged the subjects, so the missing folder entry is all that
    // stops the page.
    data->FolderMap.clear();

    target->MergeJobGroups(*source, *data);

    EXPECT_TRUE(target->GetGroups().empty());
    // A page that was skipped leaves no entry either, so later steps cannot take it for merged.
    EXPECT_TRUE(data->GroupMap.empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, SubjectMerge, ::testing::ValuesIn(kBackEndPairs), BackEndPairName);
// Each mode case runs with each pair of back ends: 4 pairs and 6 cases make 24 tests.
INSTANTIATE_TEST_SUITE_P(Pairs, MatchedSubjectModes, ::testing::Combine(::testing::ValuesIn(kBackEndPairs), ::testing::ValuesIn(kModeCases)),
                         [](const ::testing::TestParamInfo<ModeParam>& info) {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // and underscores. The pair's name comes first to keep the same mode
                             // apart between pairs, so new cases need names of that kind too.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Pairs, GroupPageMerge, ::testing::ValuesIn(kBackEndPairs), BackEndPairName);

} // namespace
} // namespace filecommandtest
