#include "sqlfamiliestest.h"

#include "document/detailfieldset.h"
#include "document/details/familydata.h"
#include "document/orders/objectref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace sqltest {
namespace {


TEST_F(SqlFamilies, AddsARecordWithoutIdKeyOrGlobalId)
{
    CFamilyData record;
    record.Name = QStringLiteral("Smith");
    record.Label = QStringLiteral("Twins");
    record.Details.SetValue(FieldId("Surname"), oleauto::Variant(QStringLiteral("Smith")));
    record.Details.SetValue(FieldId("Motto"), oleauto::Variant(QStringLiteral("Onward")));
    const CObjectID id = backEnd->AddFamily(record, CObjectID(), QStringLiteral("10"));
    ASSERT_FALSE(id.isEmpty());

    const CFamilyData stored = document.GetFamilyInfo(id);
    const std::string key = Scalar("SELECT FamilyKey FROM Families WHERE FamilyID=" + id.toStdString());
    EXPECT_EQ(stored.FamilyKey.toStdString(), key);
    ASSERT_EQ(key.size(), 8U);
    for (const char c : key)
        EXPECT_NE(std::string("23456789ABCDEFGHJKLMNPQRSTUVWXYZ").find(c), std::string::npos) << key;
    const std::string gid = backEnd->GetFamilyGID(id);
    EXPECT_EQ(gid.size(), 22U);
    EXPECT_FALSE(stored.Created.Empty);

    backEnd->RefreshJob();
    const CFamilyData read = document.GetFamilyInfo(id);
    EXPECT_EQ(backEnd->GetFamilyGID(id), gid);
    EXPECT_EQ(read.FamilyKey, stored.FamilyKey);
    EXPECT_EQ(read.Name, QStringLiteral("Smith"));
    EXPECT_EQ(read.Label, QStringLiteral("Twins"));
    // The row keeps the time to the second.
    EXPECT_EQ(std::make_pair(read.Created.CreatedBy, read.Created.CreatedAt.toSecsSinceEpoch()),
              std::make_pair(stored.Created.CreatedBy, stored.Created.CreatedAt.toSecsSinceEpoch()));
    EXPECT_EQ(Text(read.Details.GetValue(FieldId("Surname"))), QStringLiteral("Smith"));
    EXPECT_EQ(Text(read.Details.GetValue(FieldId("Motto"))), QStringLiteral("Onward"));
    EXPECT_EQ(document.GetFamilyHomeFolder(id), CObjectID(QStringLiteral("10")));
    EXPECT_TRUE(document.FamilyExists(id));
}

TEST_F(SqlFamilies, RecordWithALongIdIsItsOwnGlobalId)
{
    CFamilyData record;
    record.FamilyID = QStringLiteral("abcdefghijklmnopqrstuv");
    const CObjectID id = backEnd->AddFamily(record, CObjectID(), CObjectID());
    EXPECT_EQ(backEnd->GetFamilyGID(id), "abcdefghijklmnopqrstuv");
    backEnd->RefreshJob();
    EXPECT_EQ(backEnd->GetFamilyGID(id), "abcdefghijklmnopqrstuv");
    EXPECT_EQ(backEnd->FindFamilyByGID("abcdefghijklmnopqrstuv"), id);
}

TEST_F(SqlFamilies, StampedRecordKeepsItsStampAndEmptyCreatorIsNull)
{
    CFamilyData record;
    record.Created = CreatedStamp{false, QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::UTC), QString()};
    const CObjectID id = backEnd->AddFamily(record, CObjectID(), CObjectID());
    EXPECT_EQ(Scalar("SELECT CreatedBy FROM Families WHERE FamilyID=" + id.toStdString()), "NULL");
    backEnd->RefreshJob();
    EXPECT_EQ(document.GetFamilyInfo(id).Created.CreatedAt.toSecsSinceEpoch(),
              record.Created.CreatedAt.toSecsSinceEpoch());
}

