// The job file's subject records: creation and removal with their events, keys, global ids,
// labels, the flag, detail values with the look-ups over them, and the height indicators.
#include "jobfilesubjectfixture.h"

#include "document/details/familydata.h"
#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"
#include "foundation/errors/myexception.h"
#include "foundation/failureof.h"

#include <QCryptographicHash>

#include <functional>
#include <string>
#include <vector>

namespace {

using JobFileSubjects = JobFileSubjectTest;

TEST_F(JobFileSubjects, ANewSubjectInAFolderHasAnIdAKeyAndTheFolderAsMemberAndHome)
{
    const CObjectID subject = backEnd.CreateSubject(folder, QStringLiteral("Ann"), DetailValues());
    // FolderEvent is raised because the subject comes into a folder; the flagged subject further
    // down has none and raises only the first two.
    EXPECT_EQ(TakeEvents(), (EventTypes<AddItemEvent, ItemEvent, FolderEvent>()));
    // A generated id has 22 characters, the length at which an id also serves unchanged as the
    // global id. The key is a separate text of 8.
    EXPECT_EQ(subject.size(), 22);
    EXPECT_EQ(backEnd.GetSubjectKey(subject).size(), 8);
    EXPECT_EQ(backEnd.GetSubjectLabel(subject), QStringLiteral("Ann"));
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), folder);
    EXPECT_TRUE(backEnd.IsSubjectInFolder(subject, folder));
    EXPECT_FALSE(backEnd.GetSubjectRecord(subject).Created.Empty);
    EXPECT_TRUE(backEnd.IsModified());

    const CObjectID flagged = backEnd.CreateFlaggedSubject(true, CObjectID());
    EXPECT_EQ(TakeEvents(), (EventTypes<AddItemEvent, ItemEvent>()));
    EXPECT_TRUE(backEnd.GetSubjectFlag(flagged));
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(flagged), CObjectID());
    EXPECT_TRUE(backEnd.ListSubjectFolders(flagged).empty());
    EXPECT_EQ(backEnd.GetSubjects(), (std::vector<CObjectID>{subject, flagged}));
}

TEST_F(JobFileSubjects, AnAddedRecordWithAStampKeepsIt)
{
    CItemRecord record;
    record.SubjectID = QStringLiteral("given");
    // Clearing Empty marks the stamp as given. The subject then keeps this time and name instead
    // of getting those of the moment it is added.
    record.Created.Empty = false;
    record.Created.CreatedAt = QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1), Qt::UTC);
    record.Created.CreatedBy = QStringLiteral("ann@desk");
    EXPECT_EQ(backEnd.AddSubject(record, CObjectID()), record.SubjectID);
    const CItemRecord stored = backEnd.GetSubjectRecord(record.SubjectID);
    EXPECT_EQ(stored.Created.CreatedAt, record.Created.CreatedAt);
    EXPECT_EQ(stored.Created.CreatedBy, record.Created.CreatedBy);
}

TEST_F(JobFileSubjects, ARenewedKeyIsFoundInAnotherCaseAndTheOldOneIsNot)
{
    const CObjectID subject = backEnd.CreateSubject(CObjectID(), QString(), DetailValues());
    const QString old = backEnd.GetSubjectKey(subject);
    TakeEvents();
    const QString key = backEnd.RenewSubjectKey(subject);
    // Renewing raises ChangeItemEvent alone, while SetSubjectKey below raises an ItemEvent after
    // it.
    EXPECT_EQ(TakeEvents(), EventTypes<ChangeItemEvent>());
    // If both keys were equal, the look-up of the old one would rightly find the subject, so the
    // test stops here instead of failing there.
    ASSERT_NE(key, old);
    EXPECT_EQ(backEnd.FindSubjectByKey(key.toLower()), subject);
    EXPECT_EQ(backEnd.FindSubjectByKey(old), CObjectID());

    // A given key need not have the form of a generated one: Given1 has 6 characters and mixed
    // case, and is found as GIVEN1. The replaced key stops finding the subject at once.
    backEnd.SetSubjectKey(subject, QStringLiteral("Given1"));
    EXPECT_EQ(TakeEvents(), (EventTypes<ChangeItemEvent, ItemEvent>()));
    EXPECT_EQ(backEnd.FindSubjectByKey(QStringLiteral("GIVEN1")), subject);
    EXPECT_EQ(backEnd.FindSubjectByKey(key), CObjectID());
}

