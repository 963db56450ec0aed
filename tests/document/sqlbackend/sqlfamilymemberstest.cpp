#include "sqlfamiliestest.h"

#include "document/details/familydata.h"
#include "document/details/familyevents.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace sqltest {
namespace {

using Tags = std::set<QString>;

// --- Members ----------------------------------------------------------------------------------------

TEST_F(SqlFamilies, SecondAddOfAMemberKeepsOneRowAndFiresAgain)
{
    const CObjectID id = NewFamily();
    Watch();
    document.AddFamilyMember(id, QStringLiteral("30"));
    document.AddFamilyMember(id, QStringLiteral("30"));
    EXPECT_EQ(Count("SELECT * FROM FamilyMembers WHERE FamilyID=" + id.toStdString()), 1);
    EXPECT_EQ(events.names, (Names{"FamilyItemsEvent", "FamilyEvent", "FamilyItemsEvent", "FamilyEvent"}));
    EXPECT_EQ(document.GetFamilyMembers(id), Ids{QStringLiteral("30")});
    EXPECT_EQ(backEnd->GetFamiliesOfSubject(QStringLiteral("30")), Ids{id});
    document.RemoveFamilyMember(id, QStringLiteral("30"));
    EXPECT_TRUE(document.GetFamilyMembers(id).empty());
    EXPECT_TRUE(backEnd->GetFamiliesOfSubject(QStringLiteral("30")).empty());
}

TEST_F(SqlFamilies, RemovedSubjectLeavesItsFamilies)
{
    const CObjectID id = NewFamily();
    document.AddFamilyMember(id, QStringLiteral("30"));
    document.AddFamilyMember(id, QStringLiteral("31"));
    EXPECT_EQ(backEnd->GetFamiliesOfSubject(QStringLiteral("30")), Ids{id});
    document.RemoveSubject(QStringLiteral("30"));
    EXPECT_EQ(document.GetFamilyMembers(id), Ids{QStringLiteral("31")});
    EXPECT_TRUE(backEnd->GetFamiliesOfSubject(QStringLiteral("30")).empty());
    EXPECT_EQ(Count("SELECT * FROM FamilyMembers WHERE SubjectID=30"), 0);
}

TEST_F(SqlFamilies, MembersComeInIdOrderWhateverTheirSortOrder)
{
    Run("INSERT INTO Subjects (SubjectID,JobID) VALUES (2,1),(10,1)");
    Run("INSERT INTO Families (FamilyID,JobID) VALUES (20,1)");
    Run("INSERT INTO FamilyMembers (FamilyID,SubjectID,SortOrder) VALUES (20,10,'a'),(20,2,'z')");
    EXPECT_EQ(document.GetFamilyMembers(QStringLiteral("20")), (Ids{QStringLiteral("2"), QStringLiteral("10")}));
    EXPECT_EQ(document.GetFamilyMember(QStringLiteral("20"), QStringLiteral("10")),
              (CFamilyMember{QStringLiteral("a"), false}));
    EXPECT_EQ(document.GetFamilyMember(QStringLiteral("20"), QStringLiteral("30")), CFamilyMember());
}

TEST_F(SqlFamilies, ResponsibleMemberTakesTheResponsibilityFromTheOthers)
{
    const CObjectID id = NewFamily();
    document.AddFamilyMember(id, QStringLiteral("30"));
    document.AddFamilyMember(id, QStringLiteral("31"));
    document.SetFamilyMembersOrder(id, QStringLiteral("30"), CFamilyMember{QStringLiteral("1"), true});
    // The member rows' sort orders and responsibilities, in subject order.
    const auto rows = [&] {
        return Scalar("SELECT GROUP_CONCAT(CONCAT(SubjectID,'=',IFNULL(SortOrder,'-'),'/',IFNULL(Responsibility,'NULL'))"
                      " ORDER BY SubjectID) FROM FamilyMembers WHERE FamilyID="
                      + id.toStdString());
    };
    for (const bool refreshed : {false, true}) {
        document.GetFamilyMembers(id);
        document.SetFamilyMembersOrder(id, QStringLiteral("31"), CFamilyMember{QStringLiteral("2"), true});
        EXPECT_EQ(rows(), "30=1/NULL,31=2/1") << refreshed;
        EXPECT_EQ(document.GetFamilyMember(id, QStringLiteral("30")), (CFamilyMember{QStringLiteral("1"), false}));
        EXPECT_EQ(document.GetFamilyMember(id, QStringLiteral("31")), (CFamilyMember{QStringLiteral("2"), true}));
        // A record that is not responsible gives the member no responsibility in the row either.
        document.SetFamilyMembersOrder(id, QStringLiteral("31"), CFamilyMember{QString(), false});
        EXPECT_EQ(rows(), "30=1/NULL,31=-/NULL");
        backEnd->RefreshJob();
        EXPECT_EQ(document.GetFamilyMember(id, QStringLiteral("31")), CFamilyMember());
        document.SetFamilyMembersOrder(id, QStringLiteral("30"), CFamilyMember{QStringLiteral("1"), true});
        backEnd->RefreshJob();
    }
}

TEST_F(SqlFamilies, SubjectsFamiliesInASetComeByNameThenId)
{
    Run("INSERT INTO Families (FamilyID,JobID,Name,FamilySetID) VALUES (12,1,'Brown',3),(7,1,'Adams',3),"
        "(8,1,'Avery',NULL)");
    Run("INSERT INTO FamilyMembers (FamilyID,SubjectID) VALUES (12,30),(7,30),(8,30)");
    EXPECT_EQ(backEnd->GetFamiliesOfSubjectInSet(QStringLiteral("30"), QStringLiteral("3")),
              (Ids{QStringLiteral("7"), QStringLiteral("12")}));
    EXPECT_EQ(document.GetSubjectFamily(QStringLiteral("30")), CObjectID(QStringLiteral("8")));
    // A subject only in families of a set has no family of its own.
    Run("INSERT INTO FamilyMembers (FamilyID,SubjectID) VALUES (12,31)");
    EXPECT_TRUE(document.GetSubjectFamily(QStringLiteral("31")).isEmpty());
    EXPECT_FALSE(backEnd->SubjectHasFamily(QStringLiteral("31")));
}

// --- Folders -------------------------------------------------------------------------------------------

TEST_F(SqlFamilies, EmptyHomeFolderLeavesEveryHomeList)
{
    const CObjectID id = document.CreateFamily(CObjectID(), QStringLiteral("10"), QString(), DetailValues());
    EXPECT_EQ(document.GetFamiliesInFolder(QStringLiteral("10")), Ids{id});
    EXPECT_TRUE(document.GetFamiliesWithoutFolder().empty());
    document.SetFamilyHomeFolder(id, CObjectID());
    EXPECT_EQ(Scalar("SELECT FolderID FROM Families WHERE FamilyID=" + id.toStdString()), "NULL");
    EXPECT_TRUE(document.GetFamiliesInFolder(QStringLiteral("10")).empty());
    EXPECT_EQ(document.GetFamiliesWithoutFolder(), Ids{id});
    EXPECT_FALSE(document.HasFamilyHomeFolder(id));
}

TEST_F(SqlFamilies, RemovingTheHomeFolderAsFurtherFolderClearsIt)
{
    const CObjectID id = document.CreateFamily(CObjectID(), QStringLiteral("10"), QString(), DetailValues());
    document.AddFamilyFolder(id, QStringLiteral("11"));
    EXPECT_EQ(backEnd->GetFamilyFolders(id), Ids{QStringLiteral("11")});
    document.RemoveFamilyFolder(id, QStringLiteral("10"));
    EXPECT_TRUE(document.GetFamilyHomeFolder(id).isEmpty());
    EXPECT_TRUE(document.IsFamilyInFolder(id, QStringLiteral("11")));
    EXPECT_FALSE(document.IsFamilyInFolder(id, QStringLiteral("10")));
}

TEST_F(SqlFamilies, FolderLookupReadsTheRowsOfAFamilyWithoutFurtherFolders)
{
    Run("INSERT INTO Families (FamilyID,JobID) VALUES (20,1)");
    EXPECT_FALSE(document.IsFamilyInFolder(QStringLiteral("20"), QStringLiteral("11")));
    Run("INSERT INTO FamilyFolders (FamilyID,FolderID,Type) VALUES (20,11,0),(20,10,-1)");
    EXPECT_TRUE(document.IsFamilyInFolder(QStringLiteral("20"), QStringLiteral("11")));
    // Rows of a negative type belong to others.
    EXPECT_FALSE(document.IsFamilyInFolder(QStringLiteral("20"), QStringLiteral("10")));
    document.RemoveFamilyFolder(QStringLiteral("20"), QStringLiteral("10"));
    EXPECT_EQ(Count("SELECT * FROM FamilyFolders WHERE FamilyID=20"), 2);
}

// --- Details -------------------------------------------------------------------------------------------

TEST_F(SqlFamilies, IntegerExtraKeepsOneRowOfItsLastValue)
{
    const CObjectID id = NewFamily();
    Watch();
    for (const oleauto::Variant& value : {oleauto::Variant(5), oleauto::Variant(), oleauto::Variant(7)})
        document.SetFamilyDetailValue(id, FieldId("Grade"), value);
    document.SetFamilyDetailValue(id, FieldId("Grade"), oleauto::Variant(7));
    EXPECT_EQ(events.names, (Names{"ChangeFamilyEvent", "ChangeFamilyEvent", "ChangeFamilyEvent"}));
    EXPECT_EQ(Scalar("SELECT CONCAT(COUNT(*),':',IFNULL(MAX(IntegerValue),'-'),':',COUNT(TextValue),COUNT(FloatValue),"
                     "COUNT(DateValue),COUNT(BlobValue)) FROM FamilyExtras WHERE FamilyID="
                     + id.toStdString()),
              "1:7:0000");
}

TEST_F(SqlFamilies, AllDetailsWriteNullToTheFieldsLeftOut)
{
    DetailValues values;
    values.SetValue(FieldId("Surname"), oleauto::Variant(QStringLiteral("Lee")));
    values.SetValue(FieldId("Crest"), oleauto::Variant(QStringLiteral("Oak")));
    values.SetValue(FieldId("Motto"), oleauto::Variant(QStringLiteral("Go")));
    const CObjectID id = document.CreateFamily(CObjectID(), CObjectID(), QString(), values);
    DetailValues some;
    some.SetValue(FieldId("Crest"), oleauto::Variant(QStringLiteral("Elm")));
    document.SetFamilyDetails(id, some);
    const std::string where = " WHERE FamilyID=" + id.toStdString();
    EXPECT_EQ(Scalar("SELECT CONCAT(IFNULL(Surname,'NULL'),'/',Crest) FROM FamilyDetails" + where), "NULL/Elm");
    EXPECT_EQ(Count("SELECT * FROM FamilyExtras" + where), 0);
    backEnd->RefreshJob();
    EXPECT_EQ(document.GetFamilyDetails(id).GetValue(FieldId("Surname")).vt(), VT_EMPTY);
}

// Asks the connection, while a change is announced, whether a transaction is still open.
class TransactionWatcher : public EventSink {
public:
    explicit TransactionWatcher(std::function<std::string()> inTransaction) : m_inTransaction(std::move(inTransaction))
    {
    }
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<ChangeFamilyEvent*>(&event))
            states.push_back(m_inTransaction());
        return false;
    }
    std::vector<std::string> states;