TEST_F(SqlFamilies, UnknownIdGivesARecordOfItsIdAlone)
{
    const CFamilyData record = document.GetFamilyInfo(QStringLiteral("77"));
    EXPECT_EQ(record.FamilyID, CObjectID(QStringLiteral("77")));
    EXPECT_TRUE(record.Created.Empty);
    EXPECT_TRUE(record.FamilyKey.isEmpty());
    EXPECT_TRUE(record.Name.isEmpty());
    EXPECT_TRUE(record.Label.isEmpty());
    EXPECT_FALSE(document.FamilyExists(QStringLiteral("77")));
    // A family of another job is none of this job's.
    EXPECT_FALSE(document.FamilyExists(QStringLiteral("1")));
    EXPECT_TRUE(backEnd->FindFamilyByKey(QStringLiteral("OTHER1")).isEmpty());
    EXPECT_EQ(backEnd->FindFamilyByKeyInDatabase(QStringLiteral("OTHER1")), CObjectID(QStringLiteral("1")));
    EXPECT_EQ(backEnd->GetFamilyJob(QStringLiteral("1")), 2);
}

TEST_F(SqlFamilies, NewIdJoinsTheLoadedListInIdOrder)
{
    Run("INSERT INTO Families (FamilyID,JobID,Name) VALUES (2,1,'Two'),(10,1,'Ten')");
    EXPECT_EQ(document.GetFamilies(), (Ids{QStringLiteral("2"), QStringLiteral("10")}));
    // Behind the back end's back, so that the next family gets an id below one it has listed;
    // which one is the server's to say (a cluster steps them).
    Run("DELETE FROM Families WHERE FamilyID=10");
    Run("ALTER TABLE Families AUTO_INCREMENT=3");
    const CObjectID id = NewFamily();
    ASSERT_GT(id.toInt(), 2);
    ASSERT_LT(id.toInt(), 10);
    EXPECT_EQ(document.GetFamilies(), (Ids{QStringLiteral("2"), id, QStringLiteral("10")}));
    // Ids compare as numbers.
    EXPECT_TRUE(document.FamilyExists(QStringLiteral("010")));
}

