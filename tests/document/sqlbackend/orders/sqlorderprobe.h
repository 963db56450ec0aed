#pragma once

#include "document/sqlbackend/sqlbackendtest.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// An SQL back end whose order caches the tests can see.
class SqlOrderProbe : public sqlbackendtest::OpenedSqlBackEnd {
public:
    using OpenedSqlBackEnd::OpenedSqlBackEnd;
    using OpenedSqlBackEnd::m_afterOrderKeySnapshot;
    using OpenedSqlBackEnd::m_orderCache;
    using OpenedSqlBackEnd::m_orderItemIndex;
    using OpenedSqlBackEnd::m_orderItemIndexStale;
    using OpenedSqlBackEnd::m_orderKeysStale;

    void Close() { ResetJobState(); }
};

// A job open in an order probe, and helpers that write order rows with the test's own
// statements.
class SqlOrderTest : public sqlbackendtest::SqlBackEndTest {
protected:
    void SetUp() override;

    // An Orders row of the job (source, customer id or 0); its OrderID.
    std::int32_t AddOrder(const std::string& key, std::int32_t source = 1, std::int32_t customer = 0);
    // An OrderItems row of the order; the column list and values that follow OrderID and
    // OrderItemKey, each starting with a comma, or empty. Its OrderItemID.
    std::int32_t AddItem(std::int32_t order, const std::string& key, const std::string& columns = "",
                         const std::string& values = "");
    std::int32_t AddSubject(const std::string& key);
    std::string Job() const { return std::to_string(job); }

    std::int32_t job = 0;
    std::unique_ptr<SqlOrderProbe> backEnd;
};
