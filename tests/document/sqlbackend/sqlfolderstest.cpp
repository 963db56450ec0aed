// The folders of an SQL job: adding, reading back after a refresh, keys, details, tags,
// moving and removing, each against the job database.

#include "document/details/folderdata.h"
#include "document/details/itemrecord.h"
#include "document/entityevents.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/text/usernames.h"
#include "shell/controls/gridcellvalue.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using sqlbackendtest::SqlDocumentTest;

// Runs a check while each event of the kind is announced.
template <class E>
class EventProbe : public EventSink {
public:
    // The callable is moved into the probe, which then owns it. What the callable captures by
    // reference has to live until the probe is disconnected.
    explicit EventProbe(std::function<void(E&)> check) : m_check(std::move(check)) {}

    // Runs during the announcement itself, so a check can compare what the document and the
    // database hold at that moment, not what they hold once the tested call has returned.
    bool OnEvent(EventSource*, Event& event) override
    {
        // The cast matches E and classes derived from it, and gives null for other events, which
        // pass without a check. This is looser than the entries from Names(), which stand for
        // exact types.
        if (auto* wanted = dynamic_cast<E*>(&event))
            m_check(*wanted);
        return false;
    }

private:
    std::function<void(E&)> m_check;
};

// Expands the pack in the order written, so Names<AddFolderEvent, FolderEvent>() gives two
// strings, and comparing them with the log checks kind, number and order at once. The strings of
// typeid differ between compilers, so they are compared with each other and not with literals.
// Calls with two types need parentheses of their own inside EXPECT_EQ, as the macro would split
// them at the comma.
template <class... E>
std::vector<std::string> Names()
{
    return {typeid(E).name()...};
}

// Makes a text value whatever the field's type is. The tests that need a failing statement rely on
// this: Text("many") reaches the integer field Count as text.
oleauto::Variant Text(const char* text)
{
    return oleauto::Variant(QString::fromUtf8(text));
}

// A job "Spring" taken as open, with the folder fields Room and Teacher (common: columns of
// FolderDetails) and the job's own Colour (text) and Count (integer), kept in FolderExtras.
class SqlFolders : public SqlDocumentTest {
protected:
    // The columns and the Fields rows are written before the job is opened, so that the opened job
    // knows all four fields. The assertion on the count guards this for each test.
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp. Without
        // this check the statements below would still run, with no usable database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        job = AddJob("Spring", "ABCD2345");
        const std::string id = std::to_string(job);
        Run("ALTER TABLE FolderDetails ADD COLUMN Room VARCHAR(64) NULL, ADD COLUMN Teacher VARCHAR(64) NULL");
        // Sequence sets the position of a field among the folder fields: Room 1, Teacher 2, and
        // below Colour 3 and Count 4. The barcode test counts on these positions. These two rows
        // name no job, which makes the fields common ones.
        Run("INSERT INTO Fields (FieldSet,Sequence,Name,Type) VALUES (2,1,'Room',0),(2,2,'Teacher',0)");
        // The same field set with a JobID makes the fields the job's own. Type 0 is text and type
        // 1 is integer, which decides the FolderExtras column that a value goes to.
        Run("INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) VALUES (2,3,'Colour',0," + id + "),(2,4,'Count',1,"
            + id + ")");
        BackEnd().OpenAs(job, QStringLiteral("Spring"));
        const DetailFields& fields = Document().GetDetailFieldSet().FolderFields;
        ASSERT_EQ(fields.GetCount(), 4);
        // The ids are looked up by name and not assumed from the order of the inserts. Later
        // queries put them into the SQL as FieldID.
        room = fields.GetByName(QStringLiteral("Room")).Id;
        teacher = fields.GetByName(QStringLiteral("Teacher")).Id;
        colour = fields.GetByName(QStringLiteral("Colour")).Id;
        count = fields.GetByName(QStringLiteral("Count")).Id;
    }

    // Without a parent the empty id is passed, which makes a root folder. The empty details mean
    // that no field has a value, so a test that counts details or extras rows starts from none.
    CObjectID Create(const char* name, const CObjectID& parent = CObjectID())
    {
        return Document().CreateFolder(parent, QString::fromUtf8(name), DetailValues());
    }

    // The id as it goes into the SQL text, unquoted. It also serves as the expected value, since
    // Scalar gives a column as text.
    static std::string Id(const CObjectID& folder) { return folder.toStdString(); }

    std::int32_t job = 0;
    // The field ids are filled in at the end of SetUp and stay empty if it returns early.
    CObjectID room;
    CObjectID teacher;
    CObjectID colour;
    CObjectID count;
};

