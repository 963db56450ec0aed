#pragma once

#include "document/sql/sqlserver.h"
#include "foundation/archive/objectid.h"

#include <cstdint>
#include <string>
#include <string_view>

// Statements that filter on PreOrderSetID: the empty order set id stands for "no set", which
// SQL spells "IS NULL", any other id is compared through a bound parameter.

// " IS NULL" for the empty id, "=?" for any other; for appending after "PreOrderSetID".
const char* OrderSetCondition(const CObjectID& orderSet);
// The statement with every "{set-id}" marker replaced by "IS NULL" or "=?".
std::string WithOrderSetCondition(std::string_view statement, const CObjectID& orderSet);
// For each of the parts of a statement, from the first parameter on: the job id, then the order
// set id unless it is empty.
void BindJobAndOrderSet(sql::PreparedStmt& statement, int parts, std::int32_t jobId, const CObjectID& orderSet);