private:
    std::function<std::string()> m_inTransaction;
};

TEST_F(SqlFamilies, AllDetailsAreAnnouncedAfterTheCommit)
{
    const CObjectID id = NewFamily();
    TransactionWatcher watcher([this] { return Scalar("SELECT @@in_transaction"); });
    document.Connect(&watcher);
    DetailValues values;
    values.SetValue(FieldId("Motto"), oleauto::Variant(QStringLiteral("Go")));
    values.SetValue(FieldId("Grade"), oleauto::Variant(3));
    document.SetFamilyDetails(id, values);
    document.Disconnect(&watcher);
    EXPECT_EQ(watcher.states, (Names{"0", "0", "0"}));
}

TEST_F(SqlFamilies, UniqueValueFindsWithoutCase)
{
    DetailValues values;
    values.SetValue(FieldId("Code"), oleauto::Variant(QStringLiteral("Ab1")));
    const CObjectID id = document.CreateFamily(CObjectID(), CObjectID(), QString(), values);
    EXPECT_EQ(backEnd->FindFamiliesByUniqueValue(QStringLiteral("ab1")), Ids{id});
    document.SetFamilyDetailValue(id, FieldId("Code"), oleauto::Variant(QStringLiteral("Cd2")));
    EXPECT_TRUE(backEnd->FindFamiliesByUniqueValue(QStringLiteral("ab1")).empty());
    EXPECT_EQ(backEnd->FindFamiliesByUniqueValue(QStringLiteral("CD2")), Ids{id});
}

