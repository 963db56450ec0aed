/*
 * Drives the subject calls of a document over the SQL back end and checks what each one leaves
 * behind. Tests work on the job, fields and subjects that the fixture puts in the tables, and
 * compare three views of a change: the events logged, the answer the document gives at once, and
 * the rows. RefreshJob stands between a write and a second read so that the answer has to come
 * from the tables and not from memory. Only what is fired after Watch is logged, so a test calls
 * it just before the step whose events matter.
 */
#include "sqlsubjectstest.h"

#include "document/details/itemrecord.h"
#include "document/lookupsubjectquery.h"
#include "document/orders/objectref.h"
#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace sqltest {
namespace {


TEST_F(SqlSubjects, AddsARecordWithoutIdKeyOrGlobalId)
{
    Watch();
    CItemRecord record;
    record.Label = QStringLiteral("Twin");
    record.Details.SetValue(FieldId("First"), oleauto::Variant(QStringLiteral("Cy")));
    record.Details.SetValue(FieldId("Nick"), oleauto::Variant(QStringLiteral("C")));
    // The record carries no id, key or global id, so all three have to be made during the add. The
    // text "10" becomes the id of the home folder.
    const CObjectID id = document.AddSubject(record, QStringLiteral("10"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(events.names, (Names{"AddItemEvent", "ItemEvent", "FolderEvent"}));

    const CItemRecord stored = document.GetSubjectRecord(id);
    EXPECT_EQ(stored.SubjectKey.size(), 8);
    for (const QChar c : stored.SubjectKey)
        EXPECT_TRUE(QStringLiteral("23456789ABCDEFGHJKLMNPQRSTUVWXYZ").contains(c)) << stored.SubjectKey.toStdString();
    // A digest of 16 bytes is 128 bits; at 6 bits a character that takes 22 characters without
    // padding.
    EXPECT_EQ(stored.SubjectGID.size(), 22U);
    EXPECT_FALSE(stored.Created.Empty);
    // Reading the row past the back end shows that the key is in the table and not just in the
    // record handed back.
    const auto row = Run("SELECT SubjectKey,SubjectGID,JobID,FolderID FROM Subjects WHERE SubjectID=" + id.toStdString());
    ASSERT_TRUE(row->Next());
    sql::Value key;
    row->GetColumn(0, &key);
    EXPECT_EQ(key.ToQString(), stored.SubjectKey);

    backEnd->RefreshJob();
    const CItemRecord read = document.GetSubjectRecord(id);
    EXPECT_EQ(read.SubjectKey, stored.SubjectKey);
    EXPECT_EQ(read.SubjectGID, stored.SubjectGID);
    EXPECT_EQ(read.Label, QStringLiteral("Twin"));
    EXPECT_EQ(read.Created.CreatedBy, stored.Created.CreatedBy);
    // Compared in whole seconds, so a difference below a second between the stamp in memory and
    // the stored one does not fail the test.
    EXPECT_EQ(read.Created.CreatedAt.toSecsSinceEpoch(), stored.Created.CreatedAt.toSecsSinceEpoch());
    // "First" is a column of the details table and "Nick" a row of the extras, so the two values
    // cover both ways a detail is stored.
    EXPECT_EQ(Text(read.Details.GetValue(FieldId("First"))), QStringLiteral("Cy"));
    EXPECT_EQ(Text(read.Details.GetValue(FieldId("Nick"))), QStringLiteral("C"));
    EXPECT_EQ(document.GetSubjectHomeFolder(id), CObjectID(QStringLiteral("10")));
    EXPECT_TRUE(document.SubjectExists(id));
}

TEST_F(SqlSubjects, SubjectOfAnotherJobGivesTheDigestOfItsId)
{
    // Subject 33 exists, but in job 2. The add must not take over that id: the subject gets a new
    // one, and the foreign id lives on only as the source of the global id.
    CItemRecord record;
    record.SubjectID = QStringLiteral("33");
    const CObjectID id = document.AddSubject(record, CObjectID());
    std::array<std::uint8_t, 16> digest{};
    // The digest is taken over the two characters "33", without the terminating zero; a length of
    // 3 would give another global id.
    MD5Digest(digest, "33", 2);
    EXPECT_EQ(document.GetSubjectGID(id), EncodeDigest(digest));
    EXPECT_NE(id, CObjectID(QStringLiteral("33")));
}

TEST_F(SqlSubjects, StampedRecordKeepsItsStamp)
{
    CItemRecord record;
    // The first member is the stamp's Empty flag. With false the given time and creator are kept,
    // where a record without a stamp gets one during the add.
    record.Created = CreatedStamp{false, QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::UTC), QStringLiteral("ann@desk")};
    const CObjectID id = document.AddSubject(record, CObjectID());
    backEnd->RefreshJob();
    const CItemRecord read = document.GetSubjectRecord(id);
    EXPECT_EQ(read.Created.CreatedBy, QStringLiteral("ann@desk"));
    EXPECT_EQ(read.Created.CreatedAt.toSecsSinceEpoch(), record.Created.CreatedAt.toSecsSinceEpoch());
}

TEST_F(SqlSubjects, AddedSubjectJoinsTheListsAlreadyRead)
{
    // These two reads come before the create on purpose: they load the lists, so the later checks
    // show that a loaded list is extended. Subject 33 is absent because it belongs to job 2.
    EXPECT_EQ(document.GetSubjects(), (Ids{QStringLiteral("30"), QStringLiteral("31")}));
    EXPECT_EQ(document.GetSubjectsInFolder(QStringLiteral("10")), (Ids{QStringLiteral("30")}));
    const CObjectID id = document.CreateSubject(QStringLiteral("10"), QString(), DetailValues());
    // The new subject comes last in each list, after those read from the tables.
    EXPECT_EQ(document.GetSubjects(), (Ids{QStringLiteral("30"), QStringLiteral("31"), id}));
    EXPECT_EQ(document.GetSubjectsInFolder(QStringLiteral("10")), (Ids{QStringLiteral("30"), id}));
    EXPECT_EQ(document.GetSubjectsOfHomeFolder(QStringLiteral("10")), (Ids{QStringLiteral("30"), id}));
}

// Runs the same test for texts made up only of white space.
class BlankExtra : public SqlSubjects, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlankExtra, StoresNoExtrasRowUntilSetLater)
{
    CItemRecord record;
    const oleauto::Variant blank(QString::fromLatin1(GetParam()));
    record.Details.SetValue(FieldId("Nick"), blank);
    const CObjectID id = document.AddSubject(record, CObjectID());
    const std::string rows = "SELECT FieldID FROM SubjectExtras WHERE SubjectID=" + id.toStdString();
    // A blank value in a new record is treated as no value, so the add writes no extras row for
    // it.
    EXPECT_EQ(Count(rows), 0);

