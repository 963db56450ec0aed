#pragma once

#include "document/orders/preorders.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/events/eventbus.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

// An SQL back end whose pre-order caches the tests can see, and which notes each order it is
// asked to delete (with whether the order's pre-order set row was still there).
class SqlPreOrderProbe : public sqlbackendtest::OpenedSqlBackEnd {
public:
    using OpenedSqlBackEnd::OpenedSqlBackEnd;
    using OpenedSqlBackEnd::m_orderCache;
    using OpenedSqlBackEnd::m_preOrderCaches;

    void DeleteOrder(const QString& orderKey) override;

    std::vector<std::string> deletedOrders;
    // Read when an order is deleted: the number of PreOrderSets rows then.
    std::function<int()> countSets;
};

// The order-set and pre-order events, each as one line: "change <kind>:<id> set <id>",
// "add set <id>", "rename set <id>", "remove set <id>", "move set <source> to <target>".
class PreOrderEventLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    std::vector<std::string> entries;
};

// A job open on a document, with subject 5 (key S5, Ann Lee, ann@example.org), family 5 (key
// M5, Meyer, meyer@example.org) and folder 5 (key F5, Class 5) of the same numeric id, and a
// second job with subject 6 and folder 6.
class SqlPreOrderTest : public sqlbackendtest::SqlDocumentTest {
public:
    // The rows of the statement, each as its columns' texts joined by "|" ("NULL" for NULL).
    std::vector<std::string> Rows(const std::string& statement);

protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<sqlbackendtest::OpenedSqlBackEnd> MakeDocumentBackEnd(CTheDocument& document) override;
    std::type_index DocumentBackEndType() const override;

    SqlPreOrderProbe& Probe() { return static_cast<SqlPreOrderProbe&>(BackEnd()); }
    // A PreOrders row written past the back end: the owner's column, the set (0: none), the
    // customer (0: none), processed; its PreOrderID.
    std::int32_t AddPreOrderRow(const CObjectRef& owner, std::int32_t orderSet = 0, std::int32_t customer = 0,
                                bool processed = false);
    void AddItemRow(std::int32_t preOrder, int sequence, const std::string& packageCode, int copies = 1);
    std::int32_t AddSetRow(std::int32_t job, const std::string& name);
    // The job's set of the id 12, for cases that name the set in their tables.
    void AddSetTwelve();
    std::int32_t AddCustomerRow(const std::string& username);
    // An order of the job with one item made from the pre-order; its OrderID.
    std::int32_t AddOrderFrom(const std::string& orderKey, std::int32_t preOrder);
    // A pre-order with one item (package "OLD") and an order of the key made from it; its
    // PreOrderID.
    std::int32_t AddOrderedPreOrder(const CObjectRef& owner, std::int32_t orderSet, std::int32_t customer,
                                    const std::string& orderKey);
    std::int32_t job = 0;
    std::int32_t otherJob = 0;
    PreOrderEventLog events;
};

// Objects of the job and of the other job.
extern const CObjectRef kSubject5;
extern const CObjectRef kFamily5;
extern const CObjectRef kFolder5;
extern const CObjectRef kOtherSubject6;

// A component-less item as the job database holds one.
PreOrderItem Item(const char* packageCode, const char* optionsText = "", std::int32_t copies = 1);
std::string Id(std::int32_t id);
