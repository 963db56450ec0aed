// The SQL back end's order-item index: the items each subject, folder and family is the
// target of, entered and removed one order at a time.
#include "sqlorderprobe.h"

#include <set>
#include <string>

namespace {

using Places = std::set<std::pair<QString, std::int32_t>>;

// Holds one order O1 whose six items A to F stand at positions 0 to 5. Two of them target the same
// subject, one a folder, and the others a ticket, the job or nothing.
class SqlOrderIndex : public SqlOrderTest {
protected:
    void SetUp() override
    {
        SqlOrderTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it is checked here
        // before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        subject = AddSubject("SUBJ1");
        const std::int32_t folder = Insert("INSERT INTO Folders (JobID,FolderKey) VALUES (" + Job() + ",'FOLD1')");
        const std::int32_t ticket = Insert("INSERT INTO Tickets (JobID,TicketKey) VALUES (" + Job() + ",'TK1')");
        const std::int32_t order = AddOrder("O1");
        const std::string s = "," + std::to_string(subject);
        AddItem(order, "A", ",SubjectID", s);
        AddItem(order, "B", ",TicketID", "," + std::to_string(ticket));
        AddItem(order, "C", ",SubjectID", s);
        AddItem(order, "D", ",JobID", "," + Job());
        AddItem(order, "E");
        // F is the sixth item, so its place is position 5: the items that are not entered still
        // count.
        AddItem(order, "F", ",FolderID", "," + std::to_string(folder));
        folderRef = CObjectRef(CObjectRef::kFolder, CObjectID(QString::number(folder)));
    }

    CObjectRef SubjectRef() const { return CObjectRef(CObjectRef::kSubject, CObjectID(QString::number(subject))); }

    std::int32_t subject = 0;
    CObjectRef folderRef;
};

TEST_F(SqlOrderIndex, ItemsOfSubjectsAndFoldersAreEnteredByPositionAndOthersNot)
{
    backEnd->IndexOrderItems(QStringLiteral("O1"));

    const OrderItemIndex expected = {{folderRef, Places{{QStringLiteral("O1"), 5}}},
                                     {SubjectRef(), Places{{QStringLiteral("O1"), 0}, {QStringLiteral("O1"), 2}}}};
    EXPECT_EQ(backEnd->m_orderItemIndex, expected) << "tickets, the job and no target are left out";

    // The places form a set, so entering the same order key and position again adds nothing.
    backEnd->IndexOrderItems(QStringLiteral("O1"));
    EXPECT_EQ(backEnd->m_orderItemIndex, expected) << "indexing twice changes nothing";
}

TEST_F(SqlOrderIndex, UnindexingLeavesTheEntriesWithEmptySets)
{
    backEnd->IndexOrderItems(QStringLiteral("O1"));
    backEnd->UnindexOrderItems(QStringLiteral("O1"));

    // The keys of the targets stay in the index and only their places go, so an object that is
    // present in the index may still have no items.
    const OrderItemIndex expected = {{folderRef, Places{}}, {SubjectRef(), Places{}}};
    EXPECT_EQ(backEnd->m_orderItemIndex, expected);
}

TEST_F(SqlOrderIndex, ATargetThatNamesAnotherObjectByUnindexingLeavesTheFirstEntry)
{
    backEnd->IndexOrderItems(QStringLiteral("O1"));
    // The key changes in the database only, after the index was filled under the subject's id.
    Run("UPDATE Subjects SET SubjectKey='MOVED' WHERE SubjectID=" + std::to_string(subject));

    backEnd->UnindexOrderItems(QStringLiteral("O1"));

    // Both places, 0 and 2, stay under the old subject, while the failed lookup adds an empty set
    // under a subject with no id.
    EXPECT_EQ(backEnd->m_orderItemIndex.at(SubjectRef()).size(), 2u);
    EXPECT_EQ(backEnd->m_orderItemIndex.at(CObjectRef(CObjectRef::kSubject, CObjectID())), Places{})
        << "the key that names nothing now is looked up under the empty id";
}

TEST_F(SqlOrderIndex, TheIndexIsBuiltOnceFromEveryOrderAndRebuiltAfterAClose)
{
    EXPECT_EQ(backEnd->GetOrderItemIndex().at(SubjectRef()).size(), 2u);
    EXPECT_FALSE(backEnd->m_orderItemIndexStale);
    // The item is written straight to the database, so the back end is not told of it and goes on
    // answering from the index it has.
    AddItem(AddOrder("O2"), "G", ",SubjectID", "," + std::to_string(subject));
    EXPECT_EQ(backEnd->GetOrderItemIndex().at(SubjectRef()).size(), 2u) << "current: not read again";

    backEnd->Close();
    EXPECT_TRUE(backEnd->m_orderItemIndex.empty());
    // After the close the index is read from both orders. G is the first item of O2 and so has
    // position 0 there.
    EXPECT_EQ(backEnd->GetOrderItemIndex().at(SubjectRef()),
              (Places{{QStringLiteral("O1"), 0}, {QStringLiteral("O1"), 2}, {QStringLiteral("O2"), 0}}));
}

} // namespace