TEST_F(SqlFamilies, WrittenFieldsReadBackAfterARefresh)
{
    const CObjectID set = document.CreateFamilySet(QStringLiteral("Siblings"));
    const CObjectID id = document.CreateFamily(set, QStringLiteral("11"), QStringLiteral("Lee"), DetailValues());
    document.RenameFamily(id, QStringLiteral("Lee-Park"));
    document.SetFamilyKey(id, QStringLiteral("MYKEY123"));
    document.SetFamilyLabel(id, QStringLiteral("Front row"));
    document.SetFamilyDetailValue(id, FieldId("Crest"), oleauto::Variant(QStringLiteral("Oak")));
    document.SetFamilyTags(id, {QStringLiteral("A"), QStringLiteral("B")});
    document.AddFamilyFolder(id, QStringLiteral("10"));
    document.AddFamilyMember(id, QStringLiteral("30"));
    document.SetFamilyMembersOrder(id, QStringLiteral("30"), CFamilyMember{QStringLiteral("1"), true});
    backEnd->RenameFamilySet(set, QStringLiteral("Cousins"));
    const QString setKey = backEnd->RenewFamilySetKey(set);

    backEnd->RefreshJob();
    const CFamilyData read = document.GetFamilyInfo(id);
    EXPECT_EQ(read.Name, QStringLiteral("Lee-Park"));
    EXPECT_EQ(read.FamilyKey, QStringLiteral("MYKEY123"));
    EXPECT_EQ(backEnd->FindFamilyByKey(QStringLiteral("MYKEY123")), id);
    EXPECT_EQ(backEnd->GetOrMakeFamilyKey(id), QStringLiteral("MYKEY123"));
    EXPECT_EQ(read.Label, QStringLiteral("Front row"));
    EXPECT_EQ(Text(read.Details.GetValue(FieldId("Crest"))), QStringLiteral("Oak"));
    EXPECT_EQ(document.GetFamilyTags(id), (std::set<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(document.GetFamilySetOf(id), set);
    EXPECT_EQ(document.GetFamiliesInSet(set), Ids{id});
    EXPECT_EQ(document.GetFamilyHomeFolder(id), CObjectID(QStringLiteral("11")));
    EXPECT_TRUE(document.IsFamilyInFolder(id, QStringLiteral("10")));
    EXPECT_EQ(document.GetFamilyMembers(id), Ids{QStringLiteral("30")});
    EXPECT_EQ(document.GetFamilyMember(id, QStringLiteral("30")), (CFamilyMember{QStringLiteral("1"), true}));
    const CFamilySetInfo info = backEnd->GetFamilySetInfo(set);
    EXPECT_EQ(info.Name, QStringLiteral("Cousins"));
    EXPECT_EQ(info.FamilySetKey, setKey);
    EXPECT_EQ(backEnd->FindFamilySetByKey(setKey), set);
    EXPECT_EQ(document.GetFamilySets(), (Ids{QStringLiteral("3"), set}));
}

TEST_F(SqlFamilies, FamilyJoinsTheSetOfItsOwnId)
{
    // The ids of families and sets are counted apart, so a family and a set may share one.
    Run("INSERT INTO FamilySets (FamilySetID,JobID,FamilySetKey,Name) VALUES (5,1,'SET5','Five')");
    Run("INSERT INTO Families (FamilyID,JobID,Name) VALUES (5,1,'Five')");
    Watch();
    document.GetFamiliesInSet(CObjectID());
    backEnd->MoveFamilyToSet(QStringLiteral("5"), QStringLiteral("5"));
    EXPECT_EQ(events.names, (Names{"MoveFamilyEvent:>5", "FamilyEvent"}));
    EXPECT_EQ(document.GetFamilySetOf(QStringLiteral("5")), CObjectID(QStringLiteral("5")));
    EXPECT_TRUE(document.GetFamiliesInSet(CObjectID()).empty());
    EXPECT_EQ(Scalar("SELECT FamilySetID FROM Families WHERE FamilyID=5"), "5");
    events.names.clear();
    backEnd->MoveFamilyToSet(QStringLiteral("5"), QStringLiteral("5"));
    EXPECT_TRUE(events.names.empty());
}

TEST_F(SqlFamilies, RemovedSetLeavesItsFamiliesWithoutASet)
{
    const CObjectID set = document.CreateFamilySet(QStringLiteral("Siblings"));
    const CObjectID id = document.CreateFamily(set, CObjectID(), QString(), DetailValues());
    EXPECT_TRUE(document.GetFamiliesInSet(CObjectID()).empty());
    document.RemoveFamilySet(set);
    EXPECT_TRUE(document.GetFamilySetOf(id).isEmpty());
    EXPECT_EQ(document.GetFamiliesInSet(CObjectID()), Ids{id});
    EXPECT_EQ(document.GetFamilySets(), Ids{QStringLiteral("3")});
}

TEST_F(SqlFamilies, RemovingAFamilyTakesItsRowsAlong)
{
    const CObjectID id = document.CreateFamily(CObjectID(), QStringLiteral("10"), QStringLiteral("Lee"), DetailValues());
    document.SetFamilyDetailValue(id, FieldId("Surname"), oleauto::Variant(QStringLiteral("Lee")));
    document.SetFamilyDetailValue(id, FieldId("Motto"), oleauto::Variant(QStringLiteral("Go")));
    document.SetFamilyLabel(id, QStringLiteral("Lee"));
    document.SetFamilyTags(id, {QStringLiteral("A")});
    document.AddFamilyFolder(id, QStringLiteral("11"));
    document.AddFamilyMember(id, QStringLiteral("30"));
    Run("INSERT INTO Orders (OrderID,JobID) VALUES (50,1)");
    Run("INSERT INTO OrderItems (OrderID,FamilyID) VALUES (50," + id.toStdString() + ")");
    document.RemoveFamily(id);
    const std::string where = " WHERE FamilyID=" + id.toStdString();
    for (const char* table : {"Families", "OrderItems", "FamilyMembers", "FamilyFolders", "FamilyTags",
                              "FamilyLabels", "FamilyDetails", "FamilyExtras"})
        EXPECT_EQ(Count(std::string("SELECT * FROM ") + table + where), 0) << table;
}

// Every answer that was loaded before the removal.
Ids AnswersNaming(CTheDocument& document, CTheDocumentImpl& backEnd, const CObjectID& family)
{
    Ids found;
    const auto add = [&found](const Ids& ids) { found.insert(found.end(), ids.begin(), ids.end()); };
    add(document.GetFamilies());
    add(document.GetFamiliesInSet(CObjectID()));
    add(document.GetFamiliesInFolder(QStringLiteral("10")));
    add(document.GetFamiliesWithoutFolder());
    add(backEnd.FindFamiliesByLabel(QStringLiteral("Lee")));
    add(backEnd.FindFamiliesByUniqueValue(QStringLiteral("L1")));
    add(backEnd.GetFamiliesOfSubject(QStringLiteral("30")));
    if (document.IsFamilyInFolder(family, QStringLiteral("10")) || document.IsFamilyInFolder(family, QStringLiteral("11")))
        found.push_back(family);
    found.erase(std::remove_if(found.begin(), found.end(), [&](const CObjectID& id) { return id != family; }),
                found.end());
    return found;
}

TEST_F(SqlFamilies, NoAnswerNamesARemovedFamily)
{
    DetailValues values;
    values.SetValue(FieldId("Code"), oleauto::Variant(QStringLiteral("L1")));
    const CObjectID id = document.CreateFamily(CObjectID(), QStringLiteral("10"), QStringLiteral("Lee"), values);
    const CObjectID homeless = NewFamily();
    document.SetFamilyLabel(id, QStringLiteral("Lee"));
    document.AddFamilyFolder(id, QStringLiteral("11"));
    document.AddFamilyMember(id, QStringLiteral("30"));
    ASSERT_EQ(AnswersNaming(document, *backEnd, id).size(), 7U);
    document.RemoveFamily(id);
    document.RemoveFamily(homeless);
    EXPECT_TRUE(AnswersNaming(document, *backEnd, id).empty());
    EXPECT_TRUE(AnswersNaming(document, *backEnd, homeless).empty());
}

TEST_F(SqlFamilies, NoAnswerNamesARemovedFolder)
{
    const CObjectID id = document.CreateFamily(CObjectID(), QStringLiteral("10"), QString(), DetailValues());
    document.AddFamilyFolder(id, QStringLiteral("11"));
    EXPECT_TRUE(document.GetFamiliesWithoutFolder().empty());
    EXPECT_EQ(document.GetFamiliesInFolder(QStringLiteral("10")), Ids{id});
    EXPECT_TRUE(document.IsFamilyInFolder(id, QStringLiteral("11")));
    document.RemoveFolder(QStringLiteral("10"));
    document.RemoveFolder(QStringLiteral("11"));
    EXPECT_TRUE(document.GetFamilyHomeFolder(id).isEmpty());
    EXPECT_TRUE(document.GetFamiliesInFolder(QStringLiteral("10")).empty());
    EXPECT_EQ(document.GetFamiliesWithoutFolder(), Ids{id});
    EXPECT_FALSE(document.IsFamilyInFolder(id, QStringLiteral("10")));
    EXPECT_FALSE(document.IsFamilyInFolder(id, QStringLiteral("11")));
}

TEST_F(SqlFamilies, MoveToAnotherSetLeavesTheListWithoutASet)
{
    const CObjectID set = document.CreateFamilySet(QStringLiteral("Siblings"));
    const CObjectID id = NewFamily();
    EXPECT_EQ(document.GetFamiliesInSet(CObjectID()), Ids{id});
    EXPECT_TRUE(document.GetFamiliesInSet(set).empty());
    backEnd->MoveFamilyToSet(id, set);
    EXPECT_TRUE(document.GetFamiliesInSet(CObjectID()).empty());
    EXPECT_EQ(document.GetFamiliesInSet(set), Ids{id});
    backEnd->MoveFamilyToSet(id, CObjectID());
    EXPECT_EQ(document.GetFamiliesInSet(CObjectID()), Ids{id});
    EXPECT_TRUE(document.GetFamiliesInSet(set).empty());
}

// --- The document's family functions ---------------------------------------------------------------

TEST_F(SqlFamilies, FamilyFromSubjectsIsNamedByTheirLastNames)
{
    const Ids subjects{QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33")};
    const CObjectID id = document.CreateFamilyFromSubjects(CObjectID(), QStringLiteral("10"), subjects, DetailValues());
    EXPECT_EQ(document.GetFamilyName(id), QStringLiteral("Jones, Smith"));
    EXPECT_EQ(document.GetFamilyMembers(id), subjects);
    EXPECT_EQ(document.GetFamilyHomeFolder(id), CObjectID(QStringLiteral("10")));
    EXPECT_EQ(document.GetSubjectFamily(QStringLiteral("31")), id);
}

TEST_F(SqlFamilies, ObjectNameOfAFamilyIsItsDisplayName)
{
    const CObjectID id = NewFamily(QStringLiteral("Lee"));
    EXPECT_EQ(document.GetObjectName(CObjectRef(CObjectRef::kFamily, id)), document.GetFamilyDisplayName(id));
    EXPECT_TRUE(document.GetFamilyDisplayName(id).startsWith(QStringLiteral("Lee")));
    EXPECT_TRUE(document.GetFamilyDisplayName(QStringLiteral("1")).isEmpty());
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* field; // empty: none
    const char* value;
};

class SqlFamilyFieldText : public SqlFamilies, public testing::WithParamInterface<ParseCase> {};

TEST_P(SqlFamilyFieldText, ParsesFieldAndValue)
{
    const ParseCase& c = GetParam();
    const auto [field, value] = document.ParseFamilyFieldValue(QString::fromUtf8(c.text));
    EXPECT_EQ(field, *c.field ? FieldId(c.field) : CObjectID());
    EXPECT_EQ(Text(value), QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(Texts, SqlFamilyFieldText,
                         testing::Values(ParseCase{"Position", "3%abc", "Grade", "abc"},
                                         ParseCase{"PositionOutOfRange", "9%abc", "", ""},
                                         ParseCase{"NameWithoutValue", "Grade", "Grade", ""},
                                         ParseCase{"NameInOtherCase", "motto%Go on", "Motto", "Go on"},
                                         ParseCase{"EmptyField", "%abc", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlFamilies, FieldValueTextSetsTheValue)
{
    const CObjectID id = NewFamily();
    document.SetFamilyFieldValue(id, QStringLiteral("Motto%Go on"));
    EXPECT_EQ(Text(document.GetFamilyDetailValue(id, FieldId("Motto"))), QStringLiteral("Go on"));
}

// --- Events ---------------------------------------------------------------------------------------------

struct EventCase {
    const char* name;
    std::function<void(CTheDocument&, CTheDocumentSQL&, const CObjectID&)> change;
    Names events;
};

class SqlFamilyEvents : public SqlFamilies, public testing::WithParamInterface<EventCase> {};

TEST_P(SqlFamilyEvents, FiresInOrder)
{
    const CObjectID id = NewFamily();
    Run("INSERT INTO FamilyMembers (FamilyID,SubjectID) VALUES (" + id.toStdString() + ",31)");
    Watch();
    GetParam().change(document, *backEnd, id);
    EXPECT_EQ(events.names, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SqlFamilyEvents,
    testing::Values(
        EventCase{"Create",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID&) {
                      d.CreateFamily(CObjectID(), QStringLiteral("10"), QString(), DetailValues());
                  },
                  {"AddFamilyEvent", "FamilyEvent", "FolderEvent"}},
        EventCase{"CreateWithoutFolder",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID&) {
                      d.CreateFamily(CObjectID(), CObjectID(), QString(), DetailValues());
                  },
                  {"AddFamilyEvent", "FamilyEvent"}},
        EventCase{"Remove", [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) { d.RemoveFamily(f); },
                  {"RemoveFamilyEvent", "FamilyEvent"}},
        EventCase{"Rename",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) { d.RenameFamily(f, QStringLiteral("X")); },
                  {"RenameFamilyEvent", "FamilyEvent"}},
        EventCase{"SetKey",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) { d.SetFamilyKey(f, QStringLiteral("K")); },
                  {"ChangeFamilyEvent", "FamilyEvent"}},
        EventCase{"RenewKey", [](CTheDocument&, CTheDocumentSQL& b, const CObjectID& f) { b.RenewFamilyKey(f); }, {}},
        EventCase{"SetLabel",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.SetFamilyLabel(f, QStringLiteral("L"));
                  },
                  {"ChangeFamilyEvent", "FamilyEvent"}},
        EventCase{"SetDetailValue",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.SetFamilyDetailValue(f, d.GetFamilyDetailFields().GetByName(QStringLiteral("Motto")).Id,
                                             oleauto::Variant(QStringLiteral("Go")));
                  },
                  {"ChangeFamilyEvent"}},
        EventCase{"SetTags",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.SetFamilyTags(f, {QStringLiteral("A")});
                  },
                  {"FamilyTagsEvent", "FamilyEvent"}},
        EventCase{"MoveToSet",
                  [](CTheDocument&, CTheDocumentSQL& b, const CObjectID& f) {
                      b.MoveFamilyToSet(f, QStringLiteral("3"));
                      b.MoveFamilyToSet(f, QStringLiteral("3"));
                  },
                  {"MoveFamilyEvent:>3", "FamilyEvent"}},
        EventCase{"RenameAndRemoveSet",
                  [](CTheDocument& d, CTheDocumentSQL& b, const CObjectID&) {
                      const CObjectID set = b.CreateFamilySet(QStringLiteral("S"));
                      d.RenameFamilySet(set, QStringLiteral("T"));
                      d.RemoveFamilySet(set);
                  },
                  {"AddFamilySetEvent", "RenameFamilySetEvent", "RemoveFamilySetEvent"}},
        EventCase{"AddMember",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.AddFamilyMember(f, QStringLiteral("30"));
                  },
                  {"FamilyItemsEvent", "FamilyEvent"}},
        EventCase{"RemoveMember",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.RemoveFamilyMember(f, QStringLiteral("31"));
                  },
                  {"FamilyItemsEvent", "FamilyEvent"}},
        EventCase{"SetMemberOrder",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.SetFamilyMembersOrder(f, QStringLiteral("31"), CFamilyMember{QStringLiteral("2"), false});
                  },
                  {"FamilyItemsEvent", "FamilyEvent"}},
        EventCase{"SetHomeFolder",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.SetFamilyHomeFolder(f, QStringLiteral("10"));
                  },
                  {"FamilyFolderEvent:10"}},
        EventCase{"AddFolder",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.AddFamilyFolder(f, QStringLiteral("11"));
                  },
                  {"FamilyAddFolderEvent:11", "FamilyFolderEvent:11", "FamilyEvent", "FolderEvent"}},
        EventCase{"AddNoFolder",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) { d.AddFamilyFolder(f, CObjectID()); },
                  {}},
        EventCase{"RemoveHomeFolderAsFurtherFolder",
                  [](CTheDocument& d, CTheDocumentSQL&, const CObjectID& f) {
                      d.SetFamilyHomeFolder(f, QStringLiteral("10"));
                      d.AddFamilyFolder(f, QStringLiteral("10"));
                      d.RemoveFamilyFolder(f, QStringLiteral("10"));
                  },
                  {"FamilyFolderEvent:10", "FamilyAddFolderEvent:10", "FamilyFolderEvent:10", "FamilyEvent",
                   "FolderEvent", "FamilyRemoveFolderEvent:10", "FamilyFolderEvent:10", "FamilyEvent", "FolderEvent",
                   "FamilyFolderEvent:"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sqltest
