// The job file's families: what a save writes of sets, records, members and links, and what
// reading keeps and repairs.
#include "jobfiletest.h"


#include <set>
#include <vector>

namespace {

// Checks how sets, family records, members and folder links survive a save and a reopening. Some
// tests fill the entity containers directly, which lets them plant links to records that do not
// exist; others go through the operations of the back end. In both cases the job is saved, closed
// and opened again before the containers or the getters are compared. Folders and subjects have to
// exist before a link names them, because reading drops links whose ends the job does not hold.
const QString kFamilySetLinks = QStringLiteral("@Details/@Families/@Links#Folders");

// Builds a record without the back end, so the id is a short readable one and no stamp is set
// here. The key is the id in upper case, "m1" giving "M1", so that a search by the lower-case id
// also shows that key lookup ignores case.
CFamilyData Family(const char* id, const char* name, const char* label = "")
{
    CFamilyData record;
    record.FamilyID = CObjectID(QString::fromLatin1(id));
    record.Name = QString::fromLatin1(name);
    record.FamilyKey = QString::fromLatin1(id).toUpper();
    record.Label = QString::fromLatin1(label);
    // Two tags in stored form: a tab parts them, and the first is quoted because it holds a tab
    // itself. Without the quotes the text would read as three tags.
    record.TagsText = QStringLiteral("\"a\tb\"\tplain");
    return record;
}

class JobFileFamilies : public OpenJobFileTest {
protected:
    // Direct access to the containers goes round the operations, so a test has to set each side
    // itself: the record, its set, its member links and its folders.
    JobFileEntities& Entities() { return backEnd.GetEntities(); }
};

TEST_F(JobFileFamilies, SetsFamiliesMembersAndLinksComeBackEqual)
{
    // Both folders are made through the back end, since a home or a further folder that the job
    // does not hold would be dropped on reading and the last two checks would fail.
    const CObjectID home = backEnd.CreateFolder(CObjectID(), QStringLiteral("Home"), DetailValues());
    const CObjectID further = backEnd.CreateFolder(CObjectID(), QStringLiteral("Further"), DetailValues());
    AddSubject("s1");
    AddSubject("s2");
    JobFileEntities& entities = Entities();
    entities.FamilySets.Add(CFamilySetInfo{QStringLiteral("set1"), QStringLiteral("SK"), QStringLiteral("Spring"),
                                           QStringLiteral("extra"), 7});
    entities.Families.Add(Family("m1", "Meyer", "Gold"));
    entities.Families.Add(Family("m2", "Maier"));
    entities.FamilySetLinks.SetOwner(QStringLiteral("m1"), QStringLiteral("set1"));
    // The empty id is used as an owner here: m2 is entered as a member of the empty set, which is
    // not the same as having no entry.
    entities.FamilySetLinks.SetOwner(QStringLiteral("m2"), CObjectID());
    entities.FamilyMemberLinks.Link(QStringLiteral("s1"), QStringLiteral("m1"));
    entities.FamilyMemberLinks.Link(QStringLiteral("s2"), QStringLiteral("m1"));
    // Membership and the data of a member are kept apart. The link above says that s1 belongs to
    // m1, this table holds the text and the responsible flag for that pair, and both must come
    // back.
    entities.FamilyMembers.Set(QStringLiteral("m1"), QStringLiteral("s1"), CFamilyMember{QStringLiteral("1"), true});
    entities.FamilyMembers.Set(QStringLiteral("m1"), QStringLiteral("s2"), CFamilyMember{QStringLiteral("2"), false});
    entities.FolderLinks.FamilyHomes.SetOwner(QStringLiteral("m1"), home);
    entities.FolderLinks.Families.Link(QStringLiteral("m1"), further);

    SaveAndReopen();
    // Closing a job empties these containers, so the values compared from here on come from the
    // file.
    JobFileEntities& read = Entities();
    EXPECT_EQ(read.FamilySets.Get(QStringLiteral("set1")).Name, QStringLiteral("Spring"));
    EXPECT_EQ(read.FamilySets.Get(QStringLiteral("set1")).Number, 7);
    ASSERT_EQ(read.Families.GetCount(), 2);
    const CFamilyData& meyer = read.Families.Get(QStringLiteral("m1"));
    EXPECT_EQ(meyer.Label, QStringLiteral("Gold"));
    EXPECT_EQ(meyer.TagsText, QStringLiteral("\"a\tb\"\tplain"));
    // The stored key is "M2", so this finds the family only if case is ignored.
    EXPECT_EQ(read.Families.FindByKey(QStringLiteral("m2")), CObjectID(QStringLiteral("m2")));
    EXPECT_EQ(read.FamilySetLinks.GetOwner(QStringLiteral("m1")), CObjectID(QStringLiteral("set1")));
    // Written without it, the family without a set is in the empty set again.
    EXPECT_TRUE(read.FamilySetLinks.HasOwner(QStringLiteral("m2")));
    // An empty owner alone would not prove that m2 has an entry, which is why HasOwner is asked
    // first.
    EXPECT_EQ(read.FamilySetLinks.GetOwner(QStringLiteral("m2")), CObjectID());
    // The members are compared as a set, so the order in which the links come back is left open.
    const std::vector<CObjectID> members = read.FamilyMemberLinks.GetFirsts(QStringLiteral("m1"));
    EXPECT_EQ(std::set<CObjectID>(members.begin(), members.end()),
              (std::set<CObjectID>{QStringLiteral("s1"), QStringLiteral("s2")}));
    EXPECT_EQ(read.FamilyMembers.Get(QStringLiteral("m1"), QStringLiteral("s1")),
              (CFamilyMember{QStringLiteral("1"), true}));
    EXPECT_EQ(read.FolderLinks.FamilyHomes.GetOwner(QStringLiteral("m1")), home);
    EXPECT_EQ(read.FolderLinks.Families.GetSeconds(QStringLiteral("m1")), std::vector<CObjectID>{further});
}

TEST_F(JobFileFamilies, WithoutSetsTheSetLinksHoldNoFamilyAndReadingPutsAllInTheEmptySet)
{
    Entities().Families.Add(Family("m1", "Meyer"));
    // The one family is in the empty set, so there is no link to a real set that would need
    // writing.
    Entities().FamilySetLinks.SetOwner(QStringLiteral("m1"), CObjectID());
    // Save, close and open are separate steps here because the streams are looked at in between,
    // while the job is closed.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The stream is missing altogether, not merely empty. The next open must then work out the
    // membership from the families list alone.
    EXPECT_EQ(ReadFileStreams(path).count(kFamilySetLinks), 0u);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(Entities().FamilySetLinks.GetMembers(CObjectID()), std::vector<CObjectID>{QStringLiteral("m1")});
}

TEST_F(JobFileFamilies, LinksOfMissingSubjectsFamiliesAndFoldersAreGoneAfterReading)
{
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("A"), DetailValues());
    AddSubject("s1");
    JobFileEntities& entities = Entities();
    entities.Families.Add(Family("m1", "Meyer"));
    entities.FamilyMemberLinks.Link(QStringLiteral("s1"), QStringLiteral("m1"));
    // No subject "gone" was added, while the link before it is sound. Reading has to drop this one
    // and keep the other, both being links of the same family.
    entities.FamilyMemberLinks.Link(QStringLiteral("gone"), QStringLiteral("m1"));
    // A home link can fail at either end: here the family exists and the folder does not, and in
    // the next line it is the other way round.
    entities.FolderLinks.FamilyHomes.SetOwner(QStringLiteral("m1"), QStringLiteral("no folder"));
    entities.FolderLinks.FamilyHomes.SetOwner(QStringLiteral("no family"), folder);
    entities.FolderLinks.Families.Link(QStringLiteral("no family"), folder);
    SaveAndReopen();
    JobFileEntities& read = Entities();
    EXPECT_EQ(read.FamilyMemberLinks.GetFirsts(QStringLiteral("m1")), std::vector<CObjectID>{QStringLiteral("s1")});
    EXPECT_FALSE(read.FolderLinks.FamilyHomes.HasOwner(QStringLiteral("m1")));
    EXPECT_FALSE(read.FolderLinks.FamilyHomes.HasOwner(QStringLiteral("no family")));
    EXPECT_TRUE(read.FolderLinks.Families.GetSeconds(QStringLiteral("no family")).empty());
}

