// The SQL job's retouch queue on the test MariaDB: the listing by its filter bits, the lock
// protocol between clients, the pending mark with its cache, and the rows ordered retouch
// products call for.
#include "sqlorderprobe.h"

#include "document/details/familyevents.h"
#include "document/entityevents.h"
#include "document/orders/orderevents.h"
#include "document/subjects/subjectevents.h"

#include <latch>
#include <map>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

const QString kCodeAlphabet = QStringLiteral("23456789ABCDEFGHJKLMNPQRSTUVWXYZ");

bool IsLockCode(const QString& code)
{
    if (code.size() != 8)
        return false;
    for (const QChar c : code)
        if (!kCodeAlphabet.contains(c))
            return false;
    return true;
}

class SqlRetouches : public SqlOrderTest {
protected:
    // A Retouches row with the columns and values given (each list starting with a comma,
    // or empty) besides its date; its RetouchID as text.
    std::string AddRetouch(const std::string& date, const std::string& columns = "", const std::string& values = "")
    {
        return std::to_string(Insert("INSERT INTO Retouches (RetouchDate" + columns + ") VALUES ('" + date + "'"
                                     + values + ")"));
    }
    std::string Column(const std::string& id, const std::string& column)
    {
        return Scalar("SELECT " + column + " FROM Retouches WHERE RetouchID=" + id);
    }
};

// --- The listing -------------------------------------------------------------------------------

// A queue of the open job and another job, each row named; the names the filter lists.
struct ListCase {
    const char* name;
    std::int32_t flags;
    std::vector<std::string> listed;
};

class SqlRetouchList : public SqlRetouches, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override
    {
        SqlRetouches::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string subject = std::to_string(AddSubject("S1"));
        const std::string order = std::to_string(AddOrder("ORDER-1"));
        const std::string product = std::to_string(
            Insert("INSERT INTO Products (ProductKey,Type) VALUES ('RETOUCH-P',5)"));
        const std::int32_t other = AddJob("Other job", "OTHERJOB");
        const std::string otherSubject = std::to_string(
            Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + std::to_string(other) + ",'S9')"));
        // Dates out of id order, two rows of one date: the listing orders by date, then id.
        ids["locked"] = AddRetouch("2024-01-01 10:00:00", ",SubjectID,Status", "," + subject + ",1");
        ids["order-only"] = AddRetouch("2024-01-02 10:00:00", ",OrderID,ProductID,Status",
                                       "," + order + "," + product + ",-1");
        ids["waiting"] = AddRetouch("2024-01-03 10:00:00", ",SubjectID,Status", "," + subject + ",0");
        ids["further"] = AddRetouch("2024-01-03 10:00:00", ",SubjectID,Status", "," + subject + ",2");
        ids["other job"] = AddRetouch("2023-12-31 10:00:00", ",SubjectID,Status", "," + otherSubject + ",0");
        ids["no object"] = AddRetouch("2024-01-04 10:00:00", ",Status", ",0");
    }

    std::vector<std::string> Listed(std::int32_t flags)
    {
        std::map<std::string, std::string> names;
        for (const auto& [name, id] : ids)
            names[id] = name;
        std::vector<std::string> listed;
        for (const auto& entry : backEnd->GetRetouches(flags))
            listed.push_back(names[entry.second.RetouchID.toStdString()]);
        return listed;
    }

    std::map<std::string, std::string> ids;
};

