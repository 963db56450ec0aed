#pragma once

#include "sqlorderprobe.h"

#include "document/orders/orderrecord.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/events/eventbus.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

// The order events a document raised, as short texts: "begin", "end", "queue remove P/Q" and
// "item changed O/I".
class OrderEventLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    std::vector<std::string> entries;
};

// A document over an order probe with a job open, the objects an order can name made in that
// job, and the order events it raises.
class SqlOrderWriteTest : public sqlbackendtest::SqlDocumentTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<sqlbackendtest::OpenedSqlBackEnd> MakeDocumentBackEnd(CTheDocument& document) override;
    std::type_index DocumentBackEndType() const override;

    SqlOrderProbe& Orders() { return static_cast<SqlOrderProbe&>(BackEnd()); }
    std::string Job() const { return std::to_string(job); }
    // The row id of a made object by its key ("SUBJ1", "PRE1", ...), as text.
    std::string Id(const std::string& key) const { return std::to_string(ids.at(key)); }
    // An order naming every object made: items for a subject (two of them with the retouch
    // product), a family, a folder, a ticket, the job and no target, with every member set.
    OrderRecord FullOrder(const QString& key) const;
    // A pack page of the first component of the order's item; its PackPageID.
    std::int32_t AddPackPage(const std::string& itemKey, std::int32_t queue);

    std::int32_t job = 0;
    std::map<std::string, std::int32_t> ids;
    OrderEventLog events;
};