TEST_F(JobFileFamilies, OperationsKeepSetsMembersAndFoldersAndComeBackAfterReopening)
{
    const CObjectID home = backEnd.CreateFolder(CObjectID(), QStringLiteral("Home"), DetailValues());
    const CObjectID further = backEnd.CreateFolder(CObjectID(), QStringLiteral("Further"), DetailValues());
    AddSubject("s1");
    AddSubject("s2");
    // From here on the back end makes the ids and keeps the containers in step, so nothing is
    // linked by hand.
    const CObjectID set = backEnd.CreateFamilySet(QStringLiteral("Spring"));
    const CObjectID family = backEnd.CreateFamily(set, home, QStringLiteral("Meyer"), DetailValues());
    EXPECT_EQ(family.size(), 22);
    EXPECT_EQ(backEnd.GetFamilyKey(family).size(), 8);
    backEnd.AddFamilyMember(family, QStringLiteral("s1"));
    backEnd.AddFamilyMember(family, QStringLiteral("s2"));
    backEnd.SetFamilyMembersOrder(family, QStringLiteral("s1"), CFamilyMember{QStringLiteral("1"), true});
    backEnd.SetFamilyMembersOrder(family, QStringLiteral("s2"), CFamilyMember{QStringLiteral("2"), true});
    // s1 was made responsible first and s2 after it. Setting the flag for s2 took it from s1, so a
    // family has at most one responsible member when the flags are set through this operation.
    EXPECT_FALSE(backEnd.GetFamilyMember(family, QStringLiteral("s1")).Responsible);
    backEnd.AddFamilyFolder(family, further);
    backEnd.SetFamilyLabel(family, QStringLiteral("Gold"));
    backEnd.SetFamilyTags(family, {QStringLiteral("a\tb")});
    // The operations above may have left events in the list, so it is emptied just before the move
    // under test. The family is in that set already, and such a move must announce nothing.
    events.types.clear();
    backEnd.MoveFamilyToSet(family, set);
    EXPECT_TRUE(events.types.empty());

    SaveAndReopen();
    EXPECT_EQ(backEnd.GetFamilies(), std::vector<CObjectID>{family});
    EXPECT_EQ(backEnd.GetFamilySetOf(family), set);
    EXPECT_EQ(backEnd.GetFamiliesInSet(set), std::vector<CObjectID>{family});
    EXPECT_EQ(backEnd.GetFamilyHomeFolder(family), home);
    EXPECT_EQ(backEnd.GetFamilyFolders(family), std::vector<CObjectID>{further});
    EXPECT_EQ(backEnd.GetFamilyMember(family, QStringLiteral("s2")), (CFamilyMember{QStringLiteral("2"), true}));
    EXPECT_EQ(backEnd.GetFamiliesOfSubject(QStringLiteral("s1")), std::vector<CObjectID>{family});
    // The label was set as "Gold", so the search by label ignores case.
    EXPECT_EQ(backEnd.FindFamiliesByLabel(QStringLiteral("GOLD")), std::vector<CObjectID>{family});
    // The tab inside the tag survives the way through the stored text: one tag comes back, not "a"
    // and "b".
    EXPECT_EQ(backEnd.GetFamilyTags(family), std::set<QString>{QStringLiteral("a\tb")});
    EXPECT_FALSE(backEnd.GetFamilyInfo(family).Created.CreatedBy.isEmpty());

    // Leaving the home folder clears it; removing the family drops its members.
    backEnd.RemoveFamilyFolder(family, home);
    EXPECT_EQ(backEnd.GetFamilyHomeFolder(family), CObjectID());
    // Only the home was taken away, and the family was also put into a further folder. It is
    // listed under the empty id all the same, so a further folder does not stand in for a home.
    EXPECT_EQ(backEnd.GetFamiliesInFolder(CObjectID()), std::vector<CObjectID>{family});
    backEnd.RemoveFamily(family);
    // The subject s1 itself is not removed; what must go with the family is its membership and its
    // place in the set.
    EXPECT_TRUE(backEnd.GetFamiliesOfSubject(QStringLiteral("s1")).empty());
    EXPECT_TRUE(backEnd.GetFamiliesInSet(set).empty());
    EXPECT_FALSE(backEnd.FamilyExists(family));
}