TEST_P(SqlRetouchList, ListsTheRowsTheFlagsSelectByDateThenId)
{
    EXPECT_EQ(Listed(GetParam().flags), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SqlRetouchList,
    ::testing::Values(ListCase{"EveryStatusOfTheOpenJob", 0, {"locked", "order-only", "waiting", "further"}},
                      ListCase{"WaitingAndCompleted", 0x05, {"order-only", "waiting"}},
                      ListCase{"LockedAndFurther", 0x0A, {"locked", "further"}},
                      ListCase{"EveryJob", 0x80, {"other job", "locked", "order-only", "waiting", "further"}},
                      ListCase{"WaitingOfEveryJob", 0x81, {"other job", "waiting"}},
                      ListCase{"WithAnOrder", 0x10, {"order-only"}},
                      ListCase{"WithAProduct", 0x20, {"order-only"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(SqlRetouches, ARowIsListedWithTheFirstObjectItNamesAndThatObjectsJob)
{
    const std::string subject = std::to_string(AddSubject("S1"));
    const std::string image
        = std::to_string(Insert("INSERT INTO Images (JobID,ImageKey) VALUES (" + Job() + ",'IMAGE-1')"));
    const std::string order = std::to_string(AddOrder("ORDER-1"));
    const std::string imageRow = AddRetouch("2024-01-01 10:00:00", ",ImageID,SubjectID", "," + image + "," + subject);
    const std::string orderRow = AddRetouch("2024-01-02 10:00:00", ",OrderID", "," + order);

    const RetouchList list = backEnd->GetRetouches(0);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].first, job);
    EXPECT_EQ(list[0].second.RetouchID.toStdString(), imageRow);
    EXPECT_EQ(list[0].second.Object, CObjectRef(CObjectRef::kImage, CObjectID(QString::fromStdString(image))));
    EXPECT_TRUE(list[0].second.OrderKey.isEmpty());
    // A row with an order but no object stands for the order's job, without object.
    EXPECT_EQ(list[1].first, job);
    EXPECT_EQ(list[1].second.Object, CObjectRef());
    EXPECT_EQ(list[1].second.OrderKey, QStringLiteral("ORDER-1"));
    // The dates the row has no value for are the date 0, valid.
    EXPECT_EQ(list[1].second.LockedAt.m_dt, 0.0);
    EXPECT_EQ(list[1].second.LockedAt.GetStatus(), COleDateTime::valid);
    EXPECT_GT(list[1].second.RetouchDate.m_dt, 0.0);
    EXPECT_EQ(list[1].second.RetouchDate.GetStatus(), COleDateTime::valid);
}

// --- Locking and finishing --------------------------------------------------------------------

TEST_F(SqlRetouches, AWaitingRequestIsLockedOnceUnlessForcedAndOnlyTheLatestCodeFinishesIt)
{
    const std::string id = AddRetouch("2024-01-01 10:00:00", ",SubjectID", "," + std::to_string(AddSubject("S1")));
    const QString retouch = QString::fromStdString(id);

    const QString first = backEnd->LockRetouch(retouch, QStringLiteral("anna"), false);
    EXPECT_TRUE(IsLockCode(first)) << first.toStdString();
    EXPECT_EQ(Column(id, "Status"), "1");
    EXPECT_EQ(Column(id, "LockedBy"), "anna");
    EXPECT_FALSE(Column(id, "LockedAt").empty());
    EXPECT_EQ(backEnd->LockRetouch(retouch, QStringLiteral("ben"), false), QString());
    EXPECT_EQ(Column(id, "LockedBy"), "anna");

    const QString forced = backEnd->LockRetouch(retouch, QStringLiteral("ben"), true);
    EXPECT_TRUE(IsLockCode(forced));
    EXPECT_NE(forced, first);
    EXPECT_FALSE(backEnd->FinishRetouch(retouch, first, true));
    EXPECT_EQ(Column(id, "Status"), "1");
    EXPECT_TRUE(backEnd->FinishRetouch(retouch, forced, true));
    EXPECT_EQ(backEnd->LockRetouch(QStringLiteral("999999"), QStringLiteral("ben"), true), QString());
}

TEST_F(SqlRetouches, CompletingRecordsTheLockerAndReleasingReturnsTheRequestToWaiting)
{
    const std::string subject = std::to_string(AddSubject("S1"));
    const std::string completed = AddRetouch("2024-01-01 10:00:00", ",SubjectID,IsPending", "," + subject + ",1");
    const std::string released = AddRetouch("2024-01-02 10:00:00", ",SubjectID", "," + subject);
    const QString completeCode = backEnd->LockRetouch(QString::fromStdString(completed), QStringLiteral("anna"), false);
    const QString releaseCode = backEnd->LockRetouch(QString::fromStdString(released), QStringLiteral("ben"), false);

    EXPECT_TRUE(backEnd->FinishRetouch(QString::fromStdString(completed), completeCode, true));
    EXPECT_EQ(Column(completed, "Status"), "-1");
    EXPECT_EQ(Column(completed, "IsPending"), "0");
    EXPECT_EQ(Column(completed, "CompletedBy"), "anna");
    EXPECT_FALSE(Column(completed, "CompletedAt").empty());

    EXPECT_TRUE(backEnd->FinishRetouch(QString::fromStdString(released), releaseCode, false));
    EXPECT_EQ(Column(released, "Status"), "0");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Retouches WHERE RetouchID=" + released
                    + " AND LockedAt IS NULL AND LockedBy IS NULL"),
              1);
    // The code holds until the next lock.
    EXPECT_EQ(Column(released, "LockCode"), releaseCode.toStdString());
}

TEST_F(SqlRetouches, OfTwoClientsLockingOneRequestAtOnceExactlyOneGetsACode)
{
    const QString retouch = QString::fromStdString(
        AddRetouch("2024-01-01 10:00:00", ",SubjectID", "," + std::to_string(AddSubject("S1"))));
    auto otherServer = std::make_shared<sql::MySql>();
    ASSERT_TRUE(Database().Connect(*otherServer));
    SqlOrderProbe other(otherServer, nullptr);
    other.OpenAs(job, QStringLiteral("Orders job"));

    QString codes[2];
    std::latch start(2);
    std::thread first([&] {
        start.arrive_and_wait();
        codes[0] = backEnd->LockRetouch(retouch, QStringLiteral("anna"), false);
    });
    std::thread second([&] {
        start.arrive_and_wait();
        codes[1] = other.LockRetouch(retouch, QStringLiteral("ben"), false);
    });
    first.join();
    second.join();
    EXPECT_NE(codes[0].isEmpty(), codes[1].isEmpty());
    EXPECT_EQ(Scalar("SELECT LockCode FROM Retouches WHERE RetouchID=" + retouch.toStdString()),
              (codes[0].isEmpty() ? codes[1] : codes[0]).toStdString());
}

// --- The pending mark ----------------------------------------------------------------------------

TEST_F(SqlRetouches, SettingTheMarkMakesOneRowThenUpdatesItAndTheCacheAnswersAfterwards)
{
    const CObjectRef subject(CObjectRef::kSubject, CObjectID(QString::number(AddSubject("S1"))));
    const std::string rowOf = "SELECT COUNT(*) FROM Retouches WHERE SubjectID=" + subject.Id.toStdString()
                              + " AND FamilyID IS NULL AND FolderID IS NULL AND OrderID IS NULL";

    backEnd->SetRetouchPending(subject, true, false);
    EXPECT_EQ(Count(rowOf + " AND IsPending=1 AND Status=0"), 1);
    backEnd->SetRetouchPending(subject, false, true);
    EXPECT_EQ(Count(rowOf), 1);
    EXPECT_EQ(Count(rowOf + " AND IsPending=0 AND Status=-1"), 1);

    const std::int64_t before = SessionStatus("Com_stmt_execute");
    EXPECT_FALSE(backEnd->GetRetouchPending(subject));
    EXPECT_EQ(SessionStatus("Com_stmt_execute"), before);
}

TEST_F(SqlRetouches, OnlyTheMarksOwnRowMakesAnObjectPendingAndTheAnswerIsKeptUntilTheClose)
{
    const std::string subject = std::to_string(AddSubject("S1"));
    const std::string marked = std::to_string(AddSubject("S2"));
    const std::string order = std::to_string(AddOrder("ORDER-1"));
    AddRetouch("2024-01-01 10:00:00", ",OrderID,SubjectID,IsPending", "," + order + "," + subject + ",1");
    const std::string mark = AddRetouch("2024-01-01 10:00:00", ",SubjectID,IsPending", "," + marked + ",1");

    EXPECT_FALSE(backEnd->GetRetouchPending(CObjectRef(CObjectRef::kSubject, CObjectID(QString::fromStdString(subject)))));
    const CObjectRef markedRef(CObjectRef::kSubject, CObjectID(QString::fromStdString(marked)));
    EXPECT_TRUE(backEnd->GetRetouchPending(markedRef));
    // Another client's change is not seen while the answer is kept; the close forgets it.
    Run("UPDATE Retouches SET IsPending=0 WHERE RetouchID=" + mark);
    EXPECT_TRUE(backEnd->GetRetouchPending(markedRef));
    backEnd->Close();
    EXPECT_FALSE(backEnd->GetRetouchPending(markedRef));
}

// --- Rows of ordered retouch products ---------------------------------------------------------

TEST_F(SqlRetouches, OrderedRetouchProductsOfSubjectsAndFamiliesGetOneRowDatedWithTheOrder)
{
    const std::string subject = std::to_string(AddSubject("S1"));
    const std::string family
        = std::to_string(Insert("INSERT INTO Families (JobID,FamilyKey) VALUES (" + Job() + ",'FAM-1')"));
    const std::string retouch = std::to_string(Insert("INSERT INTO Products (ProductKey,Type) VALUES ('R',5)"));
    const std::string print = std::to_string(Insert("INSERT INTO Products (ProductKey,Type) VALUES ('P',1)"));
    const std::int32_t order = AddOrder("ORDER-1");
    Run("UPDATE Orders SET OrderCreated='2024-02-03 04:05:06' WHERE OrderID=" + std::to_string(order));
    const std::int32_t subjectItem = AddItem(order, "I1", ",SubjectID", "," + subject);
    const std::int32_t familyItem = AddItem(order, "I2", ",FamilyID", "," + family);
    const std::int32_t unassigned = AddItem(order, "I3");
    for (const std::int32_t item : {subjectItem, familyItem, unassigned})
        for (const std::string& product : {retouch, print})
            Insert("INSERT INTO OrderComponents (OrderItemID,ProductID) VALUES (" + std::to_string(item) + ","
                   + product + ")");

    backEnd->CreateOrderRetouches();
    backEnd->CreateOrderRetouches();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Retouches"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Retouches WHERE ProductID=" + retouch + " AND SubjectID=" + subject
                    + " AND RetouchDate='2024-02-03 04:05:06'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Retouches WHERE ProductID=" + retouch + " AND FamilyID=" + family), 1);
}