TEST_F(SqlFolders, ANewFolderGetsAKeyAGlobalIdAndTheServersId)
{
    const CObjectID folder = Create("Class 1");
    // The log has not been cleared here, so these two entries have to be the whole log since the
    // fixture started: one add and one general folder event.
    EXPECT_EQ(log.entries, (Names<AddFolderEvent, FolderEvent>()));
    EXPECT_EQ(Scalar("SELECT FolderID FROM Folders WHERE Name='Class 1'"), Id(folder));
    const QString key = Document().GetFolderKey(folder);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[23456789ABCDEFGHJKLMNPQRSTUVWXYZ]{8}$")).match(key).hasMatch())
        << key.toStdString();
    EXPECT_EQ(Scalar("SELECT FolderKey FROM Folders WHERE FolderID=" + Id(folder)), key.toStdString());
    const std::string gid = BackEnd().GetFolderGid(folder);
    // The 22 characters come from the URL-safe Base64 alphabet, without padding. At 6 bits each
    // they hold 132 bits, enough for a 128-bit value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{22}$")).match(QString::fromStdString(gid)).hasMatch())
        << gid;
    EXPECT_EQ(Scalar("SELECT FolderGID FROM Folders WHERE FolderID=" + Id(folder)), gid);
    // The new folder has to be in the list of all folders and, having no parent, in the list of
    // roots as well.
    EXPECT_EQ(Document().GetFolders(), std::vector<CObjectID>{folder});
    EXPECT_EQ(Document().GetRootFolders(), std::vector<CObjectID>{folder});
}

TEST_F(SqlFolders, AFailedAddLeavesNoRowAndNoEvent)
{
    DetailValues details;
    // Room belongs in FolderDetails and Count in FolderExtras, so this one add concerns all three
    // tables that are counted below.
    details.SetValue(room, Text("7"));
    // No integer: the server refuses the Count row after the folder's row was written.
    details.SetValue(count, Text("many"));
    EXPECT_THROW(Document().CreateFolder(CObjectID(), QStringLiteral("Class 1"), details), std::exception);
    EXPECT_TRUE(log.entries.empty());
    // The counts have no WHERE, as this test makes no other folder. A row left behind under
    // whatever id would show.
    for (const char* table : {"Folders", "FolderDetails", "FolderExtras"})
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    // The document's own list must not keep the folder either, or it would offer an id that has no
    // row.
    EXPECT_TRUE(Document().GetFolders().empty());
}

// A folder read afresh from its row gives the global id the row keeps, not one made from
// its id.
TEST_F(SqlFolders, TheGlobalIdOfARowReadAfreshIsTheStoredOne)
{
    // The id is compared before and after a refresh, because the first answer may still come from
    // what the add left in memory. After RefreshJob it has to come from the row.
    const CObjectID folder = Create("Class 1");
    const std::string stored = BackEnd().GetFolderGid(folder);
    BackEnd().RefreshJob();
    EXPECT_EQ(BackEnd().GetFolderGid(folder), stored);
    // The lookup in the other direction has to find the same folder by the stored id.
    EXPECT_EQ(BackEnd().FindFolderByGid(stored), folder);
    // A row without one gets the one made from its id.
    Run("UPDATE Folders SET FolderGID=NULL WHERE FolderID=" + Id(folder));
    // The UPDATE went past the back end, so a second refresh is needed before the change can be
    // seen.
    BackEnd().RefreshJob();
    // The substitute depends on the folder's id alone, so it can be worked out here and compared
    // exactly.
    EXPECT_EQ(BackEnd().GetFolderGid(folder), MakeObjectGid(folder));
}

