#pragma once

#include "document/orders/orderrecord.h"
#include "document/sql/sqlserver.h"
#include "document/sql/sqlvalue.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class SqlConnection;

// The rows behind one stored order of the SQL job database, written and removed inside the
// caller's transaction; the in-memory mirrors and the events are the caller's. The statements
// name the open job's JobID wherever a key could name an object of another job.

// A pack page of a removed order: (PackPageID, QueueID), both as text.
using RemovedPackPages = std::vector<std::pair<QString, QString>>;

// Binds the values to the statement's parameters, the first to index 0.
void BindInOrder(sql::PreparedStmt& statement, std::initializer_list<sql::Value> values);

// Throws, naming the key, when an order of another job holds it: storing it here would move
// that order into this job.
void RefuseOtherJobsOrderKey(SqlConnection& connection, std::int32_t jobId, const QString& orderKey);

// Every row of the record, its card number already masked; the new order's OrderID.
QString WriteOrderRows(SqlConnection& connection, std::int32_t jobId, const OrderRecord& order);

// Removes the job's order of the row id, its pack pages (in PackPageID order, as returned)
// and its pending digital deliveries; the schema takes the rows that hang off the order with
// it. The pre-orders the order's items were made from go too when withPreOrders is set.
RemovedPackPages RemoveOrderRows(SqlConnection& connection, std::int32_t jobId, const QString& orderId,
                                 bool withPreOrders);