// --- Events ----------------------------------------------------------------------------------------

struct MarkEventCase {
    const char* name;
    std::int32_t kind;
    const char* table;
    const char* keyColumn;
    std::string changeEvent;
};

class SqlRetouchEvents : public sqlbackendtest::SqlDocumentTest,
                         public ::testing::WithParamInterface<MarkEventCase> {};

TEST_P(SqlRetouchEvents, SettingTheMarkAnnouncesTheObjectThenItsKindsChangeThenTheSubjects)
{
    const std::int32_t job = AddJob("Events job", "EVENTJOB");
    BackEnd().OpenAs(job, QStringLiteral("Events job"));
    const MarkEventCase& param = GetParam();
    const std::int32_t id = Insert(std::string("INSERT INTO ") + param.table + " (JobID," + param.keyColumn
                                   + ") VALUES (" + std::to_string(job) + ",'K1')");
    log.entries.clear();

    BackEnd().SetRetouchPending(CObjectRef(param.kind, CObjectID(QString::number(id))), true, false);
    EXPECT_EQ(log.entries, (std::vector<std::string>{typeid(ObjectRetouchChangeEvent).name(), param.changeEvent,
                                                     typeid(ItemEvent).name()}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlRetouchEvents,
    ::testing::Values(
        MarkEventCase{"Subject", CObjectRef::kSubject, "Subjects", "SubjectKey", typeid(ChangeItemEvent).name()},
        MarkEventCase{"Family", CObjectRef::kFamily, "Families", "FamilyKey", typeid(ChangeFamilyEvent).name()},
        MarkEventCase{"Folder", CObjectRef::kFolder, "Folders", "FolderKey", typeid(ChangeFolderEvent).name()}),
    [](const ::testing::TestParamInfo<MarkEventCase>& info) { return std::string(info.param.name); });

} // namespace