TEST_F(SqlFolders, EveryFieldOfTheRecordReadsBackAfterARefresh)
{
    // The record goes straight to the back end's AddFolder, so the key and the global id are the
    // ones given here and not generated ones.
    CFolderData record;
    record.Name = QStringLiteral("Class 2");
    record.FolderKey = QStringLiteral("K2K2K2K2");
    record.FolderGID = "abcdefghijklmnopqrstuv";
    // 0x115 is 277, more than one byte holds. A column or a conversion cut to 8 bits would give
    // back 0x15.
    record.ExcludeOnline = 0x115;
    record.PresentOnline = 2;
    record.Details.SetValue(room, Text("12"));
    record.Details.SetValue(colour, Text("Blue"));
    record.Details.SetValue(count, oleauto::Variant(std::int32_t{7}));
    // The parent has to exist first, since AddFolder takes its id.
    const CObjectID parent = Create("School");
    const CObjectID folder = BackEnd().AddFolder(record, parent);
    // The key of the record is replaced before the refresh. Reading NEWKEY23 afterwards shows that
    // the later change reached the row, and not just the add.
    Document().SetFolderKey(folder, QStringLiteral("NEWKEY23"));
    // The tags "b" and "B" differ by case alone and have to stay two tags, so three are expected
    // back.
    Document().SetFolderTags(folder, {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")});
    // Teacher was not in the record. It arrives through the setter for one value, so both ways of
    // writing a detail are read back below.
    Document().SetFolderDetailValue(folder, teacher, Text("Ms Lee"));
    const CFolderData before = Document().GetFolderInfo(folder);

    BackEnd().RefreshJob();
    const CFolderData after = Document().GetFolderInfo(folder);
    EXPECT_EQ(after.FolderID, folder);
    EXPECT_FALSE(after.Created.Empty);
    // The copy in before was taken ahead of the refresh, so equality means that storing the stamp
    // loses none of the precision it had in memory.
    EXPECT_EQ(after.Created, before.Created);
    EXPECT_EQ(after.Created.CreatedBy, GetUserAtComputer());
    // Allows a minute either way for the run and for clocks that differ. The comparison is in UTC;
    // a local time stored by mistake would be off by the zone's whole offset.
    EXPECT_LE(std::abs(after.Created.CreatedAt.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(after.FolderGID, record.FolderGID);
    EXPECT_EQ(after.FolderKey, QStringLiteral("NEWKEY23"));
    EXPECT_EQ(after.Name, record.Name);
    EXPECT_EQ(after.ExcludeOnline, 0x115u);
    EXPECT_EQ(after.PresentOnline, 2u);
    for (const auto& [field, value] : {std::pair{room, Text("12")}, std::pair{teacher, Text("Ms Lee")},
                                       std::pair{colour, Text("Blue")},
                                       std::pair{count, oleauto::Variant(std::int32_t{7})}})
        EXPECT_TRUE(SameValue(after.Details.GetValue(field), value)) << field.toStdString();
    // Exactly the four values set above. An empty entry for some other field would raise the
    // count.
    EXPECT_EQ(after.Details.GetCount(), 4u);
    EXPECT_EQ(Document().GetFolderParent(folder), parent);
    EXPECT_EQ(Document().GetChildFolders(parent), std::vector<CObjectID>{folder});
    EXPECT_EQ(Document().GetFolderTags(folder), (std::set<QString>{"B", "a", "b"}));
    EXPECT_EQ(Document().FindFolderByKey(QStringLiteral("NEWKEY23")), folder);
}

TEST_F(SqlFolders, SetFolderKeyStoresTheKeyBeforeItsEvents)
{
    const CObjectID folder = Create("Class 1");
    log.entries.clear();
    std::vector<std::string> seen;
    // The lambda runs inside SetFolderKey and notes the key twice, first as the document gives it
    // and then as the row holds it.
    EventProbe<ChangeFolderEvent> probe([&](ChangeFolderEvent& event) {
        EXPECT_EQ(event.ID, folder);
        seen.push_back(Document().GetFolderKey(folder).toStdString());
        seen.push_back(Scalar("SELECT FolderKey FROM Folders WHERE FolderID=" + Id(folder)));
    });
    Document().Connect(&probe);
    Document().SetFolderKey(folder, QStringLiteral("QRST2345"));
    Document().Disconnect(&probe);
    // One event with the new key in both places gives two entries. An old key would mean that the
    // event came before the change, and four entries that it came twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"QRST2345", "QRST2345"}));
    EXPECT_EQ(log.entries, (Names<ChangeFolderEvent, FolderEvent>()));
    BackEnd().RefreshJob();
    EXPECT_EQ(Document().GetFolderKey(folder), QStringLiteral("QRST2345"));
}

TEST_F(SqlFolders, RenewFolderKeyStoresANewKeyWithoutAnEvent)
{
    const CObjectID folder = Create("Class 1");
    const QString old = Document().GetFolderKey(folder);
    log.entries.clear();
    // The new key is the result of the call. As no event follows, a caller that shows the key has
    // to take it from here or ask the document again.
    const QString renewed = BackEnd().RenewFolderKey(folder);
    EXPECT_NE(renewed, old);
    EXPECT_EQ(renewed.size(), 8);
    EXPECT_EQ(Document().GetFolderKey(folder), renewed);
    EXPECT_EQ(Scalar("SELECT FolderKey FROM Folders WHERE FolderID=" + Id(folder)), renewed.toStdString());
    EXPECT_TRUE(log.entries.empty());
}

// The extras fields' events come once the change is committed, when another connection
// sees it.
TEST_F(SqlFolders, SetFolderDetailsAnnouncesTheExtrasOnceCommitted)
{
    DetailValues details;
    details.SetValue(colour, Text("Blue"));
    details.SetValue(count, oleauto::Variant(std::int32_t{3}));
    // The folder starts with Blue and 3, so that the change below alters one extras field and
    // repeats the other.
    const CObjectID folder = Document().CreateFolder(CObjectID(), QStringLiteral("Class 1"), details);
    log.entries.clear();
    std::vector<std::string> seen;
    EventProbe<FolderChangedEvent> probe([&](FolderChangedEvent&) {
        // Reads the row while the event is being announced. Before the commit this query would
        // still give Blue.
        seen.push_back(Scalar("SELECT TextValue FROM FolderExtras WHERE FolderID=" + Id(folder)
                             + " AND FieldID=" + colour.toStdString()));
    });
    Document().Connect(&probe);
    DetailValues changed;
    // Room is a common field kept in FolderDetails. It gets no event of its own and is covered by
    // the one for the whole change.
    changed.SetValue(room, Text("7"));
    changed.SetValue(colour, Text("Red"));
    changed.SetValue(count, oleauto::Variant(std::int32_t{3}));
    Document().SetFolderDetails(folder, changed);
    Document().Disconnect(&probe);
    // One for the changed extras field (Count kept its value), one for the whole change.
    EXPECT_EQ(seen, (std::vector<std::string>{"Red", "Red"}));
    EXPECT_EQ(log.entries, (Names<FolderChangedEvent, FolderChangedEvent>()));
    EXPECT_EQ(Scalar("SELECT Room FROM FolderDetails WHERE FolderID=" + Id(folder)), "7");
}

TEST_F(SqlFolders, ARolledBackSetFolderDetailsAnnouncesNothing)
{
    DetailValues details;
    details.SetValue(room, Text("7"));
    details.SetValue(colour, Text("Blue"));
    const CObjectID folder = Document().CreateFolder(CObjectID(), QStringLiteral("Class 1"), details);
    log.entries.clear();
    DetailValues changed;
    // Both values differ from the stored ones, so whatever the failed call leaves changed shows up
    // in one of the checks below.
    changed.SetValue(room, Text("8"));
    changed.SetValue(colour, Text("Red"));
    // No integer: the server refuses the Count row after the Colour row was written.
    changed.SetValue(count, Text("many"));
    EXPECT_THROW(Document().SetFolderDetails(folder, changed), std::exception);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(Scalar("SELECT Room FROM FolderDetails WHERE FolderID=" + Id(folder)), "7");
    EXPECT_EQ(Scalar("SELECT TextValue FROM FolderExtras WHERE FolderID=" + Id(folder)
                    + " AND FieldID=" + colour.toStdString()),
              "Blue");
    // The values in memory have to stay with the old ones too. If they were changed before the
    // commit, the document would show Red while the row says Blue.
    EXPECT_TRUE(SameValue(Document().GetFolderDetailValue(folder, colour), Text("Blue")));
    EXPECT_TRUE(SameValue(Document().GetFolderDetailValue(folder, room), Text("7")));
}

TEST_F(SqlFolders, SetFolderDetailValueSkipsEqualValuesAndOtherFields)
{
    const CObjectID folder = Create("Class 1");
    log.entries.clear();
    Document().SetFolderDetailValue(folder, count, oleauto::Variant(std::int32_t{4}));
    Document().SetFolderDetailValue(folder, colour, Text("Green"));
    // One event for each call. The second event for the whole change, which SetFolderDetails adds,
    // does not come here.
    EXPECT_EQ(log.entries, (Names<FolderChangedEvent, FolderChangedEvent>()));
    // Each extras row fills the column of its own type alone.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS('/',IntegerValue,TextValue,FloatValue,DateValue) FROM FolderExtras WHERE FieldID="
                    + count.toStdString()),
              "4");
    // CONCAT_WS leaves NULL arguments out, so a bare "Green" shows that the other three columns
    // are NULL. A 0 in IntegerValue would give "0/Green".
    EXPECT_EQ(Scalar("SELECT CONCAT_WS('/',IntegerValue,TextValue,FloatValue,DateValue) FROM FolderExtras WHERE FieldID="
                    + colour.toStdString()),
              "Green");
    log.entries.clear();
    Document().SetFolderDetailValue(folder, colour, Text("Green"));
    // 999 stands for an id that is none of the job's folder fields. Such a value is dropped
    // without an exception and without an event.
    Document().SetFolderDetailValue(folder, QStringLiteral("999"), Text("x"));
    EXPECT_TRUE(log.entries.empty());
    // An empty value takes the extras row away.
    Document().SetFolderDetailValue(folder, colour, oleauto::Variant());
    // The row itself has to be gone; one left with NULL in each value column would still be
    // counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FolderExtras WHERE FieldID=" + colour.toStdString()), 0);
}

TEST_F(SqlFolders, ADetailsBarcodeSetsTheFieldItNamesByPosition)
{
    const CObjectID folder = Create("Class 1");
    // The number before the percent sign is a position counted from 1, and the rest is the value.
    // "2%Blue" therefore sets the second field, Teacher, to Blue, and not Colour.
    Document().SetFolderFieldValue(folder, QStringLiteral("2%Blue"));
    EXPECT_EQ(Scalar("SELECT Teacher FROM FolderDetails WHERE FolderID=" + Id(folder)), "Blue");
    log.entries.clear();
    // With four fields the valid positions are 1 to 4, so 0 and 5 are the nearest ones outside.
    // Both are ignored.
    Document().SetFolderFieldValue(folder, QStringLiteral("0%x"));
    Document().SetFolderFieldValue(folder, QStringLiteral("5%x"));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(Document().GetFolderDetails(folder).GetCount(), 1u);
}

TEST_F(SqlFolders, TagsAreReplacedAndAnEmptySetRemovesThemAll)
{
    const CObjectID folder = Create("Class 1");
    Document().SetFolderTags(folder, {QStringLiteral("x"), QStringLiteral("y")});
    Document().SetFolderTags(folder, {QStringLiteral("y"), QStringLiteral("z")});
    // The two counts work together: two rows among y and z, and two in all. So x is gone, and y,
    // which is in both sets, is stored once.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FolderTags WHERE FolderID=" + Id(folder) + " AND Tag IN ('y','z')"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FolderTags WHERE FolderID=" + Id(folder)), 2);
    log.entries.clear();
    Document().SetFolderTags(folder, {});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FolderTags"), 0);
    EXPECT_TRUE(Document().GetFolderTags(folder).empty());
    // Emptying the set is a change like any other and is announced as one.
    EXPECT_EQ(log.entries, (Names<FolderTagsEvent, FolderEvent>()));
    log.entries.clear();
    // An empty folder id names no folder, so the call ends without an event.
    Document().SetFolderTags(CObjectID(), {QStringLiteral("x")});
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SqlFolders, OnlineMasksAreStoredAndAnnounced)
{
    const CObjectID folder = Create("Class 1");
    log.entries.clear();
    // 0x1FF is 511, nine bits set, so this mask does not fit into one byte either.
    Document().SetFolderExcludeOnline(folder, 0x1FF);
    Document().SetFolderPresentOnline(folder, 1);
    // Each of the two setters announces a pair, the change first and then the general folder
    // event, which makes four entries.
    EXPECT_EQ(log.entries, (Names<FolderChangedEvent, FolderEvent, FolderChangedEvent, FolderEvent>()));
    BackEnd().RefreshJob();
    EXPECT_EQ(Document().GetFolderExcludeOnline(folder), 0x1FFu);
    EXPECT_EQ(Document().GetFolderPresentOnline(folder), 1u);
}

TEST_F(SqlFolders, MovingToTheSameParentOrItselfDoesNothing)
{
    const CObjectID school = Create("School");
    const CObjectID folder = Create("Class 1", school);
    log.entries.clear();
    Document().MoveFolder(folder, school);
    // A folder that became its own parent would form a loop in the tree. The move is passed over
    // quietly, as is the one to the present parent.
    Document().MoveFolder(folder, folder);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(Scalar("SELECT ParentID FROM Folders WHERE FolderID=" + Id(folder)), Id(school));
}

TEST_F(SqlFolders, MovingAFolderUpdatesBothParentsChildren)
{
    const CObjectID school = Create("School");
    const CObjectID other = Create("Other school");
    const CObjectID folder = Create("Class 1", school);
    // The children of the new parent are asked for before the move, so an empty answer kept from
    // here would be wrong afterwards and fail the check below.
    EXPECT_EQ(Document().GetChildFolders(other), std::vector<CObjectID>());
    std::vector<CObjectID> moved;
    EventProbe<MoveFolderEvent> probe([&](MoveFolderEvent& event) {
        // The ids are copied out of the event, which is not there any more when they are compared.
        moved = {event.ID, event.OldParent, event.NewParent};
    });
    Document().Connect(&probe);
    log.entries.clear();
    Document().MoveFolder(folder, other);
    Document().Disconnect(&probe);
    EXPECT_EQ(moved, (std::vector<CObjectID>{folder, school, other}));
    EXPECT_EQ(log.entries, (Names<MoveFolderEvent, FolderEvent>()));
    EXPECT_EQ(Document().GetChildFolders(school), std::vector<CObjectID>());
    EXPECT_EQ(Document().GetChildFolders(other), std::vector<CObjectID>{folder});
    // Moving to the empty id makes the folder a root: its ParentID reads back as an empty string.
    Document().MoveFolder(folder, CObjectID());
    EXPECT_EQ(Scalar("SELECT ParentID FROM Folders WHERE FolderID=" + Id(folder)), "");
    // The moved folder stands last. It was created last and also became a root last, so both
    // orders give the same list.
    EXPECT_EQ(Document().GetRootFolders(), (std::vector<CObjectID>{school, other, folder}));
}

TEST_F(SqlFolders, RemovingAFolderLeavesNoDependentRowAndItsChildrenBecomeRoots)
{
    // Room gives the folder a value in FolderDetails and Colour a row in FolderExtras. With the
    // tag, the order item and the subject below, each kind of dependent row exists before the
    // removal.
    DetailValues details;
    details.SetValue(room, Text("7"));
    details.SetValue(colour, Text("Blue"));
    const CObjectID school = Document().CreateFolder(CObjectID(), QStringLiteral("School"), details);
    const CObjectID child = Create("Class 1", school);
    const CObjectID grandchild = Create("Group A", child);
    Document().SetFolderTags(school, {QStringLiteral("x")});
    const std::string order = std::to_string(Insert("INSERT INTO Orders (JobID) VALUES (" + std::to_string(job) + ")"));
    // The order gets an item for the school and one for its child, so that it can be told whether
    // the removal takes more than the school's own.
    Run("INSERT INTO OrderItems (OrderID,FolderID) VALUES (" + order + "," + Id(school) + "),(" + order + "," + Id(child) + ")");
    const std::string subject = std::to_string(
        Insert("INSERT INTO Subjects (JobID,SubjectKey,FolderID) VALUES (" + std::to_string(job) + ",'S1'," + Id(school) + ")"));
    // These two checks also make the document read the roots and the child's parent, so the
    // removal has to correct answers that were already given.
    ASSERT_EQ(Document().GetRootFolders(), std::vector<CObjectID>{school});
    ASSERT_EQ(Document().GetFolderParent(child), school);
    log.entries.clear();

    Document().RemoveFolder(school);
    // The child becoming a root is not announced separately; a listener learns of it through the
    // removal of its parent.
    EXPECT_EQ(log.entries, (Names<RemoveFolderEvent, FolderEvent>()));
    for (const char* table : {"Folders", "FolderDetails", "FolderExtras", "FolderTags", "OrderItems"})
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE FolderID=" + Id(school)), 0) << table;
    // The item of the child is the one that stays.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderItems"), 1);
    // The subject outlives its folder and just loses the link to it.
    EXPECT_EQ(Scalar("SELECT FolderID FROM Subjects WHERE SubjectID=" + subject), "");
    EXPECT_EQ(Scalar("SELECT ParentID FROM Folders WHERE FolderID=" + Id(child)), "");
    // Only the direct children lose their parent. The grandchild still hangs under the child, so
    // the subtree stays together.
    EXPECT_EQ(Scalar("SELECT ParentID FROM Folders WHERE FolderID=" + Id(grandchild)), Id(child));
    EXPECT_FALSE(Document().FolderExists(school));
    EXPECT_EQ(Document().GetFolders(), (std::vector<CObjectID>{child, grandchild}));
    EXPECT_EQ(Document().GetRootFolders(), std::vector<CObjectID>{child});
    EXPECT_EQ(Document().GetFolderParent(child), CObjectID());
    // Asking for the name of a removed folder gives an empty string and does not throw.
    EXPECT_EQ(Document().GetFolderName(school), QString());
    BackEnd().RefreshJob();
    // The same answer after a refresh shows that the database and the corrected lists agree.
    EXPECT_EQ(Document().GetRootFolders(), std::vector<CObjectID>{child});
}

// Removing a folder whose children were never read still leaves the root folders right.
TEST_F(SqlFolders, RemovingAFolderOfUnreadChildrenReadsTheRootsAgain)
{
    const CObjectID school = Create("School");
    const CObjectID child = Create("Class 1", school);
    // The refresh makes the document forget that the school has a child. The next line then reads
    // the roots but not the children.
    BackEnd().RefreshJob();
    ASSERT_EQ(Document().GetRootFolders(), std::vector<CObjectID>{school});
    Document().RemoveFolder(school);
    // The child was in no list read since the refresh, so it can appear here only if the roots are
    // read from the database again.
    EXPECT_EQ(Document().GetRootFolders(), std::vector<CObjectID>{child});
}

TEST_F(SqlFolders, LooksFoldersUpInEveryJob)
{
    const CObjectID folder = Create("Class 1");
    const QString key = Document().GetFolderKey(folder);
    EXPECT_EQ(BackEnd().FindFolderByKeyInAnyJob(key), folder);
    EXPECT_EQ(BackEnd().GetFolderJob(folder), job);
    EXPECT_EQ(BackEnd().FindFolderByKeyInAnyJob(QStringLiteral("NONE2345")), CObjectID());
    // An unknown folder gives job 0 and an unknown key gives the empty id, so callers have to test
    // for these values and cannot wait for an exception.
    EXPECT_EQ(BackEnd().GetFolderJob(QStringLiteral("999999")), 0);
    EXPECT_EQ(Document().FindFolderByKey(QStringLiteral("NONE2345")), CObjectID());
}

} // namespace