// The global id of an id of another length: the MD5 digest of its text in URL-safe Base64.
std::string DigestText(const QString& id)
{
    // An MD5 digest has 16 bytes, which make 24 Base64 characters ending in two equals signs.
    // Without those 22 remain, so a derived global id is as long as an id taken over unchanged.
    // The digest is over the text of the id as it stands, braces and hyphens included.
    return QCryptographicHash::hash(id.toLatin1(), QCryptographicHash::Md5)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

struct GlobalIdCase {
    const char* name;
    QString id;
    std::string expected;
};

class JobFileSubjectGlobalIds : public JobFileSubjectTest, public ::testing::WithParamInterface<GlobalIdCase> {};

TEST_P(JobFileSubjectGlobalIds, AreDerivedFromTheIdTheSameOnEveryCallAndFound)
{
    CItemRecord record;
    record.SubjectID = GetParam().id;
    backEnd.AddSubject(record, CObjectID());
    // A copy of the record, asked for before anything else, carries it: a merge that gives
    // the copy a new id keeps the global id of the subject it came from.
    EXPECT_EQ(backEnd.GetSubjectRecord(record.SubjectID).SubjectGID, GetParam().expected);
    // The second call has to repeat the answer of the first, and the look-up after it goes the
    // other way, from the global id back to the id.
    EXPECT_EQ(backEnd.GetSubjectGID(record.SubjectID), GetParam().expected);
    EXPECT_EQ(backEnd.GetSubjectGID(record.SubjectID), GetParam().expected);
    EXPECT_EQ(backEnd.FindSubjectByGID(GetParam().expected), record.SubjectID);
}

// An id of 22 characters is taken over as it is. S1 with 2 and the braced form with 38 go through
// the digest, so lengths on both sides of 22 are tried.
INSTANTIATE_TEST_SUITE_P(
    Ids, JobFileSubjectGlobalIds,
    ::testing::Values(GlobalIdCase{"TwentyTwoCharacters", QStringLiteral("AbCdEfGhIjKlMnOpQrStUv"),
                                   "AbCdEfGhIjKlMnOpQrStUv"},
                      GlobalIdCase{"Shorter", QStringLiteral("S1"), DigestText(QStringLiteral("S1"))},
                      GlobalIdCase{"Longer", QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}"),
                                   DigestText(QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}"))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileSubjects, LabelsAreFoundWithoutRegardToCaseAndAnEmptyOneIsNot)
{
    // Labels need not be unique: both subjects match anne, and they come in list order.
    const CObjectID subject = backEnd.CreateSubject(CObjectID(), QStringLiteral("Anne"), DetailValues());
    const CObjectID other = backEnd.CreateSubject(CObjectID(), QStringLiteral("ANNE"), DetailValues());
    TakeEvents();
    EXPECT_EQ(backEnd.FindSubjectsByLabel(QStringLiteral("anne")), (std::vector<CObjectID>{subject, other}));
    backEnd.SetSubjectLabels(other, QString());
    EXPECT_EQ(TakeEvents(), (EventTypes<ChangeItemEvent, ItemEvent>()));
    EXPECT_EQ(backEnd.FindSubjectsByLabel(QStringLiteral("anne")), std::vector<CObjectID>{subject});
    // The empty text finds nothing although other now has an empty label.
    EXPECT_TRUE(backEnd.FindSubjectsByLabel(QString()).empty());
}

TEST_F(JobFileSubjects, TheFlagOfAnUnknownIdIsFalseAndSettingItFails)
{
    // Reading and setting differ for an unknown id: the first answers false, the second fails. The
    // refused call raises no event.
    EXPECT_FALSE(backEnd.GetSubjectFlag(QStringLiteral("nobody")));
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.SetSubjectFlag(QStringLiteral("nobody"), true); }), E_INVALIDARG);
    EXPECT_TRUE(TakeEvents().empty());

    const CObjectID subject = backEnd.CreateSubject(CObjectID(), QString(), DetailValues());
    TakeEvents();
    backEnd.SetSubjectFlag(subject, true);
    EXPECT_EQ(TakeEvents(), (EventTypes<ChangeItemEvent, ItemEvent>()));
    EXPECT_TRUE(backEnd.GetSubjectFlag(subject));
}