TEST_F(JobFileFamilies, FamiliesAreFoundByTheirUniqueValueIgnoringCase)
{
    DetailFieldDef unique;
    unique.Name = QStringLiteral("Number");
    unique.Special = DetailSpecialUnique;
    DetailFields fields;
    fields.Add(unique);
    backEnd.SetFamilyDetailFields(fields);
    // The definition was handed over without an id being set here, so the id is taken from the
    // field set the back end now holds. The value below has to be stored under it.
    const CObjectID field = backEnd.GetDetailFieldSet().FamilyFields.GetAt(0).Id;
    const CObjectID family = backEnd.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Meyer"), DetailValues());
    // This family gets no unique value. It is there for the last check: if an empty search text
    // matched empty values, it would be found.
    backEnd.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Other"), DetailValues());
    backEnd.SetFamilyDetailValue(family, field, oleauto::Variant(QStringLiteral("Ab7")));
    // Stored as "Ab7" and searched as "AB7".
    EXPECT_EQ(backEnd.FindFamiliesByUniqueValue(QStringLiteral("AB7")), std::vector<CObjectID>{family});
    EXPECT_TRUE(backEnd.FindFamiliesByUniqueValue(QString()).empty());
}

TEST_F(JobFileFamilies, ClosingEmptiesTheFamilies)
{
    // Nothing is saved, so the lists hold records that no file has. They must be empty after
    // closing even so, or the next job would start with families of this one.
    Entities().Families.Add(Family("m1", "Meyer"));
    Entities().FamilySets.Add(CFamilySetInfo{QStringLiteral("set1"), QString(), QString(), QString(), 0});
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(Entities().Families.GetCount(), 0);
    EXPECT_TRUE(Entities().FamilySets.GetIds().empty());
}

} // namespace