    // Setting the same blank on an existing subject is an explicit change: the tables hold no row
    // for "Nick" yet, and the call makes one, blank as the text is.
    backEnd->RefreshJob();
    document.SetSubjectDetailValue(id, FieldId("Nick"), blank);
    EXPECT_EQ(Count(rows), 1);
}

// Test names may hold only letters, digits and underscores, so the cases are named by their index
// and not by their blank texts. A third value would also be called "Tab" and clash.
INSTANTIATE_TEST_SUITE_P(Texts, BlankExtra, ::testing::Values("  ", "\t"),
                         [](const auto& info) { return info.index == 0 ? std::string("Blanks") : std::string("Tab"); });

TEST_F(SqlSubjects, FailedAddLeavesNoRowAndNoEvent)
{
    // A common field whose column the details table lacks makes the details row fail.
    Run("INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type) VALUES (7,3,5,'Missing',0)");
    Watch();
    CItemRecord record;
    record.Details.SetValue(FieldId("Missing"), oleauto::Variant(QStringLiteral("x")));
    // The failure comes from the details row, so the subject's own row must be undone with it. The
    // exception's type is left open.
    EXPECT_ANY_THROW(document.AddSubject(record, QStringLiteral("10")));
    EXPECT_TRUE(events.names.empty());
    // Two rows are the fixture's 30 and 31; a third would be the half-added subject. The list the
    // document gives must agree with the table.
    EXPECT_EQ(Count("SELECT SubjectID FROM Subjects WHERE JobID=1"), 2);
    EXPECT_EQ(document.GetSubjects(), (Ids{QStringLiteral("30"), QStringLiteral("31")}));
}

TEST_F(SqlSubjects, EqualValueWritesAndFiresNothing)
{
    Watch();
    // "Ann" is what the fixture stored, so nothing changes and nothing is announced.
    document.SetSubjectDetailValue(QStringLiteral("30"), FieldId("First"), oleauto::Variant(QStringLiteral("Ann")));
    // No field has the id 999. Such a call is passed over without an exception or an event.
    document.SetSubjectDetailValue(QStringLiteral("30"), QStringLiteral("999"), oleauto::Variant(QStringLiteral("Ann")));
    EXPECT_TRUE(events.names.empty());
    // A real change through the same call does fire, which proves that the log was connected and
    // the silence above means something.
    document.SetSubjectDetailValue(QStringLiteral("30"), FieldId("First"), oleauto::Variant(QStringLiteral("Di")));
    EXPECT_EQ(events.names, (Names{"ChangeItemEvent", "ItemEvent"}));
    backEnd->RefreshJob();
    EXPECT_EQ(Text(document.GetSubjectDetailValue(QStringLiteral("30"), FieldId("First"))), QStringLiteral("Di"));
}

TEST_F(SqlSubjects, SetKeyStoresTheKeyBeforeItsEvents)
{
    Watch();
    document.SetSubjectKey(QStringLiteral("31"), QStringLiteral("NEWKEY22"));
    EXPECT_EQ(events.names, (Names{"ChangeItemEvent", "ItemEvent"}));
    // The key is read once from the running document and once after the refresh, and then the
    // search by key must lead back to the same subject.
    EXPECT_EQ(document.GetSubjectKey(QStringLiteral("31")), QStringLiteral("NEWKEY22"));
    backEnd->RefreshJob();
    EXPECT_EQ(document.GetSubjectKey(QStringLiteral("31")), QStringLiteral("NEWKEY22"));
    EXPECT_EQ(document.FindSubjectByKey(QStringLiteral("NEWKEY22")), CObjectID(QStringLiteral("31")));
}

TEST_F(SqlSubjects, FlagIsAnnouncedButNotKept)
{
    Watch();
    // Setting the flag fires the same events as a stored change, but reading it back still gives
    // false. Callers cannot use it to remember anything.
    document.SetSubjectFlag(QStringLiteral("31"), true);
    EXPECT_EQ(events.names, (Names{"ChangeItemEvent", "ItemEvent"}));
    EXPECT_FALSE(document.GetSubjectFlag(QStringLiteral("31")));
}

TEST_F(SqlSubjects, RenewedKeyIsStoredWithoutEvent)
{
    Watch();
    const QString key = document.RenewSubjectKey(QStringLiteral("30"));
    // Unlike SetSubjectKey, renewing a key is silent, so a listener that shows keys does not learn
    // of it. The new key reaches the caller as the return value.
    EXPECT_TRUE(events.names.empty());
    EXPECT_EQ(document.GetSubjectKey(QStringLiteral("30")), key);
    backEnd->RefreshJob();
    EXPECT_EQ(document.GetSubjectKey(QStringLiteral("30")), key);
}

TEST_F(SqlSubjects, SetDetailsAnnouncesTheExtraFieldsAfterTheCommit)
{
    Watch();
    DetailValues values;
    values.SetValue(FieldId("Last"), oleauto::Variant(QStringLiteral("Kay")));
    values.SetValue(FieldId("Nick"), oleauto::Variant(QStringLiteral("K")));
    document.SetSubjectDetails(QStringLiteral("30"), values);
    // One call gives two pairs of events, because the values include "Nick", which is an extras
    // row, besides the column "Last".
    EXPECT_EQ(events.names, (Names{"ChangeItemEvent", "ItemEvent", "ChangeItemEvent", "ItemEvent"}));
    backEnd->RefreshJob();
    const DetailValues read = document.GetSubjectDetails(QStringLiteral("30"));
    EXPECT_EQ(Text(read.GetValue(FieldId("Last"))), QStringLiteral("Kay"));
    EXPECT_EQ(Text(read.GetValue(FieldId("Nick"))), QStringLiteral("K"));
    // The given values replace the whole set and are not merged into it: "First" was "Ann" before
    // the call and is gone because the new set lacks it.
    EXPECT_FALSE(read.Contains(FieldId("First")));
}

TEST_F(SqlSubjects, RolledBackDetailsAnnounceNothing)
{
    Watch();
    // With the extras table out of reach the row for "Nick" cannot be written, while the column
    // "Last" still could be. That makes the call fail with half its work possible.
    Run("RENAME TABLE SubjectExtras TO SubjectExtrasAway");
    DetailValues values;
    values.SetValue(FieldId("Last"), oleauto::Variant(QStringLiteral("Kay")));
    values.SetValue(FieldId("Nick"), oleauto::Variant(QStringLiteral("K")));
    EXPECT_ANY_THROW(document.SetSubjectDetails(QStringLiteral("30"), values));
    // The table gets its name back before the checks, so that the document can read the details
    // again.
    Run("RENAME TABLE SubjectExtrasAway TO SubjectExtras");
    EXPECT_TRUE(events.names.empty());
    const auto row = Run("SELECT `Last` FROM SubjectDetails WHERE SubjectID=30");
    ASSERT_TRUE(row->Next());
    sql::Value last;
    row->GetColumn(0, &last);
    // "Lee" is the fixture's value. Had the column been written without the extras, "Kay" would
    // stand here.
    EXPECT_EQ(last.ToQString(), QStringLiteral("Lee"));
    EXPECT_EQ(Text(document.GetSubjectDetailValue(QStringLiteral("30"), FieldId("Last"))), QStringLiteral("Lee"));
}

TEST_F(SqlSubjects, LabelsAreFoundIgnoringCaseAndReadOncePerLabel)
{
    EXPECT_TRUE(document.FindSubjectsByLabel(QString()).empty());
    EXPECT_TRUE(document.FindSubjectsByLabel(QStringLiteral("twin")).empty());
    // Rows written behind the back end's back are not seen: the empty answer was kept.
    Run("INSERT INTO SubjectLabels (SubjectID,Label) VALUES (31,'Twin')");
    // The answer kept for "twin" also serves "TWIN", so case plays no part in what counts as the
    // same label.
    EXPECT_TRUE(document.FindSubjectsByLabel(QStringLiteral("TWIN")).empty());

    Watch();
    document.SetSubjectLabels(QStringLiteral("30"), QStringLiteral("Twin"));
    EXPECT_EQ(events.names, (Names{"ChangeItemEvent", "ItemEvent"}));
    // Subject 31 has a "Twin" row too, inserted above, but only 30 is found: the kept answer was
    // changed by the call and not read anew.
    EXPECT_EQ(document.FindSubjectsByLabel(QStringLiteral("twin")), (Ids{QStringLiteral("30")}));
    EXPECT_EQ(document.GetSubjectLabel(QStringLiteral("30")), QStringLiteral("Twin"));
    // An empty text removes the label, both from the kept answer and from the table.
    document.SetSubjectLabels(QStringLiteral("30"), QString());
    EXPECT_TRUE(document.FindSubjectsByLabel(QStringLiteral("twin")).empty());
    EXPECT_EQ(Count("SELECT Label FROM SubjectLabels WHERE SubjectID=30"), 0);
}

TEST_F(SqlSubjects, FindsSubjectsByUniqueValueIgnoringCase)
{
    document.SetSubjectDetailValue(QStringLiteral("30"), FieldId("Code"), oleauto::Variant(QStringLiteral("ab1")));
    EXPECT_EQ(document.FindSubjectsByUniqueValue(QStringLiteral("AB1")), (Ids{QStringLiteral("30")}));
    // The value differs from "ab1" only in case, so both subjects now answer to it; a unique value
    // is not refused when another subject has it.
    document.SetSubjectDetailValue(QStringLiteral("31"), FieldId("Code"), oleauto::Variant(QStringLiteral("Ab1")));
    EXPECT_EQ(document.FindSubjectsByUniqueValue(QStringLiteral("ab1")), (Ids{QStringLiteral("30"), QStringLiteral("31")}));
    const CObjectID made = document.CreateSubjectByUniqueValue(CObjectID(), oleauto::Variant(QStringLiteral("Z9")), QString());
    EXPECT_EQ(document.FindSubjectsByUniqueValue(QStringLiteral("z9")), (Ids{made}));
}

TEST_F(SqlSubjects, NameKeyDropsBlanksDotsAndDashes)
{
    // Dash, dot and blank fall out, so "Le-Roy. Jr" becomes "LeRoyJr". Last name and first name
    // follow in that order, each closed by a tab.
    document.SetSubjectDetailValue(QStringLiteral("30"), FieldId("Last"), oleauto::Variant(QStringLiteral("Le-Roy. Jr")));
    EXPECT_EQ(document.GetSubjectNameKey(QStringLiteral("30")), QStringLiteral("LeRoyJr\tAnn\t"));
}

TEST_F(SqlSubjects, RemoveTakesOrderItemsAndEveryDependentRow)
{
    // The rows go in before the document is asked about them, because an answer once kept would
    // not show rows inserted later.
    Run("INSERT INTO Orders (OrderID,JobID) VALUES (1,1)");
    Run("INSERT INTO OrderItems (OrderID,SubjectID) VALUES (1,30)");
    Run("INSERT INTO SubjectExtras (SubjectID,FieldID,TextValue) VALUES (30,5,'A')");
    Run("INSERT INTO SubjectLabels (SubjectID,Label) VALUES (30,'Twin')");
    Run("INSERT INTO SubjectFolders (SubjectID,FolderID,Type) VALUES (30,11,0),(30,10,-1)");
    // Asking for the folder and the label now loads both answers, so the checks after the removal
    // show that loaded answers lose the subject as well.
    EXPECT_EQ(document.GetSubjectsInFolder(QStringLiteral("11")), (Ids{QStringLiteral("30")}));
    EXPECT_EQ(document.FindSubjectsByLabel(QStringLiteral("twin")), (Ids{QStringLiteral("30")}));
    Watch();
    document.RemoveSubject(QStringLiteral("30"));
    EXPECT_EQ(events.names, (Names{"RemoveItemEvent", "ItemEvent", "FolderEvent"}));
    // The subject has a row in each of these tables before the removal; the table's name in the
    // message tells which one kept its row.
    for (const char* table : {"OrderItems", "SubjectDetails", "SubjectExtras", "SubjectLabels", "SubjectFolders"})
        EXPECT_EQ(Count(std::string("SELECT SubjectID FROM ") + table + " WHERE SubjectID=30"), 0) << table;
    EXPECT_FALSE(document.SubjectExists(QStringLiteral("30")));
    EXPECT_TRUE(document.GetSubjectsInFolder(QStringLiteral("11")).empty());
    EXPECT_TRUE(document.GetSubjectsInFolder(QStringLiteral("10")).empty());
    EXPECT_TRUE(document.FindSubjectsByLabel(QStringLiteral("twin")).empty());
    EXPECT_TRUE(document.GetFolderRelationshipSubjects(QStringLiteral("10")).empty());
}

// The ranks and keys of every row the search gives.
std::vector<std::pair<int, std::string>> SearchRows(CTheDocument& document, const char* text)
{
    std::vector<std::pair<int, std::string>> rows;
    const auto query = document.FindSubjects(QString::fromUtf8(text));
    // A row whose MatchKind is 0 marks the end of the results and is not added.
    for (LookupSubjectRow row = query->Next(); row.MatchKind != 0; row = query->Next())
        rows.emplace_back(row.MatchKind, row.SubjectKey.toStdString());
    return rows;
}

TEST_F(SqlSubjects, SearchWithoutAJobFindsNothing)
{
    EXPECT_FALSE(SearchRows(document, "S3").empty());
    // Open sets only the fields of the back end, so it still counts as open, but job 0 matches no
    // job. The same search that just gave rows must now give none.
    backEnd->Open(0);
    EXPECT_TRUE(SearchRows(document, "S3").empty());
}

TEST_F(SqlSubjects, SearchTakesAFieldNameWithABackQuoteAsItsColumn)
{
    Run("UPDATE Fields SET Name='La`st' WHERE FieldID=4");
    // Inside back quotes a back quote is written twice, so the column is really named La`st, the
    // same as the field. Both must be renamed together, since a common field finds its column by
    // name.
    Run("ALTER TABLE SubjectDetails CHANGE `Last` `La``st` VARCHAR(64) NULL");
    const auto query = document.FindSubjects(QStringLiteral("Lee"));
    EXPECT_TRUE(query->HasLastNameField());
    // Only "Ann Lee" has this last name, so one row comes back, with rank 3 and the key S30.
    EXPECT_EQ(SearchRows(document, "Lee"), (std::vector<std::pair<int, std::string>>{{3, "S30"}}));
}

TEST_F(SqlSubjects, NamesFoldersAndSubjectsByReference)
{
    EXPECT_EQ(document.GetObjectName(CObjectRef(CObjectRef::kSubject, QStringLiteral("30"))),
              document.GetSubjectName(QStringLiteral("30")));
    // Only the start is compared, so whatever the name holds after the two name fields is left
    // open.
    EXPECT_TRUE(document.GetSubjectName(QStringLiteral("30")).startsWith(QStringLiteral("Ann, Lee")));
    EXPECT_EQ(document.GetObjectName(CObjectRef(CObjectRef::kFolder, QStringLiteral("10"))), QStringLiteral("Class 3A"));
    // The kind in the reference decides, not the id: 30 is a subject, but under this kind it has
    // no name.
    EXPECT_EQ(document.GetObjectName(CObjectRef(CObjectRef::kMiscellaneous, QStringLiteral("30"))), QString());
}

TEST_F(SqlSubjects, LookupIsOnInAnSqlJob)
{
    // Asks the document itself, which holds the back end opened by the fixture.
    EXPECT_TRUE(document.OnUpdateLookupSubject());
}

} // namespace
} // namespace sqltest