TEST_F(JobFileSubjects, StoringTheValueHeldRaisesNothingAndANewUniqueValueIsFound)
{
    const CObjectID subject = Person(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("A1"));
    EXPECT_EQ(backEnd.FindSubjectsByUniqueValue(QStringLiteral("a1")), std::vector<CObjectID>{subject});
    TakeEvents();
    backEnd.SetSubjectDetailValue(subject, Field("ID"), oleauto::Variant(QStringLiteral("A1")));
    EXPECT_TRUE(TakeEvents().empty());

    // The look-up follows the change: b2 finds the subject at once and A1 no longer does.
    backEnd.SetSubjectDetailValue(subject, Field("ID"), oleauto::Variant(QStringLiteral("B2")));
    EXPECT_EQ(TakeEvents(), (EventTypes<ChangeItemEvent, ItemEvent>()));
    EXPECT_EQ(backEnd.FindSubjectsByUniqueValue(QStringLiteral("b2")), std::vector<CObjectID>{subject});
    EXPECT_TRUE(backEnd.FindSubjectsByUniqueValue(QStringLiteral("A1")).empty());

    // An empty value takes the field's value away.
    backEnd.SetSubjectDetailValue(subject, Field("ID"), oleauto::Variant());
    // Reading a value the subject does not have is no failure; it gives a variant of type
    // VT_EMPTY.
    EXPECT_EQ(backEnd.GetSubjectDetailValue(subject, Field("ID")).vt(), VT_EMPTY);
    EXPECT_TRUE(backEnd.FindSubjectsByUniqueValue(QStringLiteral("B2")).empty());
}

TEST_F(JobFileSubjects, SubjectsSharingAUniqueValueComeInListOrder)
{
    // Nothing stops two subjects from having the same value in the unique field: the first and the
    // third both keep 7, and the look-up returns both while passing over the 8 between them.
    const CObjectID first = Person(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("7"));
    Person(QStringLiteral("Bob"), QStringLiteral("Lee"), QStringLiteral("8"));
    const CObjectID third = Person(QStringLiteral("Cy"), QStringLiteral("Lee"), QStringLiteral("7"));
    EXPECT_EQ(backEnd.FindSubjectsByUniqueValue(QStringLiteral("7")), (std::vector<CObjectID>{first, third}));
}

TEST_F(JobFileSubjects, TheNameKeyDropsBlanksDotsAndHyphensAndFollowsTheNames)
{
    const CObjectID subject = Person(QStringLiteral("Anne-Marie"), QStringLiteral("de la Cruz"));
    // The key is last, first and middle name with a tab between them. Blanks and hyphens go but
    // the case stays, so de la Cruz becomes delaCruz; a missing middle name leaves the second tab
    // at the end.
    EXPECT_EQ(backEnd.GetSubjectNameKey(subject), QStringLiteral("delaCruz\tAnneMarie\t"));
    backEnd.SetSubjectDetailValue(subject, Field("Middle Name"), oleauto::Variant(QStringLiteral("J. R.")));
    EXPECT_EQ(backEnd.GetSubjectNameKey(subject), QStringLiteral("delaCruz\tAnneMarie\tJR"));

    DetailValues details;
    details.SetValue(Field("Last Name"), oleauto::Variant(QStringLiteral("Smith")));
    // SetSubjectDetails replaces all values, unlike SetSubjectDetailValue: details has only a last
    // name, so the first and middle names are gone from the key while both tabs stay.
    backEnd.SetSubjectDetails(subject, details);
    EXPECT_EQ(backEnd.GetSubjectNameKey(subject), QStringLiteral("Smith\t\t"));

    // New subject fields make every key anew.
    DetailFields fields;
    DetailFieldDef surname;
    surname.Name = QStringLiteral("Surname");
    fields.Add(surname);
    backEnd.SetSubjectDetailFields(fields);
    // Surname is none of the field names the key is made from, so its three parts are empty and
    // just the two tabs are left.
    EXPECT_EQ(backEnd.GetSubjectNameKey(subject), QStringLiteral("\t\t"));
}