// --- Tags and labels ----------------------------------------------------------------------------------

TEST_F(SqlFamilies, TagsReplaceTheFormerOnes)
{
    const CObjectID id = NewFamily();
    document.SetFamilyTags(id, {QStringLiteral("B"), QStringLiteral("C")});
    document.SetFamilyTags(id, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O'Neil")});
    const std::string tags = "SELECT GROUP_CONCAT(Tag ORDER BY Tag) FROM FamilyTags WHERE FamilyID=" + id.toStdString();
    EXPECT_EQ(Scalar(tags), "A,B,O'Neil");
    backEnd->RefreshJob();
    EXPECT_EQ(document.GetFamilyTags(id), (Tags{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O'Neil")}));
    document.SetFamilyTags(id, {});
    EXPECT_EQ(Scalar(tags), "NULL");
    EXPECT_TRUE(document.GetFamilyTags(id).empty());
    EXPECT_TRUE(document.GetFamilyTags(CObjectID()).empty());
}

TEST_F(SqlFamilies, LabelsFindWithoutCaseAndFollowARelabel)
{
    const CObjectID id = NewFamily();
    document.SetFamilyLabel(id, QStringLiteral("Smith"));
    EXPECT_EQ(backEnd->FindFamiliesByLabel(QStringLiteral("smith")), Ids{id});
    EXPECT_TRUE(backEnd->FindFamiliesByLabel(QStringLiteral("Jones")).empty());
    document.SetFamilyLabel(id, QStringLiteral("Jones"));
    EXPECT_TRUE(backEnd->FindFamiliesByLabel(QStringLiteral("Smith")).empty());
    EXPECT_EQ(backEnd->FindFamiliesByLabel(QStringLiteral("JONES")), Ids{id});
    EXPECT_EQ(Count("SELECT * FROM FamilyLabels WHERE FamilyID=" + id.toStdString()), 1);
}

TEST_F(SqlFamilies, FailedLabelKeepsTheFormerOne)
{
    const CObjectID id = NewFamily();
    document.SetFamilyLabel(id, QStringLiteral("Smith"));
    EXPECT_ANY_THROW(document.SetFamilyLabel(id, QString(300, u'x')));
    EXPECT_EQ(Scalar("SELECT Label FROM FamilyLabels WHERE FamilyID=" + id.toStdString()), "Smith");
    EXPECT_EQ(document.GetFamilyLabel(id), QStringLiteral("Smith"));
}

TEST_F(SqlFamilies, LabelInAFolderFallsBackToAllOfTheLabel)
{
    const CObjectID home = document.CreateFamily(CObjectID(), QStringLiteral("10"), QString(), DetailValues());
    const CObjectID other = document.CreateFamily(CObjectID(), QStringLiteral("11"), QString(), DetailValues());
    document.SetFamilyLabel(home, QStringLiteral("Lee"));
    document.SetFamilyLabel(other, QStringLiteral("Lee"));
    EXPECT_EQ(backEnd->FindFamiliesByLabelInFolder(QStringLiteral("10"), QStringLiteral("Lee")), Ids{home});
    EXPECT_EQ(backEnd->FindFamiliesByLabelInFolder(CObjectID(), QStringLiteral("Lee")), (Ids{home, other}));
}

} // namespace
} // namespace sqltest