TEST_F(JobFileSubjects, RemovingASubjectTakesItOutOfEveryLinkAndFamily)
{
    const CObjectID other = backEnd.CreateFolder(CObjectID(), QStringLiteral("Other"), DetailValues());
    const CObjectID subject = backEnd.CreateSubject(folder, QStringLiteral("Ann"), DetailValues());
    // A second subject in the same folder and family shows that the removal takes out the links of
    // one subject and not the whole list.
    const CObjectID stays = backEnd.CreateSubject(folder, QString(), DetailValues());
    backEnd.AddSubjectFolder(subject, other);
    backEnd.SetSubjectRelationship(subject, other, QStringLiteral("sister"));
    const CObjectID family = backEnd.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    backEnd.AddFamilyMember(family, subject);
    backEnd.AddFamilyMember(family, stays);
    CFamilyMember member;
    // Gives the member data of its own, so that the default CFamilyMember read back after the
    // removal means that this data went with the subject.
    member.SortOrder = QStringLiteral("3");
    member.Responsible = true;
    backEnd.SetFamilyMembersOrder(family, subject, member);
    TakeEvents();

    backEnd.RemoveSubject(subject);
    // The removal raises three events in all, although the subject leaves two folders, a
    // relationship and a family.
    EXPECT_EQ(TakeEvents(), (EventTypes<RemoveItemEvent, ItemEvent, FolderEvent>()));
    EXPECT_FALSE(backEnd.SubjectExists(subject));
    EXPECT_EQ(backEnd.GetSubjectsInFolder(folder), std::vector<CObjectID>{stays});
    EXPECT_TRUE(backEnd.GetSubjectsInFolder(other).empty());
    EXPECT_EQ(backEnd.GetSubjectsOfHomeFolder(folder), std::vector<CObjectID>{stays});
    EXPECT_TRUE(backEnd.GetFolderRelationshipSubjects(other).empty());
    EXPECT_EQ(backEnd.GetFamilyMembers(family), std::vector<CObjectID>{stays});
    EXPECT_EQ(backEnd.GetFamilyMember(family, subject), CFamilyMember());
    EXPECT_TRUE(backEnd.FindSubjectsByLabel(QStringLiteral("Ann")).empty());
}

// Every operation that reads or changes one record refuses an id the job does not hold, and
// changes nothing.
struct UnknownIdCase {
    const char* name;
    std::function<void(CTheDocumentQZH&, const CObjectID&)> call;
};

class JobFileSubjectUnknownIds : public JobFileSubjectTest, public ::testing::WithParamInterface<UnknownIdCase> {};

TEST_P(JobFileSubjectUnknownIds, RaiseInvalidArgumentAndChangeNothing)
{
    // The job holds one real subject, so a call that fell back on another record would be noticed
    // by the checks on events, modification and the list.
    const CObjectID known = backEnd.CreateSubject(folder, QString(), DetailValues());
    // Saving clears the modified state that the creation set; without it IsModified could not show
    // that the refused call changed nothing.
    ASSERT_TRUE(backEnd.Save());
    TakeEvents();
    EXPECT_EQ(testfailure::FailureOf([&] { GetParam().call(backEnd, QStringLiteral("nobody")); }), E_INVALIDARG);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetSubjects(), std::vector<CObjectID>{known});
}

// The lambdas bring operations with different arguments to one signature and drop their results.
// GetSubjectFlag is no case here, as it answers false for an unknown id. Another operation that
// refuses unknown ids needs just one more entry.
INSTANTIATE_TEST_SUITE_P(
    Operations, JobFileSubjectUnknownIds,
    ::testing::Values(
        UnknownIdCase{"GetSubjectRecord", [](CTheDocumentQZH& b, const CObjectID& s) { b.GetSubjectRecord(s); }},
        UnknownIdCase{"GetSubjectGID", [](CTheDocumentQZH& b, const CObjectID& s) { b.GetSubjectGID(s); }},
        UnknownIdCase{"GetSubjectLabel", [](CTheDocumentQZH& b, const CObjectID& s) { b.GetSubjectLabel(s); }},
        UnknownIdCase{"GetSubjectNameKey", [](CTheDocumentQZH& b, const CObjectID& s) { b.GetSubjectNameKey(s); }},
        UnknownIdCase{"GetSubjectDetailValue",
                      [](CTheDocumentQZH& b, const CObjectID& s) { b.GetSubjectDetailValue(s, CObjectID()); }},
        UnknownIdCase{"RenewSubjectKey", [](CTheDocumentQZH& b, const CObjectID& s) { b.RenewSubjectKey(s); }},
        UnknownIdCase{"SetSubjectKey",
                      [](CTheDocumentQZH& b, const CObjectID& s) { b.SetSubjectKey(s, QStringLiteral("K")); }},
        UnknownIdCase{"SetSubjectLabels",
                      [](CTheDocumentQZH& b, const CObjectID& s) { b.SetSubjectLabels(s, QStringLiteral("L")); }},
        UnknownIdCase{"SetSubjectDetails",
                      [](CTheDocumentQZH& b, const CObjectID& s) { b.SetSubjectDetails(s, DetailValues()); }},
        UnknownIdCase{"SetSubjectDetailValue",
                      [](CTheDocumentQZH& b, const CObjectID& s) {
                          b.SetSubjectDetailValue(s, CObjectID(), oleauto::Variant(QStringLiteral("x")));
                      }},
        UnknownIdCase{"RemoveSubject", [](CTheDocumentQZH& b, const CObjectID& s) { b.RemoveSubject(s); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileSubjects, HeightSettingsAreAnnouncedAndSaved)
{
    // Four different values, so a field saved or read in place of another would show.
    const HeightSettings settings{u'A', QStringLiteral("100"), u'Z', QStringLiteral("200")};
    backEnd.SetHeightSettings(settings);
    EXPECT_EQ(TakeEvents(), EventTypes<HeightSettingsChangeEvent>());
    EXPECT_TRUE(backEnd.IsModified());
    SaveAndReopen();
    const HeightSettings read = backEnd.GetHeightSettings();
    EXPECT_EQ(read.Code1, settings.Code1);
    EXPECT_EQ(read.Height1, settings.Height1);
    EXPECT_EQ(read.Code2, settings.Code2);
    EXPECT_EQ(read.Height2, settings.Height2);
}

TEST_F(JobFileSubjects, SubjectsWithTheirKeysLabelsFlagsAndFoldersAreSavedAndFoundAgain)
{
    const CObjectID subject = Person(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("A1"));
    backEnd.SetSubjectLabels(subject, QStringLiteral("front row"));
    backEnd.SetSubjectFlag(subject, true);
    backEnd.SetSubjectHomeFolder(subject, folder);
    const QString key = backEnd.GetSubjectKey(subject);
    SaveAndReopen();
    // The look-ups by key, label and unique value have to work on what was read from the file, and
    // ignore case as before: front row is found as FRONT ROW, A1 as a1.
    EXPECT_EQ(backEnd.FindSubjectByKey(key), subject);
    EXPECT_EQ(backEnd.FindSubjectsByLabel(QStringLiteral("FRONT ROW")), std::vector<CObjectID>{subject});
    EXPECT_EQ(backEnd.FindSubjectsByUniqueValue(QStringLiteral("a1")), std::vector<CObjectID>{subject});
    EXPECT_TRUE(backEnd.GetSubjectFlag(subject));
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), folder);
    EXPECT_EQ(backEnd.GetSubjectNameKey(subject), QStringLiteral("Lee\tAnn\t"));
}

} // namespace
